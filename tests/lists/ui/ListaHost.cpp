// The list tests' host window.
#include "ListaHost.h"

#include <filesystem>

#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "lists/ListServices.h"
#include "messages/clsGestorMensajes.h"
#include "screens/clsGestorPantallas.h"

namespace liststest {

// Has to run before a ListaHost is built. The storage is connected before the screen manager loads
// from it, and the services are installed last, once both managers are filled.
void installListServices()
{
    const std::string reference = (std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "TQ340R14.MDB").string();
    lists::ListServices services;
    services.mensajes = std::make_shared<clsGestorMensajes>();
    services.mensajes->booInicializar(reference, lists::GrupoMensajes, lists::GrupoMensajes, 2014);
    auto storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    storage->booConectar(reference, false, true, 2014);
    services.pantallas = std::make_shared<clsGestorPantallas>();
    services.pantallas->booCargarGestorPantallas(runtime::Variant(storage), 2014);
    lists::installListServices(services);
}

ListaHost::ListaHost(std::shared_ptr<db::Database> database, const std::string& ini, const std::string& language,
                     std::int32_t rowsPerPage)
{
    // The literal sizes are design units, which baseui::pixels converts for Qt; the properties
    // passed in design stay unconverted. The control and the button are children of this window,
    // which deletes them.
    setObjectName("F_LISTA_PRUEBA");
    resize(baseui::pixels(8000), baseui::pixels(7000));
    m_lista = new ctrlLista(this);
    m_lista->setObjectName("grdLista");
    ctrlLista::PropiedadesDiseno design;
    design.WidthLista = 7455;
    design.HeightLista = 5295;
    design.VisibleNReg = true;
    m_lista->LeerPropiedades(design);
    m_lista->setGeometry(baseui::pixels(270), baseui::pixels(120), baseui::pixels(7455), baseui::pixels(6030));
    m_modificar = new QPushButton("&Modificar", this);
    // Must give the same name and index, "Cmd" and 1, as the AddControlDependiente call below, or
    // the list would not find the button to enable and disable.
    m_modificar->setObjectName(baseui::controlObjectName("Cmd", 1));
    m_modificar->setGeometry(baseui::pixels(270), baseui::pixels(6300), baseui::pixels(1500), baseui::pixels(375));

    // The INI path comes before ConfigurarLista because a sort order stored there for the list
    // takes precedence over the one set below. CargarDatos comes last, when the database,
    // language, page size, order and condition are all in place.
    call("FicheroINI", {runtime::Variant(ini)});
    m_lista->objFormulario(this);
    m_lista->BDRead(database);
    m_lista->BDWrite(database);
    call("Idioma", {runtime::Variant(language)});
    call("ConfigurarLista", {runtime::Variant("LST_PRUEBA")});
    call("FilasPagina", {runtime::Variant(rowsPerPage)});
    call("AddControlDependiente", {runtime::Variant("Cmd"), runtime::Variant(std::int32_t(1))});
    call("booEstablecerOrden", {runtime::Variant("NOMBRE"), runtime::Variant::makeNothing(), runtime::Variant("ASC")});
    call("strSQLWhere", {runtime::Variant("")});
    call("CargarDatos", {runtime::Variant(true), runtime::Variant(true)});
}

// Turns a failed call into an exception that names the member, so a wrong name or argument in the
// setup stops the test at once.
runtime::Variant ListaHost::call(const std::string& member, platform::Arguments arguments)
{
    runtime::Variant result;
    runtime::Error error;
    if (!m_lista->invoke(member, arguments, result, &error))
        throw std::runtime_error(member + ": " + error.description);
    return result;
}

}  // namespace liststest
