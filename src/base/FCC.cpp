// Field value conversions of amounts and numbers: rounding, number parts,
// the screen and database texts of amounts and integers, flags. Each routine
// shows a failed step under its direction label ("MEM->BAS (currency)"...)
// and goes on with the next step.
#include "base/FCC.h"

#include "base/DigitsBefore.h"

#include <algorithm>
#include <limits>

#include "runtime/Text.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace FCC {
namespace {

// The module's decimal separator: empty until first read, then ",".
std::string& moduleSeparator()
{
    // One separator for the whole module, reached only through strSeparadorDecimal, so amounts are
    // written and read with the same one.
    static std::string separator;
    return separator;
}

std::int16_t clampDecimals(std::int64_t decimals)
{
    // Limited in 64 bits before narrowing: 70000 becomes the upper limit, where a plain cast to 16
    // bits would give 4464.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(decimals, 0, runtime::Currency::Decimals));
}

// Indexed by a number of decimal places. Raw amounts are in ten-thousandths, so the last entry
// separates whole units from decimals.
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Runs one step of curFormarCurrency: an overflow is "Importe demasiado
// grande" under an empty title, any other failure goes under "Formar Currency".
template <class Step>
bool currencyStep(Step&& step)
{
    platform::Failure failure;
    if (platform::catchFailure(step, failure)) return true;
    if (failure.number() == runtime::err::Overflow)
        platform::MsgBox(runtime::systemText("base.amountTooLarge"), platform::vb::Information, "");
    else
        platform::showFailure(failure, "Formar Currency");
    return false;
}

// The text the screen form gives with "." for its separator, made straight
// from the digits (the official file asks for millions of these). False for
// an amount so large that its rounding could overflow: that one goes the
// screen way, with its message.
bool plainAmountText(runtime::Currency amount, std::int32_t decimals, std::string& out)
{
    const std::int64_t raw = amount.raw();
    out.clear();
    // Zero is an empty text and a success, the same as strCUR_PAN gives when zeros are not to be
    // shown.
    if (raw == 0) return true;
    // The lowest 64-bit value has no positive counterpart, so 1 is added before the sign change
    // and given back once the number is unsigned.
    const std::uint64_t magnitude =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    if (magnitude > 9'000'000'000'000'000'000ull) return false;
    const int kept = clampDecimals(decimals);
    std::uint64_t rounded = magnitude;
    if (kept < runtime::Currency::Decimals) {
        // As curRedondear: the digit right after the last kept place decides.
        const std::uint64_t unit = kPow10[runtime::Currency::Decimals - kept];
        // With 2 decimals 12.3456 is raw 123456 and unit 100: the quotient is 1234, the rest 56
        // starts with 5, so it becomes 1235 and then 123500.
        rounded = magnitude / unit + ((magnitude % unit) / (unit / 10) >= 5 ? 1 : 0);
        rounded *= unit;
    }
    // Laid out back to front in one buffer and appended in one go: the sign
    // only for what is not zero once rounded, the whole digits, then the point
    // and the decimals kept.
    char laid[32];
    // The longest text is a sign, 15 whole digits, the point and 4 decimals, 21 characters, so the
    // buffer cannot run over.
    char* const end = laid + sizeof laid;
    char* at = end;
    if (kept > 0) {
        std::uint64_t fraction = rounded % kPow10[runtime::Currency::Decimals];
        // Drops the places not kept, which rounding has already made 0: 3500 with 2 decimals
        // becomes 35.
        for (int i = runtime::Currency::Decimals; i > kept; --i) fraction /= 10;
        // Counts places and not digits, so that a leading zero is kept: a fraction of 5 with 2
        // places is written "05".
        for (int i = 0; i < kept; ++i, fraction /= 10) *--at = static_cast<char>('0' + fraction % 10);
        *--at = '.';
    }
    at = digitsBefore(at, rounded / kPow10[runtime::Currency::Decimals]);
    // An amount such as -0.004 with 2 decimals rounds to nothing and is written "0.00", with no
    // sign.
    if (raw < 0 && rounded != 0) *--at = '-';
    out.append(at, end);
    return true;
}

std::string amountText(runtime::Currency amount, std::int32_t decimals, const std::string& title)
{
    std::string result;
    // Nearly every amount ends here; only those too large for the direct way go on to the screen
    // form and its messages.
    if (plainAmountText(amount, decimals, result)) return result;
    platform::guarded(title, [&] {
        std::string text = strCUR_PAN(amount, false, clampDecimals(decimals), false);
        const std::string separator = strSeparadorDecimal();
        // The screen form was asked for without thousands, so the only separator in the text is
        // the decimal one.
        if (separator != ".") text = runtime::replaceAll(text, separator, ".");
        result = std::move(text);
    });
    return result;
}

}  // namespace

