// The global objects of the main program and the shell's shared procedures.
#include "app/TQ340_MAIN.h"

#include "app/clsGestorRed.h"
#include "backup/ClsConversionBD.h"
#include "base/QLG_FIC.h"
#include "base/clsGestorMsgLargos.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsControlTiposRecargo.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "lists/ListServices.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/RandomSource.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "screens/FCC_PAN.h"
#include "screens/clsGestorPantallas.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace TQ340_MAIN {

ObjetosGlobales& globales()
{
    // Built on the first call and kept until the program exits, so every caller shares this one
    // object and may hold the reference.
    static ObjetosGlobales objects;
    return objects;
}

// This accessor and the ones below hand out a copy of the shared pointer: it is null before the
// start-up step that creates the object and after the release, and a copy still held keeps its
// object alive past the release.
std::shared_ptr<objects::clsgestorObjetos> gobjGestorObjetos() { return books::bookServices().objetos; }
std::shared_ptr<data::clsGestorConexSQL> gobjGestorConexSQL() { return books::bookServices().conexiones; }
std::shared_ptr<clsGestorMensajes> gobjGestorMensajes() { return books::bookServices().mensajes; }
std::shared_ptr<formats::clsProcesadorFicheros> gobjProcesadorFicheros() { return books::bookServices().formatos; }
std::shared_ptr<books::clsControlTiposRecargo> gobjControlTiposRecargo() { return books::bookServices().recargos; }
runtime::CollectionPtr gcolListas() { return books::bookServices().listas; }
std::string gstrCarpetaTrabajo() { return books::bookServices().carpetaTrabajo; }
void gstrCarpetaTrabajo(const std::string& p_strCarpeta) { books::bookServices().carpetaTrabajo = p_strCarpeta; }

void EstablecerIdiomaAplicacion(const std::string& p_strIdioma)
{
    // Two places keep the language: the services' value, which stays "" until this is called, and
    // the program's own texts, which the start-up has already switched by itself. Setting only one
    // would leave windows and texts in different languages.
    books::bookServices().idioma = p_strIdioma;
    runtime::setSystemLanguage(p_strIdioma);
}

void LiberarObjetosGlobales()
{
    ObjetosGlobales& g = globales();
    // Only the object pointers are emptied below. The work folder, the language and the path
    // strings keep their values until a later start writes them again.
    books::BookServices& services = books::bookServices();
    // Each release on its own: an object whose destructor fails must not keep
    // the later ones alive.
    const auto release = [](auto& object) { platform::quietly([&] { object.reset(); }); };
    // The list control holds the screen and message managers its windows
    // handed it: without this they would outlive their release here, and a
    // later start in the same process would find them with their database
    // closed.
    platform::quietly([] { lists::installListServices({}); });
    // A reset drops only the reference held here; the object is destroyed now only if nobody else
    // still holds one.
    release(g.gobjGestorPantallas);
    release(services.objetos);
    release(services.conexiones);
    // The code tables read the reference database through this pointer.
    setReferenceDatabase(nullptr);
    // The pointer cleared just above was taken from this object's Dtb at start-up, so clearing it
    // first keeps the code tables from reading a database that may close here.
    release(g.gobjBDLectura);
    release(g.gobjBDEscritura);
    release(services.listas);
    services.validador.reset();
    release(g.gobjGestorValidar);
    release(services.mensajes);
    release(services.formatos);
    release(g.gobjGestorErrores);
    release(g.gobjConversionBD);
    release(services.recargos);
}

void LiberarGestorRed()
{
    // Kept apart from LiberarObjetosGlobales, which a failed start also calls: that release leaves
    // the network access object in place.
    platform::quietly([] { globales().gobjGestorRed.reset(); });
}

std::string strObtenerMensaje(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strIdioma)
{
    std::string text;
    platform::guarded("Obtener Mensaje", [&] {
        const auto messages = gobjGestorMensajes();
        // Turns a missing manager into a failure that the guard catches, instead of a null
        // dereference; the caller then gets "".
        if (!messages) platform::raiseFailure(runtime::err::ObjectNotSet);
        text = messages->strMensaje(p_strObjeto, p_lngNumero, p_strIdioma);
    });
    return text;
}

std::string strFicheroINI()
{
    std::string path;
    // When the folder cannot be obtained the path stays "".
    platform::quietly([&] { path = QLG_FIC::strComponerRuta(platform::installationFolder(), kFicheroINI); });
    return path;
}

void MostrarError(clsListaErrores& p_objListaErrores, const std::string& p_strIdioma, const std::string& p_strTitulo,
                  std::string& p_strCampo, std::string& p_strObjeto, bool p_booOfrecerCancelar, bool& p_booCancelado,
                  bool p_booGrave)
{
    // Set before the guarded part, so the caller reads false also when the list is empty or the
    // box cannot be shown.
    p_booCancelado = false;
    platform::guarded("Mostrar Error", [&] {
        const std::shared_ptr<clsRegError> first = p_objListaErrores.objPrimerError();
        // Without an error no box appears, and the caller's field and object keep the values they
        // came with.
        if (!first) return;
        p_strObjeto = runtime::trim(first->strObjeto);
        const std::string text = first->strMsgBox(globales().gobjGestorErrores.get(), p_strIdioma, p_strCampo);
        // One button set and one icon, combined as bit flags.
        const int style = (p_booOfrecerCancelar ? platform::vb::OKCancel : platform::vb::OKOnly) |
                          (p_booGrave ? platform::vb::Critical : platform::vb::Exclamation);
        if (platform::MsgBox(text, style, p_strTitulo) == platform::vb::Cancel) p_booCancelado = true;
    });
}

