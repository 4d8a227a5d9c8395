// The viewer of packed client documents: one page at a time, its blank form
// with the field values on it, paged, moved about with the pad or the mouse,
// printed as drafts, saved into another packed file and other files opened.
// Everything it needs comes through the manager that created it.
#pragma once

#include "packed/clsGesDocXUQ.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class QFrame;
class QWidget;
class clsGesMSG;

namespace packedui {

class F_DOC_XUQ : public QMainWindow {
    Q_OBJECT
public:
    explicit F_DOC_XUQ(QWidget* parent = nullptr);
    ~F_DOC_XUQ() override;

    packed::clsGesDocXUQ* objGesDoc = nullptr;
    std::string strImpresora;
    bool booActivo = false;

    std::string strCarpetaGuardar() const;
    void strCarpetaGuardar(const std::string& p_strCarpeta);
    std::string strCarpetaAbrir() const;
    void strCarpetaAbrir(const std::string& p_strCarpeta);

    bool booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar);
    std::shared_ptr<packed::clsDocXUQ> objDocXUQ() const;
    std::string strBiblioteca() const { return objGesDoc ? objGesDoc->strBiblioteca : std::string(); }
    std::string strArchivoINI() const { return objGesDoc ? objGesDoc->strArchivoINI : std::string(); }

    // Commands, as the controls call them.
    void CargarPagina(std::int32_t p_lngPagina, bool p_booCentrar);
    void cmdPaginacion_Click(int p_intIndice);
    void txtPagina_Intro();
    void MoverPagina(const std::string& p_strEtiqueta);
    void Guardar();
    void BuscarPagina();
    void ImprimirBorradores();
    // The draft printing of chosen pages, copies collated.
    void ImprimirPaginas(const std::vector<std::int32_t>& p_colPaginas, std::int32_t p_lngCopias);

    // Prints one page; the print engine's by default, a recorder in tests.
    std::function<void(const printengine::PropertyCollection&, const printengine::PaginaAlmacenada&,
                       const std::string& p_strImpresora)>
        imprimirPagina;

    std::int32_t lngPaginaMostrada() const { return m_lngPaginaMostrada; }
    std::int32_t lngTotalPaginas() const;
    QWidget* picPagina() const;
    QWidget* picFondo() const { return m_picFondo; }
    QToolButton* cmdPaginacion(int p_intIndice) const { return m_cmdPaginacion.at(p_intIndice); }
    QLineEdit* txtPagina() const { return m_txtPagina; }
    // Place of the page image in twips.
    std::int32_t lngLeft() const { return m_lngLeft; }
    std::int32_t lngTop() const { return m_lngTop; }

signals:
    void cerrado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void MostrarNumeroPagina();
    void ColocarPagina(std::int32_t p_lngLeft, std::int32_t p_lngTop);
    std::int32_t lngLeftCentrado() const;
    std::string strMensaje(const char* p_strCodigo) const;
    // Each page's properties, in page order, for the page lists.
    printengine::IndicePaginas colPropiedadesPaginas() const;
    std::string strCarpeta(const char* p_strClave) const;
    void strCarpeta(const char* p_strClave, const std::string& p_strCarpeta);
    std::shared_ptr<clsGesMSG> objGesMensajes() const;
    void Toolbar_Click(const std::string& p_strClave);
    void HabilitarControles(bool p_booHabilitar);

    std::shared_ptr<packed::Documentos> m_colDocumentos;
    std::int32_t m_lngDocumento = 0;
    std::int32_t m_lngPaginaMostrada = 0;
    bool m_booCargandoPagina = false;
    bool m_booPrimeraActivacion = false;
    bool m_booArrastrando = false;
    QPoint m_puntoAgarre;
    std::int32_t m_lngLeft = 0;
    std::int32_t m_lngTop = 300;

    QToolBar* m_toolbar = nullptr;
    QWidget* m_picFondo = nullptr;
    QLabel* m_picPagina = nullptr;
    QFrame* m_fraBotones = nullptr;
    std::array<QToolButton*, 7> m_cmdPaginacion{};
    QLineEdit* m_txtPagina = nullptr;
    QWidget* m_picMover = nullptr;
    QLabel* m_lblNumHoja = nullptr;
    QLabel* m_lblDescripcionHoja = nullptr;
    std::vector<QWidget*> m_guardados;
    std::vector<bool> m_estados;
};

// Installs the viewer behind the manager's preview and the status window of
// library retrievals.
void installPackedUi();

}  // namespace packedui
