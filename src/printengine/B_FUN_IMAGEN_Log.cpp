/*
 * Gathers tagged log lines in a list owned by the caller and saves them as one encoded file.
 * AgregarLogError, AgregarLogInformacion and AgregarLogErrores all end in AgregarLog, which does
 * nothing while the shared switch is off. GuardarLog does not look at that switch: it writes
 * whatever list it is given, first as plain text to a temporary file and then through the codec to
 * the log folder.
 */
#include "printengine/B_FUN_IMAGEN_Log.h"

#include "base/QLG_FIC.h"
#include "base/clsB64.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "runtime/Text.h"

#include <cstdio>

namespace printengine::B_FUN_IMAGEN {

namespace {

// One switch for the whole process, with no lock around it.
bool g_booLogActivo = false;

}  // namespace

bool booLogActivo() { return g_booLogActivo; }

void AsignarLogActivo(bool p_booActivo) { g_booLogActivo = p_booActivo; }

void AgregarLog(const std::string& p_strTexto, const std::string& p_strTipo, const std::string& p_strContexto,
                ListaLog& p_colLog)
{
    if (!g_booLogActivo) return;
    // A failure here loses the entry and nothing else.
    platform::quietly([&] {
        // An execution error "x" raised in context "c" becomes [ERR]:[c]:[EJEC]:x, the inner tag
        // coming from AgregarLogError.
        std::string entrada = "[" + runtime::trimUpper(p_strTipo) + "]:[" + p_strContexto + "]:" + p_strTexto;
        if (!p_colLog) p_colLog.emplace();
        p_colLog->push_back(std::move(entrada));
    });
}

void AgregarLogError(const std::string& p_strTexto, const std::string& p_strContexto, ListaLog& p_colLog,
                     bool p_booErrorEjecucion)
{
    AgregarLog(p_booErrorEjecucion ? "[EJEC]:" + p_strTexto : p_strTexto, "ERR", p_strContexto, p_colLog);
}

void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strContexto, ListaLog& p_colLog)
{
    AgregarLog(p_strTexto, "INF", p_strContexto, p_colLog);
}

void AgregarLogErrores(const std::string& p_strContexto, const std::vector<std::string>& p_colErrores,
                       ListaLog& p_colLog)
{
    // These errors are logged without the [EJEC] tag.
    for (const std::string& error : p_colErrores) AgregarLogError(error, p_strContexto, p_colLog, false);
}

std::string strCarpetaLog()
{
    const std::string carpeta = QLG_FIC::strComponerRuta(platform::installationFolder(), "VEXDIR");
    platform::createFolders(carpeta);
    return carpeta;
}

void GuardarLog(const ListaLog& p_colLog, const std::string& p_strNombreLog)
{
    platform::quietly([&] {
        const std::string destino = QLG_FIC::strComponerRuta(strCarpetaLog(), p_strNombreLog + ".LOG");
        platform::TempFile plano;
        if (!plano.create("XUQ")) return;
        std::FILE* fichero = std::fopen(plano.path().c_str(), "wb");
        if (!fichero) return;
        bool escrito = true;
        // With no list the plain file stays empty and is still encoded.
        if (p_colLog) {
            for (const std::string& entrada : *p_colLog) {
                const std::string linea = platform::fromUtf8Lossy(platform::CodePage::Ansi, entrada) + "\r\n";
                if (std::fwrite(linea.data(), 1, linea.size(), fichero) != linea.size()) {
                    escrito = false;
                    break;
                }
            }
        }
        // fclose comes first in the test so that the file is closed even after a short write; it
        // can also report a failure of buffered data.
        escrito = std::fclose(fichero) == 0 && escrito;
        if (!escrito) return;
        // The codec writes the log under a temporary name and renames it.
        clsB64 b64;
        b64.booInicializarModoKorvel();
        b64.booCodificarFichero(plano.path(), destino, true);
    });
}

}  // namespace printengine::B_FUN_IMAGEN
