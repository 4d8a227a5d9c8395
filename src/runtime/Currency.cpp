// Exact currency arithmetic on the count of ten-thousandths. Products and
// quotients are worked in 128 bits and rounded half away from zero; every
// result outside the 64-bit range is reported as overflow.
#include "runtime/Currency.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

#include "runtime/EightDigits.h"
#include "runtime/Text.h"

namespace runtime {

namespace {

using u64 = std::uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

using currency_detail::clampDecimals;
using currency_detail::divideRounded64;
using currency_detail::kPow10;
using currency_detail::magnitude;
constexpr u128 kMaxMagnitudePositive = static_cast<u128>(INT64_MAX);
constexpr u128 kMaxMagnitudeNegative = static_cast<u128>(INT64_MAX) + 1;

// A signed magnitude back to an amount, when it fits.
bool fromMagnitude(bool negative, u128 mag, Currency& out, Error* error)
{
    if (mag > (negative ? kMaxMagnitudeNegative : kMaxMagnitudePositive))
        return fail(error, err::Overflow);
    const i128 value = negative ? -static_cast<i128>(mag) : static_cast<i128>(mag);
    out = Currency::fromRaw(static_cast<std::int64_t>(value));
    return true;
}

// |numerator| / |denominator| rounded half away from zero.
u128 divideRounded(u128 numerator, u128 denominator)
{
    u128 quotient = numerator / denominator;
    const u128 remainder = numerator % denominator;
    if (remainder >= denominator - remainder) ++quotient;  // remainder*2 >= denominator
    return quotient;
}

u128 magnitude128(i128 value)
{
    return value < 0 ? u128(0) - static_cast<u128>(value) : static_cast<u128>(value);
}

void appendDigits(std::string& text, u64 value, int minWidth)
{
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    for (int pad = minWidth - static_cast<int>(end - buffer); pad > 0; --pad) text.push_back('0');
    text.append(buffer, end);
}

}  // namespace

bool Currency::fromWhole(std::int64_t whole, Currency& out, Error* error)
{
    if (whole > MaxWhole || whole < -MaxWhole) return fail(error, err::Overflow);
    out = fromRaw(whole * Scale);
    return true;
}

bool Currency::fromDouble(double value, Currency& out, Error* error)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return fail(error, err::Overflow);
    if (std::fabs(value) < 1e-5) {
        out = Currency();
        return true;
    }
    // A double that is the nearest one to a number of four decimals (what
    // the database gives back for a stored amount) is that number: below
    // 2^36 two such numbers never share a double, so it is also the
    // shortest text that reads back, and the text below would give it.
    if (std::fabs(value) < 68719476736.0) {
        const double scaled = std::nearbyint(value * Scale);
        if (scaled / Scale == value) {
            out = fromRaw(static_cast<std::int64_t>(scaled));
            return true;
        }
    }
    // Rounded from the shortest decimal text that reads back as the same
    // double, so that 1234.56785 rounds as written and not as its binary
    // neighbour 1234.567849999...
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return fail(error, err::Overflow);
    return fromText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), out, error);
}

