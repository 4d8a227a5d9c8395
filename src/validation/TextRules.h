// Small text rules shared by the validators: blanks are the space character
// only, letters and digits are ASCII, and lengths of typed values count
// characters (UTF-8), not bytes. Internal to the validation library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace validation::text {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLetter(char c) { return isUpperLetter(c) || (c >= 'a' && c <= 'z'); }
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The text without leading and trailing blanks.
inline std::string_view trimBlanks(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

inline std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

inline bool isBlank(std::string_view s) { return trimBlanks(s).empty(); }

// Characters of a UTF-8 text; a stray byte counts as one.
inline std::size_t charCount(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Bytes of the UTF-8 character that starts at byte `at`.
inline std::size_t charBytes(std::string_view s, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Byte offset of character number `chars` (0-based); s.size() when beyond.
inline std::size_t byteOffset(std::string_view s, std::size_t chars)
{
    std::size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

// The first `chars` characters, the last `chars` characters.
inline std::string_view leftChars(std::string_view s, std::size_t chars) { return s.substr(0, byteOffset(s, chars)); }
inline std::string_view rightChars(std::string_view s, std::size_t chars)
{
    const std::size_t n = charCount(s);
    if (chars >= n) return s;
    return s.substr(byteOffset(s, n - chars));
}

inline bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace validation::text
