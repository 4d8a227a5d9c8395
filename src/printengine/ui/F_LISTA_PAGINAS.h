// The page chooser: the pages of a stored document with their position,
// sheet number and description; one page is chosen, or, in selection mode,
// several are ticked. The preview jumps with it and the draft print options
// take their pages from it.
#pragma once

#include <QDialog>

#include "printengine/B_FUN_IMAGEN.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class clsGesMSG;
class clsListView;
class clsManejadorControles;

class F_LISTA_PAGINAS : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_PAGINAS(QWidget* parent = nullptr);
    ~F_LISTA_PAGINAS() override;

    const printengine::IndicePaginas* colPaginas = nullptr;
    std::shared_ptr<clsGesMSG> objGesMensajes;
    bool booModoSeleccion = false;
    std::string strTituloAlternativo;
    std::int32_t lngPaginaSeleccionada = 0;
    std::vector<std::int32_t> colPaginasSeleccionadas;
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void CargarPaginas();
    void cmd_Click(int p_intIndex);
    std::string strMensaje(const char* p_strCodigo) const;

    bool m_booCargado = false;
    bool m_booPrimeraActivacion = true;
    QTreeWidget* m_lvPaginas = nullptr;
    std::array<QPushButton*, 2> m_cmd{};
    std::unique_ptr<clsListView> m_objListView;
    std::unique_ptr<clsManejadorControles> m_objControles;
};
