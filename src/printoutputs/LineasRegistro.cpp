#include "printoutputs/LineasRegistro.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "runtime/Text.h"

namespace printoutputs {

namespace {

constexpr std::size_t kTrozo = 1 << 20;
// A file smaller than this is read on one thread: a second would not pay its start.
constexpr std::uint64_t kDosHilosDesde = 4u << 20;
constexpr std::uint64_t kHastaElFinal = std::numeric_limits<std::uint64_t>::max();

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// A piece of the file read into room that stays; 0 at its end, -1 on failure.
ssize_t leer(int p_fd, char* p_destino, std::size_t p_bytes, std::uint64_t p_desde)
{
    for (;;) {
        const ssize_t n = ::pread(p_fd, p_destino, p_bytes, static_cast<off_t>(p_desde));
        if (n >= 0 || errno != EINTR) return n;
    }
}

// The lines that begin from `desde` (a line's start) up to `hasta` (a line's
// start too, or the end of the file). False when a read failed.
bool leerTramo(int p_fd, std::uint64_t p_desde, std::uint64_t p_hasta, std::vector<std::string>& p_lineas)
{
    const std::unique_ptr<char[]> trozo(new char[kTrozo]);
    std::string empezada;  // a line that the chunk before left open
    const auto anadir = [&](std::string_view linea) {
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (!runtime::isBlank(linea)) p_lineas.emplace_back(linea);
    };
    bool correcto = true;
    for (std::uint64_t at = p_desde; at < p_hasta;) {
        const auto pedidos = static_cast<std::size_t>(std::min<std::uint64_t>(kTrozo, p_hasta - at));
        const ssize_t leidos = leer(p_fd, trozo.get(), pedidos, at);
        if (leidos <= 0) {
            correcto = leidos == 0;
            break;
        }
        at += static_cast<std::uint64_t>(leidos);
        std::string_view resto(trozo.get(), static_cast<std::size_t>(leidos));
        for (std::size_t fin; (fin = resto.find('\n')) != std::string_view::npos; resto.remove_prefix(fin + 1)) {
            if (empezada.empty()) {
                anadir(resto.substr(0, fin));
            } else {
                empezada.append(resto.substr(0, fin));
                anadir(empezada);
                empezada.clear();
            }
        }
        empezada.append(resto);
    }
    // The last line of a file that does not end with a line end.
    if (correcto) anadir(empezada);
    return correcto;
}

// Where the first line that begins at or after `mitad` begins; the end of
// the file when none does.
std::uint64_t inicioDeLinea(int p_fd, std::uint64_t p_mitad)
{
    constexpr std::size_t kBusca = 64u << 10;
    const std::unique_ptr<char[]> trozo(new char[kBusca]);
    for (std::uint64_t at = p_mitad;;) {
        const ssize_t leidos = leer(p_fd, trozo.get(), kBusca, at);
        if (leidos <= 0) return kHastaElFinal;
        const char* inicio = trozo.get();
        const char* fin = std::find(inicio, inicio + leidos, '\n');
        if (fin != inicio + leidos) return at + static_cast<std::uint64_t>(fin - inicio) + 1;
        at += static_cast<std::uint64_t>(leidos);
    }
}

}  // namespace

bool booLeerLineasRegistro(const std::string& p_strFichero, std::vector<std::string>& p_lineas)
{
    p_lineas.clear();
    Descriptor fichero;
    fichero.fd = ::open(p_strFichero.c_str(), O_RDONLY | O_CLOEXEC);
    if (fichero.fd < 0) return false;
    struct stat datos {};
    const std::uint64_t tamano = ::fstat(fichero.fd, &datos) == 0 ? static_cast<std::uint64_t>(datos.st_size) : 0;
    // Records of 500 characters and their line break.
    p_lineas.reserve(static_cast<std::size_t>(tamano / 502 + 1));

    const std::uint64_t corte = tamano >= kDosHilosDesde ? inicioDeLinea(fichero.fd, tamano / 2) : kHastaElFinal;
    if (corte == kHastaElFinal) {
        leerTramo(fichero.fd, 0, kHastaElFinal, p_lineas);
        return true;
    }
    std::vector<std::string> segunda;
    segunda.reserve(static_cast<std::size_t>((tamano - std::min(corte, tamano)) / 502 + 1));
    std::exception_ptr falloSegunda;
    std::thread otro;
    try {
        otro = std::thread([&] {
            try {
                leerTramo(fichero.fd, corte, kHastaElFinal, segunda);
            } catch (...) {
                falloSegunda = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the second half after the first, here.
    }
    bool primeraCorrecta = false;
    try {
        primeraCorrecta = leerTramo(fichero.fd, 0, corte, p_lineas);
    } catch (...) {
        if (otro.joinable()) otro.join();
        throw;
    }
    if (otro.joinable()) {
        otro.join();
        if (falloSegunda) std::rethrow_exception(falloSegunda);
    } else if (primeraCorrecta) {
        leerTramo(fichero.fd, corte, kHastaElFinal, segunda);
    }
    // A read that failed in the first half ends the lines there.
    if (!primeraCorrecta) return true;
    p_lineas.insert(p_lineas.end(), std::make_move_iterator(segunda.begin()), std::make_move_iterator(segunda.end()));
    return true;
}

}  // namespace printoutputs
