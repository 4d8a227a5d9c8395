// Case folding of UTF-8 texts for keys and text comparisons, by the one
// small-letter rule of Text.h; plain ASCII texts take faster paths.
#include "runtime/TextCase.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/Text.h"

namespace runtime {

namespace {

inline unsigned char asciiLower(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

}  // namespace

std::string foldCase(std::string_view text) { return toLower(text); }

int compareNoCase(std::string_view a, std::string_view b)
{
    if (isAscii(a) && isAscii(b)) {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char x = asciiLower(a[i]), y = asciiLower(b[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    return foldCase(a).compare(foldCase(b));
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Folding never changes a text's length, so different lengths differ.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80)
            return compareNoCase(a, b) == 0;  // a two-byte capital may differ here
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

namespace {

// Eight ASCII bytes with their capitals in lower case (every byte below 0x80).
inline std::uint64_t lowerAsciiWord(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t aboveZ = w + ones * (0x7F - 'Z');
    const std::uint64_t fromA = w + ones * (0x80 - 'A');
    const std::uint64_t upper = fromA & ~aboveZ & (ones * 0x80);
    return w | (upper >> 2);
}

inline std::uint64_t mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb53fa34e63b9ULL;
    h ^= h >> 33;
    return h;
}

// The last 1 to 7 bytes of a text as a word with zeros above them (in
// memory order, as a copy into a zeroed word has them), read without a
// library call: the word ending at the text's end when whole words come
// before them (`afterWords`), else two smaller reads that may overlap.
// The shifts put bytes in memory order only on a little-endian machine; any
// other copies them, as the hash did before.
inline std::uint64_t lastBytes(const char* p, std::size_t n, bool afterWords)
{
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    }
    if (afterWords) {
        std::uint64_t w;
        std::memcpy(&w, p + n - 8, 8);
        return w >> (8 * (8 - n));
    }
    if (n >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | (static_cast<std::uint64_t>(high) << (8 * (n - 4)));
    }
    const auto byte = [p](std::size_t at) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[at])); };
    return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
}

// A word-at-a-time hash of an ASCII text, its capitals folded on the way;
// `ascii` tells whether every byte was below 0x80, the only texts whose
// folding this is.
std::uint64_t hashAsciiFolded(std::string_view text, bool& ascii)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        seen |= w;
        h = (h ^ lowerAsciiWord(w)) * 0x100000001B3ULL;
        h ^= h >> 29;
    }
    if (i < text.size()) {
        const std::uint64_t w = lastBytes(text.data() + i, text.size() - i, i > 0);
        seen |= w;
        h = (h ^ lowerAsciiWord(w)) * 0x100000001B3ULL;
    }
    ascii = (seen & 0x8080808080808080ULL) == 0;
    return mix(h);
}

}  // namespace

std::size_t hashNoCase(std::string_view text)
{
    // Folding keeps a text ASCII or not ASCII, so texts equal without regard
    // to case always take the same branch. Keys are nearly always ASCII: the
    // hash is made while their bytes are told.
    bool ascii = false;
    const std::uint64_t hash = hashAsciiFolded(text, ascii);
    if (ascii) return static_cast<std::size_t>(hash);
    const std::string folded = foldCase(text);
    return static_cast<std::size_t>(mix(hashAsciiFolded(folded, ascii) ^ 0x5bd1e995ULL));
}

}  // namespace runtime
