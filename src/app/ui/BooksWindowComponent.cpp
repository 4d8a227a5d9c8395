// The books window as the main window opens it, by class identifier: the
// component hands it the open book database, and the first time it gives
// the program's screen manager, INI file and error manager to the window,
// the entry form to open records in and the list of returns to come back to.
#include "app/ui/BooksWindowComponent.h"

#include <filesystem>

#include <QApplication>
#include <QPointer>

#include "app/TQ340_MAIN.h"
#include "app/ui/FormComponent.h"
#include "app/ui/Mdi.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "bookswindow/ui/ShellServices.h"
#include "platform/ComponentRegistry.h"
#include "platform/Folders.h"

namespace appui {

namespace {

// What the running program offers the window and nobody installed: its
// screen manager, its INI file, its error manager and the list of returns
// that the main window opens when the books close.
void CompletarServiciosPrograma()
{
    bookswindowui::ShellServices& shell = bookswindowui::shellServices();
    if (!shell.pantallas) shell.pantallas = TQ340_MAIN::globales().gobjGestorPantallas;
    if (shell.ficheroIni.empty())
        shell.ficheroIni = (std::filesystem::path(platform::installationFolder()) / TQ340_MAIN::kFicheroINI).string();
    if (!shell.errores) shell.errores = TQ340_MAIN::globales().gobjGestorErrores;
    bookswindowui::BooksWindowServices& services = bookswindowui::booksWindowServices();
    if (!services.abrirFactura) services.abrirFactura = bookswindowui::AbrirFacturaEnFormulario;
    if (!services.reabrirDeclaraciones)
        services.reabrirDeclaraciones = [](runtime::CollectionPtr p_colDeclarante, runtime::CollectionPtr p_colDeclaracion) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<Mdi*>(window)) {
                    main->ListaDeclaraciones(std::move(p_colDeclarante), std::move(p_colDeclaracion));
                    return;
                }
        };
}

class FacturasComponent : public BooksWindowComponent {
public:
    std::string typeName() const override { return "F_FACTURAS"; }
    QWidget* Formulario() override
    {
        if (!m_window) {
            CompletarServiciosPrograma();
            m_window = new F_FACTURAS();
            m_window->objLF = m_objLF;
        }
        return m_window;
    }
    void objLF(std::shared_ptr<books::clsLibroFacturas> p_objLibro) override
    {
        m_objLF = std::move(p_objLibro);
        if (m_window) m_window->objLF = m_objLF;
    }
    bool invoke(const std::string&, platform::Arguments&, runtime::Variant&, runtime::Error* error) override
    {
        return runtime::fail(error, 438);
    }

private:
    QPointer<F_FACTURAS> m_window;
    std::shared_ptr<books::clsLibroFacturas> m_objLF;
};

}  // namespace

bool registerBooksWindowComponent()
{
    return platform::ComponentRegistry::registerClass<FacturasComponent>({"Ostrelo.F_FACTURAS"});
}


}  // namespace appui
