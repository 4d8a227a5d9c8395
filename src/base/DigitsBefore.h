// Decimal digits written back to front, two at a time from a table of the
// hundred pairs: number forms made by the million (the official file's
// amounts, a listing's columns) are built from their last digit backward, in
// place, with no text of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FCC {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of `pair` (0..99) before `at`; gives where they start.
inline char* twoDigitsBefore(char* at, std::uint32_t pair)
{
    *--at = kDigitPairs[2 * pair + 1];
    *--at = kDigitPairs[2 * pair];
    return at;
}

// The digits of a whole number written back to front, two at a time, ending
// at `end`; gives where they start.
inline char* digitsBefore(char* end, std::uint64_t whole)
{
    char* at = end;
    while (whole >= 100) {
        at = twoDigitsBefore(at, static_cast<std::uint32_t>(whole % 100));
        whole /= 100;
    }
    if (whole >= 10) return twoDigitsBefore(at, static_cast<std::uint32_t>(whole));
    *--at = static_cast<char>('0' + whole);
    return at;
}

}  // namespace FCC
