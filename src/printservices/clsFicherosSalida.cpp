// There are no diskette drives here: a target of one drive letter is a
// folder that is not there, and the diskette's size check and disk prompt do
// not apply. Device errors are taken from the system's error numbers: no
// space (305), a device that does not answer (306), a path that is not there
// or may not be written, a read-only one among them (307).
#include "printservices/clsFicherosSalida.h"

#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace printservices {

namespace {

constexpr const char* kTitulo = "Generar Ficheros";
constexpr int kUltimoNumero = 4999;
constexpr std::size_t kBloque = 1 << 20;

clsFicherosSalida::WriteCall& writeSeam()
{
    static clsFicherosSalida::WriteCall write;
    return write;
}

ssize_t escribir(int fd, const void* data, std::size_t size)
{
    return writeSeam() ? writeSeam()(fd, data, size) : ::write(fd, data, size);
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() { cerrar(); }
    int cerrar()
    {
        if (fd < 0) return 0;
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

std::string nombreNumerado(const std::string& p_strNombre, int p_intNumero)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", p_intNumero);
    return p_strNombre + "E" + digits;
}

// A drive letter and its colon: a drive that is not there.
bool booSoloUnidad(const std::string& p_strDestino)
{
    const std::string target = runtime::trim(p_strDestino);
    return target.size() == 2 && target[1] == ':' &&
           ((target[0] >= 'A' && target[0] <= 'Z') || (target[0] >= 'a' && target[0] <= 'z'));
}

// Puts the file under a name nobody holds: 0, EEXIST when the name is taken,
// or the system's error number. Folders that know no links (a memory stick)
// take a rename that refuses to replace.
int ponerSinReemplazar(const std::string& p_strTemporal, const std::string& p_strDestino)
{
    if (::link(p_strTemporal.c_str(), p_strDestino.c_str()) == 0) {
        ::unlink(p_strTemporal.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    if (::renameat2(AT_FDCWD, p_strTemporal.c_str(), AT_FDCWD, p_strDestino.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (QLG_FIC::booExisteFichero(p_strDestino)) return EEXIST;
    return std::rename(p_strTemporal.c_str(), p_strDestino.c_str()) == 0 ? 0 : errno;
}

// Streams the source into a new file beside the destination, then puts it
// in place: renamed over the destination, or linked under it when the name
// must be a free one. 0, or the system's error number.
int copiar(const std::string& p_strOrigen, const std::string& p_strCarpeta, std::string& p_strDestino,
           const std::function<bool(std::string&)>& p_siguienteNombre, bool p_booNombreLibre)
{
    Descriptor source;
    source.fd = ::open(p_strOrigen.c_str(), O_RDONLY | O_CLOEXEC);
    if (source.fd < 0) return errno;
    std::string temporary;
    int error = 0;
    const std::string name = runtime::trim(p_strDestino.substr(p_strDestino.find_last_of('/') + 1));
    if (!platform::createNewFile(
            [&](unsigned attempt) {
                return QLG_FIC::strComponerRuta(p_strCarpeta, "~" + name + "." + std::to_string(::getpid()) + "." +
                                                                  std::to_string(attempt) + ".tmp");
            },
            100, temporary, error))
        return error ? error : EACCES;
    Descriptor target;
    target.fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    auto fail = [&](int number) {
        target.cerrar();
        ::unlink(temporary.c_str());
        return number ? number : EIO;
    };
    if (target.fd < 0) return fail(errno);
    const std::unique_ptr<char[]> buffer(new char[kBloque]);
    for (;;) {
        const ssize_t got = ::read(source.fd, buffer.get(), kBloque);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (got == 0) break;
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(got)) {
            const ssize_t put = escribir(target.fd, buffer.get() + done, static_cast<std::size_t>(got) - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                return fail(errno);
            }
            if (put == 0) return fail(ENOSPC);
            done += static_cast<std::size_t>(put);
        }
    }
    if (::fsync(target.fd) != 0) return fail(errno);
    if (target.cerrar() != 0) return fail(errno);
    if (!p_booNombreLibre) {
        if (std::rename(temporary.c_str(), p_strDestino.c_str()) != 0) return fail(errno);
        return 0;
    }
    // A name taken meanwhile by someone else is never overwritten.
    for (;;) {
        const int put = ponerSinReemplazar(temporary, p_strDestino);
        if (put == 0) return 0;
        if (put != EEXIST || !p_siguienteNombre(p_strDestino)) return fail(put);
    }
}

}  // namespace

const char* clsFicherosSalida::strCodigoFallo(int p_intError)
{
    switch (p_intError) {
    case ENOSPC:
        return "305";
    case EIO:
    case ENODEV:
        return "306";
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
        return "307";
    default:
        return nullptr;
    }
}

void clsFicherosSalida::setWriteForTesting(WriteCall write) { writeSeam() = std::move(write); }

std::string clsFicherosSalida::strTexto(const char* p_strCodigo) const
{
    return GestorMensajes ? GestorMensajes->strMensaje(p_strCodigo, "MEN", strIdioma) : std::string();
}

bool clsFicherosSalida::booMostrar(const std::string& p_strUnidad, runtime::Collection* p_colErrores,
                                   bool p_booBuscarNombre)
{
    // The caller's list would only take the diskette's size finding.
    (void)p_colErrores;
    bool ok = true;
    if (!platform::guarded("Mostrar", [&] {
            std::string target;
            if (!p_strUnidad.empty()) {
                target = runtime::trim(p_strUnidad);
                if (target.size() < 2) target = runtime::toUpper(target) + ":";
                BooAceptar = true;
            } else {
                const SelectorCarpeta& picker = folderPicker();
                std::string chosen;
                BooAceptar = picker && picker(GestorMensajes, strIdioma, chosen);
                if (!BooAceptar) return;
                target = chosen;
            }
            ok = booGenerarFicheros(target, p_booBuscarNombre);
        }))
        ok = false;
    return ok;
}

bool clsFicherosSalida::booGenerarFicheros(const std::string& p_strDestino, bool p_booBuscarNombre)
{
    bool failed = false;
    if (GestorProgreso) {
        GestorProgreso->curProgreso(runtime::Currency::fromRaw(100 * runtime::Currency::Scale));
        GestorProgreso->strProcesoEnCurso(strTexto("300"));
    }

    int numero = 0;
    std::string destino;
    if (p_booBuscarNombre) {
        for (numero = 1; numero <= kUltimoNumero; ++numero) {
            destino = QLG_FIC::strComponerRuta(p_strDestino, nombreNumerado(strFicheroSalida, numero));
            if (!QLG_FIC::booExisteFichero(destino)) break;
        }
        if (numero > kUltimoNumero) {
            strFallo = runtime::systemText("printservices.noFreeName",
                                           {nombreNumerado(strFicheroSalida, kUltimoNumero), p_strDestino});
            platform::MsgBox(strFallo, platform::vb::Critical, kTitulo);
            return false;
        }
        strFicheroSalida = nombreNumerado(strFicheroSalida, numero);
    } else {
        destino = QLG_FIC::strComponerRuta(p_strDestino, strFicheroSalida);
    }
    const std::string raiz = strFicheroSalida.substr(0, strFicheroSalida.size() - (p_booBuscarNombre ? 7 : 0));
    strRutaSoporte = p_strDestino;
    if (GestorProgreso) GestorProgreso->strProcesoGeneral(destino);

    if (runtime::isBlank(p_strDestino)) return false;
    if (runtime::isBlank(strFicheroDisco) || !QLG_FIC::booExisteFichero(strFicheroDisco)) {
        strFallo = runtime::systemText("printservices.sourceMissing", {strFicheroDisco});
        platform::MsgBox(strFallo, platform::vb::Critical, kTitulo);
        return false;
    }

    // Another copier may take the numbered name between the look and the copy.
    auto siguiente = [&](std::string& path) {
        while (++numero <= kUltimoNumero) {
            path = QLG_FIC::strComponerRuta(p_strDestino, nombreNumerado(raiz, numero));
            if (!QLG_FIC::booExisteFichero(path)) {
                strFicheroSalida = nombreNumerado(raiz, numero);
                return true;
            }
        }
        return false;
    };
    for (;;) {
        int error = booSoloUnidad(p_strDestino) ? ENOENT : 0;
        // A free numbered name replaces nothing.
        if (!error && !p_booBuscarNombre && AntesDeReemplazar) error = AntesDeReemplazar(destino);
        if (!error) error = copiar(strFicheroDisco, p_strDestino, destino, siguiente, p_booBuscarNombre);
        if (error == 0) break;
        const char* codigo = strCodigoFallo(error);
        if (!codigo) {
            const platform::Failure fallo = base::fileFailure(error, destino);
            strFallo = fallo.description();
            platform::showFailure(fallo, kTitulo);
            failed = true;
            break;
        }
        strFallo = strTexto(codigo) + ": " + p_strDestino;
        const int answer =
            platform::MsgBox(strFallo, platform::vb::Critical + platform::vb::RetryCancel, kTitulo);
        // A cancel of the run, by the user in the progress window or by
        // Ostrelo, ends the retries too.
        const bool runCancelled = GestorProgreso && GestorProgreso->booCancelado();
        if (answer == platform::vb::Retry && !runCancelled) {
            strFallo.clear();
            continue;
        }
        BooAceptar = false;
        failed = true;
        break;
    }
    platform::quietly([&] { ::unlink(strFicheroDisco.c_str()); });
    return !failed;
}

}  // namespace printservices
