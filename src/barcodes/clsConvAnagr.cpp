/*
 * Reduces a person's name to a short code. The name is first normalised (capitals, no accents, Ñ
 * restored, abbreviations written out), then divided into three parts, and the letters are taken
 * from the words of those parts. Parameters and results are UTF-8, but the work on single
 * characters is done on the ANSI form, where each letter, Ñ included, is one byte. The methods
 * share no state and can be called separately.
 */
#include "barcodes/clsConvAnagr.h"

#include "base/QLG_STR.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Windows-1252 bytes: the name is worked on as the system's 8-bit text.
constexpr char kEnie = '\xD1';

// Compared as whole words in capitals, so callers must have converted the text first.
const std::array<std::string_view, 9> kParticles{"Y", "DE", "LA", "DEL", "EL", "LOS", "LAS", "AL", "L@S"};

bool isParticle(const std::string& word) {
    for (const std::string_view p : kParticles) {
        if (word == p) return true;
    }
    return false;
}

// The characters older data wrote in place of Ñ, in either case (the text
// is in capitals already, so ï and ð never reach here but would count).
bool standsForEnie(char c) {
    static constexpr std::string_view kStandIns = "#$\xCF\xB4\xA6|\xD0\xA5\xA7\xAF{}\\\xEF\xF0";
    return kStandIns.find(c) != std::string_view::npos;
}

// Replaced in this order and wherever the letters occur, not only as whole words.
const std::pair<std::string_view, std::string_view> kAbbreviations[] = {
    {"ALREZ", "ALVAREZ"},   {"DGUEZ", "DOMINGUEZ"}, {"FDEZ", "FERNANDEZ"}, {"FEDEZ", "FERNANDEZ"},
    {"GLEZ", "GONZALEZ"},   {"GRREZ", "GUTIERREZ"}, {"HDEZ", "HERNANDEZ"}, {"JNEZ", "JIMENEZ"},
    {"MNEZ", "MARTINEZ"},   {"MTNEZ", "MARTINEZ"},  {"MDEZ", "MENENDEZ"},  {"RREZ", "RAMIREZ"},
    {"RGUEZ", "RODRIGUEZ"}, {"SCHEZ", "SANCHEZ"},   {"VQUEZ", "VAZQUEZ"},  {"FCO", "FRANCISCO"}};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text, so a replacement that contained the searched
    // letters could not loop for ever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The pieces of a text split at blanks, trimmed, as the base library splits.
std::vector<std::string> piecesOf(const std::string& ansiText) {
    runtime::Collection pieces;
    QLG_STR::DescomponerCadena(platform::toUtf8(platform::CodePage::Ansi, ansiText), " ", pieces, 0, true, false);
    std::vector<std::string> out;
    // The collection counts from 1. An item that cannot be read still yields an empty piece.
    for (std::int32_t i = 1; i <= pieces.count(); ++i) {
        runtime::Variant item;
        std::string piece;
        if (pieces.item(i, item)) item.toString(piece);
        out.push_back(platform::fromUtf8Lossy(platform::CodePage::Ansi, piece));
    }
    return out;
}

}  // namespace

std::string clsConvAnagr::strEquivalencias(const std::string& p_strTexto) {
    std::string result;
    platform::guarded("strEquivalencias", [&] {
        static const std::pair<std::string_view, char> kTable[] = {
            {"\xE2\xE4\xE0\xE1\xE3\xE5\xC2\xC4\xC0\xC1\xC3\xC5", 'A'},
            {"\xE9\xEA\xEB\xE8\xC9\xCA\xCB\xC8", 'E'},
            {"\xED\xEE\xEF\xEC\xCD\xCE\xCF\xCC", 'I'},
            {"\xF4\xF6\xF2\xF3\xF5\xD4\xD6\xD2\xD3\xD5", 'O'},
            {"\xFB\xFC\xF9\xFA\xDB\xDC\xD9\xDA", 'U'},
            {"\xDD\xFF", 'Y'},
            {"\xF1", kEnie}};
        std::string text = platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strTexto);
        // Both cases of an accented letter become the plain capital. The unaccented letters are
        // not in the table and pass unchanged, which is why the caller applies toUpper as well.
        for (char& c : text) {
            for (const auto& [letters, replacement] : kTable) {
                if (letters.find(c) != std::string_view::npos) c = replacement;
            }
        }
        result = platform::toUtf8(platform::CodePage::Ansi, text);
    });
    return result;
}

