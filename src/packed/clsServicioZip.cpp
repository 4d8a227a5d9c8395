/*
 * Runs the three zip operations of the "ZIP" group, taking file and folder names from the
 * parameter map. Each call builds its own compressor with this object's size limits, so nothing
 * carries over between calls. Exceptions and refusals become entries in the caller's log, and the
 * result is true only when the chosen operation succeeded.
 */
#include "packed/clsServicioZip.h"

#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/zip/clsCompresorZip.h"

#include <filesystem>

namespace packed {

namespace img = printengine::B_FUN_IMAGEN;

namespace {

// Looks up without inserting, so a missing key yields an empty text and the caller's map stays
// unchanged.
std::string parametro(const ParametrosServicio& parametros, const char* clave)
{
    const auto found = parametros.find(clave);
    return found == parametros.end() ? std::string() : found->second;
}

}  // namespace

bool clsServicioZip::booEjecutarServicio(const std::string& p_strGrupo, const std::string& p_strOperacion,
                                         ParametrosServicio& p_colParametros,
                                         printengine::B_FUN_IMAGEN::ListaLog& p_colInforme)
{
    const char* const ctx = "clsServicioZip";
    // Another group is declined without a log entry.
    if (p_strGrupo != "ZIP") return false;
    platform::clsCompresorZip zip;
    zip.maximoPorMiembro = maximoPorMiembro;
    zip.maximoTotal = maximoTotal;
    bool ok = false;
    std::string carpetaTemporal;
    platform::Failure caught;
    // A return inside the lambda leaves only the lambda: ok stays false, and the logging and
    // clean-up below still run.
    if (!platform::catchFailure([&] {
            const std::string archivoZip = parametro(p_colParametros, "FIC_ZIP");
            if (p_strOperacion == "COMPRIMIR") {
                zip.AddFile(parametro(p_colParametros, "FICHERO"));
                ok = zip.booComprimir(archivoZip);
            } else if (p_strOperacion == "DESCOMPRIMIR") {
                carpetaTemporal = platform::makeUniqueFolder(platform::tempFolder(), "XUZ");
                if (carpetaTemporal.empty()) throw platform::Failure("No se pudo crear una carpeta temporal.");
                if (!zip.booDescomprimir(archivoZip, carpetaTemporal)) return;
                // Checked after unpacking but before the target is touched, so an archive with two
                // members leaves the existing file alone.
                if (zip.colFiles.size() != 1) {
                    img::AgregarLogError("El archivo debe contener un solo fichero.", ctx, p_colInforme, false);
                    return;
                }
                std::string motivo;
                ok = QLG_FIC::booReemplazarFichero(zip.strArchivo(1), parametro(p_colParametros, "FICHERO"), motivo);
                if (!ok) img::AgregarLogError(motivo, ctx, p_colInforme, false);
            } else if (p_strOperacion == "DESCOMPRIMIR_CARPETA") {
                const std::string carpeta = parametro(p_colParametros, "CARPETA");
                // A folder that does not exist is turned away with the same entry; it is not
                // created here.
                if (!QLG_FIC::booExisteCarpeta(carpeta) || !QLG_FIC::booCarpetaVacia(carpeta)) {
                    img::AgregarLogError("La carpeta '" + carpeta + "' no está vacía.", ctx, p_colInforme, false);
                    return;
                }
                ok = zip.booDescomprimir(archivoZip, carpeta);
            }
        }, caught))
        img::AgregarLogError(caught.description(), ctx, p_colInforme, true);
    if (!ok && !zip.strUltimoError().empty()) img::AgregarLogError(zip.strUltimoError(), ctx, p_colInforme, false);
    if (!carpetaTemporal.empty()) {
        std::error_code error;
        // The error_code form does not throw on a file-system error, so a folder that cannot be
        // removed leaves the result unchanged.
        std::filesystem::remove_all(carpetaTemporal, error);
    }
    return ok;
}

}  // namespace packed
