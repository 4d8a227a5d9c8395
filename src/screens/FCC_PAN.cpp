// Screen conversions by memory type and the official-file clean-up of typed
// text. Amounts, dates and codes go through the base library's conversions,
// so screen and database texts agree on every rule they share.
#include "screens/FCC_PAN.h"

#include "base/FCC.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace FCC {

namespace {

// The official-file form of one character above the ASCII range, by its
// Windows-1252 code: the plain capital of a Latin letter, Ñ for the letters
// that stand for it, a near sign for a few symbols, else a blank.
char32_t hostLetter(char32_t c)
{
    if (c == U'ñ' || c == U'Ñ' || c == U'¥' || c == U'Ð') return U'Ñ';
    switch (c) {
    case U'À': case U'Á': case U'Â': case U'Ã': case U'Ä': case U'Å': case U'Æ':
    case U'à': case U'á': case U'â': case U'ã': case U'ä': case U'å': case U'æ':
        return U'A';
    case U'¢': case U'©': case U'Ç': case U'ç':
        return U'C';
    case U'€': case U'È': case U'É': case U'Ê': case U'Ë': case U'è': case U'é': case U'ê': case U'ë':
        return U'E';
    case U'Ì': case U'Í': case U'Î': case U'Ï': case U'ì': case U'í': case U'î': case U'ï':
        return U'I';
    case U'Ò': case U'Ó': case U'Ô': case U'Õ': case U'Ö': case U'ð': case U'ò': case U'ó': case U'ô': case U'õ': case U'ö':
        return U'O';
    case U'Ù': case U'Ú': case U'Û': case U'Ü': case U'ù': case U'ú': case U'û': case U'ü':
        return U'U';
    case U'Ý': case U'ý': case U'ÿ':
        return U'Y';
    case U'£': return U'L';
    case U'®': return U'R';
    case U'×': return U'X';
    case U'Ø': case U'ø': return U'0';
    case U'Þ': case U'þ': return U'P';
    case U'ß': return U'B';
    case U'÷': return U'/';
    default:
        return U' ';
    }
}

bool blankedAscii(char32_t c)
{
    switch (c) {
    case U'"': case U'\'': case U'[': case U']': case U'^': case U'`': case U'{': case U'|': case U'}': case U'~':
        return true;
    default:
        return c < 32 || c == 127;
    }
}

char32_t hostAscii(char32_t c, bool asterisco, bool menorMayor, bool almohadilla, bool mayusculas)
{
    if (blankedAscii(c)) return U' ';
    if (c == U'*' && asterisco) return U' ';
    if (c == U'#' && almohadilla) return U' ';
    if (c == U'<' && menorMayor) return U'(';
    if (c == U'>' && menorMayor) return U')';
    if (c >= U'a' && c <= U'z' && mayusculas) return static_cast<char32_t>(c - U'a' + U'A');
    return c;
}

// What each ASCII byte becomes, for every setting of the four flags: a text
// of plain ASCII, nearly every text given, is changed where it lies.
using AsciiTable = std::array<char, 128>;

const AsciiTable& asciiTable(bool asterisco, bool menorMayor, bool almohadilla, bool mayusculas)
{
    static const std::array<AsciiTable, 16> tables = [] {
        std::array<AsciiTable, 16> built{};
        for (unsigned flags = 0; flags < 16; ++flags)
            for (char32_t c = 0; c < 128; ++c)
                built[flags][c] = static_cast<char>(
                    hostAscii(c, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0));
        return built;
    }();
    return tables[(asterisco ? 1u : 0u) | (menorMayor ? 2u : 0u) | (almohadilla ? 4u : 0u) | (mayusculas ? 8u : 0u)];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// What turns 32 ASCII bytes at once for one setting of the four flags: a
// flag not set compares with a byte no ASCII text holds.
struct WideFlags {
    __m256i star, hash, less, greater, toCapital;
};

__attribute__((target("avx2"))) inline __m256i sameBytes(__m256i v, char c)
{
    return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c));
}

// The 32 bytes at `at`, each as its table gives it: the blanked signs and
// controls, the flags' "*", "#", "<" ">" and small letters, all found by
// comparing the bytes at once. Bytes are below 0x80, so the signed
// comparisons order them as their codes.
__attribute__((target("avx2"))) inline void convertWideStretch(char* at, const WideFlags& flags)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i blank =
        _mm256_or_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(' '), v), _mm256_cmpgt_epi8(v, _mm256_set1_epi8('z')));
    blank = _mm256_or_si256(blank, _mm256_or_si256(sameBytes(v, '"'), sameBytes(v, '\'')));
    blank = _mm256_or_si256(blank, _mm256_or_si256(sameBytes(v, '['), sameBytes(v, ']')));
    blank = _mm256_or_si256(blank, _mm256_or_si256(sameBytes(v, '^'), sameBytes(v, '`')));
    blank = _mm256_or_si256(blank, _mm256_or_si256(_mm256_cmpeq_epi8(v, flags.star), _mm256_cmpeq_epi8(v, flags.hash)));
    // "<" to "(" and ">" to ")", small letters to capitals.
    const __m256i small =
        _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8('a' - 1)), _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), v));
    __m256i step = _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(v, flags.less), _mm256_set1_epi8('<' - '(')),
                                   _mm256_and_si256(_mm256_cmpeq_epi8(v, flags.greater), _mm256_set1_epi8('>' - ')')));
    step = _mm256_or_si256(step, _mm256_and_si256(small, flags.toCapital));
    const __m256i turned = _mm256_sub_epi8(v, step);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_blendv_epi8(turned, _mm256_set1_epi8(' '), blank));
}

