// Summary amounts: reading the stored text, writing the screen text.
#include "returns/ui/ResumenImportes.h"

#include <cmath>
#include <cstdlib>

#include "platform/Failure.h"
#include "runtime/Text.h"

namespace returnsui {

namespace {

// Peels digits off from the right with value % 10 and puts each one at the front. The value must
// not be negative: the loop would not run and the text would be empty, so callers pass a magnitude
// and write the sign themselves.
std::string digitsOf(Centesimas value)
{
    // Zero needs its own answer, since the loop below adds no digit for it.
    if (value == 0) return "0";
    std::string digits;
    while (value > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return digits;
}

std::string grouped(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A point goes in wherever a multiple of three digits remains: "1234567" gets one at i = 1
        // (6 left) and i = 4 (3 left), giving "1.234.567". The i > 0 test keeps "123" from
        // starting with a point.
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// More digits than any amount of the program holds are a corrupt sum, not an
// amount: they are refused instead of overflowing.
constexpr std::size_t kMaxDigits = 30;

Centesimas fromDigits(const std::string& digits)
{
    // At 30 digits the value times 100 still fits the 128-bit type.
    if (digits.size() > kMaxDigits) platform::raiseFailure(6);
    Centesimas value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string strFormatoEntero(Centesimas p_Valor)
{
    const bool negative = p_Valor < 0;
    return (negative ? "-" : "") + grouped(digitsOf(negative ? -p_Valor : p_Valor));
}

std::string strFormatoImporte(Centesimas p_Valor)
{
    const bool negative = p_Valor < 0;
    const Centesimas magnitude = negative ? -p_Valor : p_Valor;
    const std::string cents = digitsOf(magnitude % 100);
    // The sign comes from the whole value, because the integer part may be 0: -5 gives "-0,05".
    // The added "0" keeps 5 hundredths from reading as ",5".
    return (negative ? "-" : "") + grouped(digitsOf(magnitude / 100)) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

std::string strImporteDecimalPantalla(const std::string& p_strImporte, Centesimas& p_Valor)
{
    std::string result;
    // Set before the parse and assigned again only at its end, so a failure in between leaves 0.
    p_Valor = 0;
    platform::guarded("strImporteDecimalPantalla", [&] {
        const std::string text = runtime::trim(p_strImporte);
        std::string whole, decimals;
        char sign = 0;
        bool inDecimals = false, exponent = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') (inDecimals ? decimals : whole) += c;
            else if (c == ',' || c == '.') inDecimals = true;
            else if ((c == '-' || c == '+') && i == 0) sign = c;
            else if (c == 'E') exponent = true;
        }
        Centesimas value = 0;
        if (exponent) {
            // The exponent form as a whole; its decimal point is a point.
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            // The limit keeps number * 100 within 9.0e17, which fits the long long that llround
            // returns.
            if (end == text.c_str() || !std::isfinite(number) || std::fabs(number) > 9.0e15) platform::raiseFailure(13);
            value = static_cast<Centesimas>(std::llround(number * 100.0));
        } else {
            if (whole.empty()) whole = "0";
            if (decimals.empty()) decimals = "0";
            // Exactly two digits must remain for the sum below: "12,5" becomes "50" and gives
            // 1250, while "12,509" is cut to the same 1250. Unpadded, the "5" would count as 5
            // hundredths.
            decimals = decimals.size() > 2 ? decimals.substr(0, 2) : decimals.size() == 1 ? decimals + "0" : decimals;
            value = fromDigits(whole) * 100 + fromDigits(decimals);
            // Applied after whole and decimals are joined, so "-0,50" gives -50.
            if (sign == '-') value = -value;
        }
        p_Valor = value;
        result = value == 0 ? std::string() : strFormatoImporte(value);
    });
    return result;
}

}  // namespace returnsui