std::string strSeparadorDecimal()
{
    std::string& separator = moduleSeparator();
    if (runtime::trim(separator).empty()) separator = ",";
    return separator;
}

// Derived from the decimal separator, so that the two cannot both be a point or both a comma.
std::string strSeparadorMiles() { return strSeparadorDecimal() == "." ? "," : "."; }

// Cuts a text into sign, whole digits and decimals in one pass and skips whatever else it holds:
// "-1.234,5" with "," gives "-", "1234" and "5". The text and the separator come by value, so a
// caller may pass the same variable as input and as output.
void SepararNumeroEnPartes(std::string p_strTexto, std::string p_strSeparadorDecimal, std::string& p_strSigno,
                           std::string& p_strEntero, std::string& p_strDecimales, std::int16_t p_intMaxDecimales)
{
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimales.clear();
    // The system's own title, without its accent.
    platform::guarded("Separar Numero en Partes", [&] {
        std::string text = runtime::trim(p_strTexto);
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
            p_strSigno = text.substr(0, 1);
            // The sign becomes a blank, which the loop skips like any other character that is not
            // a digit.
            text[0] = ' ';
        }
        bool afterSeparator = false;
        const std::string& separator = p_strSeparadorDecimal;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only the first separator divides the text; a later one is skipped, so "1,2,3" gives
            // "1" and "23".
            if (!afterSeparator && !separator.empty() && text.compare(i, separator.size(), separator) == 0) {
                afterSeparator = true;
                // The loop's own step takes the last byte, so a separator of several bytes is
                // passed over whole.
                i += separator.size() - 1;
            } else if (runtime::isDigit(text[i])) {
                (afterSeparator ? p_strDecimales : p_strEntero).push_back(text[i]);
            }
        }
    });
    if (p_strSigno == "+") p_strSigno.clear();
    // A text without digits comes out as "0" and "0", so the callers need no case of their own for
    // it.
    if (p_strEntero.empty()) p_strEntero = "0";
    if (p_strDecimales.empty()) p_strDecimales = "0";
    // The extra decimals are cut, not rounded: "12345" with 4 places gives "1234". A limit of 0 or
    // less means no limit.
    if (p_intMaxDecimales > 0 && p_strDecimales.size() > static_cast<std::size_t>(p_intMaxDecimales))
        p_strDecimales.resize(static_cast<std::size_t>(p_intMaxDecimales));
}

// Builds the whole part and the decimals as two amounts without sign and adds them. Each of the
// three steps reports its own failure and the next one still runs, since the result of
// currencyStep is not used here.
runtime::Currency curFormarCurrency(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales)
{
    const std::string sign = runtime::trim(p_strSigno);
    const std::string integerDigits = runtime::trim(p_strEntero);
    const std::string decimalDigits = runtime::trim(p_strDecimales);
    runtime::Currency integer;
    runtime::Currency fraction;
    currencyStep([&] {
        // An empty part is no error: its amount stays 0.
        if (integerDigits.empty()) return;
        runtime::Error error;
        platform::check(runtime::Currency::fromDigits(false, integerDigits, "", integer, &error), error);
    });
    currencyStep([&] {
        if (decimalDigits.empty()) return;
        runtime::Error error;
        platform::check(runtime::Currency::fromDigits(false, "", decimalDigits, fraction, &error), error);
    });
    runtime::Currency amount;
    currencyStep([&] {
        runtime::Error error;
        platform::check(runtime::Currency::add(integer, fraction, amount, &error), error);
    });
    // The sign goes on the sum. Put on the whole part alone, it would turn "-1,5" into -0,5.
    if (sign == "-") runtime::Currency::negate(amount, amount);
    return amount;
}

