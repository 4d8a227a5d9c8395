// Code page tables and the conversions through them. The five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) stand for the control characters of the same
// number, as the system's own conversion does, so that no byte is lost.
#include "platform/CodePage.h"

#include "runtime/Text.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// Characters of the bytes 0x80 to 0x9F, indexed by byte - 0x80: entry 0, U+20AC, is byte 0x80. The
// table stops there because from 0xA0 on a Windows-1252 byte equals its character's number.
constexpr std::array<char16_t, 32> kAnsi80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Characters of the bytes 0x80 to 0xFF, indexed by byte - 0x80: entry 1, U+00FC, is byte 0x81.
// Here the whole upper half needs a table, since its order isn't that of Unicode.
constexpr std::array<char16_t, 128> kOem80 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Total over all 256 bytes, so callers need no failure path. The parameter is unsigned because a
// plain char may be negative above 0x7F and would then pass the first test.
char32_t charOf(CodePage page, unsigned char byte) {
    if (byte < 0x80) return byte;
    if (page == CodePage::Oem) return kOem80[byte - 0x80];
    if (byte < 0xA0) return kAnsi80[byte - 0x80];
    return byte;
}

// The byte of a character in the page, or -1 when the page lacks it.
int byteOf(CodePage page, char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (page == CodePage::Ansi) {
        // This range maps to itself; what remains can only be in the 32-entry table. U+0081 is
        // found there and gives byte 0x81, while U+0080 isn't in it and counts as missing, because
        // byte 0x80 belongs to U+20AC.
        if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
        for (std::size_t i = 0; i < kAnsi80.size(); ++i) {
            if (kAnsi80[i] == c) return static_cast<int>(0x80 + i);
        }
        return -1;
    }
    for (std::size_t i = 0; i < kOem80.size(); ++i) {
        if (kOem80[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Look-alikes for what one page has and the other lacks.
int lookAlike(char32_t c) {
    // These cases must come before the range test below: U+2550 and U+2551 lie inside that range
    // and would otherwise turn into "+" instead of a plain line.
    switch (c) {
    case 0x2500: case 0x2550: return '-';
    case 0x2502: case 0x2551: return '|';
    case 0x2017: return '_';
    case 0x0131: return 'i';
    default: break;
    }
    // Corners, tees and crossings, single or double, all become "+". Shades and blocks such as
    // U+2588 lie above the range and are left to the caller's replacement.
    if (c >= 0x250C && c <= 0x256C) return '+';
    return -1;
}

std::string convertBytes(CodePage from, CodePage to, std::string_view bytes, char replacement) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const char32_t c = charOf(from, static_cast<unsigned char>(b));
        // An exact match goes first, then a look-alike, then the replacement. From OEM to ANSI,
        // byte 0xC9 is U+2554 and becomes "+", while byte 0xDB is U+2588 and becomes the
        // replacement. Each input byte gives exactly one output byte, so lengths and column
        // positions are kept.
        int target = byteOf(to, c);
        if (target < 0) target = lookAlike(c);
        out += target < 0 ? replacement : static_cast<char>(target);
    }
    return out;
}

}  // namespace

std::string toUtf8(CodePage page, std::string_view bytes) {
    std::string out;
    // An eighth more than the input leaves room for some characters that take several bytes in
    // UTF-8; a text with more of them just makes the string grow.
    out.reserve(bytes.size() + bytes.size() / 8);
    // Both code pages are ASCII below 0x80: runs of such bytes are copied whole.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = at + runtime::asciiPrefixLength(bytes.substr(at));
        out.append(bytes.data() + at, end - at);
        // The text ended with an ASCII run, so there is no byte at `end` to convert.
        if (end == bytes.size()) break;
        runtime::appendChar(out, charOf(page, static_cast<unsigned char>(bytes[end])));
        at = end + 1;
    }
    return out;
}

bool fromUtf8(CodePage page, std::string_view text, std::string& bytes, std::size_t* position) {
    bytes.clear();
    bytes.reserve(text.size());
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
        char32_t c = 0;
        const std::size_t length = runtime::decodeChar(text, at, c);
        // A decoded length of 0 marks bad UTF-8, which is reported exactly as a character missing
        // from the page is.
        const int byte = length == 0 ? -1 : byteOf(page, c);
        if (byte < 0) {
            // `index` counts characters while `at` counts bytes. For "é" followed by U+2588 on the
            // ANSI page, the failure comes at byte 2, but the position given is 1 and `bytes`
            // holds the single byte 0xE9.
            if (position) *position = index;
            return false;
        }
        bytes += static_cast<char>(byte);
        at += length;
    }
    return true;
}

bool utf8ToLatin1(std::string_view text, std::string& bytes, std::size_t* position) {
    bytes.clear();
    bytes.reserve(text.size());
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
        const auto first = static_cast<unsigned char>(text[at]);
        // ASCII skips the decoder. The `continue` still runs the loop's ++index, so the reported
        // position counts these characters too.
        if (first < 0x80) {
            bytes += static_cast<char>(first);
            ++at;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = runtime::decodeChar(text, at, c);
        // The limit is the character's number, not a table, so this differs from the ANSI page:
        // U+20AC is refused here though that page has it, and U+0080 is accepted here though that
        // page lacks it.
        if (length == 0 || c > 0xFF) {
            if (position) *position = index;
            return false;
        }
        bytes += static_cast<char>(c);
        at += length;
    }
    return true;
}

std::string fromUtf8Lossy(CodePage page, std::string_view text, char replacement) {
    // ASCII is the same bytes on both pages, and most of any text: whole
    // records and lines go through as they are, other texts run by run.
    if (runtime::isAscii(text)) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t run = at;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
        bytes.append(text.data() + at, run - at);
        at = run;
        // Nothing is left after a trailing ASCII run, and decoding at the end of the text would
        // have no character to read.
        if (at == text.size()) break;
        char32_t c = 0;
        const std::size_t length = runtime::decodeChar(text, at, c);
        const int byte = length == 0 ? -1 : byteOf(page, c);
        bytes += byte < 0 ? replacement : static_cast<char>(byte);
        // A bad byte is stepped over alone: the loop moves on, and decoding starts afresh at the
        // next byte. Bad input therefore gives one replacement for each byte that fails to decode,
        // whereas a valid character missing from the page gives one for its whole length.
        at += length == 0 ? 1 : length;
    }
    return bytes;
}

std::string oemToAnsi(std::string_view oemBytes, char replacement) {
    return convertBytes(CodePage::Oem, CodePage::Ansi, oemBytes, replacement);
}

std::string ansiToOem(std::string_view ansiBytes, char replacement) {
    return convertBytes(CodePage::Ansi, CodePage::Oem, ansiBytes, replacement);
}

}  // namespace platform
