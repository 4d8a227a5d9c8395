// Field value conversions of texts, database texts, dates and times. Dates are
// read day first whatever their separator; a two-digit year 0..50 is 20xx and
// 51..99 is 19xx; only real calendar days survive normalisation.
#include "base/FCC.h"

#include <limits>

#include "runtime/Text.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace FCC {
namespace {

// A digit text as a 32-bit number; 0 when empty or too large.
std::int32_t partValue(const std::string& digits)
{
    // The sum is 64 bits wide and tested after each digit, so it stops long before it could
    // overflow: "2147483647" is kept, "2147483648" gives 0. Callers pass digits only, since other
    // characters would be counted as values too.
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return static_cast<std::int32_t>(value);
}

// Fills with zeros in front up to the width and never cuts a longer number. The sign is added last
// and does not count towards the width: -5 with width 2 gives "-05".
std::string padded(std::int64_t value, std::size_t width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

bool booSoloDigitos(const std::string& p_strTexto)
{
    // An empty text passes as well, so a caller that needs at least one digit must test for that
    // itself, as strSTR_PAN does.
    for (char c : p_strTexto)
        if (!runtime::isDigit(c)) return false;
    return true;
}

std::string strSTR_PAN(std::string p_strValor, std::int32_t p_lngLongitud, std::string p_strFormato,
                       bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    std::string text;
    platform::guarded("MEM->PAN (string)", [&] {
        text = runtime::trim(p_strValor);
        // Without a positive length the trimmed text goes back as it is, before the format is
        // looked at. "FECHA" and "HORA" therefore need a length above 0, though its size does not
        // matter to them.
        if (p_lngLongitud <= 0) return;
        const std::string format = runtime::trimUpper(p_strFormato);
        if (format == "FECHA") {
            text = strNormalizarFecha(text);
            return;
        }
        if (format == "HORA") {
            text = strNormalizarHora(text);
            return;
        }
        const std::size_t length = static_cast<std::size_t>(p_lngLongitud);
        const std::size_t count = runtime::charCount(text);
        if (count > length) {
            // Trimmed again because the cut can fall just behind a blank inside the text.
            text = runtime::trim(runtime::leftChars(text, length));
        } else if (count < length && p_booCodigo && !text.empty() && booSoloDigitos(text)) {
            // The text is all digits here, so its bytes and characters are the same count. Zeros
            // in front go first and fill the whole length, which leaves nothing for the other
            // flag: "42" with length 5 gives "00042" when both are set, and "42000" only when the
            // right one stands alone.
            if (p_booCerosIzquierda) text.insert(0, length - text.size(), '0');
            if (p_booCerosDerecha && text.size() < length) text.append(length - text.size(), '0');
        }
    });
    return text;
}

std::string strBAS_MEM(std::string p_strValor, std::int32_t p_lngLongitud, std::string p_strTipo)
{
    std::string text;
    platform::guarded("(string) BAS -> MEM", [&] {
        text = runtime::trim(p_strValor);
        // A date is converted whole; the length applies to the other types only.
        if (runtime::trimUpper(p_strTipo) == "FEC") {
            text = strFechaBAS_MEM(text);
        } else if (p_lngLongitud > 0 && runtime::charCount(text) > static_cast<std::size_t>(p_lngLongitud)) {
            text = runtime::trim(runtime::leftChars(text, static_cast<std::size_t>(p_lngLongitud)));
        }
    });
    return text;
}

std::int32_t lngBAS_MEM(std::string p_strValor, std::int32_t p_lngLongitud)
{
    std::int32_t value = 0;
    platform::guarded("(long) BAS -> MEM", [&] {
        // The cut comes before the number is read, so "12345" with length 3 gives 123. An empty
        // text leaves the value at 0.
        const std::string text = strBAS_MEM(p_strValor, p_lngLongitud, "TXT");
        if (text.empty()) return;
        runtime::Error error;
        platform::check(regional::roundToLong(regional::Val(text), value, &error), error);
    });
    return value;
}

bool booBAS_MEM(std::string p_strValor)
{
    bool value = false;
    platform::guarded("(boolean) BAS -> MEM", [&] {
        // Length 0 means no cut. Small "s" counts as true, and whatever is not a lone "S", the
        // empty text included, is false.
        value = runtime::trimUpper(strBAS_MEM(p_strValor, 0, "TXT")) == "S";
    });
    return value;
}

std::string strFechaBAS_MEM(std::string p_strFecha)
{
    std::string result;
    platform::quietly([&] {
        const std::string text = runtime::trim(p_strFecha);
        const auto c = runtime::characters(text);
        // Exactly ten characters are needed, so a date followed by a time gives the empty text.
        // The digits are then picked by position, whatever stands between them: "2024-03-15"
        // becomes "15-03-2024".
        if (c.size() != 10) return;
        const std::string reordered = std::string(c[8]) + std::string(c[9]) + "-" + std::string(c[5]) +
                                      std::string(c[6]) + "-" + std::string(c[0]) + std::string(c[1]) +
                                      std::string(c[2]) + std::string(c[3]);
        result = strNormalizarFecha(reordered);
    });
    return result;
}

std::string strFEC_BAS(std::string p_strFecha)
{
    std::string result;
    platform::quietly([&] {
        const std::string date = strNormalizarFecha(p_strFecha);
        // A refused date comes back empty and ends here, so the fixed positions below always
        // exist: "15-03-2024" gives "2024-03-15".
        if (date.size() != 10) return;
        result = date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
    });
    return result;
}

void TrocearFecha(std::string p_strFecha, std::int32_t& p_lngDia, std::int32_t& p_lngMes, std::int32_t& p_lngAnio)
{
    std::string text = std::move(p_strFecha);
    if ((text.size() == 6 || text.size() == 8) && booSoloDigitos(text)) {
        // The later hyphen goes in first, so that it does not shift the place of the earlier one:
        // "150324" becomes "1503-24" and then "15-03-24".
        text.insert(4, "-");
        text.insert(2, "-");
    }
    std::string parts[3];
    int part = 0;
    for (char c : text) {
        if (runtime::isDigit(c)) parts[part].push_back(c);
        else if ((c == '-' || c == '/' || c == '.') && part < 2) ++part;
    }
    p_lngDia = partValue(parts[0]);
    p_lngMes = partValue(parts[1]);
    p_lngAnio = partValue(parts[2]);
    // Years from 100 up stay as written: 24 becomes 2024 and 87 becomes 1987, but 1887 is kept.
    if (p_lngAnio >= 0 && p_lngAnio <= 50) p_lngAnio += 2000;
    else if (p_lngAnio >= 51 && p_lngAnio <= 99) p_lngAnio += 1900;
}

std::string strFormatoFecha(std::string p_strFecha)
{
    std::string result;
    platform::quietly([&] {
        runtime::Date date;
        if (!runtime::Date::parseDMY(runtime::trim(p_strFecha), date)) return;
        result = padded(date.day(), 2) + "-" + padded(date.month(), 2) + "-" + padded(date.year(), 4);
    });
    return result;
}

std::string strNormalizarFecha(std::string p_strFecha)
{
    std::string result;
    platform::quietly([&] {
        const std::string text = runtime::trim(p_strFecha);
        if (text.empty()) return;
        std::int32_t day = 0, month = 0, year = 0;
        TrocearFecha(text, day, month, year);
        // These limits also ensure that the padded parts below have exactly two, two and four
        // digits.
        if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) return;
        // Written and read back as a calendar date: an impossible day (31/02)
        // does not come back the same and is refused.
        const std::string formatted =
            strFormatoFecha(padded(day, 2) + "/" + padded(month, 2) + "/" + padded(year, 4));
        std::int32_t day2 = 0, month2 = 0, year2 = 0;
        // When the day was refused, the formatted text is empty and reads back as day 0. That
        // cannot equal a day of 1 or more, so the result stays empty.
        TrocearFecha(formatted, day2, month2, year2);
        if (day2 == day && month2 == month && year2 == year) result = formatted;
    });
    return result;
}

void TrocearHora(std::string p_strHora, std::int32_t& p_lngHoras, std::int32_t& p_lngMinutos,
                 std::int32_t& p_lngSegundos)
{
    std::string parts[3];
    int part = 0;
    for (char c : p_strHora) {
        // Without a colon all digits fall into the hours: "0930" is 930 hours, which
        // strNormalizarHora refuses. "9:5" leaves the seconds at 0 and normalises to "09:05:00".
        if (runtime::isDigit(c)) parts[part].push_back(c);
        else if (c == ':' && part < 2) ++part;
    }
    p_lngHoras = partValue(parts[0]);
    p_lngMinutos = partValue(parts[1]);
    p_lngSegundos = partValue(parts[2]);
}

std::string strNormalizarHora(std::string p_strHora)
{
    std::string result;
    platform::quietly([&] {
        const std::string text = runtime::trim(p_strHora);
        if (text.empty()) return;
        std::int32_t hours = 0, minutes = 0, seconds = 0;
        TrocearHora(text, hours, minutes, seconds);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return;
        result = padded(hours, 2) + ":" + padded(minutes, 2) + ":" + padded(seconds, 2);
    });
    return result;
}

}  // namespace FCC
