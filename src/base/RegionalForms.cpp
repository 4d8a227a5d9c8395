// The program's fixed number forms and the runtime's Val and CLng, written
// with std::to_chars/from_chars so that no locale can change them.
#include "base/RegionalForms.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/Text.h"

namespace regional {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool parseDouble(const std::string& plain, double& out)
{
    if (plain.empty()) return false;
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    const char* start = (*begin == '+') ? begin + 1 : begin;
    double value = 0.0;
    const auto result = std::from_chars(start, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large: an infinity that the callers' range checks refuse; too
        // small: zero, as the runtime reads it.
        const bool tiny = plain.find_first_of("eE") != std::string::npos &&
                          plain.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (*begin == '-') value = -value;
        out = value;
        return result.ptr == end;
    }
    if (result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

// Splits a regional number text into a plain "[-]digits[.digits][e[-]digits]"
// text; false when the text is not a number in these settings.
bool regionalToPlain(std::string_view text, std::string& plain)
{
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    plain.clear();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < n && (runtime::isDigit(text[i]) || text[i] == ThousandsSymbol[0]); ++i) {
        if (text[i] != ThousandsSymbol[0]) {
            plain.push_back(text[i]);
            digits = true;
        }
    }
    if (i < n && text[i] == DecimalSymbol[0]) {
        ++i;
        std::string decimals;
        for (; i < n && runtime::isDigit(text[i]); ++i) decimals.push_back(text[i]);
        if (!decimals.empty()) {
            if (!digits) plain.push_back('0');
            plain.push_back('.');
            plain += decimals;
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent.push_back(text[i++]);
        bool expDigits = false;
        for (; i < n && runtime::isDigit(text[i]); ++i) {
            exponent.push_back(text[i]);
            expDigits = true;
        }
        if (!expDigits) return false;
        plain += exponent;
    }
    return i == n;
}

}  // namespace

std::string formatFixed(runtime::Currency amount, int decimals, std::string_view decimalSymbol)
{
    return runtime::replaceAll(amount.toFixed(decimals), ".", decimalSymbol);
}

bool isNumeric(std::string_view text)
{
    std::string plain;
    return regionalToPlain(text, plain);
}

bool readNumber(std::string_view text, double& out)
{
    std::string plain;
    return regionalToPlain(text, plain) && parseDouble(plain, out);
}

std::string generalNumber(double value)
{
    if (value == 0.0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') c = DecimalSymbol[0];
        else if (c == 'e') c = 'E';
    }
    return text;
}

double Val(std::string_view text)
{
    std::string plain;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (skipBlanks(); i < n; skipBlanks()) {
        const char c = text[i];
        if (runtime::isDigit(c)) {
            plain.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            plain.push_back('.');
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    if (plain.back() == '.') plain.pop_back();
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        while (j < n && isBlank(text[j])) ++j;
        if (j < n && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        bool expDigits = false;
        while (j < n && (runtime::isDigit(text[j]) || isBlank(text[j]))) {
            if (!isBlank(text[j])) {
                exponent.push_back(text[j]);
                expDigits = true;
            }
            ++j;
        }
        if (expDigits) plain += exponent;
    }
    double value = 0.0;
    if (!parseDouble(plain, value)) return 0.0;
    return value;
}

bool roundToLong(double value, std::int32_t& out, runtime::Error* error)
{
    if (!std::isfinite(value)) return runtime::fail(error, runtime::err::Overflow);
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole < -2147483648.0 || whole > 2147483647.0) return runtime::fail(error, runtime::err::Overflow);
    out = static_cast<std::int32_t>(whole);
    return true;
}

int expandTwoDigitYear(int year)
{
    if (year >= 0 && year <= 29) return 2000 + year;
    if (year >= 30 && year <= 99) return 1900 + year;
    return year;
}

}  // namespace regional
