// The main window: the MDI frame that holds the declarant list, the returns
// list, the books window and the import and filing windows, with the menus
// of the program and the language switch. The language lives here: a switch
// re-captions the window and every open window that has a screen definition,
// applies to every window opened afterwards and is kept in Ostrelo.INI for
// the next start. Closing is refused while a child window is open; closing
// otherwise releases the global objects.
#pragma once

#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace books {
class clsLibroFacturas;
}

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(QWidget* parent = nullptr);

    QMdiArea* area() const { return m_area; }

    // "E" is kept as "E", any other value as "C"; changes no caption.
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strIdioma);
    // The start-up's update check, run once the about window has closed, so
    // that neither window waits for the server.
    void ComprobarTrasAcercaDe(std::function<void()> p_comprobacion);
    // Offers the newer version the check found, and its wizard.
    void AvisarNuevaVersion(const std::string& p_strMensaje);

    // The screen texts of "MDI" in the current language, the version behind
    // the caption and the language's check mark.
    void Form_Load();

    // The navigation between the lists and the books window.
    void ListaDeclarantes(runtime::CollectionPtr p_Declarante, runtime::CollectionPtr p_colAcotacion, bool p_booNuevo,
                          bool p_booSeleccionar);
    void ListaDeclaraciones(runtime::CollectionPtr p_colDeclarante, runtime::CollectionPtr p_colDeclaracion);
    void LibroFacturas(std::shared_ptr<books::clsLibroFacturas> p_objLibro, QWidget* p_frmAnterior);
    // The program's main window; null when it is not open.
    static Mdi* principal();
    // After a filing from the books window: the returns lists show the new
    // state at once and the books window stays in front of them.
    void DeclaracionPresentada(QWidget* p_frmLibros);
    // After returns were added, deleted or filed: every open returns list
    // shows them at once; the window in front stays in front.
    void RefrescarListasDeclaraciones();
    // After an import: every open declarant list and returns list shows
    // what it brought, and the window in front stays in front.
    void RefrescarListas();
    // Activates the books window open on the return of that identifier;
    // false when none is open.
    bool booTraerLibroFacturas(const std::string& p_strIdentificativo);
    // Closes the books window open on the return of that identifier, if any.
    void CerrarLibroFacturas(const std::string& p_strIdentificativo);

    // The language items: "C" or "E".
    void CambiarIdioma(const std::string& p_strIdioma);
    // A window as a modeless child of the frame, maximized; the frame owns it.
    void MostrarHija(QWidget* p_Form);
    // The menu entry of that system name (menus are found by their entry).
    QAction* accion(const std::string& p_strNombre, int p_intIndice = -1) const;

protected:
    bool event(QEvent* p_Evento) override;
    void closeEvent(QCloseEvent* p_Evento) override;

private:
    // The frame of the books window open on that return; null when none is.
    QMdiSubWindow* VentanaLibroFacturas(const std::string& p_strIdentificativo);
    void TraerAlFrente(QMdiSubWindow* p_Ventana);
    static std::string strValor(const char* p_strObjeto, const char* p_strPropiedad,
                                const runtime::CollectionPtr& p_colInstancia);
    void CrearMenus();
    void PonerTextos();
    void RecaptionarVentanas();
    void MostrarAcercaDe();
    void MnuDec_Click(int p_intIndice);
    void MnuAyActu_Click();
    // The export and import window of returns in one of its modes, modal.
    void MostrarProcesoDeclaraciones(runtime::Object& p_Componente, const char* p_strModo);
    void mnuExportar_Click();
    void mnuImportar_Click();
    void mnuContestacion_Click();
    void mnuParams_Click();
    void AbrirWeb(int p_intMensaje);
    // Opens a window of another subsystem by class identifier with its
    // properties; tells the user when this build has no such window.
    void AbrirHija(const std::string& p_strClase, const std::string& p_strFuncion,
                   std::vector<std::pair<std::string, runtime::Variant>> p_Propiedades, const char* p_strTitulo);
    // The caption of a menu entry without its access marks, for messages.
    std::string strFuncion(const std::string& p_strNombre, int p_intIndice = -1) const;

    QMdiArea* m_area;
    std::string m_strIdioma = "C";
    bool m_booAcercaDeMostrado = false;
    bool m_booAcercaDeCerrado = false;
    std::function<void()> m_comprobacion;
};
