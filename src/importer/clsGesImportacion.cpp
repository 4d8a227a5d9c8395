// The import manager: its definitions, formats, code lists and settings, and
// the wizard it opens.

#include "importer/clsGesImportacion.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/ComponentRegistry.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace importer {
namespace {
// Loads what an import needs (messages, entities, formats and code lists) into the manager's
// collections and then hands the manager to an installed runner that shows the wizard. The runner
// sits in one function-local slot shared by all managers, built at its first use. Loading steps
// run guarded: a failure raised inside becomes a false result. Name, language and model have to be
// set before booInicializar(), which reads them, and the entities must be loaded before
// MostrarVentana().
WizardRunner& runnerSlot()
{
    static WizardRunner runner;
    return runner;
}
}  // namespace

// Swaps the runner and gives back the previous one, so the caller can put it back later. The first
// call returns an empty runner, and installing an empty one leaves MostrarVentana() with nothing
// to open.
WizardRunner installWizardRunner(WizardRunner runner)
{
    WizardRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

void registerImportManager()
{
    platform::ComponentRegistry::registerClass<clsGesImportacion>({"Rutvel.clsGesImportacion"});
}

}  // namespace importer

namespace {

constexpr const char* kSeccion = "Importacion";

// Opens a definitions or format database shared and read-only.
void abrirLectura(db::Database& base, const std::string& ruta)
{
    db::Error error;
    db::OpenOptions opciones;
    opciones.readOnly = true;
    if (!base.open(ruta, opciones, error)) platform::raiseFailure(error);
}

}  // namespace

clsGesImportacion::clsGesImportacion()
    : StrFicheroINI(QLG_FIC::strComponerRuta(platform::folderPath(platform::Folder::Settings),
                                             "Gestor Importaciones.INI"))
{
}

// The list is stored under its trimmed, upper-case name, so " paises " is kept as "PAISES". An
// error reported by the collection is raised inside the guard, which turns it into false and leads
// to the message naming the list.
bool clsGesImportacion::booAgregarListaCOL(const runtime::CollectionPtr& p_Lista, const std::string& p_strNombre)
{
    const bool ok = platform::guarded("Agregar Lista COL", [&] {
        runtime::Error error;
        if (!colListas->add(p_Lista, runtime::trimUpper(p_strNombre), &error)) platform::raiseFailure(error);
    });
    if (!ok) platform::MsgBox("Error al agregar la lista '" + p_strNombre + "'");
    return ok;
}

bool clsGesImportacion::booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                           const std::string& p_strNombre)
{
    // The result is kept apart from the guard's own, since a query that returns false raises
    // nothing. It becomes true only when booAgregarListaCOL() also accepted the list.
    bool ok = false;
    platform::guarded("Agregar Lista SQL", [&] {
        db::Database base;
        abrirLectura(base, p_strBD);
        auto lista = runtime::Collection::create();
        if (QLG_BAS::booConsultaBaseDatos(&base, *lista, p_strSQL)) ok = booAgregarListaCOL(lista, p_strNombre);
    });
    return ok;
}

bool clsGesImportacion::booInicializar(const std::string& p_strBDL)
{
    bool ok = platform::guarded("Inicializar", [&] {
        db::Database base;
        abrirLectura(base, p_strBDL);
        // The message table is named after the manager: strNombre "ALTAS" reads ALTAS_MENSAJES.
        // Table and language go in before booCargar(), and the entities are not loaded if the
        // messages fail.
        objGestorMensajes->strTabla = strNombre + "_MENSAJES";
        objGestorMensajes->strIdioma = strIdioma;
        return objGestorMensajes->booCargar(base) && booCargarEntidades(base);
    });
    objArbolErrores->strModelo(strModelo);
    return ok;
}

bool clsGesImportacion::booCargarEntidades(db::Database& p_Dtb)
{
    bool ok = true;
    runtime::Collection filas;
    ok = platform::guarded("Cargar Entidades", [&] {
        // ORDEN fixes the order of colEntidades, and with it the positions that lngNumeroEntidad()
        // and entidad() work with.
        return QLG_BAS::booConsultaBaseDatos(&p_Dtb, filas, "SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN");
    });
    for (const runtime::Variant& fila : filas) {
        auto entidad = std::make_shared<clsEntidad>();
        entidad->strIdioma = strIdioma;
        const runtime::Collection* datos = fila.collectionPtr();
        const bool cargada = datos && entidad->booCargar(*datos);
        // An entity is added only if all its columns loaded. The first one that fails, in loading
        // or in adding, ends the loop with false; those added before it stay in the collection.
        if (cargada && platform::guarded("Cargar Entidades", [&] {
                runtime::Error error;
                if (!colEntidades->add(entidad, entidad->strNombre, &error)) platform::raiseFailure(error);
            }))
            continue;
        platform::MsgBox("Error al cargar la entidad '" + entidad->strNombre + "'");
        ok = false;
        break;
    }
    // Each association is told to the entity it names.
    for (const runtime::Variant& valor : *colEntidades) {
        // This needs a second pass because an entity may name one that comes later in the table.
        // If A lists B, then B gets "A" among its dependents. Names are stored rather than
        // pointers, so two entities associated with each other do not keep each other alive.
        const auto* entidad = dynamic_cast<const clsEntidad*>(valor.objectPtr());
        for (const runtime::Variant& asociada : *entidad->colEntidadesAsociadas) {
            // The guarded step comes before "&& ok", so one unknown name makes the result false
            // but the remaining associations are still recorded.
            ok = platform::guarded("Cargar Entidades", [&] {
                     std::string nombre;
                     asociada.toString(nombre);
                     runtime::Variant otra;
                     runtime::Error error;
                     if (!colEntidades->item(nombre, otra, &error)) platform::raiseFailure(error);
                     auto* dependiente = dynamic_cast<clsEntidad*>(otra.objectPtr());
                     if (!dependiente->colEntidadesDependientes->add(entidad->strNombre, entidad->strNombre, &error))
                         platform::raiseFailure(error);
                 }) && ok;
        }
    }
    return ok;
}

