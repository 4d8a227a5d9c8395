// Funciones generales de conversión de formatos. Each routine runs its steps
// guarded: a failure is shown under "Funciones generales de conversión de
// formatos:<routine>" and the routine goes on with the next step.
#include "base/QLG_FOR.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/Text.h"
#include "base/RegionalForms.h"
#include "base/RoutineTitle.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace QLG_FOR {
namespace {

constexpr base::FixedText kModulo = "Funciones generales de conversión de formatos";

template <base::FixedText Routine>
const std::string& title()
{
    return base::routineTitle<kModulo, Routine>();
}

// An empty text passes. strRedondearDecimales relies on that when it keeps zero places, while
// digitsToDouble refuses an empty text by its own test.
bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return runtime::isDigit(c); });
}

// A text of digits as a real (the runtime's CDbl of a digit text).
double digitsToDouble(const std::string& digits)
{
    // Called inside a guarded step of dblCrearDouble, so a stray character ends that step and
    // leaves its value at 0.
    if (digits.empty() || !allDigits(digits)) platform::raiseFailure(runtime::err::TypeMismatch);
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// A real as plain decimal text: up to 15 significant digits, never an exponent.
std::string plainDouble(double value)
{
    // Room for the longest fixed form: a sign and 309 integer digits, or a sign, "0." and 340
    // decimals.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    // General notation turns to an exponent below 0.0001 and from 1e15 on; values in between are
    // already plain.
    if (text.find('e') == std::string::npos) return text;
    const int exponent = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // A number with decimal exponent n needs 14 - n decimals to show 15 significant digits.
    // 0.0000125 has exponent -5 and so gets 19 decimals, whose trailing zeros are cut below. For
    // 1e20 the clamp gives none.
    const int precision = std::clamp(14 - exponent, 0, 340);
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    text.assign(buffer, result.ptr);
    // Without this test the zeros of a whole number such as 100000000000000000000 would be cut as
    // well.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

bool readsAsZero(const std::string& digits) { return regional::Val(digits) == 0.0; }

}  // namespace

// The first character stays even when it is a zero: "1500" gives "15", "000" gives "0", and an
// empty text stays empty. Use it on decimals, because on integer digits it changes the value.
std::string strEliminarCerosDerecha(std::string p_strDigitos)
{
    std::size_t end = p_strDigitos.size();
    while (end > 1 && p_strDigitos[end - 1] == '0') --end;
    p_strDigitos.resize(end);
    return p_strDigitos;
}

std::string strEliminarCerosIzquierda(std::string p_strDigitos)
{
    // The bound is written as start + 1 because size() - 1 would wrap round on an empty text. It
    // also keeps the last digit, so "000" gives "0".
    std::size_t start = 0;
    while (start + 1 < p_strDigitos.size() && p_strDigitos[start] == '0') ++start;
    return p_strDigitos.substr(start);
}

// Signs and decimal marks are dropped like any other character, so callers split them off first.
std::string strEliminarCaracteresNoNumericos(std::string p_strTexto)
{
    std::string digits;
    for (char c : p_strTexto)
        if (runtime::isDigit(c)) digits.push_back(c);
    return digits.empty() ? "0" : digits;
}

std::string strCeroSiVacio(std::string p_strTexto)
{
    std::string result = "0";
    platform::quietly([&] {
        std::string trimmed = runtime::trim(p_strTexto);
        if (!trimmed.empty()) result = std::move(trimmed);
    });
    return result;
}

// A negative exponent gives 0, not a fraction. strRedondearDecimales divides by this result and
// therefore limits its places to 0 or more beforehand. The product is a double, so 10 to the 12th
// does not overflow as a 32-bit integer would.
double lngPotencia(std::int32_t p_lngBase, std::int16_t p_intExponente)
{
    if (p_intExponente < 0) return 0.0;
    double power = 1.0;
    for (int i = 0; i < p_intExponente; ++i) power *= p_lngBase;
    return power;
}

// The kept digits are read as a whole number, raised by one if needed and divided by a power of
// ten. "1256" to 2 places keeps "12", rounds up to 13 and gives 0.13. "996" gives 100 / 100 = 1.0,
// a carry that reaches the integer part when the caller adds the two.
double strRedondearDecimales(std::string p_strDecimales, std::int16_t p_intDecimales)
{
    const std::string& routine = title<"strRedondearDecimales">();
    // No caller asks for fewer than 0 places; they count as none.
    const int places = std::max<int>(p_intDecimales, 0);
    const std::size_t length = p_strDecimales.size();
    long long kept = 0;
    platform::guarded(routine, [&] {
        std::string keptDigits;
        bool roundUp = false;
        if (length == static_cast<std::size_t>(places)) {
            keptDigits = p_strDecimales;
        } else if (length < static_cast<std::size_t>(places)) {
            // Padding on the right keeps the value: "5" to 2 places becomes "50", hence 0.50.
            // Without it the division by 100 would give 0.05.
            keptDigits = p_strDecimales + std::string(places - length, '0');
        } else {
            keptDigits = p_strDecimales.substr(0, places);
            const std::string rest = p_strDecimales.substr(places);
            // The whole remainder must be digits, although its first one alone decides the
            // rounding.
            if (!allDigits(rest)) platform::raiseFailure(runtime::err::TypeMismatch);
            // The discarded digits are half a unit or more when their first is 5 or more.
            roundUp = rest[0] >= '5';
        }
        if (!allDigits(keptDigits)) platform::raiseFailure(runtime::err::TypeMismatch);
        long long value = 0;
        for (char c : keptDigits) {
            value = value * 10 + (c - '0');
            // Testing after each digit keeps the value within 32 bits before the next
            // multiplication, so the 64-bit arithmetic cannot overflow however long the text is.
            if (value > 2147483647LL) platform::raiseFailure(runtime::err::Overflow);
        }
        if (roundUp && ++value > 2147483647LL) platform::raiseFailure(runtime::err::Overflow);
        // Assigned after the last check, so a failed step returns 0 and not a partly read
        // fraction.
        kept = value;
    });
    return static_cast<double>(kept) / lngPotencia(10, static_cast<std::int16_t>(places));
}

// Integer and fraction are built without a sign, added, and negated at the end. "-", "12", "345"
// with unit "E" gives 12 + 0.35, then -12.35. With another unit, "12" and "5" give 13.
runtime::Currency curCrearCurrency(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                                   std::string p_strUnidad)
{
    const std::string& routine = title<"curCrearCurrency">();
    const std::int16_t places = p_strUnidad == "E" ? 2 : 0;
    runtime::Currency amount;
    platform::guarded(routine, [&] {
        // This leaves the guarded step, not the routine: the fraction is still added to the
        // initial amount.
        if (p_strEntero.empty()) return;
        runtime::Error error;
        platform::check(runtime::Currency::fromText(runtime::trim(p_strEntero), amount, &error), error);
    });
    platform::guarded(routine, [&] {
        runtime::Error error;
        runtime::Currency fraction;
        platform::check(
            runtime::Currency::fromDouble(strRedondearDecimales(p_strDecimales, places), fraction, &error), error);
        platform::check(runtime::Currency::add(amount, fraction, amount, &error), error);
    });
    // Negating after the rounding is what makes -12.5 round to -13 and not to -12.
    if (p_strSigno == "-") runtime::Currency::negate(amount, amount);
    return amount;
}

// Works like curCrearCurrency, but in binary floating point and with the number of places given
// directly. "3" and "14159" with 2 places give 3.14.
double dblCrearDouble(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                      std::int16_t p_intDecimales)
{
    const std::string& routine = title<"dblCrearDouble">();
    double value = 0.0;
    platform::guarded(routine, [&] {
        if (!p_strEntero.empty()) value = digitsToDouble(runtime::trim(p_strEntero));
    });
    platform::guarded(routine, [&] { value += strRedondearDecimales(p_strDecimales, p_intDecimales); });
    if (p_strSigno == "-") value = -value;
    return value;
}

// "1.234,50" gives "1234.5", but "1.234" stays "1.234" because its single point counts as the
// decimal mark. "-0,00" gives "0": the sign is written only beside a part that is not zero.
std::string strFormalizarValorBaseDatos(std::string p_strNumero)
{
    std::string result = "0";
    platform::guarded(title<"strFormalizarValorBaseDatos">(), [&] {
        std::string text = runtime::trim(p_strNumero);
        if (text.empty()) return;
        std::string sign;
        // The sign must go before the search for the mark. Otherwise the "-" of "-5" would be the
        // last non-digit and the text would read as 0.5.
        if (text[0] == '-' || text[0] == '+') {
            if (text[0] == '-') sign = "-";
            text = runtime::trim(text.substr(1));
            if (text.empty()) return;
        }
        // The decimal mark is the last character that is not a digit, whatever it is.
        std::string integer = text;
        std::string decimals = "0";
        std::size_t at = text.size();
        while (at > 0 && runtime::isDigit(text[at - 1])) --at;
        if (at > 0) {
            const std::size_t start = runtime::previousCharStart(text, at);
            integer = text.substr(0, start);
            decimals = text.substr(at);
        }
        integer = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integer));
        decimals = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimals));
        // A zero integer is still written in front of decimals, so ",5" becomes "0.5".
        if (decimals != "0") result = sign + integer + "." + decimals;
        else if (integer != "0") result = sign + integer;
    });
    return result;
}

