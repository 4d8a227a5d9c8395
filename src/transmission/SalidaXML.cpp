#include "transmission/SalidaXML.h"

#include "base/FileFailure.h"
#include "platform/CodePage.h"
#include "platform/KernelCopy.h"
#include "runtime/Text.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace transmission {

namespace {
constexpr std::size_t kBufferSalida = 1 << 16;
}

SalidaXML::~SalidaXML()
{
    // Left open by a failure: what was gathered still reaches the file, not the tap.
    if (!m_file) return;
    if (!m_pendiente.empty()) std::fwrite(m_pendiente.data(), 1, m_pendiente.size(), m_file);
    std::fclose(m_file);
}

void SalidaXML::fallo(int systemError) { throw base::fileFailure(systemError ? systemError : EIO, m_ruta); }

void SalidaXML::abrir(const std::string& p_strRuta, bool anadir) { abrirModo(p_strRuta, anadir ? "ab" : "wb"); }

void SalidaXML::abrirAlPrincipio(const std::string& p_strRuta) { abrirModo(p_strRuta, "r+b"); }

void SalidaXML::abrirEnMemoria(std::string& p_destino)
{
    if (abierto()) cerrar();
    m_ruta.clear();
    m_memoria = &p_destino;
}

void SalidaXML::abrirModo(const std::string& p_strRuta, const char* p_modo)
{
    if (abierto()) cerrar();
    m_ruta = p_strRuta;
    m_file = std::fopen(p_strRuta.c_str(), p_modo);
    if (!m_file) fallo(errno);
    if (!m_buffer) m_buffer = std::make_unique<char[]>(kBufferSalida);
    std::setvbuf(m_file, m_buffer.get(), _IOFBF, kBufferSalida);
}

void SalidaXML::setTap(std::function<void(std::string_view)> p_tap)
{
    // What was written before goes to the tap it was written under.
    descargar();
    m_tap = std::move(p_tap);
}

void SalidaXML::escribir(std::string_view ansi)
{
    errno = 0;
    if (std::fwrite(ansi.data(), 1, ansi.size(), m_file) != ansi.size()) fallo(errno);
}

// A gathered piece goes to the file as it stands: through the stream's
// buffer, which it would fill whole, it would be copied once more on the
// way. What the buffer holds still goes first.
void SalidaXML::escribirPieza(std::string_view ansi)
{
    errno = 0;
    if (std::fflush(m_file) != 0) fallo(errno);
    const int descriptor = fileno(m_file);
    while (!ansi.empty()) {
        const ssize_t escritos = ::write(descriptor, ansi.data(), ansi.size());
        if (escritos < 0) {
            if (errno == EINTR) continue;
            fallo(errno);
        }
        ansi.remove_prefix(static_cast<std::size_t>(escritos));
    }
}

void SalidaXML::descargar()
{
    if (m_pendiente.empty()) return;
    escribirPieza(m_pendiente);
    if (m_tap) m_tap(m_pendiente);
    m_pendiente.clear();
}

void SalidaXML::bytes(std::string_view ansi)
{
    if (ansi.empty()) return;
    if (m_memoria) {
        m_memoria->append(ansi);
        if (m_tap) m_tap(ansi);
        return;
    }
    if (!m_tap) {
        escribir(ansi);
        return;
    }
    if (m_pendiente.size() + ansi.size() <= kBufferSalida) {
        if (m_pendiente.capacity() < kBufferSalida) m_pendiente.reserve(kBufferSalida);
        m_pendiente.append(ansi);
        if (m_pendiente.size() == kBufferSalida) descargar();
        return;
    }
    descargar();
    if (ansi.size() < kBufferSalida) {
        m_pendiente.append(ansi);
        return;
    }
    escribirPieza(ansi);
    m_tap(ansi);
}

void SalidaXML::linea(std::string_view utf8)
{
    // ASCII is the same bytes on the page: most lines go as they are, uncopied.
    if (runtime::isAscii(utf8))
        bytes(utf8);
    else
        bytes(platform::fromUtf8Lossy(platform::CodePage::Ansi, utf8));
    finLinea();
}

void SalidaXML::anadirFichero(const std::string& p_strOrigen, std::uint64_t p_desde)
{
    descargar();
    std::FILE* origen = std::fopen(p_strOrigen.c_str(), "rb");
    if (!origen) throw base::fileFailure(errno, p_strOrigen);
    if (p_desde != 0 && fseeko(origen, static_cast<off_t>(p_desde), SEEK_SET) != 0) {
        const int error = errno;
        std::fclose(origen);
        throw base::fileFailure(error ? error : EIO, p_strOrigen);
    }
    // Without a tap nothing needs the bytes here: the kernel copies them.
    if (m_file && !m_tap && copiaDelNucleo(origen, p_desde)) {
        std::fclose(origen);
        return;
    }
    std::vector<char> pieza(kBufferSalida);
    for (;;) {
        const std::size_t leidos = std::fread(pieza.data(), 1, pieza.size(), origen);
        if (leidos < pieza.size() && std::ferror(origen)) {
            const int error = errno;
            std::fclose(origen);
            throw base::fileFailure(error ? error : EIO, p_strOrigen);
        }
        try {
            bytes(std::string_view(pieza.data(), leidos));
        } catch (...) {
            std::fclose(origen);
            throw;
        }
        if (leidos < pieza.size()) break;
    }
    std::fclose(origen);
}

bool SalidaXML::copiaDelNucleo(std::FILE* p_origen, std::uint64_t p_desde)
{
    errno = 0;
    if (std::fflush(m_file) != 0) {
        const int error = errno;
        std::fclose(p_origen);
        fallo(error);
    }
    int error = 0;
    const std::uint64_t copiados = platform::copyBetweenFiles(fileno(p_origen), static_cast<std::int64_t>(p_desde),
                                                              fileno(m_file), UINT64_MAX, error);
    if (error == 0) return true;
    // Files the call cannot join (another file system, a file open for
    // appending) are copied through the buffer, from the start.
    if (copiados == 0 &&
        (error == EXDEV || error == EINVAL || error == ENOSYS || error == EBADF || error == EOPNOTSUPP))
        return false;
    std::fclose(p_origen);
    fallo(error);
}

void SalidaXML::cerrar()
{
    m_memoria = nullptr;
    if (!m_file) return;
    descargar();
    std::FILE* file = m_file;
    m_file = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) fallo(errno);
}

}  // namespace transmission
