// The copier of the installation files listed in the program INI file.

#include "app/clsInstalacion.h"

#include "base/B_Utilidades_Comun.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Works through a numbered list of files read from an INI file and copies each source to its
// destinations. booCompletarInstalacion drives the run: it reads the names, has strResolverFichero
// turn them into real paths, and calls CopiarArchivo for destinations that do not exist yet. The
// macro table the resolver searches is filled in the constructor and stays unchanged afterwards.
constexpr const char* kAppPath = "($APPPATH)";
constexpr int kMaximoDestinos = 99;

}  // namespace

clsInstalacion::clsInstalacion()
{
    colMacros = {{kAppPath, platform::programFolder()},
                 {"($SYSPATH)", QLG_FIC::strDirectorioSystem()},
                 {"($WINPATH)", QLG_FIC::strDirectorioWindows()}};
}

std::string clsInstalacion::strResolverFichero(std::string& p_strFichero, bool p_booDestino)
{
    std::string result;
    platform::guarded("Resolver Fichero", [&] {
        p_strFichero = runtime::trim(p_strFichero);
        std::replace(p_strFichero.begin(), p_strFichero.end(), '\\', '/');
        result = p_strFichero;
        for (const auto& [macro, folder] : colMacros) {
            if (p_strFichero.size() < macro.size() ||
                !runtime::equalsNoCase(std::string_view(p_strFichero).substr(0, macro.size()), macro))
                continue;
            // The table holds the program folder for kAppPath, so a destination has to be switched
            // to the other folder here. Given "($APPPATH)\Datos\a.mdb", the text is by now
            // "($APPPATH)/Datos/a.mdb"; its first 10 characters are cut and "/Datos/a.mdb" is
            // joined to the chosen folder.
            const std::string carpeta =
                p_booDestino && macro == kAppPath ? platform::installationFolder() : folder;
            result = QLG_FIC::strComponerRuta(carpeta, runtime::trim(p_strFichero.substr(macro.size())));
            break;
        }
    });
    return result;
}

void clsInstalacion::CopiarArchivo(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    std::error_code ignored;
    // With the error code argument a failed copy does not throw, so the loop in
    // booCompletarInstalacion goes on to the next destination.
    std::filesystem::copy_file(p_strOrigen, p_strDestino, std::filesystem::copy_options::skip_existing, ignored);
}

bool clsInstalacion::booCompletarInstalacion(const std::string& p_strRutaFicConfiguracion,
                                             const std::string& p_strNombFicConfiguracion)
{
    return platform::guarded("Completar Instalación", [&] {
        const auto leer = [&](const std::string& seccion, const std::string& clave) {
            return B_Utilidades_Comun::strLeerIni(p_strRutaFicConfiguracion, p_strNombFicConfiguracion, seccion,
                                                  clave, "");
        };
        std::string cuenta = runtime::trim(leer("Configuracion", "ArchivosInstalacion"));
        if (cuenta.empty()) cuenta = "0";
        std::int32_t n = 0;
        runtime::Error error;
        platform::check(runtime::Variant(cuenta).toLong(n, &error), error);
        for (std::int32_t i = 1; i <= n; ++i) {
            const std::string seccion = "ArchivosInstalacion" + std::to_string(i);
            std::string origen = leer(seccion, "NombreOrigen");
            origen = strResolverFichero(origen);
            for (int j = 1; j <= kMaximoDestinos; ++j) {
                std::string destino = leer(seccion, "NombreDestino" + std::to_string(j));
                // The first blank name ends the list: with NombreDestino1 and NombreDestino3 set
                // but not NombreDestino2, the third is never read.
                if (runtime::isBlank(destino)) break;
                destino = strResolverFichero(destino, true);
                if (!QLG_FIC::booExisteFichero(destino)) CopiarArchivo(origen, destino);
            }
        }
        // Reached even when copies failed, since CopiarArchivo drops their errors: true means the
        // list was walked to its end.
        return true;
    });
}
