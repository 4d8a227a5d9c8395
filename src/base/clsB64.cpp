#include "base/clsB64.h"

#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr std::size_t kBloqueCodificar = 3000;  // bytes: a multiple of 3
constexpr std::size_t kBloqueDecodificar = 4000;  // characters
constexpr std::size_t kBufferFichero = 1 << 16;

struct B64FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using B64File = std::unique_ptr<std::FILE, B64FileCloser>;

// Drops every CR LF pair and every pad character.
void quitarSaltosYRelleno(std::string_view text, std::string& out)
{
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out.push_back(c);
    }
}

// An open file written through a large buffer; every failure is a Failure
// naming the file.
class B64Output {
public:
    explicit B64Output(const std::string& path) : m_path(path)
    {
        m_file.reset(std::fopen(path.c_str(), "wb"));
        if (!m_file) throw base::fileFailure(errno, path);
        std::setvbuf(m_file.get(), nullptr, _IOFBF, kBufferFichero);
    }
    void write(std::string_view bytes)
    {
        if (bytes.empty()) return;
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
            throw base::fileFailure(errno ? errno : EIO, m_path);
        m_empty = false;
    }
    bool empty() const { return m_empty; }
    void close()
    {
        std::FILE* file = m_file.release();
        if (std::fclose(file) != 0) throw base::fileFailure(errno ? errno : EIO, m_path);
    }

private:
    std::string m_path;
    B64File m_file;
    bool m_empty = true;
};

}  // namespace

clsB64::clsB64() { booInicializarModoKorvel(); }

bool clsB64::booInicializarModoKorvel() { return booInicializar(kAlfabetoPropio); }

bool clsB64::booInicializarModoStandard() { return booInicializar(kAlfabetoEstandar); }

bool clsB64::booInicializarModoPersonalizado(const std::string& p_strTabla)
{
    std::string bytes;
    const bool convertible = platform::fromUtf8(platform::CodePage::Ansi, runtime::trim(p_strTabla), bytes);
    if (!convertible || bytes.size() != 64) {
        AgregarError("booInicializarModoPersonalizado", runtime::systemText("base.b64TablaIncorrecta"));
        return false;
    }
    return booInicializar(bytes);
}

bool clsB64::booInicializar(std::string_view p_strTabla)
{
    colErrores.clear();
    m_decodificacion.fill(0);
    for (std::size_t i = 0; i < 64; ++i) {
        m_alfabeto[i] = p_strTabla[i];
        m_decodificacion[static_cast<unsigned char>(p_strTabla[i])] = static_cast<std::uint8_t>(i);
    }
    return true;
}

void clsB64::AgregarError(std::string_view p_strOperacion, const std::string& p_strDescripcion)
{
    colErrores.push_back(p_strOperacion.empty() ? p_strDescripcion
                                                : std::string(p_strOperacion) + ": " + p_strDescripcion);
}

void clsB64::codificar(std::string_view bytes, std::string& out, bool saltos) const
{
    const std::size_t n = bytes.size();
    std::size_t longitud = 4 * (n / 3) + (n % 3 ? 4 : 0);
    if (saltos) {
        longitud += 2 * (longitud / kLongitudLinea);
        if (longitud > 0 && longitud % (kLongitudLinea + 2) == 0) longitud -= 2;
    }
    const std::size_t inicio = out.size();
    out.resize(inicio + longitud);
    char* p = out.data() + inicio;
    char* const fin = p + longitud;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const char* a = m_alfabeto.data();
    std::size_t enLinea = 0;
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned b0 = b[i], b1 = b[i + 1], b2 = b[i + 2];
        p[0] = a[b0 >> 2];
        p[1] = a[((b0 & 3) << 4) | (b1 >> 4)];
        p[2] = a[((b1 & 15) << 2) | (b2 >> 6)];
        p[3] = a[b2 & 63];
        p += 4;
        if (saltos && (enLinea += 4) == kLongitudLinea && p != fin) {
            *p++ = '\r';
            *p++ = '\n';
            enLinea = 0;
        }
    }
    if (n - i == 1) {
        const unsigned b0 = b[i];
        p[0] = a[b0 >> 2];
        p[1] = a[(b0 & 3) << 4];
        p[2] = '=';
        p[3] = '=';
    } else if (n - i == 2) {
        const unsigned b0 = b[i], b1 = b[i + 1];
        p[0] = a[b0 >> 2];
        p[1] = a[((b0 & 3) << 4) | (b1 >> 4)];
        p[2] = a[(b1 & 15) << 2];
        p[3] = '=';
    }
}