// An ASCII text of 32 bytes or more, 32 bytes a turn: about one instruction
// a byte, where the table takes three and a half. Turning a byte already
// turned changes it no more, so the last stretch may go back over bytes
// the one before it turned.
__attribute__((target("avx2"))) void convertAsciiStretches(char* bytes, std::size_t n, bool asterisco,
                                                           bool menorMayor, bool almohadilla, bool mayusculas)
{
    constexpr char none = static_cast<char>(0x80);
    const WideFlags flags{_mm256_set1_epi8(asterisco ? '*' : none), _mm256_set1_epi8(almohadilla ? '#' : none),
                          _mm256_set1_epi8(menorMayor ? '<' : none), _mm256_set1_epi8(menorMayor ? '>' : none),
                          _mm256_set1_epi8(mayusculas ? 0x20 : 0)};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) convertWideStretch(bytes + i, flags);
    if (i < n) convertWideStretch(bytes + n - 32, flags);
}
#endif

}  // namespace

bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booAsterisco, bool p_booMenorMayor,
                              bool p_booAlmohadilla, bool p_booMayusculas)
{
    if (runtime::isAscii(p_strCadena)) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        // A processor without AVX2 keeps to the table.
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide && p_strCadena.size() >= 32) {
            convertAsciiStretches(p_strCadena.data(), p_strCadena.size(), p_booAsterisco, p_booMenorMayor,
                                  p_booAlmohadilla, p_booMayusculas);
            return true;
        }
#endif
        const AsciiTable& table = asciiTable(p_booAsterisco, p_booMenorMayor, p_booAlmohadilla, p_booMayusculas);
        // Eight bytes a turn: a record is hundreds of them, and the loop's
        // own count and test would otherwise cost as much as the lookups.
        char* const bytes = p_strCadena.data();
        const std::size_t n = p_strCadena.size();
        const auto convert = [&](std::size_t i) { bytes[i] = table[static_cast<unsigned char>(bytes[i])]; };
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            convert(i);
            convert(i + 1);
            convert(i + 2);
            convert(i + 3);
            convert(i + 4);
            convert(i + 5);
            convert(i + 6);
            convert(i + 7);
        }
        for (; i < n; ++i) convert(i);
        return true;
    }
    std::string converted;
    const bool ok = platform::guarded("booConvertir_Cadena_HOST", [&] {
        converted.reserve(p_strCadena.size());
        const auto ascii = [&](char32_t c) {
            return hostAscii(c, p_booAsterisco, p_booMenorMayor, p_booAlmohadilla, p_booMayusculas);
        };
        for (std::size_t at = 0; at < p_strCadena.size();) {
            if (const auto b = static_cast<unsigned char>(p_strCadena[at]); b < 0x80) {
                converted.push_back(static_cast<char>(ascii(b)));
                ++at;
                continue;
            }
            char32_t c = 0;
            const std::size_t bytes = runtime::decodeChar(p_strCadena, at, c);
            at += bytes == 0 ? 1 : bytes;
            runtime::appendChar(converted, c >= 128 ? hostLetter(c) : ascii(c));
        }
    });
    if (!ok) return false;
    const bool sameLength = runtime::charCount(converted) == runtime::charCount(p_strCadena);
    p_strCadena = std::move(converted);
    return sameLength;
}

bool booNormalizarCadenaPAN(std::string& p_strCadena)
{
    return booConvertir_Cadena_HOST(p_strCadena, true, false, true, false);
}

std::string strLNG_PAN_Ceros(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero,
                             bool p_booMiles, bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    std::string text;
    platform::guarded("LNG->PAN (long)", [&] {
        const std::size_t length = p_lngLongitud > 0 ? static_cast<std::size_t>(p_lngLongitud) : 0;
        if (p_lngValor == 0 && !p_booMostrarCero) return;
        text = std::to_string(p_lngValor);
        if (p_booCodigo && length > 0) {
            const std::int64_t whole = p_lngValor;
            text = std::to_string(whole < 0 ? -whole : whole);
            if (text.size() > length) text.resize(length);
            if (text.size() < length && p_booCerosIzquierda) text.insert(0, length - text.size(), '0');
            if (text.size() < length && p_booCerosDerecha) text.append(length - text.size(), '0');
        }
        if (p_booMiles) text = strPonerSeparadoresMiles(text);
    });
    return text;
}

