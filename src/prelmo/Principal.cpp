#include "prelmo/Principal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/FileFailure.h"
#include "base/QLG_ConfigRegional.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/FolderLock.h"
#include "platform/OnScopeExit.h"
#include "platform/Folders.h"
#include "platform/KernelCopy.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "prelmo/clsMain.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "updates/clsGestorMarImpWV.h"

namespace prelmo {

namespace {

struct CierreFichero {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichero = std::unique_ptr<std::FILE, CierreFichero>;

// The system error met on the file, with its path.
[[noreturn]] void fallar(const std::string& p_strFichero, int p_intError = 0)
{
    throw base::fileFailure(p_intError ? p_intError : (errno ? errno : EIO), p_strFichero);
}

volatile std::sig_atomic_t g_terminacion = 0;

}  // namespace

void PedirTerminacion()
{
    g_terminacion = 1;
}

bool booTerminacionPedida()
{
    return g_terminacion != 0;
}

std::string strBaseDatosReferencia()
{
    const char* carpeta = std::getenv("OSTRELO_PROGRAM_DIR");
    const std::string programa = carpeta && *carpeta ? std::string(carpeta)
                                                     : QLG_FIC::strCarpetaPadre(platform::executableFolder());
    return QLG_FIC::strComponerRuta(programa, "TQ340R14.MDB");
}

std::string strCarpetaTrabajo()
{
    const std::string carpeta = QLG_FIC::strComponerRuta(platform::installationFolder(), "VEXDIR");
    platform::createFolders(carpeta);
    ::chmod(carpeta.c_str(), 0700);
    return carpeta;
}

int Main(const std::string& p_strLineaComandos, const Factorias& p_Factorias, printservices::ProgressSink& p_Progreso)
{
    bool correcto = false;
    // A failure here ends the run at once, without a log: Ostrelo sees the
    // exit status.
    platform::quietly([&] {
        QLG_ConfigRegional::ComprobarConfiguracionRegional();
        db::Database referencia;
        db::OpenOptions modo;
        modo.readOnly = true;
        db::Error error;
        if (!referencia.open(strBaseDatosReferencia(), modo, error)) return;
        // The run's temporary files are kept in a folder of its own, held
        // while it lives: what a killed run left there is found and removed
        // by the next one, and nothing another run still uses.
        platform::RunFolder temporales;
        int retiradas = 0;
        if (temporales.create({}, retiradas)) platform::useTempFolder(temporales.path());
        const platform::OnScopeExit temporalesComunes([] { platform::useTempFolder({}); });
        clsMain principal(p_Factorias, &referencia, strCarpetaTrabajo(), p_strLineaComandos);
        clsGestorMarImpWV marcas;
        marcas.booCargarFicheroMarcas(p_strLineaComandos);
        principal.objMarcasImportacion = &marcas;
        correcto = principal.booRealizarDeclaraciones(p_Progreso);
    });
    return correcto ? 0 : kSalidaFallo;
}

namespace {

// All of the source but its last two bytes appended to the destination by
// the system itself, without passing through this process, as far as it
// will: the bytes so copied (0 where it cannot, the rest is then copied here).
std::uint64_t copiarEnElSistema(std::FILE* p_Origen, const std::string& p_strDestino)
{
    struct stat datos {};
    const int entrada = ::fileno(p_Origen);
    if (::fstat(entrada, &datos) != 0 || !S_ISREG(datos.st_mode) || datos.st_size <= 2) return 0;
    // The appending handle cannot be the target of such a copy: one of its own, at the end.
    const int salida = ::open(p_strDestino.c_str(), O_WRONLY | O_CLOEXEC);
    if (salida < 0) return 0;
    std::uint64_t copiados = 0;
    if (::lseek(salida, 0, SEEK_END) >= 0) {
        int error = 0;
        copiados = platform::copyBetweenFiles(entrada, 0, salida, static_cast<std::uint64_t>(datos.st_size) - 2, error);
    }
    ::close(salida);
    return copiados;
}

// The copier's box, with the cause in the run's language.
void MostrarCopiaFallida(const std::string& p_strOrigen, const std::string& p_strDestino, int p_intError)
{
    platform::MsgBox(runtime::systemText("base.copyFailed",
                                         {p_strOrigen, p_strDestino, platform::causeOfSystemError(p_intError)}),
                     platform::vb::Information, std::string(QLG_FIC::kModulo) + ":booCopiarFichero");
}

}  // namespace

bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    bool resultado = false;
    platform::guarded("Agregar Fichero", [&] {
        Fichero origen(std::fopen(p_strOrigen.c_str(), "rb"));
        if (!origen) fallar(p_strOrigen);
        Fichero destino(std::fopen(p_strDestino.c_str(), "ab"));
        if (!destino) fallar(p_strDestino);
        // The last two bytes are held back until the end shows whether they
        // are the final line break, the one part not copied. Large blocks
        // written straight from the buffer keep a support file of hundreds
        // of megabytes near the speed of a plain copy.
        constexpr std::size_t kBloque = 1 << 20;
        std::vector<char> bloque(kBloque + 2);
        std::size_t retenidos = 0;
        std::uint64_t total = copiarEnElSistema(origen.get(), p_strDestino);
        if (total > 0 && std::fseek(origen.get(), static_cast<long>(total), SEEK_SET) != 0) fallar(p_strOrigen);
        for (;;) {
            const std::size_t leidos = std::fread(bloque.data() + retenidos, 1, kBloque, origen.get());
            if (leidos == 0) break;
            total += leidos;
            const std::size_t hay = retenidos + leidos;
            if (hay <= 2) {
                retenidos = hay;
                continue;
            }
            const std::size_t escribir = hay - 2;
            if (std::fwrite(bloque.data(), 1, escribir, destino.get()) != escribir) fallar(p_strDestino);
            std::memmove(bloque.data(), bloque.data() + escribir, 2);
            retenidos = 2;
        }
        std::string pendiente(bloque.data(), retenidos);
        if (std::ferror(origen.get())) fallar(p_strOrigen);
        if (total < 2) platform::raiseFailure(runtime::err::InvalidCall);
        if (pendiente != "\r\n") pendiente += "\r\n";
        if (std::fwrite(pendiente.data(), 1, pendiente.size(), destino.get()) != pendiente.size() ||
            std::fflush(destino.get()) != 0)
            fallar(p_strDestino);
        resultado = true;
    });
    return resultado;
}

bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strTexto)
{
    bool resultado = false;
    platform::guarded("Agregar Registro", [&] {
        Fichero destino(std::fopen(p_strFichero.c_str(), "ab"));
        if (!destino) fallar(p_strFichero);
        const std::string linea = p_strTexto + "\r\n";
        if (std::fwrite(linea.data(), 1, linea.size(), destino.get()) != linea.size() ||
            std::fflush(destino.get()) != 0)
            fallar(p_strFichero);
        resultado = true;
    });
    return resultado;
}