// Here the caller names the mark and other non-digits are dropped: "-1.234,50" with "," gives "-",
// "1234" and "5". The outputs are set before the guarded step, so an empty text yields "+", "0"
// and "0".
void voidTrocearNumero(std::string p_strNumero, std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimales, std::string p_strCaracterDecimal)
{
    p_strSigno = "+";
    p_strEntero = "0";
    p_strDecimales = "0";
    platform::guarded(title<"voidTrocearNumero">(), [&] {
        std::string text = runtime::trim(p_strNumero);
        if (text.empty()) return;
        if (text[0] == '+' || text[0] == '-') {
            p_strSigno = text.substr(0, 1);
            text = runtime::trim(text.substr(1));
        }
        std::string integer = text;
        std::string decimals = "0";
        const std::size_t at = p_strCaracterDecimal.empty() ? std::string::npos : text.rfind(p_strCaracterDecimal);
        if (at != std::string::npos) {
            integer = text.substr(0, at);
            decimals = text.substr(at + p_strCaracterDecimal.size());
        }
        p_strEntero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integer));
        p_strDecimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimals));
    });
}

// Unlike voidTrocearNumero, parts that were not typed stay empty, the sign included, so a caller
// can tell "12" from "12,0".
void voidTrocearNumeroPantalla(std::string p_strTexto, std::string& p_strSigno, std::string& p_strEntero,
                               std::string& p_strDecimales)
{
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimales.clear();
    platform::guarded(title<"voidTrocearNumero">(), [&] {
        const std::string text = runtime::trim(p_strTexto);
        if (text.empty()) return;
        char mark = 0;
        if (text.find(',') != std::string::npos) mark = ',';
        else if (std::count(text.begin(), text.end(), '.') == 1) mark = '.';
        if (text[0] == '+' || text[0] == '-') p_strSigno = text.substr(0, 1);
        bool afterMark = false;
        for (char c : text) {
            if (runtime::isDigit(c)) (afterMark ? p_strDecimales : p_strEntero).push_back(c);
            else if (mark != 0 && c == mark) afterMark = true;
        }
    });
}

