// The books window as the main window opens it, by class identifier: the
// component hands it the open book database, and the first time it gives
// the program's screen manager, INI file and error manager to the window,
// the entry form to open records in, the return file's generation, filing and
// errors window, the summary window and the list of returns to come back to.
#include "app/ui/BooksWindowComponent.h"

#include <filesystem>

#include <QApplication>
#include <QPointer>

#include "app/TQ340_MAIN.h"
#include "app/ui/FormComponent.h"
#include "app/ui/Mdi.h"
#include "books/TQ340_MAIN.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "bookswindow/ui/ShellServices.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/ComponentRegistry.h"
#include "platform/Folders.h"
#include "returns/ControladorProceso.h"
#include "returns/clsDeclaracion340.h"
#include "returns/clsPresentacion340.h"
#include "returns/ui/F_LISTA_ERRORES.h"
#include "returns/ui/F_RESUMEN_DEC.h"

namespace appui {

namespace {

// The books window as the controller of a return-file run: its status bar
// shows the progress texts and its Cancel button sets the flag.
class ControladorVentanaLibros : public returns::ControladorProceso {
public:
    explicit ControladorVentanaLibros(F_FACTURAS& p_Ventana) : m_Ventana(p_Ventana) {}
    void MensajeProceso(const std::string& p_strTexto) override { m_Ventana.MensajeProceso(p_strTexto); }
    bool booCancelarPulsado() const override { return m_Ventana.booCancelarPulsado; }
    void booCancelarPulsado(bool p_booPulsado) override { m_Ventana.booCancelarPulsado = p_booPulsado; }

private:
    F_FACTURAS& m_Ventana;
};

bool GenerarDeclaracion(F_FACTURAS& p_Ventana, db::Database& p_Dtb, runtime::Collection& p_colDatos,
                        const std::string& p_strFichero, clsListaErrores& p_Lista)
{
    ControladorVentanaLibros controller(p_Ventana);
    returns::clsDeclaracion340 generator;
    generator.objControlador = &controller;
    return generator.booGenerarFicheroDeclaracion(p_Dtb, p_colDatos, p_strFichero, p_Lista);
}

template <class T>
T ValorDe(const runtime::Collection& p_colDatos, const char* p_strObjeto, const char* p_strPropiedad)
{
    T value{};
    const runtime::Variant* item = p_colDatos.find(p_strObjeto);
    const runtime::Collection* instance = item ? item->collectionPtr() : nullptr;
    if (instance) TQ340_MAIN::gobjGestorObjetos()->RecuperarValor(p_strObjeto, p_strPropiedad, value, *instance);
    return value;
}

// The filing step on the written file; its result is the filing's own
// business (it shows its messages itself). The window's Cancel button may end
// the print module.
void PresentarDeclaracion(F_FACTURAS& p_Ventana, const std::string& p_strFichero, const std::string& p_strTipo,
                          runtime::Collection& p_colDatos)
{
    returns::clsPresentacion340::Solicitud request;
    request.strFicheroDatos = p_strFichero;
    request.strIdentificativo = ValorDe<std::string>(p_colDatos, returns::kDeclaracion, "IDENTIFICATIVO");
    request.strTipo = p_strTipo;
    request.lngEjercicio = ValorDe<std::int32_t>(p_colDatos, returns::kDeclaracion, "EJERCICIO");
    request.strPeriodo = ValorDe<std::string>(p_colDatos, returns::kDeclaracion, "PERIODO");
    request.strNif = ValorDe<std::string>(p_colDatos, returns::kDeclarante, "NIF");
    request.strNombre = ValorDe<std::string>(p_colDatos, returns::kDeclarante, "NOM");
    request.strMotivo = ValorDe<std::string>(p_colDatos, returns::kDeclaracion, "MOTIVO");
    ControladorVentanaLibros controller(p_Ventana);
    returns::clsPresentacion340 handOver;
    handOver.objControlador = &controller;
    handOver.booRealizarPresentacion(std::move(request));
    if (Mdi* frame = Mdi::principal()) frame->DeclaracionPresentada(&p_Ventana);
}

// The errors window, modal, with positioning; where the user chose to go.
bookswindowui::PosicionError MostrarErrores(clsListaErrores& p_Lista)
{
    F_LISTA_ERRORES window;
    window.booHabilitarPosicionamiento = true;
    // The list outlives the modal window; the window does not own it.
    window.objListaErrores = std::shared_ptr<clsListaErrores>(&p_Lista, [](clsListaErrores*) {});
    window.exec();
    return {window.booPosicionar, window.strObjetoGenerico, window.booIGIC, window.lngNumReg};
}

// The findings of one invoice record, from its entry form.
void MostrarMensajesFactura(QWidget* p_Propietario, std::shared_ptr<clsListaErrores> p_Lista)
{
    F_LISTA_ERRORES window(p_Propietario);
    window.booVisibleNumReg = false;
    window.booVisibleObjeto = false;
    window.objListaErrores = std::move(p_Lista);
    window.exec();
}

void MostrarResumen(F_FACTURAS& p_Ventana, runtime::CollectionPtr p_colResumen)
{
    F_RESUMEN_DEC window;
    window.colDatosResumen = std::move(p_colResumen);
    if (p_Ventana.objLF) {
        window.colDeclarante = p_Ventana.objLF->colDatosDeclarante;
        window.colDeclaracion = p_Ventana.objLF->colDatosDeclaracion;
    }
    window.strIdioma = TQ340_MAIN::strIdiomaAplicacion();
    window.exec();
}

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
    bookswindowui::GeneracionDeclaracion& declaracion = services.declaracion;
    if (!declaracion.generar) declaracion.generar = GenerarDeclaracion;
    if (!declaracion.presentar) declaracion.presentar = PresentarDeclaracion;
    if (!declaracion.mostrarErrores) declaracion.mostrarErrores = MostrarErrores;
    if (!services.mostrarMensajesFactura) services.mostrarMensajesFactura = MostrarMensajesFactura;
    if (!services.abrirResumen) services.abrirResumen = MostrarResumen;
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