bool Currency::fromText(std::string_view text, Currency& out, Error* error)
{
    text = trimSpacesAndTabs(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view integerDigits = text, decimalDigits;
    if (auto point = text.find('.'); point != std::string_view::npos) {
        integerDigits = text.substr(0, point);
        decimalDigits = text.substr(point + 1);
    }
    if (integerDigits.empty() && decimalDigits.empty()) return fail(error, err::TypeMismatch);
    return fromDigits(negative, integerDigits, decimalDigits, out, error);
}

bool Currency::fromDigits(bool negative, std::string_view integerDigits,
                          std::string_view decimalDigits, Currency& out, Error* error)
{
    for (char c : integerDigits)
        if (!runtime::isDigit(c)) return fail(error, err::TypeMismatch);
    for (char c : decimalDigits)
        if (!runtime::isDigit(c)) return fail(error, err::TypeMismatch);

    while (integerDigits.size() > 1 && integerDigits.front() == '0') integerDigits.remove_prefix(1);
    if (integerDigits.size() > 15) return fail(error, err::Overflow);

    u128 mag = 0;
    for (char c : integerDigits) mag = mag * 10 + static_cast<unsigned>(c - '0');
    for (std::size_t i = 0; i < static_cast<std::size_t>(Decimals); ++i) {
        const unsigned digit = i < decimalDigits.size() ? static_cast<unsigned>(decimalDigits[i] - '0') : 0;
        mag = mag * 10 + digit;
    }
    // The fifth decimal decides: 5 or more is at least half a unit.
    if (decimalDigits.size() > static_cast<std::size_t>(Decimals) && decimalDigits[Decimals] >= '5') ++mag;
    return fromMagnitude(negative, mag, out, error);
}

bool Currency::fromHundredthsDigits(std::string_view digits, Currency& out)
{
    if (digits.empty()) return false;
    // From eight to sixteen characters, as the official file's amounts and
    // dates are, eight at a time: the first word holds the leading ones,
    // moved up past leading zeros of its own, the second the last eight. A
    // value of sixteen digits with no leading zero is past MaxWhole too.
    const std::size_t size = digits.size();
    if (size >= 8 && size <= 16) {
        const std::size_t leading = size - 8;
        u64 first = leading == 0 ? kZeroDigits : loadEight(digits.data());
        if (leading != 0 && leading != 8) first = (first << (8 * (8 - leading))) | (kZeroDigits >> (8 * leading));
        const u64 last = loadEight(digits.data() + leading);
        if (!eightDigits(first) || !eightDigits(last)) return false;
        const u64 whole = valueOfEight(first) * 100000000 + valueOfEight(last);
        if (whole > static_cast<u64>(MaxWhole)) return false;
        out = fromRaw(static_cast<std::int64_t>(whole) * (Scale / 100));
        return true;
    }
    std::size_t at = 0;
    while (at < digits.size() && digits[at] == '0') ++at;
    // Past the zeros, more digits than MaxWhole has are beyond it.
    if (digits.size() - at > 15) return false;
    u64 whole = 0;
    for (; at < digits.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(digits[at]) - unsigned{'0'};
        if (digit > 9) return false;
        whole = whole * 10 + digit;
    }
    if (whole > static_cast<u64>(MaxWhole)) return false;
    out = fromRaw(static_cast<std::int64_t>(whole) * (Scale / 100));
    return true;
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

std::string Currency::toFixed(int decimals) const
{
    decimals = clampDecimals(decimals);
    const u64 scaled = fixedMagnitude(decimals);
    const u64 unit = kPow10[decimals];
    std::string text;
    if (m_raw < 0 && scaled != 0) text.push_back('-');
    appendDigits(text, scaled / unit, 1);
    if (decimals > 0) {
        text.push_back('.');
        appendDigits(text, scaled % unit, decimals);
    }
    return text;
}

std::string Currency::toText() const
{
    std::string text = toFixed(Decimals);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

bool Currency::add(Currency a, Currency b, Currency& out, Error* error)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a.m_raw, b.m_raw, &sum)) return fail(error, err::Overflow);
    out = fromRaw(sum);
    return true;
}

bool Currency::subtract(Currency a, Currency b, Currency& out, Error* error)
{
    std::int64_t difference;
    if (__builtin_sub_overflow(a.m_raw, b.m_raw, &difference)) return fail(error, err::Overflow);
    out = fromRaw(difference);
    return true;
}

bool Currency::negate(Currency a, Currency& out, Error* error)
{
    if (a.m_raw == INT64_MIN) return fail(error, err::Overflow);
    out = fromRaw(-a.m_raw);
    return true;
}

bool Currency::abs(Currency a, Currency& out, Error* error)
{
    if (a.m_raw >= 0) {
        out = a;
        return true;
    }
    return negate(a, out, error);
}

bool Currency::multiply(Currency a, Currency b, Currency& out, Error* error)
{
    const i128 product = static_cast<i128>(a.m_raw) * b.m_raw;
    return fromMagnitude(product < 0, divideRounded(magnitude128(product), Scale), out, error);
}

bool Currency::multiply(Currency a, std::int64_t factor, Currency& out, Error* error)
{
    const i128 product = static_cast<i128>(a.m_raw) * factor;
    return fromMagnitude(product < 0, magnitude128(product), out, error);
}

bool Currency::divide(Currency a, Currency divisor, Currency& out, Error* error)
{
    if (divisor.m_raw == 0) return fail(error, err::DivisionByZero);
    const i128 numerator = static_cast<i128>(a.m_raw) * Scale;
    const bool negative = (a.m_raw < 0) != (divisor.m_raw < 0);
    return fromMagnitude(negative && a.m_raw != 0,
                         divideRounded(magnitude128(numerator), magnitude(divisor.m_raw)), out, error);
}

bool Currency::divide(Currency a, std::int64_t divisor, Currency& out, Error* error)
{
    if (divisor == 0) return fail(error, err::DivisionByZero);
    const bool negative = (a.m_raw < 0) != (divisor < 0);
    return fromMagnitude(negative && a.m_raw != 0,
                         divideRounded(magnitude(a.m_raw), magnitude(divisor)), out, error);
}

bool Currency::round(int decimals, Currency& out, Error* error) const
{
    decimals = clampDecimals(decimals);
    if (decimals == Decimals) {
        out = *this;
        return true;
    }
    // At most 2^63 rounded up by less than a divisor: still within 64 bits.
    const u64 divisor = kPow10[Decimals - decimals];
    const u64 mag = divideRounded64(magnitude(m_raw), divisor) * divisor;
    return fromMagnitude(m_raw < 0, mag, out, error);
}

void PrintTo(const Currency& value, std::ostream* os)
{
    *os << value.toText();
}

}  // namespace runtime