void clsB64::decodificar(std::string_view text, std::string& out) const
{
    const std::size_t m = text.size();
    const std::size_t longitud = 3 * (m / 4) + (m % 4 == 2 ? 1 : 0) + (m % 4 == 3 ? 2 : 0);
    const std::size_t inicio = out.size();
    out.resize(inicio + longitud);
    char* p = out.data() + inicio;
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const std::uint8_t* d = m_decodificacion.data();
    std::size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        const unsigned c0 = d[t[i]], c1 = d[t[i + 1]], c2 = d[t[i + 2]], c3 = d[t[i + 3]];
        p[0] = static_cast<char>((c0 << 2) | (c1 >> 4));
        p[1] = static_cast<char>(((c1 & 15) << 4) | (c2 >> 2));
        p[2] = static_cast<char>(((c2 & 3) << 6) | c3);
        p += 3;
    }
    // One character left over carries no whole byte and is ignored.
    if (m - i >= 2) {
        const unsigned c0 = d[t[i]], c1 = d[t[i + 1]];
        *p++ = static_cast<char>((c0 << 2) | (c1 >> 4));
        if (m - i == 3) {
            const unsigned c2 = d[t[i + 2]];
            *p = static_cast<char>(((c1 & 15) << 4) | (c2 >> 2));
        }
    }
}

bool clsB64::booCodificarBytes(std::string_view p_bytes, std::string& p_strCadenaB64, bool p_booGenerarRetornosCarro)
{
    p_strCadenaB64.clear();
    platform::Failure fallo;
    if (platform::catchFailure([&] { codificar(p_bytes, p_strCadenaB64, p_booGenerarRetornosCarro); }, fallo))
        return true;
    p_strCadenaB64.clear();
    AgregarError("booCodificarByteArray", fallo.description());
    return false;
}

bool clsB64::booDecodificarBytes(std::string_view p_strCadenaB64, std::string& p_bytes)
{
    p_bytes.clear();
    platform::Failure fallo;
    const bool ok = platform::catchFailure(
        [&] {
            std::string limpio;
            quitarSaltosYRelleno(p_strCadenaB64, limpio);
            decodificar(limpio, p_bytes);
        },
        fallo);
    if (!ok) {
        p_bytes.clear();
        AgregarError("booDecodificarEnByteArray", fallo.description());
    }
    return ok;
}

bool clsB64::booCodificarCadena(const std::string& p_strCadena, std::string& p_strCadenaB64,
                                bool p_booGenerarRetornosCarro)
{
    p_strCadenaB64.clear();
    std::string bytes;
    std::size_t posicion = 0;
    if (!platform::fromUtf8(platform::CodePage::Ansi, p_strCadena, bytes, &posicion)) {
        AgregarError("booCodificarCadena",
                     runtime::systemText("base.b64TextoNoConvertible", {std::to_string(posicion + 1)}));
        return false;
    }
    return booCodificarBytes(bytes, p_strCadenaB64, p_booGenerarRetornosCarro);
}

bool clsB64::booDecodificarCadena(const std::string& p_strCadenaB64, std::string& p_strCadena)
{
    p_strCadena.clear();
    // The characters as single bytes: anything the page lacks is outside
    // the alphabet and decodes as 0 like any other stranger.
    std::string bytes;
    if (!booDecodificarBytes(platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strCadenaB64), bytes)) return false;
    p_strCadena = platform::toUtf8(platform::CodePage::Ansi, bytes);
    return true;
}

bool clsB64::booEliminarFichero(const std::string& p_strFichero)
{
    const std::string ruta = runtime::trim(p_strFichero);
    if (ruta.empty()) return true;
    std::error_code error;
    const auto estado = std::filesystem::symlink_status(ruta, error);
    if (!std::filesystem::exists(estado)) return true;
    if (std::filesystem::is_directory(estado)) return false;
    if (std::filesystem::remove(ruta, error) && !error) return true;
    QLG_FIC::booQuitarAtributos(ruta);
    return std::filesystem::remove(ruta, error) && !error;
}

namespace {

// The temporary file beside the target that becomes the target once whole.
bool b64Temporal(const std::string& destino, platform::TempFile& temporal, std::string& error)
{
    std::filesystem::path carpeta = std::filesystem::path(destino).parent_path();
    if (carpeta.empty()) carpeta = ".";
    return temporal.create(".b64", ".tmp", carpeta.string(), &error);
}

void b64Renombrar(platform::TempFile& temporal, const std::string& destino)
{
    std::error_code error;
    std::filesystem::rename(temporal.path(), destino, error);
    if (error) throw base::fileFailure(error, destino);
    temporal.release();
}

}  // namespace

