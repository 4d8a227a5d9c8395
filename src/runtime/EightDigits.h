// Eight decimal characters read as one 64-bit word: whether they are all
// digits and their value, without a loop over the characters. The official
// file's amounts and dates are eight or more digits, read many times a record.
#pragma once

#include <cstdint>
#include <cstring>

namespace runtime {

// Eight characters as one word, the first in its lowest byte.
inline std::uint64_t loadEight(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030ULL;  // "00000000"

// Whether each of the word's eight characters is a digit. A carry out of a
// byte comes only from one whose high half is not 3, which fails already.
inline bool eightDigits(std::uint64_t word)
{
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ULL;
    return ((word & high) | (((word + 0x0606060606060606ULL) & high) >> 4)) == 0x3333333333333333ULL;
}

// The value of eight digits, the first the most significant: pairs, then
// fours, then the eight are put together by multiplying.
inline std::uint64_t valueOfEight(std::uint64_t word)
{
    word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return ((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

}  // namespace runtime