// The text goes through the database form first, which guarantees that "." is the decimal mark
// when it is split. "1.234,565" with "E" becomes "1234.565", then "1234" and "565", then 1234.57.
runtime::Currency curBAS_VAL(std::string p_strNumero, std::string p_strUnidad)
{
    runtime::Currency amount;
    platform::guarded(title<"curBAS_VAL">(), [&] {
        std::string sign, integer, decimals;
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strNumero), sign, integer, decimals, ".");
        amount = curCrearCurrency(sign, integer, decimals, p_strUnidad);
    });
    return amount;
}

double dblBAS_VAL(std::string p_strNumero, std::int16_t p_intDecimales)
{
    double value = 0.0;
    platform::guarded(title<"dblBAS_VAL">(), [&] {
        std::string sign, integer, decimals;
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strNumero), sign, integer, decimals, ".");
        value = dblCrearDouble(sign, integer, decimals, p_intDecimales);
    });
    return value;
}

std::int32_t lngBAS_VAL(std::string p_strTexto)
{
    std::int32_t value = 0;
    platform::guarded(title<"lngBAS_VAL">(), [&] {
        const std::string text = runtime::trim(p_strTexto);
        double number = 0.0;
        // A text that is empty or not a number gives 0 with no message; a number that roundToLong
        // refuses is shown as a failure.
        if (text.empty() || !regional::readNumber(text, number)) return;
        runtime::Error error;
        platform::check(regional::roundToLong(number, value, &error), error);
    });
    return value;
}

// The value passes through 32 bits, so the double result brings no wider range.
double lngPAN_VAL(std::string p_strTexto)
{
    double value = 0;
    platform::guarded(title<"lngPAN_VAL">(), [&] { value = lngBAS_VAL(std::move(p_strTexto)); });
    return value;
}