bool clsGesImportacion::booAgregarFormato(const std::string& p_strNombre, const std::string& p_strBDL,
                                          const std::string& p_strTablaFormato, const std::string& p_strDescripcion,
                                          bool p_booEditable, const std::string& p_strAvisoFormato)
{
    const bool ok = platform::guarded("Agregar Formato", [&] {
        auto formato = std::make_shared<clsFtoImportacion>();
        db::Database base;
        abrirLectura(base, p_strBDL);
        // The record formats are loaded first, so a format whose table fails is not added; this
        // false takes the same path to the message below as a raised failure.
        if (!formato->objGesFicheros->booFormatos_Cargar(&base, p_strTablaFormato)) return false;
        formato->strNombre = runtime::trimUpper(p_strNombre);
        formato->strFichero = p_strTablaFormato;
        formato->strDescripcion = p_strDescripcion;
        formato->booEditable = p_booEditable;
        formato->strNotaAviso = p_strAvisoFormato;
        runtime::Error error;
        if (!colFormatosImportacion->add(formato, formato->strNombre, &error)) platform::raiseFailure(error);
        return true;
    });
    if (!ok)
        platform::MsgBox("Error al agregar el formato '" + p_strDescripcion + "' - " + p_strNombre + ".->" +
                         p_strTablaFormato);
    return ok;
}

void clsGesImportacion::MostrarVentana()
{
    platform::guarded("MostrarVentana", [&] {
        // The results panel shares its height among the entities.
        if (colEntidades->isEmpty()) {
            platform::MsgBox(runtime::systemTextIn(strIdioma, "importer.noEntities"), platform::vb::Information,
                             runtime::systemTextIn(strIdioma, "importer.title"));
            return;
        }
        if (const importer::WizardRunner& runner = importer::runnerSlot(); runner) runner(*this);
    });
    // Runs after the guard on each outcome, including the early return for no entities, so
    // PreguntaSiNo() does not go on using a window that has ended.
    m_objVentana = nullptr;
}

std::string clsGesImportacion::strParametroIni(const std::string& p_strNombre) const
{
    return QLG_FINI::strLeerClaveIni(StrFicheroINI, kSeccion, p_strNombre, "");
}

void clsGesImportacion::strParametroIni(const std::string& p_strNombre, const std::string& p_strValor)
{
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(StrFicheroINI, kSeccion, p_strNombre, p_strValor); });
}

// Gives a 1-based position, or 0 when no entity has the name; case and outer blanks do not count.
// entidad() takes 0-based positions, so a result of 3 corresponds to entidad(2).
std::int32_t clsGesImportacion::lngNumeroEntidad(const std::string& p_strNombre) const
{
    const std::string buscado = runtime::trimUpper(p_strNombre);
    std::int32_t posicion = 0;
    for (const runtime::Variant& valor : *colEntidades) {
        ++posicion;
        const auto* entidad = dynamic_cast<const clsEntidad*>(valor.objectPtr());
        if (entidad && runtime::trimUpper(entidad->strNombre) == buscado) return posicion;
    }
    return 0;
}

std::int32_t clsGesImportacion::PreguntaSiNo(const std::string& p_strMensaje)
{
    // Without a window there is no caption to show, so 0 is returned and nothing is asked.
    if (!m_objVentana) return 0;
    return platform::MsgBox(p_strMensaje, platform::vb::YesNo + platform::vb::Question, m_objVentana->strCaption());
}

EntidadPtr clsGesImportacion::entidad(std::int32_t p_lngPosicion) const
{
    // Collections count from 1, hence the + 1. The result is null when there is no such item or it
    // is not a clsEntidad, so callers have to test it; otherwise it shares ownership with the
    // collection.
    const runtime::Variant* valor = colEntidades->find(p_lngPosicion + 1);
    runtime::ObjectPtr objeto;
    if (!valor || !valor->tryGetObject(objeto)) return nullptr;
    return std::dynamic_pointer_cast<clsEntidad>(objeto);
}

FtoImportacionPtr clsGesImportacion::formato(std::int32_t p_lngPosicion) const
{
    const runtime::Variant* valor = colFormatosImportacion->find(p_lngPosicion + 1);
    runtime::ObjectPtr objeto;
    if (!valor || !valor->tryGetObject(objeto)) return nullptr;
    return std::dynamic_pointer_cast<clsFtoImportacion>(objeto);
}

std::string clsGesImportacion::strTextoMensaje(const std::string& p_strCodigo) const
{
    std::string texto;
    // A failed lookup leaves the text empty, so the caller cannot tell it from a message that is
    // itself empty.
    platform::quietly([&] { texto = objGestorMensajes->strMensaje(p_strCodigo); });
    return texto;
}