runtime::Currency curRedondear(runtime::Currency p_curValor, std::int16_t p_intDecimales)
{
    if (p_curValor.isZero()) return runtime::Currency();
    const int decimals = clampDecimals(p_intDecimales);
    // Nothing to round, and the return is needed: unit would be 1 below, and unit / 10 a division
    // by zero.
    if (decimals == runtime::Currency::Decimals) return p_curValor;
    runtime::Currency result;
    platform::guarded("Redondear", [&] {
        const std::int64_t raw = p_curValor.raw();
        const bool negative = raw < 0;
        const std::uint64_t magnitude =
            negative ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
        const std::uint64_t unit = kPow10[runtime::Currency::Decimals - decimals];
        std::uint64_t kept = magnitude / unit;
        // The digit right after the last kept place decides, half away from zero.
        if ((magnitude % unit) / (unit / 10) >= 5) ++kept;
        const std::uint64_t rounded = kept * unit;
        // Rounding up can leave the range: raw 9223372036854775807 with no decimals would become
        // 9223372036854780000. The failure is raised before the result is set, so 0 is returned.
        if (rounded > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            platform::raiseFailure(runtime::err::Overflow);
        const auto value = static_cast<std::int64_t>(rounded);
        result = runtime::Currency::fromRaw(negative ? -value : value);
    });
    return result;
}

std::string strCUR_PAN(runtime::Currency p_curValor, bool p_booMiles, std::int16_t p_intDecimales,
                       bool p_booMostrarCero)
{
    const std::int16_t decimals = clampDecimals(p_intDecimales);
    if (p_curValor.isZero() && !p_booMostrarCero) return std::string();
    std::string result;
    platform::guarded("MEM->PAN (currency)", [&] {
        const runtime::Currency rounded = curRedondear(p_curValor, decimals);
        std::string sign, integer, fraction;
        // The comma here is a private agreement between the two calls, whatever separator the
        // module uses; that one is put in only when the text is joined.
        SepararNumeroEnPartes(regional::formatFixed(rounded, 4, ","), ",", sign, integer, fraction, 4);
        // The whole part has no sign at this point, so the grouping adds no minus behind it; the
        // sign goes in front below.
        if (p_booMiles) integer = strPonerSeparadoresMiles(integer);
        // Four places come back from the split and the surplus is cut. They are zeros already, as
        // the amount was rounded first: "5000" with 2 decimals gives "50".
        fraction.resize(std::min<std::size_t>(fraction.size(), static_cast<std::size_t>(decimals)));
        result = sign + integer;
        // With 0 decimals the fraction is empty and the separator is left out too.
        if (!fraction.empty()) result += strSeparadorDecimal() + fraction;
    });
    return result;
}

std::string strCUR_BAS(runtime::Currency p_curValor, std::int32_t p_lngDecimales)
{
    return amountText(p_curValor, p_lngDecimales, "MEM->BAS (currency)");
}

std::string strCUR_FIC(runtime::Currency p_curValor, std::int32_t p_lngDecimales)
{
    return amountText(p_curValor, p_lngDecimales, "MEM->FIC (currency)");
}

void writeCUR_FIC(runtime::Currency p_curValor, std::int32_t p_lngDecimales, std::string& p_strTexto)
{
    // Writes straight into the caller's string, which can use its memory again from one amount to
    // the next; only an amount too large for that goes through strCUR_FIC.
    if (!plainAmountText(p_curValor, p_lngDecimales, p_strTexto)) p_strTexto = strCUR_FIC(p_curValor, p_lngDecimales);
}

// Lays the amount in hundredths as digits that end at p_pFin and gives where they start. The
// caller owns the buffer and must leave 16 characters before p_pFin, for 15 digits and a sign. A
// null pointer means the amount is too large for this way, and p_pFin itself means an empty text,
// for zero.
const char* layHundredths(runtime::Currency p_curValor, char* p_pFin)
{
    // Below this the product is in range and far from the edge where
    // plainAmountText leaves an amount to the screen way.
    constexpr std::int64_t kPlain = 90'000'000'000'000'000;
    const std::int64_t raw = p_curValor.raw();
    // Being inside these limits also makes the plain sign change below safe from overflow.
    if (raw <= -kPlain || raw >= kPlain) return nullptr;
    if (raw == 0) return p_pFin;
    // Of raw × 100 in ten-thousandths, rounded to units as plainAmountText
    // rounds: the hundreds of raw, and one more when its tens reach 5.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(raw < 0 ? -raw : raw);
    // For 12.3456, raw 123456, the quotient is 1234 and the rest 56 has 5 tens, so 1235 is
    // written.
    const std::uint64_t rounded = magnitude / 100 + ((magnitude % 100) / 10 >= 5 ? 1 : 0);
    char* at = digitsBefore(p_pFin, rounded);
    // A small negative amount such as -0.004 rounds to 0 and is written "0" without a sign, while
    // an exact zero has already returned as empty.
    if (raw < 0 && rounded != 0) *--at = '-';
    return at;
}

runtime::Currency curPAN_MEM(std::string p_strValor, std::int32_t p_lngDecimales)
{
    runtime::Currency amount;
    platform::guarded("PAN->MEM (currency)", [&] {
        const std::string text = runtime::trim(p_strValor);
        // An empty field is the amount 0, with no message.
        if (text.empty()) return;
        std::string sign, integer, fraction;
        SepararNumeroEnPartes(text, strSeparadorDecimal(), sign, integer, fraction, 4);
        // The split has cut the text to 4 decimals before this rounds: "1,23456" becomes 1,2345
        // and, with 3 decimals, 1,235.
        amount = curRedondear(curFormarCurrency(sign, integer, fraction), clampDecimals(p_lngDecimales));
    });
    return amount;
}

runtime::Currency curBAS_MEM(std::string p_strValor, std::int32_t p_lngDecimales)
{
    runtime::Currency amount;
    platform::guarded("(currency) BAS -> MEM", [&] {
        std::string text = runtime::trimUpper(p_strValor);
        if (text.empty()) return;
        const std::string separator = strSeparadorDecimal();
        const std::size_t point = text.rfind('.');
        // Only the last point is the decimal one. Left as it is, curPAN_MEM would skip it with a
        // comma as separator and read "1234.56" as 123456.
        if (separator != "." && point != std::string::npos) text.replace(point, 1, separator);
        amount = curPAN_MEM(text, p_lngDecimales);
    });
    return amount;
}

std::int32_t lngPAN_MEM(std::string p_strValor)
{
    std::int32_t value = 0;
    platform::guarded("PAN->MEM (long)", [&] {
        runtime::Error error;
        platform::check(regional::roundToLong(regional::Val(p_strValor), value, &error), error);
    });
    return value;
}

bool booPAN_MEM(std::string p_strValor)
{
    // Whatever is not an S, the empty text included, is false; strBOO_PAN writes the matching "S"
    // and "N".
    return runtime::trimUpper(p_strValor) == "S";
}

std::string strPonerSeparadoresMiles(std::string p_strEntero)
{
    std::string result;
    platform::guarded("Poner Separadores Miles", [&] {
        std::string text = runtime::trim(p_strEntero);
        bool negative = false;
        if (!text.empty() && text[0] == '+') {
            text.erase(0, 1);
        } else if (!text.empty() && text[0] == '-') {
            text.erase(0, 1);
            negative = true;
        }
        text = runtime::trim(text);
        // The pieces are views into text, so text must not change until the loop has ended.
        const auto chars = runtime::characters(text);
        const std::string separator = strSeparadorMiles();
        std::string grouped;
        std::size_t sinceSeparator = 0;
        for (std::size_t i = chars.size(); i > 0; --i) {
            // Checked before a digit is put in, so a separator appears only when another digit
            // follows: "123" stays as it is and "1234" becomes "1.234" with a point.
            if (sinceSeparator == 3) {
                grouped.insert(0, separator);
                sinceSeparator = 0;
            }
            grouped.insert(0, chars[i - 1]);
            ++sinceSeparator;
        }
        // The sign goes behind the digits, as the system's screens show it.
        if (negative && !grouped.empty()) grouped += "-";
        result = std::move(grouped);
    });
    return result;
}

std::string strLNG_PAN(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero, bool p_booMiles,
                       bool p_booLongitudFija)
{
    const std::size_t length = p_lngLongitud > 0 ? static_cast<std::size_t>(p_lngLongitud) : 0;
    // Comes before the fixed length, so a hidden zero is an empty text and not a row of zeros.
    if (p_lngValor == 0 && !p_booMostrarCero) return std::string();
    std::string text = std::to_string(p_lngValor);
    platform::guarded("LNG->PAN (long)", [&] {
        if (p_booLongitudFija && length > 0) {
            // Changed to positive in 64 bits, because the lowest 32-bit number has no positive
            // counterpart in 32.
            std::string digits = std::to_string(p_lngValor < 0 ? -static_cast<std::int64_t>(p_lngValor)
                                                               : static_cast<std::int64_t>(p_lngValor));
            // A number that is too long keeps its first digits and a short one gets zeros in
            // front: with length 3, 12345 gives "123" and 7 gives "007".
            if (digits.size() > length) digits.resize(length);
            else digits.insert(0, length - digits.size(), '0');
            text = std::move(digits);
        }
        // Last, so that padding zeros are grouped too. A minus still in the text moves behind the
        // digits: -1234 gives "1.234-" with a point as separator.
        if (p_booMiles) text = strPonerSeparadoresMiles(text);
    });
    return text;
}

std::string strBOO_PAN(bool p_booValor) { return p_booValor ? "S" : "N"; }

// Picks the conversion by the kind of value held. p_lngNumero changes meaning with it: decimals
// for an amount, while for a whole number it has no effect, as no fixed length is asked for.
std::string strMEM_BAS(const runtime::Variant& p_varValor, std::int32_t p_lngNumero)
{
    std::string result;
    platform::guarded("MEM->BAS", [&] {
        switch (p_varValor.kind()) {
        case runtime::VariantKind::Long: {
            std::int32_t value = 0;
            // The result of the call can be ignored, since the switch has already settled the
            // kind; the same holds for the amounts and flags below.
            p_varValor.tryGetLong(value);
            // Zeros are not shown, so a 0 is returned as an empty text, as strCUR_BAS does for an
            // amount of 0.
            result = strLNG_PAN(value, p_lngNumero, false, false, false);
            break;
        }
        case runtime::VariantKind::Currency: {
            runtime::Currency value;
            p_varValor.tryGetCurrency(value);
            result = strCUR_BAS(value, clampDecimals(p_lngNumero));
            break;
        }
        case runtime::VariantKind::String:
            result = strSTR_PAN(*p_varValor.stringPtr(), p_lngNumero, "", false, false, false);
            break;
        case runtime::VariantKind::Boolean: {
            bool value = false;
            p_varValor.tryGetBoolean(value);
            result = strBOO_PAN(value);
            break;
        }
        default:
            // A kind without a conversion is reported by its type number, and the result stays
            // empty.
            platform::MsgBox(runtime::systemText("base.variableTypeNotHandled", {std::to_string(p_varValor.varType())}),
                             platform::vb::Information);
            break;
        }
    });
    return runtime::trim(result);
}

}  // namespace FCC