std::string clsConvAnagr::strSustituirNombres(const std::string& p_strNombre) {
    std::string result;
    platform::guarded("strSustituirNombres", [&] {
        std::string s = p_strNombre;
        // A name of blanks only has no first non-blank, so everything is erased.
        s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
        s = platform::fromUtf8Lossy(platform::CodePage::Ansi, strEquivalencias(runtime::toUpper(s)));
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        for (std::size_t i = 0; i < s.size(); ++i) {
            // This test must come before the one for codes under 40: "#" and "$" are 35 and 36 and
            // would otherwise turn into blanks instead of Ñ.
            if (standsForEnie(s[i])) {
                s[i] = kEnie;
            } else if (static_cast<unsigned char>(s[i]) < 40) {
                s[i] = ' ';
            } else if (s[i] == '/' && i > 0) {
                const char before = s[i - 1];
                const char after = i + 1 < s.size() ? s[i + 1] : '\0';
                const bool keep = digit(before) || digit(after) || (before == ' ' && after == ' ') ||
                                  s.compare(i - 1, 3, "S/N") == 0;
                if (!keep) s[i] = kEnie;
            }
        }
        for (const auto& [abbreviation, full] : kAbbreviations) replaceAll(s, abbreviation, full);
        result = platform::toUtf8(platform::CodePage::Ansi, s);
    });
    return result;
}

bool clsConvAnagr::booDescomponerNombre(const std::string& p_strNombre, std::string& p_strTercera,
                                        std::string& p_strPrimera, std::string& p_strSegunda) {
    p_strPrimera.clear();
    p_strSegunda.clear();
    p_strTercera.clear();
    return platform::guarded("booDescomponerNombre", [&] {
        const std::string s = strSustituirNombres(p_strNombre);
        if (s.empty()) return false;
        std::string* parts[3] = {&p_strPrimera, &p_strSegunda, &p_strTercera};
        int current = 1;
        // A particle does not advance to the next part, and the word after it overwrites it: in
        // "JUAN DE LA CRUZ" the second part is "DE ", then "LA ", then "CRUZ ". Words after the
        // third part are dropped.
        for (const std::string& piece : piecesOf(platform::fromUtf8Lossy(platform::CodePage::Ansi, s))) {
            if (current <= 3) *parts[current - 1] = platform::toUtf8(platform::CodePage::Ansi, piece) + " ";
            if (!isParticle(piece)) ++current;
        }
        // With only two parts, the second is handed back as the third and the second is left
        // empty, so "CRUZ " ends in p_strTercera.
        if (p_strTercera.empty() && !p_strSegunda.empty()) std::swap(p_strTercera, p_strSegunda);
        return true;
    });
}

bool clsConvAnagr::booGenerarAnagrama(const std::string& p_strNombreOrig, std::string& p_strAnagrama) {
    p_strAnagrama.clear();
    // Tested outside the guarded block, so a blank name is refused without a message.
    if (runtime::isBlank(p_strNombreOrig)) return false;
    std::string code;
    const bool ok = platform::guarded("booGenerarAnagrama", [&] {
        std::string first, second, third;
        if (!booDescomponerNombre(p_strNombreOrig, third, first, second)) return false;
        std::string text =
            platform::fromUtf8Lossy(platform::CodePage::Ansi, first + " " + second + " " + third);
        // Changed only after the name is in parts, so "PEREZ-LOPEZ ANA" is two parts there but
        // three words here, giving "PERE", "LOP" and "A".
        for (char& c : text) {
            if (std::string_view("*-_,;.:\"").find(c) != std::string_view::npos) c = ' ';
        }
        std::vector<std::string> words;
        for (const std::string& piece : piecesOf(text)) {
            const std::string word = platform::fromUtf8Lossy(
                platform::CodePage::Ansi, runtime::trimUpper(platform::toUtf8(platform::CodePage::Ansi, piece)));
            if (!word.empty() && !isParticle(word)) words.push_back(word);
        }
        static constexpr std::size_t kTake[3] = {4, 3, 1};
        // "GLEZ DE LA VEGA ANA" gives "GONZ" + "VEG" + "A". A shorter word gives all the letters
        // it has, and the code is then shorter than eight.
        for (std::size_t i = 0; i < words.size() && i < 3; ++i) code += words[i].substr(0, kTake[i]);
        return true;
    });
    // The result is handed over only on success; after a failure it stays empty.
    if (ok) p_strAnagrama = platform::toUtf8(platform::CodePage::Ansi, code);
    return ok;
}
