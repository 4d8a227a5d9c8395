// The record length of an official file on disk is found from the bytes
// after its first 500: CR LF there means the file is already in shape; one
// line-end byte means 501-byte records; none means 500-byte records run
// together. Bytes of an incomplete last record are dropped.
#include "returns/ConversionFichero340.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/ProgressPace.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

namespace returns {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVentana = "F_PRES340";
constexpr const char* kTitulo = "Ardenako Kontseilua";
constexpr std::size_t kRegistro = 500;

std::string message(std::int32_t number, const char* fallback)
{
    return TQ340_MAIN::strMensajeDefecto(kVentana, number, fallback);
}

void showWithPath(std::int32_t number, const char* fallback, const std::string& path)
{
    platform::MsgBox(message(number, fallback) + "\r\n\r\n" + path, platform::vb::Information, kTitulo);
}

}  // namespace

// Only the last extension goes: "A_B.2023.txt" gives "AB.2023".
std::string ConversionFichero340::strNombreBase(const std::string& p_strRuta)
{
    std::string base = fs::path(p_strRuta).stem().string();
    std::erase(base, '_');
    return base;
}

// Works in three steps: find the record length from the first record, write the copy record by
// record, then check the copy's size. The path is handed out only after that check, so a caller
// never receives a partial copy.
bool ConversionFichero340::booComprobarFormatFichero(const std::string& p_strRuta, std::string& p_strConvertido)
{
    p_strConvertido.clear();
    const auto say = [&](const std::string& text) {
        if (progreso) progreso(text);
    };
    // Kept outside the guarded body so that the clean-up after it knows which copy to remove.
    std::string converted;
    bool ok = platform::guarded("booComprobarFormatFichero", [&] {
        std::error_code error;
        if (!fs::is_regular_file(p_strRuta, error)) return false;
        const std::uintmax_t size = fs::file_size(p_strRuta, error);
        if (error) return false;

        std::size_t length = kRegistro;
        bool convert = false;
        // Both bytes after the first record must exist before they are looked at, hence 502.
        if (size >= kRegistro + 2) {
            std::ifstream head(p_strRuta, std::ios::binary);
            std::string first(kRegistro + 2, '\0');
            head.read(first.data(), static_cast<std::streamsize>(first.size()));
            // CR LF passes both turns and leaves convert false. LF followed by data makes length
            // 501 and then sets convert; data straight away sets it with length still 500. Only
            // the first record is examined.
            for (std::size_t at = kRegistro; at < kRegistro + 2; ++at) {
                if (first[at] == '\r' || first[at] == '\n') {
                    ++length;
                } else {
                    convert = true;
                    break;
                }
            }
        }
        if (!convert) return true;

        const fs::path source(p_strRuta);
        converted = QLG_FIC::strComponerRuta(source.parent_path().string(), "~XUQ_" + source.filename().string());
        if (fs::exists(converted, error) && !fs::remove(converted, error)) {
            showWithPath(7, "No se pudo borrar el archivo temporal de conversión", converted);
            // Emptied so that the clean-up at the end does not try again to remove a file that has
            // just refused it.
            converted.clear();
            return false;
        }
        std::ifstream in(p_strRuta, std::ios::binary);
        std::ofstream out(converted, std::ios::binary | std::ios::trunc);
        if (!in || !out) throw platform::Failure(message(8, "Error al leer el fichero de datos") + "\r\n\r\n" + p_strRuta);
        // Whole division drops the incomplete tail: 1203 bytes in records of 501 give 2 records,
        // and the last 201 bytes are never read.
        const std::uintmax_t count = size / length;
        std::string record(length, '\0');
        std::string bytes;
        const std::string progressText = message(9, "Convirtiendo formato de fichero") + "... ";
        platform::ProgressPace pace;
        for (std::uintmax_t n = 1; n <= count; ++n) {
            in.read(record.data(), static_cast<std::streamsize>(length));
            if (static_cast<std::size_t>(in.gcount()) != length) {
                showWithPath(8, "Error al leer el fichero de datos", p_strRuta);
                return false;
            }
            // The last record is always told: the count ends whole.
            if (pace.due() || n == count) say(progressText + std::to_string(n) + "/" + std::to_string(count));
            // Taking 500 bytes leaves out the line-end byte of a 501-byte record. The text is cut
            // to 500 characters again after normalizing, in case that made it longer.
            std::string text = platform::toUtf8(platform::CodePage::Ansi, std::string_view(record).substr(0, kRegistro));
            TQ340_MAIN::booNormalizarCadenaHOST(text);
            bytes = platform::fromUtf8Lossy(platform::CodePage::Ansi, runtime::leftChars(text, kRegistro));
            bytes += "\r\n";
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        // Closing writes out what is still buffered; without it the size on disk could fall short.
        // Three records must give 3 * 502 = 1506 bytes, so a record that came out short is noticed
        // here.
        out.close();
        if (!out || fs::file_size(converted, error) != count * (kRegistro + 2) || error) {
            platform::MsgBox(message(10, "Error de conversión del fichero: Tamaño incorrecto"),
                             platform::vb::Information, kTitulo);
            return false;
        }
        p_strConvertido = converted;
        return true;
    });
    // The streams ended with the guarded body, so the copy is closed by now; Windows would not
    // remove it while open.
    if (!ok && !converted.empty()) {
        std::error_code ignored;
        fs::remove(converted, ignored);
        p_strConvertido.clear();
    }
    // Sent on success and failure alike, even when nothing was converted, so that the progress
    // display ends.
    say("");
    return ok;
}

}  // namespace returns