std::string strMEM_PAN(const runtime::Variant& p_varValor, std::int32_t p_lngLongitud, std::int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booMiles, const std::string& p_strFormato,
                       bool p_booCerosIzquierda, bool p_booCerosDerecha)
{
    std::string result;
    platform::guarded("MEM->PAN", [&] {
        switch (p_varValor.kind()) {
        case runtime::VariantKind::Long: {
            std::int32_t value = 0;
            p_varValor.tryGetLong(value);
            result = strLNG_PAN_Ceros(value, p_lngLongitud, p_booMostrarCero, p_booMiles, p_booCodigo,
                                      p_booCerosDerecha, p_booCerosIzquierda);
            break;
        }
        case runtime::VariantKind::Currency: {
            runtime::Currency value;
            p_varValor.tryGetCurrency(value);
            const std::int32_t decimals = p_lngDecimales < 0 ? 0 : (p_lngDecimales > 4 ? 4 : p_lngDecimales);
            result = strCUR_PAN(value, p_booMiles, static_cast<std::int16_t>(decimals), p_booMostrarCero);
            break;
        }
        case runtime::VariantKind::String:
            result = strSTR_PAN(*p_varValor.stringPtr(), p_lngLongitud, p_strFormato, p_booCodigo, p_booCerosDerecha,
                                p_booCerosIzquierda);
            // A date the user typed wrong is shown as typed, not blanked.
            if (result.empty() && p_lngLongitud > 0 && runtime::trimUpper(p_strFormato) == "FECHA")
                result = runtime::trim(
                    runtime::leftChars(runtime::trim(*p_varValor.stringPtr()), static_cast<std::size_t>(p_lngLongitud)));
            break;
        case runtime::VariantKind::Boolean: {
            bool value = false;
            p_varValor.tryGetBoolean(value);
            result = strBOO_PAN(value);
            break;
        }
        default:
            platform::MsgBox(runtime::systemText("base.variableTypeNotHandled", {std::to_string(p_varValor.varType())}),
                             platform::vb::Information);
        }
    });
    return result;
}

std::string strPuntoComa(std::string p_strTexto)
{
    std::string result = p_strTexto;
    platform::guarded("", [&] {
        if (p_strTexto.find(',') != std::string::npos) return;
        const std::size_t point = p_strTexto.find('.');
        if (point == std::string::npos || p_strTexto.find('.', point + 1) != std::string::npos) return;
        result[point] = ',';
    });
    return result;
}

std::string strPAN_MEM(std::string p_strValor, std::int32_t p_lngLongitud, const std::string& p_strFormato)
{
    std::string result;
    platform::guarded("PAN->MEM (string)", [&] {
        result = runtime::trim(p_strValor);
        if (p_lngLongitud <= 0) return;
        const std::string kind = runtime::trimUpper(p_strFormato);
        if (kind == "FECHA") {
            // A text that is no date stays as typed: the record's validation
            // names it, and the box shows it again.
            const std::string date = strNormalizarFecha(result);
            if (!date.empty()) result = date;
        } else if (kind == "HORA") result = strNormalizarHora(result);
        else if (runtime::charCount(result) > static_cast<std::size_t>(p_lngLongitud))
            result = runtime::trim(runtime::leftChars(result, static_cast<std::size_t>(p_lngLongitud)));
    });
    return result;
}

runtime::Variant varPAN_MEM(std::string& p_strValor, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                            std::int32_t p_lngDecimales, const std::string& p_strFormato, bool p_booPuntoComa,
                            bool p_booSigno)
{
    runtime::Variant result;
    platform::guarded("PAN->MEM", [&] {
        p_strValor = runtime::trim(p_strValor);
        const std::string type = runtime::trimUpper(p_strTipo);
        if (type == "CUR") {
            if (p_booPuntoComa) p_strValor = strPuntoComa(p_strValor);
            runtime::Currency amount = curPAN_MEM(p_strValor, p_lngDecimales);
            if (!p_booSigno && amount < runtime::Currency()) amount = runtime::Currency();
            result = runtime::Variant(amount);
        } else if (type == "LNG") {
            std::int32_t number = lngPAN_MEM(p_strValor);
            if (!p_booSigno && number < 0) number = 0;
            result = runtime::Variant::makeLong(number);
        } else if (type == "STR") {
            result = runtime::Variant(strPAN_MEM(p_strValor, p_lngLongitud, p_strFormato));
        } else if (type == "BOO") {
            result = runtime::Variant(booPAN_MEM(p_strValor));
        } else {
            platform::MsgBox(runtime::systemText("base.variableTypeNotHandled", {p_strTipo}), platform::vb::Information);
            result = runtime::Variant(p_strValor);
        }
    });
    return result;
}

}  // namespace FCC
