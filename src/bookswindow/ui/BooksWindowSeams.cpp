// The books window's seams, and the books window as a component that the
// main window creates by class identifier and hands the open book database.
#include "bookswindow/ui/BooksWindowSeams.h"

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>

#include "app/TQ340_MAIN.h"
#include "app/ui/FormComponent.h"
#include "app/ui/Mdi.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "bookswindow/ui/ShellServices.h"
#include "platform/ComponentRegistry.h"
#include "platform/Folders.h"

namespace bookswindowui {

BooksWindowServices& booksWindowServices()
{
    static BooksWindowServices services;
    return services;
}

void installBooksWindowServices(BooksWindowServices services) { booksWindowServices() = std::move(services); }

namespace {

// The entry form's view of the books window that opened it.
class VentanaLibros : public InvoiceBooksWindow {
public:
    explicit VentanaLibros(F_FACTURAS& p_Ventana) : m_Ventana(p_Ventana) {}
    std::string strObjeto(std::int32_t p_lngApartado) override { return m_Ventana.strObjeto(p_lngApartado); }
    bool booIGIC(std::int32_t p_lngApartado) override { return m_Ventana.booIGIC(p_lngApartado); }
    std::int32_t lngApartadoGenerico() override { return m_Ventana.lngApartadoGenerico(); }
    std::string strTituloApartado() override
    {
        const std::int32_t tab = m_Ventana.lngApartadoGenerico();
        return tab >= 1 && tab <= 4 ? m_Ventana.lbl(tab)->text().toStdString() : std::string();
    }
    QPixmap imgApartado() override { return m_Ventana.style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32); }
    void Siguiente(std::int32_t p_lngNumRegistro) override { m_Ventana.Siguiente(p_lngNumRegistro); }
    void Anterior(std::int32_t p_lngNumRegistro) override { m_Ventana.Anterior(p_lngNumRegistro); }
    void DatosElementoSeleccionado(std::string& p_strObjeto, std::int32_t& p_lngNumRegistro, bool& p_booIGIC) override
    {
        m_Ventana.DatosElementoSeleccionado(p_strObjeto, p_lngNumRegistro, p_booIGIC);
    }
    books::clsLibroFacturas* objLF() override { return m_Ventana.objLF.get(); }

private:
    F_FACTURAS& m_Ventana;
};

runtime::CollectionPtr AbrirFacturaEnFormulario(AperturaFactura& p_Apertura)
{
    VentanaLibros window(*p_Apertura.frmFacturas);
    F_FACTURA form(p_Apertura.frmFacturas);
    form.booAlta = p_Apertura.booAlta;
    form.Datos = p_Apertura.Datos;
    form.frmFacturas = &window;
    form.lngEjercicio = p_Apertura.lngEjercicio;
    form.exec();
    return form.DatosGrabados;
}

// What the running program offers the window and nobody installed: its
// screen manager, its INI file, its error manager and the list of returns
// that the main window opens when the books close.
void CompletarServiciosPrograma()
{
    ShellServices& shell = shellServices();
    if (!shell.pantallas) shell.pantallas = TQ340_MAIN::globales().gobjGestorPantallas;
    if (shell.ficheroIni.empty())
        shell.ficheroIni = (std::filesystem::path(platform::installationFolder()) / TQ340_MAIN::kFicheroINI).string();
    if (!shell.errores) shell.errores = TQ340_MAIN::globales().gobjGestorErrores;
    BooksWindowServices& services = booksWindowServices();
    if (!services.abrirFactura) services.abrirFactura = AbrirFacturaEnFormulario;
    if (!services.reabrirDeclaraciones)
        services.reabrirDeclaraciones = [](runtime::CollectionPtr p_colDeclarante, runtime::CollectionPtr p_colDeclaracion) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<Mdi*>(window)) {
                    main->ListaDeclaraciones(std::move(p_colDeclarante), std::move(p_colDeclaracion));
                    return;
                }
        };
}

class BooksWindowComponent : public appui::BooksWindowComponent {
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

bool registerBooksWindowComponents()
{
    return platform::ComponentRegistry::registerClass<BooksWindowComponent>({"Ostrelo.F_FACTURAS"});
}

}  // namespace bookswindowui
