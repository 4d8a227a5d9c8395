// The preview of a stored document: one page at a time over its blank form,
// at the form's own size, in a grey area. The user pages through it, jumps
// to a page by number or from the page chooser, moves the page by dragging
// it or with the arrow pad, prints drafts of chosen pages, and closes it with
// the action button (the document is to be printed or obtained) or the close
// button. The engine shows it without blocking and waits while booActivo.
#pragma once

#include <QDialog>
#include <QImage>

#include "printengine/B_FUN_IMAGEN.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class clsManejadorControles;

namespace printengine {
class ClsProcesadorImpresion;
}

class F_PREVIEW : public QDialog {
    Q_OBJECT
public:
    explicit F_PREVIEW(QWidget* parent = nullptr);
    ~F_PREVIEW() override;

    std::string strFichero;
    std::string strReferencia;
    std::string strImpresora;
    std::int32_t lngTipoPreview = 0;  // 0 free, 1 draft, 2 return
    bool booMostrarEjemplarNoValido = false;
    printengine::ClsProcesadorImpresion* objPI = nullptr;
    bool booImprimir = false;
    bool booActivo = false;

    // The page number shown (0 before the first).
    std::int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    // Shows page n; with positioning the page is put back at its place.
    void CargarPagina(std::int32_t p_lngPagina, bool p_booPosicionar);


protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page chooser, modal; false when it was not accepted.
    virtual bool booElegirPagina(std::int32_t& p_lngPagina);
    // The draft print options, modal: copies, pages and printer.
    virtual bool booOpcionesBorrador(std::int32_t& p_lngCopias, std::vector<std::int32_t>& p_colPaginas,
                                     std::string& p_strImpresora);

private:
    void Form_Load();
    void Form_Activate();
    void cmd_Click(int p_intIndex);
    void cmdPaginacion_Click(int p_intIndex);
    void txtPagina_Enter();
    void ImprimirBorrador();
    void imgMover_Click(const char* p_strTag);
    void MostrarNumeroPagina();
    std::string strMensaje(const char* p_strCodigo) const;
    int anchoFondo() const;

    bool m_booCargado = false;
    bool m_booPrimeraActivacion = true;
    bool m_booOcupado = false;
    bool m_booArrastrando = false;
    bool m_booMoviendo = false;
    QPoint m_inicioRaton;
    QPoint m_inicioPagina;
    std::int32_t m_lngPaginaActual = 0;
    std::optional<printengine::IndicePaginas> m_colIndice;
    printengine::PropertyCollection m_colDOC;
    std::optional<printengine::PaginaAlmacenada> m_objPagina;
    std::unique_ptr<clsManejadorControles> m_objControles;

    QWidget* m_picArriba = nullptr;
    QLabel* m_lblNumHoja = nullptr;
    QLabel* m_lblDescripcionHoja = nullptr;
    std::array<QPushButton*, 2> m_cmd{};
    QScrollArea* m_picFondo = nullptr;
    QWidget* m_lienzo = nullptr;
    QLabel* m_picPagina = nullptr;
    QWidget* m_fraBotones = nullptr;
    std::array<QToolButton*, 7> m_cmdPaginacion{};  // 0-4 and 6; 5 unused
    QLineEdit* m_txtPagina = nullptr;
    QWidget* m_picMover = nullptr;
    std::array<QToolButton*, 5> m_imgMover{};
};

namespace printengineui {
// Makes the engine's previews open this window.
void installPreview();
}  // namespace printengineui