// The amount is rounded by way of its text: 12.5 with "P" is read back as 13 and written "13". The
// lenient parse accepts whichever decimal mark toText writes.
std::string strCurrencyVAL_BAS(runtime::Currency p_curValor, std::string p_strUnidad)
{
    std::string result;
    platform::guarded(title<"strCurrencyVAL_BAS">(), [&] {
        const runtime::Currency rounded = curBAS_VAL(runtime::trim(p_curValor.toText()), p_strUnidad);
        result = strFormalizarValorBaseDatos(runtime::trim(rounded.toText()));
    });
    return result;
}

// plainDouble is needed on the way in because "1e-05" would be split at its "-" and read as 1.05.
// On the way out its 15 digits hide binary residue, so 0.1 + 0.2 shows as "0.3".
std::string strDoubleVAL_BAS(double p_dblValor, std::int16_t p_intDecimales)
{
    std::string result;
    platform::guarded(title<"strDoubleVAL_BAS">(), [&] {
        const double rounded = dblBAS_VAL(plainDouble(p_dblValor), p_intDecimales);
        result = strFormalizarValorBaseDatos(plainDouble(rounded));
    });
    return result;
}

std::string strDoubleVAL_PAN(double p_dblValor, std::int16_t p_intDecimales, bool p_booMiles)
{
    std::string result;
    platform::guarded(title<"strDoubleVAL_PAN">(), [&] {
        std::string sign, integer, decimals;
        voidTrocearNumero(strDoubleVAL_BAS(p_dblValor, p_intDecimales), sign, integer, decimals, ".");
        result = StrValorPantalla(sign, integer, decimals, p_intDecimales, p_booMiles);
    });
    return result;
}

// Each stage is guarded separately. If the first fails, the empty text splits into zero parts and
// the result is empty.
std::string strCurrencyVAL_PAN(runtime::Currency p_curValor, std::string p_strTipo)
{
    std::string stored, sign, integer, decimals;
    platform::guarded(title<"strCurrencyVAL_PAN">(), [&] { stored = strCurrencyVAL_BAS(p_curValor, p_strTipo); });
    platform::guarded(title<"strCurrencyVAL_PAN">(), [&] { voidTrocearNumero(stored, sign, integer, decimals, "."); });
    std::string result;
    platform::guarded(title<"strCurrencyVAL_PAN">(), [&] {
        result = StrValorPantalla(sign, integer, decimals, p_strTipo == "P" ? 0 : 2, true);
    });
    return result;
}

// Expects parts already rounded by the caller. "-", "1234567" and "5" with 2 places and grouping
// give "-1.234.567,50".
std::string StrValorPantalla(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                             std::int16_t p_intDecimales, bool p_booMiles)
{
    std::string result;
    platform::guarded(title<"StrValorPantalla">(), [&] {
        const std::string sign = p_strSigno == "-" ? "-" : "";
        // Leading zeros go before the grouping, which would otherwise count them as digits.
        const std::string integer = strEliminarCerosIzquierda(strCeroSiVacio(p_strEntero));
        const std::string shown = p_booMiles ? strIncorporarSeparadoresDeMiles(integer, ".") : integer;
        if (p_intDecimales > 0) {
            std::string decimals = strEliminarCerosDerecha(strCeroSiVacio(p_strDecimales));
            if (readsAsZero(integer) && readsAsZero(decimals)) return;
            const std::size_t places = static_cast<std::size_t>(p_intDecimales);
            // Surplus decimals are cut, not rounded: "129" to 2 places shows "12".
            if (decimals.size() > places) decimals.resize(places);
            else decimals.append(places - decimals.size(), '0');
            result = sign + shown + "," + decimals;
        } else {
            if (readsAsZero(integer)) return;
            result = sign + shown;
        }
    });
    return result;
}

// Groups from the right by whole characters. A sign would count as one, turning "-123" into
// "-.123", so StrValorPantalla adds it afterwards.
std::string strIncorporarSeparadoresDeMiles(std::string p_strEntero, std::string p_strSeparador)
{
    std::string result;
    platform::guarded(title<"strIncorporarSeparadoresDeMiles">(), [&] {
        const std::string digits = runtime::trim(p_strEntero);
        const auto chars = runtime::characters(digits);
        std::string grouped;
        std::size_t taken = 0;
        for (std::size_t i = chars.size(); i > 0; --i) {
            grouped.insert(0, chars[i - 1]);
            ++taken;
            // The test on i stops a separator from landing in front of the first digit: "123"
            // stays as it is.
            if (taken % 3 == 0 && i > 1) grouped.insert(0, p_strSeparador);
        }
        result = std::move(grouped);
    });
    return result;
}

}  // namespace QLG_FOR
