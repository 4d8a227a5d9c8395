// Exact currency amount: a signed 64-bit count of ten-thousandths, range
// -922337203685477.5808 to 922337203685477.5807. Arithmetic reports overflow
// instead of wrapping; every rounding to fewer places is half away from zero,
// as in every official form. Texts use "." as decimal mark, whatever the locale.
#pragma once

#include <compare>
#include <iosfwd>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Error.h"

namespace runtime {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;  // units per whole
    static constexpr int Decimals = 4;
    // Largest whole part that still fits: 922337203685477.
    static constexpr std::int64_t MaxWhole = INT64_MAX / Scale;

    constexpr Currency() = default;

    // The amount with the given count of ten-thousandths (always fits).
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    constexpr std::int64_t raw() const { return m_raw; }

    static constexpr Currency min() { return fromRaw(INT64_MIN); }
    static constexpr Currency max() { return fromRaw(INT64_MAX); }

    // ---- building an amount ------------------------------------------------
    // A whole number of units; fails with 6 outside the range.
    static bool fromWhole(std::int64_t whole, Currency& out, Error* error = nullptr);
    // A real, rounded half away from zero at the fourth decimal; fails with 6
    // for NaN, infinities and values outside the range.
    static bool fromDouble(double value, Currency& out, Error* error = nullptr);
    // Plain decimal text: optional blanks around, an optional "+" or "-", digits,
    // optionally "." and more digits (at least one digit in all). Decimals beyond
    // the fourth are rounded half away from zero. No grouping marks, no exponent.
    // Fails with 13 for any other text and 6 when the value is outside the range.
    static bool fromText(std::string_view text, Currency& out, Error* error = nullptr);
    // Sign and digit texts (digits only; empty counts as 0); decimals beyond the
    // fourth are rounded half away from zero. Fails with 13 for a non-digit, 6 on
    // overflow. The building block of the screen and file number parsers.
    static bool fromDigits(bool negative, std::string_view integerDigits,
                           std::string_view decimalDigits, Currency& out,
                           Error* error = nullptr);

    // A text of ASCII digits alone (no blank, sign or point) whose whole
    // number fromText can hold, taken as that many hundredths: the amount
    // fields of fixed-width files. False, leaving `out`, for any other text.
    static bool fromHundredthsDigits(std::string_view digits, Currency& out);

    // ---- reading an amount -------------------------------------------------
    // The nearest double (exact for amounts below 2^53 ten-thousandths).
    double toDouble() const;
    // The whole units, truncated toward zero.
    constexpr std::int64_t wholePart() const { return m_raw / Scale; }
    // The ten-thousandths below the whole part, with the amount's sign.
    constexpr std::int64_t fractionRaw() const { return m_raw % Scale; }

    // Fixed form: "-" when negative, at least one integer digit, no grouping,
    // and when decimals > 0 a "." and exactly that many decimals. The amount is
    // rounded half away from zero to `decimals` (brought into 0..4); the text
    // never overflows. A negative amount that rounds to zero is shown as "0...",
    // without "-". Examples: 1234.5 with 2 -> "1234.50"; -0.005 with 2 -> "-0.01".
    std::string toFixed(int decimals) const;
    // The magnitude toFixed writes, in units of its last decimal: 1234.5 with
    // 2 -> 123450; -0.005 with 2 -> 1. For forms that put the digits
    // themselves (decimals brought into 0..4).
    std::uint64_t fixedMagnitude(int decimals) const;
    // Shortest exact form: "-" when negative, integer digits, and "." with the
    // decimals without trailing zeros when there is a fraction: "1234.5", "0",
    // "-0.75", "7".
    std::string toText() const;

    // ---- arithmetic (false and 6 on overflow; `out` untouched on failure) ---
    static bool add(Currency a, Currency b, Currency& out, Error* error = nullptr);
    static bool subtract(Currency a, Currency b, Currency& out, Error* error = nullptr);
    static bool negate(Currency a, Currency& out, Error* error = nullptr);
    static bool abs(Currency a, Currency& out, Error* error = nullptr);
    // Exact product rounded half away from zero to four decimals.
    static bool multiply(Currency a, Currency b, Currency& out, Error* error = nullptr);
    static bool multiply(Currency a, std::int64_t factor, Currency& out, Error* error = nullptr);
    // Quotient rounded half away from zero to four decimals; 11 on a zero divisor.
    static bool divide(Currency a, Currency divisor, Currency& out, Error* error = nullptr);
    static bool divide(Currency a, std::int64_t divisor, Currency& out, Error* error = nullptr);

    // Rounds half away from zero to `decimals` places (brought into 0..4; with 4
    // the amount is unchanged). Fails with 6 only when the rounded amount leaves
    // the range (the two extreme amounts rounded to fewer places).
    bool round(int decimals, Currency& out, Error* error = nullptr) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr int sign() const { return m_raw < 0 ? -1 : (m_raw > 0 ? 1 : 0); }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

// The pieces of an amount's rounding that fixedMagnitude shares with Currency.cpp.
namespace currency_detail {

inline constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000};
static_assert(sizeof kPow10 / sizeof kPow10[0] == Currency::Decimals + 1);

constexpr int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > Currency::Decimals ? Currency::Decimals : decimals);
}

constexpr std::uint64_t magnitude(std::int64_t raw)
{
    return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
}

// An amount's own magnitude over a power of ten rounded half away from
// zero, without 128-bit division: listings and forms round a handful a record.
constexpr std::uint64_t divideRounded64(std::uint64_t numerator, std::uint64_t denominator)
{
    std::uint64_t quotient = numerator / denominator;
    const std::uint64_t remainder = numerator % denominator;
    if (remainder >= denominator - remainder) ++quotient;
    return quotient;
}

}  // namespace currency_detail

// Inline: a form that knows its decimals divides by a constant.
inline std::uint64_t Currency::fixedMagnitude(int decimals) const
{
    using namespace currency_detail;
    return divideRounded64(magnitude(m_raw), kPow10[Decimals - clampDecimals(decimals)]);
}

// GoogleTest printer.
void PrintTo(const Currency& value, std::ostream* os);

}  // namespace runtime
