#include "packed/B_DOCXUQ.h"

#include "base/QLG_FIC.h"
#include "packed/clsFTP.h"
#include "packed/clsGesDocXUQ.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "runtime/Text.h"

#include <filesystem>

namespace packed::B_DOCXUQ {

namespace img = printengine::B_FUN_IMAGEN;

std::string strNombreComprimidoBiblioteca(const std::string& p_strCodigo, const std::string& p_strVersion)
{
    return runtime::trimUpper(p_strCodigo) + "_" + runtime::trimUpper(p_strVersion) + ".XUL";
}

std::string strCarpetaCodigo(const std::string& p_strBiblioteca, const std::string& p_strCodigo)
{
    return QLG_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo);
}

std::string strSubCarpetaFTPBiblioteca(const std::string& p_strCodigo) { return runtime::trimUpper(p_strCodigo); }

std::string strCarpetaVersion(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                              const std::string& p_strVersion)
{
    return QLG_FIC::strComponerRuta(strCarpetaCodigo(p_strBiblioteca, p_strCodigo), p_strVersion);
}

std::string strRutaComprimidoBiblioteca(const std::string& p_strBiblioteca, const std::string& p_strCodigo,
                                        const std::string& p_strVersion)
{
    return QLG_FIC::strComponerRuta(strCarpetaCodigo(p_strBiblioteca, p_strCodigo),
                                    strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion));
}

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo, const std::string& p_strVersion,
                                      printengine::B_FUN_IMAGEN::ListaLog& p_colErrores, clsGesDocXUQ& p_objGesDoc)
{
    if (!p_booFTP_Realizado) return true;
    if (!booNombreSimple(runtime::trim(p_strCodigo)) || !booNombreSimple(runtime::trim(p_strVersion))) return false;
    bool ok = false;
    std::string staging;
    platform::Failure caught;
    if (!platform::catchFailure([&] {
            const std::string codigo = strCarpetaCodigo(p_strBiblioteca, p_strCodigo);
            const std::string version = strCarpetaVersion(p_strBiblioteca, p_strCodigo, p_strVersion);
            // Unpacked into a new empty folder first: a refused or broken
            // archive leaves the library as it was.
            staging = platform::makeUniqueFolder(codigo, "_XUL_");
            if (staging.empty()) throw platform::Failure("No se pudo crear la carpeta de trabajo en '" + codigo + "'.");
            if (!p_objGesDoc.booDescomprimirCarpeta(strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion),
                                                    staging, p_colErrores))
                return;
            if (!QLG_FIC::booExisteCarpeta(version) && !QLG_FIC::booCrearRuta(version))
                throw platform::Failure("No se pudo crear la carpeta '" + version + "'.");
            for (const auto& entry : std::filesystem::directory_iterator(staging)) {
                if (!entry.is_regular_file()) continue;
                std::filesystem::rename(entry.path(), std::filesystem::path(version) / entry.path().filename());
            }
            ok = true;
        }, caught))
        img::AgregarLogError(caught.description(), "booGestionarComprimidoBiblioteca", p_colErrores, true);
    if (!staging.empty()) {
        std::error_code error;
        std::filesystem::remove_all(staging, error);
    }
    return ok;
}

}  // namespace packed::B_DOCXUQ
