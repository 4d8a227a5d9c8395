// Byte-for-byte equality of short texts: keys, object names and codes of a
// few characters, compared a word at a time (the last word overlapping the
// one before) without a library call. Case is not folded: see TextCase.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace runtime {

namespace detail {
template <typename Word>
Word wordAt(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
}  // namespace detail

// The n bytes at a and at b are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n)
{
    using detail::wordAt;
    if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
    if (n < 8) return wordAt<std::uint32_t>(a) == wordAt<std::uint32_t>(b) &&
                      wordAt<std::uint32_t>(a + n - 4) == wordAt<std::uint32_t>(b + n - 4);
    if (n <= 16) return wordAt<std::uint64_t>(a) == wordAt<std::uint64_t>(b) &&
                        wordAt<std::uint64_t>(a + n - 8) == wordAt<std::uint64_t>(b + n - 8);
    // Property names run to some thirty bytes.
    if (n <= 32) return wordAt<std::uint64_t>(a) == wordAt<std::uint64_t>(b) &&
                        wordAt<std::uint64_t>(a + 8) == wordAt<std::uint64_t>(b + 8) &&
                        wordAt<std::uint64_t>(a + n - 16) == wordAt<std::uint64_t>(b + n - 16) &&
                        wordAt<std::uint64_t>(a + n - 8) == wordAt<std::uint64_t>(b + n - 8);
    return std::memcmp(a, b, n) == 0;
}

// The two texts are the same bytes.
inline bool sameBytes(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

}  // namespace runtime