namespace {

// A return of this identifier is stored, or a book file has its name (a
// book left without its row would otherwise be taken as the new return's).
bool booIdentificativoOcupado(const std::string& p_strIdentificativo)
{
    // Stays false when a step below throws: a failed lookup counts as not taken, and the file
    // check is then skipped too.
    bool taken = false;
    platform::quietly([&] {
        const auto& storage = globales().gobjBDEscritura;
        // While the user database is not open, the book file alone decides.
        if (storage && storage->Dtb && storage->Dtb->isOpen()) {
            db::Statement lookup;
            db::Error error;
            if (!storage->Dtb->prepare("SELECT 1 FROM DECLARACIONES WHERE IDENTIFICATIVO = ?", lookup, error) ||
                !lookup.bindText(1, p_strIdentificativo, error))
                throw platform::Failure(error.description);
            db::Recordset found;
            if (!storage->Dtb->openRecordset(lookup, found, error, db::RecordsetType::ForwardOnly))
                throw platform::Failure(error.description);
            // The row's content does not matter; one row is enough to make the identifier taken.
            taken = !found.isEOF();
        }
        std::error_code ignored;
        // The error_code form does not throw: a path that cannot be examined counts as absent.
        if (!taken) taken = std::filesystem::exists(books::clsGestorLibros().strCalcularNombreArchivo(p_strIdentificativo), ignored);
    });
    return taken;
}

}  // namespace

std::string strGenerarIdentificativo(const std::string& p_strNif, bool p_booImportado)
{
    std::string identifier;
    platform::guarded("strGenerarIdentificativo", [&] {
        // Read once, so that all parts of the stamp belong to the same moment and each new draw
        // changes only the number.
        const runtime::Date now = platform::clock().now();
        char moment[64];
        // 5 March 2014 at 09:07:02 gives "_20140305090702_"; the zero padding keeps the stamp at a
        // fixed width.
        std::snprintf(moment, sizeof moment, "_%04d%02d%02d%02d%02d%02d_", now.year(), now.month(), now.day(),
                      now.hour(), now.minute(), now.second());
        const std::string stem = runtime::toUpper(runtime::trim(p_strNif)) + moment;
        // Two returns of one declarant made in the same second may draw the
        // same number: a taken identifier is drawn again. After as many draws
        // as there are numbers the last one stands, and the caller's own
        // checks of the row and the book file refuse it.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // The system's Int(1000 * Rnd + 1) - 1: 0 to 999.
            const int draw = static_cast<int>(std::floor(1000.0 * platform::randomSource().next() + 1.0)) - 1;
            char number[16];
            // A random value of 0.0075 gives floor(8.5) - 1 = 7, written "007"; for an imported
            // return of "b01" the result is "B01_20140305090702_007_IMP".
            std::snprintf(number, sizeof number, "%03d", draw);
            identifier = stem + number + (p_booImportado ? "_IMP" : "");
            if (!booIdentificativoOcupado(identifier)) break;
        }
    });
    // Empty when the guarded part failed before the first draw.
    return identifier;
}

bool booRecuperarDatosConexion(const std::string& p_strConexion, runtime::Collection& p_colDatos,
                               data::clsGestorConexSQL& p_objConexSQL, objects::clsgestorObjetos& p_objGestorObjetos)
{
    // The guard passes on the step's own result, and gives false when the step throws.
    return platform::guarded("Recuperar datos conexion", [&] {
        const auto dictionary = gobjGestorObjetos();
        const auto& userDatabase = globales().gobjBDEscritura;
        // The SELECT is built with the global object dictionary, while the row is written back
        // below with the one the caller passed.
        if (!dictionary || !userDatabase) platform::raiseFailure(runtime::err::ObjectNotSet);
        runtime::Collection statements;
        if (!p_objConexSQL.booGenerarSELECT(p_strConexion, p_colDatos, *dictionary, statements)) return false;
        const runtime::Variant* first = statements.find(1);
        // Positions count from 1; an empty collection, or an entry that is not text, ends the read
        // as not found.
        if (!first || !first->stringPtr()) return false;
        runtime::Collection rows;
        if (!userDatabase->booRecuperarDatosSQL(*first->stringPtr(), rows, false)) return false;
        const runtime::Variant* row = rows.find(1);
        // Each row is itself a collection of values; no first row means that nothing matched the
        // keys.
        if (!row || !row->collectionPtr()) return false;
        // p_colDatos serves twice: its instances gave the keys for the SELECT and now receive the
        // values read.
        p_objConexSQL.booBAS_MEM(p_strConexion, *row->collectionPtr(), p_colDatos, p_objGestorObjetos);
        return true;
    });
}

bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booOpcion1, bool p_booOpcion2, bool p_booOpcion3,
                              bool p_booOpcion4)
{
    // Works on the caller's string in place and has no guard, so a failure reaches the caller,
    // unlike in booNormalizarCadenaHOST.
    return FCC::booConvertir_Cadena_HOST(p_strCadena, p_booOpcion1, p_booOpcion2, p_booOpcion3, p_booOpcion4);
}

bool booNormalizarCadenaHOST(std::string& p_strCadena)
{
    // Stays false when the conversion throws, so the caller learns of it only through the result.
    bool converted = false;
    platform::quietly([&] { converted = FCC::booConvertir_Cadena_HOST(p_strCadena, true, true, true, true); });
    return converted;
}

}  // namespace TQ340_MAIN
