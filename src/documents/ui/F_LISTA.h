// The list of stored letters of one kind, restricted to one taxpayer when
// the calling window knows its identifier: sorted by name or identifier,
// printed, or one chosen with Modificar (or a double click), whose number
// comes back in lngSecuencia. The grid controller reads the rows a page at
// a time, so the list opens as fast over a hundred thousand letters as over
// a hundred.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QPushButton;
class QTableView;
class clsControladorGrid;

namespace screensui {
class FlexGrid;
}
namespace documents {
class clsDocumento;
}

namespace documentsui {

class VentanaCarta;

class F_LISTA : public QDialog {
public:
    explicit F_LISTA(QWidget* parent = nullptr);
    ~F_LISTA() override;

    void Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const std::string& p_strNif,
                     const std::string& p_strTitulo, const std::string& p_strIdioma);
    std::int32_t lngSecuencia = 0;

    // What a user does, for tests.
    void cmd_Click(int p_intIndice);
    void grdLista_DblClick();
    clsControladorGrid& Controlador() { return *m_Controlador; }
    QTableView* grdLista() const { return m_grdLista; }
    const std::string& strCampoOrden() const { return m_strCampoOrden; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void CargarListaDocumentos(std::int32_t p_lngSecuencia);
    bool booSecuenciaElegida(std::int32_t& p_lngSecuencia);
    void ImprimirLista();

    std::string m_strIdioma = "C";
    std::string m_strCampoOrden = "NOMBRE";
    bool m_booRectificacion = false, m_booRequerimiento = false, m_booRecurso = false;
    std::string m_strNif, m_strTitulo, m_strObjeto;
    bool m_loaded = false;
    std::unique_ptr<clsControladorGrid> m_Controlador;
    std::unique_ptr<screensui::FlexGrid> m_Grid;
    QTableView* m_grdLista = nullptr;
    QPushButton* m_cmd[4] = {};
};

// Lets the user choose a stored letter of the window's kind; when one was
// chosen it becomes the window's letter, no longer a new one.
void RecuperarDatos(const runtime::Collection& p_colContribuyente, VentanaCarta& p_Ventana,
                    documents::clsDocumento& p_objCarta, bool& p_booAlta, const std::string& p_strIdioma);

}  // namespace documentsui
