// Trimming, letter case and character-wise reading of UTF-8 texts. The case
// rules change letters in place: each Latin-1 letter and its partner take the
// same number of bytes, so a text never changes length.
#include "runtime/Text.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "runtime/SameBytes.h"

namespace runtime {

namespace {

inline unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// toUpper in the text's own room.
void toUpperInPlace(std::string& text)
{
    char* const bytes = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Eight ASCII bytes at a time, as identifiers and codes come: a byte from
    // 'a' to 'z' loses 0x20. Added to a byte below 0x80, neither constant
    // carries into the next byte; the high bit of each sum tells the range.
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x80 * ones;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & highs) break;
        const std::uint64_t fromA = word + (0x80 - 'a') * ones;
        const std::uint64_t pastZ = word + (0x80 - 'z' - 1) * ones;
        word -= (fromA & ~pastZ & highs) >> 2;
        std::memcpy(bytes + i, &word, sizeof word);
    }
    for (; i < n; ++i) {
        const unsigned char c = byteAt(text, i);
        if (c >= 'a' && c <= 'z') {
            bytes[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < n && isContinuation(byteAt(text, i + 1))) {
            // U+00E0..U+00FE (but U+00F7, the division sign) have their
            // capitals 0x20 below; U+00FF (ÿ) becomes U+0178 (Ÿ).
            const unsigned char next = byteAt(text, ++i);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                bytes[i] = static_cast<char>(next - 0x20);
            } else if (next == 0xBF) {
                bytes[i - 1] = '\xC5';
                bytes[i] = '\xB8';
            }
        }
    }
}

}  // namespace

// ---- Blanks ----------------------------------------------------------------

std::string_view trimBlanksAtEnds(std::string_view text)
{
    // Runs of blanks a word at a time: the fields of fixed-width records
    // end in them, and a blank field is nothing else.
    constexpr std::uint64_t blanks = 0x2020202020202020ULL;
    const auto blankWord = [](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word == blanks;
    };
    while (text.size() >= 8 && blankWord(text.data() + text.size() - 8)) text.remove_suffix(8);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (text.size() >= 8 && blankWord(text.data())) text.remove_prefix(8);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string_view trimSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) { return trimView(text).empty(); }

// ---- Letter case -------------------------------------------------------------

std::string toUpper(std::string_view text)
{
    std::string out(text);
    toUpperInPlace(out);
    return out;
}

std::string toLower(std::string_view text)
{
    std::string out(text);
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = byteAt(out, i);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < n && isContinuation(byteAt(out, i + 1))) {
            // U+00C0..U+00DE (but U+00D7, the multiplication sign).
            const unsigned char next = byteAt(out, ++i);
            if (next <= 0x9E && next != 0x97) out[i] = static_cast<char>(next + 0x20);
        } else if (c == 0xC5 && i + 1 < n && byteAt(out, i + 1) == 0xB8) {
            out[i] = '\xC3';
            out[++i] = '\xBF';
        }
    }
    return out;
}