std::string strAjustarCadenaIzq(const std::string& p_strTexto, std::int32_t p_lngLongitud)
{
    const std::size_t longitud = p_lngLongitud > 0 ? static_cast<std::size_t>(p_lngLongitud) : 0;
    const std::size_t caracteres = runtime::charCount(p_strTexto);
    if (caracteres < longitud) return p_strTexto + std::string(longitud - caracteres, ' ');
    return std::string(runtime::leftChars(p_strTexto, longitud));
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    int error = 0;
    return booRealizarCopia(p_strOrigen, p_strDestino, error);
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino, int& p_intError)
{
    if (p_strOrigen == p_strDestino) {
        p_intError = 0;
        return true;
    }
    // Made beside the last run's copy and renamed over it only when
    // whole: a copy that cannot be made leaves that one as it was.
    platform::TempFile nueva;
    if (!booPrepararCopia(p_strOrigen, p_strDestino, nueva, p_intError)) return false;
    if (std::rename(nueva.path().c_str(), p_strDestino.c_str()) != 0) {
        p_intError = errno ? errno : EIO;
        MostrarCopiaFallida(p_strOrigen, p_strDestino, p_intError);
        return false;
    }
    nueva.release();
    return true;
}

bool booPrepararCopia(const std::string& p_strOrigen, const std::string& p_strDestino, platform::TempFile& p_Nueva,
                      int& p_intError)
{
    p_intError = 0;
    bool copiada = false;
    const bool sinFallo = platform::guarded("Realizar Copia", [&] {
        std::string causa;
        if (!p_Nueva.createBeside(p_strDestino, ".", ".tmp", &causa)) p_intError = errno ? errno : EIO;
        if (!p_intError) p_intError = platform::copyIntoEmptyFile(p_strOrigen, p_Nueva.path());
        if (p_intError) {
            p_Nueva.remove();
            MostrarCopiaFallida(p_strOrigen, p_strDestino, p_intError);
            return;
        }
        copiada = true;
    });
    return sinFallo && copiada;
}

}  // namespace prelmo
