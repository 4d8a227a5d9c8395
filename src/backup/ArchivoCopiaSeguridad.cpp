// Writing and reading the text part of a backup archive. Widths count
// characters; on disk every character is one Windows-1252 byte, so the text
// part of n files is 120 + 65 n bytes and its length is known before writing.
#include "backup/ArchivoCopiaSeguridad.h"

#include "platform/CodePage.h"
#include "platform/net/DownloadDigests.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <algorithm>

namespace backup {

namespace {

bool allDigits(std::string_view text)
{
    // all_of is true for an empty range, so the separate test is what refuses a blank field.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return runtime::isDigit(c); });
}

// A size field: digits only once trimmed, at most nine of them.
bool readSize(std::string_view field, std::uint64_t& value)
{
    const std::string_view digits = runtime::trimView(field);
    // The writer pads on the right, so "250" followed by blanks reads as 250, while "2 50" is
    // refused. Nine digits keep the value at 999,999,999 or less, so the sum below cannot
    // overflow.
    if (!allDigits(digits) || digits.size() > 9) return false;
    value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

// One line of exactly `width` bytes ended by CR LF.
bool readLine(std::istream& in, std::size_t width, std::string& line)
{
    line.assign(width + 2, '\0');
    in.read(line.data(), static_cast<std::streamsize>(width + 2));
    // A file that ends inside the line gives fewer bytes than asked for and is refused here,
    // before the line end is looked at.
    if (static_cast<std::size_t>(in.gcount()) != width + 2) return false;
    if (line[width] != '\r' || line[width + 1] != '\n') return false;
    line.resize(width);
    return line.find_first_of("\r\n") == std::string::npos;
}

// A digest as the field holds it: 40 small hexadecimal digits, nothing else.
bool isDigest(std::string_view field)
{
    return field.size() == kAnchoResumen &&
           std::all_of(field.begin(), field.end(), [](char c) { return runtime::isDigit(c) || (c >= 'a' && c <= 'f'); });
}

std::string fromAnsi(std::string_view bytes)
{
    // Callers cut the field from the raw line first and convert afterwards, because one byte per
    // character holds only before the conversion. The trim takes off the writer's padding.
    return runtime::trim(platform::toUtf8(platform::CodePage::Ansi, bytes));
}

}  // namespace

std::string strAjustar(std::string_view texto, std::size_t ancho)
{
    const std::string_view value = runtime::trimView(texto);
    std::string result(runtime::leftChars(value, ancho));
    // Padding is counted in characters, not bytes: "año" at width 5 has 4 bytes but 3 characters,
    // so it gets 2 blanks.
    const std::size_t count = runtime::charCount(result);
    if (count < ancho) result.append(ancho - count, ' ');
    return result;
}

bool booTextoCabeceras(const std::string& clave, const std::string& fecha, const std::string& hora,
                       const std::vector<EntradaCopia>& entradas, std::string& texto, std::string& motivo)
{
    // Two files give 118 + 2 + 65 * 2 = 250. The length has to be known first because it is itself
    // the first field of the header.
    const std::uint64_t length = kAnchoCabecera + 2 + (kAnchoIndice + 2) * entradas.size();
    // The widths 10 + 40 + 12 + 10 + 40 + 6 make up the 118 characters. The fourth ends at 72,
    // where the digest field starts, so a change of any width moves the offsets the reader uses.
    std::string utf8 = strAjustar(std::to_string(length), 10) + strAjustar(clave, kAnchoClave) + strAjustar(fecha, 12) +
                       strAjustar(hora, 10) + strAjustar("Comentario", 40) +
                       strAjustar(std::to_string(entradas.size()), 6) + "\r\n";
    for (const EntradaCopia& entrada : entradas) {
        utf8 += strAjustar(entrada.strSubRuta, kAnchoSubRuta) + strAjustar(entrada.strNombre, kAnchoNombre) +
                strAjustar(std::to_string(entrada.lngTamComp), 9) + strAjustar(std::to_string(entrada.lngTamOrig), 9) +
                "\r\n";
    }
    if (!platform::fromUtf8(platform::CodePage::Ansi, utf8, texto)) {
        motivo = runtime::systemText("backup.notAnsi");
        return false;
    }
    // Checks that the conversion gave one byte per character; otherwise the declared length and
    // every fixed offset would be wrong.
    if (texto.size() != length) {
        motivo = runtime::systemText("backup.notAnsi");
        return false;
    }
    return true;
}

bool booLeerIndice(std::istream& archivo, std::uint64_t tamano, IndiceCopia& indice, std::string& motivo)
{
    indice = IndiceCopia{};
    // Only the entries are emptied on refusal. A key or digest read earlier stays in the index, so
    // its contents count only when the result is true.
    const auto refuse = [&](std::string reason) {
        motivo = std::move(reason);
        indice.entradas.clear();
        return false;
    };
    std::string line;
    if (!readLine(archivo, kAnchoCabecera, line)) return refuse(runtime::systemText("backup.badHeader"));
    std::uint64_t textLength = 0;
    if (!readSize(std::string_view(line).substr(0, 10), textLength)) return refuse(runtime::systemText("backup.badHeader"));
    std::uint64_t count = 0;
    // The count is the last six characters, from 112 on. Its limit is tested before the reserve
    // below, so a damaged count cannot ask for a huge allocation.
    if (!readSize(std::string_view(line).substr(kAnchoCabecera - 6), count) || count > kMaximoFicheros)
        return refuse(runtime::systemText("backup.badHeader"));
    indice.strClave = fromAnsi(std::string_view(line).substr(10, kAnchoClave));
    // A field that is neither the old fixed text nor a digest is damage, not
    // an archive without a digest.
    const std::string_view field = std::string_view(line).substr(kInicioResumen, kAnchoResumen);
    if (isDigest(field)) {
        indice.strResumen = std::string(field);
    } else if (field != strAjustar("Comentario", kAnchoResumen)) {
        return refuse(runtime::systemText("backup.badHeader"));
    }
    // The declared length must be the one the count implies, 315 for three files, and must fit in
    // the archive. Both are known before any index line is read.
    if (textLength != kAnchoCabecera + 2 + (kAnchoIndice + 2) * count || textLength > tamano)
        return refuse(runtime::systemText("backup.badHeader"));

    // At most 32,767 parts of 999,999,999 bytes are added, about 3.3e13, which 64 bits hold
    // easily.
    std::uint64_t stored = 0;
    indice.entradas.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t n = 0; n < count; ++n) {
        if (!readLine(archivo, kAnchoIndice, line)) return refuse(runtime::systemText("backup.badIndex"));
        EntradaCopia entrada;
        entrada.strSubRuta = fromAnsi(std::string_view(line).substr(0, kAnchoSubRuta));
        entrada.strNombre = fromAnsi(std::string_view(line).substr(kAnchoSubRuta, kAnchoNombre));
        // The sizes follow the two texts: 30 + 15 = 45, then 45 + 9 = 54.
        if (!readSize(std::string_view(line).substr(45, 9), entrada.lngTamComp) ||
            !readSize(std::string_view(line).substr(54, 9), entrada.lngTamOrig))
            return refuse(runtime::systemText("backup.badIndex"));
        // Needed only for the check; the entry keeps the sub-folder as it was read.
        std::string relative;
        if (!booNombreSeguro(entrada.strNombre) || !booSubRutaSegura(entrada.strSubRuta, relative))
            return refuse(runtime::systemText("backup.unsafeEntry"));
        stored += entrada.lngTamComp;
        indice.entradas.push_back(std::move(entrada));
    }
    // Nothing may follow the last part, and no part may run past the end.
    if (textLength + stored != tamano) return refuse(runtime::systemText("backup.badLength"));
    // Offset of the first part. Each later part starts where the stored sizes of those before it
    // add up to.
    indice.lngInicioDatos = textLength;
    return true;
}

bool booResumenCopia(std::istream& archivo, std::string& resumen)
{
    // The field is left out of the digest so that the result can be written into it afterwards
    // without changing what a new calculation gives.
    resumen.clear();
    platform::DownloadDigests digests(false);
    std::vector<char> block(1 << 16);
    std::uint64_t at = 0;
    while (archivo) {
        // The last, short read ends the loop, but its bytes are still counted by gcount and
        // digested.
        archivo.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::uint64_t read = static_cast<std::uint64_t>(archivo.gcount());
        // The part of this block before the field and the part after it.
        const std::uint64_t fieldEnd = kInicioResumen + kAnchoResumen;
        // Clamping handles a field inside, outside or across blocks. A full first block gives
        // bytes 0 to 71 and then those from 112 on. For a block that starts beyond the field both
        // limits are 0, so it is digested whole by the second call.
        const std::uint64_t beforeEnd = std::clamp<std::uint64_t>(kInicioResumen, at, at + read) - at;
        const std::uint64_t afterStart = std::clamp<std::uint64_t>(fieldEnd, at, at + read) - at;
        digests.Tomar(block.data(), static_cast<std::size_t>(beforeEnd));
        digests.Tomar(block.data() + afterStart, static_cast<std::size_t>(read - afterStart));
        at += read;
    }
    // The loop also ends on a read error; only the end of the file means that every byte was
    // digested.
    if (!archivo.eof() || !digests.booTerminar()) return false;
    static constexpr char kDigits[] = "0123456789abcdef";
    // Twenty bytes give the 40 digits of the field. The unsigned type keeps both table indexes
    // within 0 to 15, and small letters are what isDigest accepts.
    for (const unsigned char byte : digests.strSHA512().substr(0, kAnchoResumen / 2)) {
        resumen += kDigits[byte >> 4];
        resumen += kDigits[byte & 15];
    }
    return true;
}

bool booSubRutaSegura(const std::string& subRuta, std::string& relativa)
{
    relativa.clear();
    // With one kind of separator left, the checks below cover both spellings, a leading double
    // backslash included.
    std::string path = runtime::replaceAll(runtime::trim(subRuta), "\\", "/");
    // No sub-folder is valid and gives an empty relative path.
    if (path.empty()) return true;
    if (path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    // The bound includes the size so that the text after the last separator is handled too. "a\b\"
    // gives the parts "a", "b" and an empty one, which is dropped, leaving "a/b".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        // On refusal `relativa` may already hold earlier parts: "a/.." leaves "a". It is meant for
        // use only after a true result.
        if (part == ".." || part == "." || part.find(':') != std::string::npos) return false;
        if (!part.empty()) {
            if (!relativa.empty()) relativa += '/';
            relativa += part;
        }
        start = end + 1;
    }
    return true;
}

bool booNombreSeguro(const std::string& nombre)
{
    // Trimmed before the comparisons, so ".." padded with blanks is refused as well.
    const std::string name = runtime::trim(nombre);
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace backup