bool clsB64::booCodificarFichero(const std::string& p_strFichero, const std::string& p_strFicB64,
                                 bool p_booInsertarSaltosLinea)
{
    constexpr std::string_view operacion = "booCodificarFichero";
    bool ok = true;
    if (!booEliminarFichero(p_strFicB64)) {
        AgregarError(operacion, runtime::systemText("base.b64NoEliminado", {p_strFicB64}));
        ok = false;
    }
    if (!QLG_FIC::booExisteFichero(p_strFichero)) {
        AgregarError(operacion, runtime::systemText("base.b64NoEncontrado", {p_strFichero}));
        ok = false;
    }
    if (!ok) return false;

    platform::Failure fallo;
    ok = platform::catchFailure(
        [&] {
            B64File origen(std::fopen(runtime::trim(p_strFichero).c_str(), "rb"));
            if (!origen) throw base::fileFailure(errno, p_strFichero);
            platform::TempFile temporal;
            std::string error;
            if (!b64Temporal(p_strFicB64, temporal, error)) throw platform::Failure(error);
            B64Output destino(temporal.path());

            std::string bloque(kBloqueCodificar, '\0');
            std::string pendiente;
            pendiente.reserve(2 * kBloqueCodificar);
            // Writes the whole lines waiting (all of the text without line
            // breaks), each after a line end unless it is the first.
            auto grabar = [&](bool ultima) {
                if (!p_booInsertarSaltosLinea) {
                    destino.write(pendiente);
                    pendiente.clear();
                    return;
                }
                std::size_t desde = 0;
                while (pendiente.size() - desde >= kLongitudLinea || (ultima && desde < pendiente.size())) {
                    const std::size_t n = std::min(kLongitudLinea, pendiente.size() - desde);
                    if (!destino.empty()) destino.write("\r\n");
                    destino.write(std::string_view(pendiente).substr(desde, n));
                    desde += n;
                }
                pendiente.erase(0, desde);
            };
            for (;;) {
                const std::size_t leidos = std::fread(bloque.data(), 1, bloque.size(), origen.get());
                if (leidos < bloque.size() && std::ferror(origen.get()))
                    throw base::fileFailure(errno ? errno : EIO, p_strFichero);
                if (leidos > 0) {
                    codificar(std::string_view(bloque).substr(0, leidos), pendiente, false);
                    grabar(false);
                }
                if (leidos < bloque.size()) break;
            }
            grabar(true);
            destino.close();
            b64Renombrar(temporal, runtime::trim(p_strFicB64));
        },
        fallo);
    if (!ok) AgregarError(operacion, fallo.description());
    return ok;
}

bool clsB64::booDecodificarFichero(const std::string& p_strFicB64, const std::string& p_strFic)
{
    constexpr std::string_view operacion = "booDecodificarFichero";
    bool ok = true;
    if (!booEliminarFichero(p_strFic)) {
        AgregarError(operacion, runtime::systemText("base.b64NoEliminado", {p_strFic}));
        ok = false;
    }
    if (!QLG_FIC::booExisteFichero(p_strFicB64)) {
        AgregarError(operacion, runtime::systemText("base.b64NoEncontrado", {p_strFicB64}));
        ok = false;
    }
    if (!ok) return false;

    platform::Failure fallo;
    ok = platform::catchFailure(
        [&] {
            B64File origen(std::fopen(runtime::trim(p_strFicB64).c_str(), "rb"));
            if (!origen) throw base::fileFailure(errno, p_strFicB64);
            platform::TempFile temporal;
            std::string error;
            if (!b64Temporal(p_strFic, temporal, error)) throw platform::Failure(error);
            B64Output destino(temporal.path());

            std::string bloque(kBloqueDecodificar, '\0');
            std::string crudo;     // a CR at a block's end waits for its LF
            std::string arrastre;  // characters of an unfinished group
            std::string texto;
            std::string bytes;
            for (;;) {
                const std::size_t leidos = std::fread(bloque.data(), 1, bloque.size(), origen.get());
                if (leidos < bloque.size() && std::ferror(origen.get()))
                    throw base::fileFailure(errno ? errno : EIO, p_strFicB64);
                const bool ultimo = leidos < bloque.size();
                crudo.append(bloque, 0, leidos);
                std::string siguiente;
                if (!ultimo && !crudo.empty() && crudo.back() == '\r') {
                    siguiente = "\r";
                    crudo.pop_back();
                }
                texto = arrastre;
                arrastre.clear();
                quitarSaltosYRelleno(crudo, texto);
                crudo = std::move(siguiente);
                if (!ultimo) {
                    const std::size_t resto = texto.size() % 4;
                    arrastre.assign(texto, texto.size() - resto, resto);
                    texto.resize(texto.size() - resto);
                }
                bytes.clear();
                decodificar(texto, bytes);
                destino.write(bytes);
                if (ultimo) break;
            }
            destino.close();
            b64Renombrar(temporal, runtime::trim(p_strFic));
        },
        fallo);
    if (!ok) AgregarError(operacion, fallo.description());
    return ok;
}