char32_t toLowerChar(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

std::string trimUpper(std::string_view text) { return toUpper(trimView(text)); }

bool equalsTrimUpper(std::string_view text, std::string_view upper)
{
    const std::string_view t = trimView(text);
    if (t.size() != upper.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = byteAt(t, i);
        // Beyond ASCII the whole rule applies.
        if (c >= 0x80) return toUpper(t) == upper;
        if ((c >= 'a' && c <= 'z' ? c - 32 : c) != byteAt(upper, i)) return false;
    }
    return true;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t hit = text.find(from, at);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
    out.append(text.substr(at));
    return out;
}

std::string escapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// ---- UTF-8 -------------------------------------------------------------------

std::size_t decodeChar(std::string_view text, std::size_t offset, char32_t& c)
{
    const unsigned char lead = byteAt(text, offset);
    c = lead;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (offset + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byteAt(text, offset + k);
        if (!isContinuation(next)) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    c = value;
    return length;
}

void appendChar(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValidUtf8(std::string_view text)
{
    char32_t c = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeChar(text, at, c);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string escapedBytes(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    char32_t c = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeChar(text, at, c);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            const auto byte = static_cast<unsigned char>(text[at]);
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
            ++at;
            continue;
        }
        if (c == '\\') out += '\\';
        out.append(text, at, length);
        at += length;
    }
    return out;
}

std::size_t charBytes(std::string_view text, std::size_t offset)
{
    if (byteAt(text, offset) < 0x80) return 1;
    char32_t c = 0;
    const std::size_t length = decodeChar(text, offset, c);
    return length == 0 ? 1 : length;
}

std::size_t charCount(std::string_view text)
{
    // Records are mostly plain ASCII: their leading ASCII bytes are told a
    // few words at a time, then the rest character by character.
    std::size_t i = asciiPrefixLength(text);
    std::size_t count = i;
    for (; i < text.size(); ++count) i += charBytes(text, i);
    return count;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

using detail::wordAt;

// Index of the lowest byte whose high bit is set in the word's mask (not 0).
template <typename Word>
std::size_t firstHighByte(Word highs)
{
    return static_cast<std::size_t>(std::countr_zero(highs)) / 8;
}

// A text of fewer than 8 bytes (codes, short keys): at most two reads, the
// second ending at the text's end and overlapping the first, whose bytes are
// then known to be ASCII.
std::size_t shortAsciiPrefix(const char* p, std::size_t n)
{
    if (n >= 4) {
        constexpr std::uint32_t highs = 0x80808080U;
        if (const std::uint32_t first = wordAt<std::uint32_t>(p) & highs) return firstHighByte(first);
        const std::uint32_t last = wordAt<std::uint32_t>(p + n - 4) & highs;
        return last ? n - 4 + firstHighByte(last) : n;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
    return n;
}

// A text of 8 bytes or more a word at a time, its last word read ending at
// its end over bytes already told.
std::size_t wordAsciiPrefix(const char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        if (const std::uint64_t found = wordAt<std::uint64_t>(p + i) & kHighBits) return i + firstHighByte(found);
    if (i == n) return n;
    const std::uint64_t last = wordAt<std::uint64_t>(p + n - 8) & kHighBits;
    return last ? n - 8 + firstHighByte(last) : n;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whole records are scanned several times each on their way through the
// print module: where the processor has them, thirty-two bytes at a time,
// four blocks to a step while they are ASCII, the text's last four or last
// one read ending at its end over the blocks already told.
__attribute__((target("avx2"))) inline __m256i wideBlock(const char* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline unsigned wideHighs(__m256i bytes)
{
    return static_cast<unsigned>(_mm256_movemask_epi8(bytes));
}

// Whether any of four blocks in a row holds a byte above 0x7F.
__attribute__((target("avx2"))) inline bool fourWideBlocksHigh(const char* p)
{
    return wideHighs(_mm256_or_si256(_mm256_or_si256(wideBlock(p), wideBlock(p + 32)),
                                     _mm256_or_si256(wideBlock(p + 64), wideBlock(p + 96)))) != 0;
}

__attribute__((target("avx2"))) std::size_t wideBlockAsciiPrefix(const char* p, std::size_t n)
{
    std::size_t i = 0;
    while (i + 128 <= n && !fourWideBlocksHigh(p + i)) i += 128;
    // Fewer than four blocks left: the text's last four, over bytes told.
    if (i + 128 > n && n >= 128 && !fourWideBlocksHigh(p + n - 128)) return n;
    for (; i + 32 <= n; i += 32)
        if (const unsigned found = wideHighs(wideBlock(p + i)))
            return i + static_cast<std::size_t>(std::countr_zero(found));
    if (i == n) return n;
    const unsigned last = wideHighs(wideBlock(p + n - 32));
    return last ? n - 32 + static_cast<std::size_t>(std::countr_zero(last)) : n;
}

// The scan of texts of 32 bytes or more, chosen for the processor by
// the first call; the choice is one word, read as it is by every other.
using AsciiScan = std::size_t (*)(const char*, std::size_t);
std::size_t chooseAsciiScan(const char* p, std::size_t n);
std::atomic<AsciiScan> longAsciiScan{&chooseAsciiScan};

std::size_t chooseAsciiScan(const char* p, std::size_t n)
{
    __builtin_cpu_init();
    const AsciiScan chosen = __builtin_cpu_supports("avx2") ? &wideBlockAsciiPrefix : &wordAsciiPrefix;
    longAsciiScan.store(chosen, std::memory_order_relaxed);
    return chosen(p, n);
}
#endif

}  // namespace

std::size_t asciiPrefixLength(std::string_view text)
{
    const char* const p = text.data();
    const std::size_t n = text.size();
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
        return n;
    }
    if (n < 8) return shortAsciiPrefix(p, n);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (n >= 32) return longAsciiScan.load(std::memory_order_relaxed)(p, n);
#endif
    return wordAsciiPrefix(p, n);
}

bool isAscii(std::string_view text) { return asciiPrefixLength(text) == text.size(); }

std::size_t previousCharStart(std::string_view text, std::size_t offset)
{
    // A character has at most four bytes: look back for its first byte, and
    // take the sequence found only if it ends just here.
    std::size_t start = offset - 1;
    const std::size_t lowest = offset >= 4 ? offset - 4 : 0;
    while (start > lowest && isContinuation(byteAt(text, start))) --start;
    char32_t c = 0;
    return decodeChar(text, start, c) == offset - start ? start : offset - 1;
}

std::size_t byteOffset(std::string_view text, std::size_t chars)
{
    // Up to the first byte of another kind every character is one ASCII byte.
    std::size_t i = asciiPrefixLength(text.substr(0, std::min(chars, text.size())));
    chars -= i;
    for (; chars > 0 && i < text.size(); --chars) i += charBytes(text, i);
    return i;
}

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = charBytes(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string_view firstChar(std::string_view text)
{
    if (text.empty()) return {};
    return text.substr(0, charBytes(text, 0));
}

std::string_view leftChars(std::string_view text, std::size_t count) { return text.substr(0, byteOffset(text, count)); }

std::string_view rightChars(std::string_view text, std::size_t count)
{
    const std::size_t total = charCount(text);
    if (count >= total) return text;
    return text.substr(byteOffset(text, total - count));
}

}  // namespace runtime
