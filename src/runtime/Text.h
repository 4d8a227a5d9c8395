// Text helpers every library uses: blanks trimmed as the system's Trim does,
// capitals and small letters with one meaning, and UTF-8 texts read character
// by character, since the system counts lengths and positions in characters.
// Comparing and hashing without regard to case are in TextCase.h.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// ---- Blanks ----------------------------------------------------------------

// The blanks' own trimming, for a text with a blank at either end.
std::string_view trimBlanksAtEnds(std::string_view text);
// Without leading and trailing spaces (only the space character, as Trim).
// Numbers, amounts and dates fill their fields with digits, so most texts
// have none at either end and are given back without a call.
inline std::string_view trimView(std::string_view text)
{
    if (!text.empty() && text.front() != ' ' && text.back() != ' ') return text;
    return trimBlanksAtEnds(text);
}
std::string trim(std::string_view text);
// Without leading and trailing spaces and tabs, as number texts and INI
// values are read.
std::string_view trimSpacesAndTabs(std::string_view text);
// Empty or spaces only.
bool isBlank(std::string_view text);

// ---- Letter case -------------------------------------------------------------
// ASCII letters and the Latin-1 letters change: à..þ <-> À..Þ (not the signs
// ÷ and ×) and ÿ <-> Ÿ; every other character, and every byte that is not
// UTF-8, stays as it is. Both keep a text's length in bytes.

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
// The same rule for one code point.
char32_t toLowerChar(char32_t c);
// Trimmed of spaces and in capitals: the form in which names and codes are
// kept and looked up.
std::string trimUpper(std::string_view text);
// trimUpper(text) == upper, without making the text (the case rule keeps
// the length in bytes).
bool equalsTrimUpper(std::string_view text, std::string_view upper);

// '0'..'9'. Inline: date and number readers ask it of every character.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is one of the codes listed. Inline, so that a list of
// literals becomes a few compares of lengths and bytes.
inline bool isOneOf(std::string_view text, std::initializer_list<std::string_view> codes)
{
    for (const std::string_view code : codes)
        if (text == code) return true;
    return false;
}

// Every occurrence of `from` replaced by `to`, in one pass from left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The text with "&", "<", ">", '"' and "'" written as XML references, so it
// reads back as itself inside an element or an attribute.
std::string escapeXml(std::string_view text);

// ---- UTF-8 -------------------------------------------------------------------
// A character is a well-formed UTF-8 sequence (no overlong forms, surrogates
// or values above U+10FFFF); any byte that does not start one counts as a
// character of its own. Positions and counts below follow this one rule.

// Decodes the character at byte `offset`: its bytes, or 0 when the byte there
// starts no well-formed sequence (`c` then gets the byte's own value).
std::size_t decodeChar(std::string_view text, std::size_t offset, char32_t& c);
// Appends the UTF-8 form of a code point.
void appendChar(std::string& out, char32_t c);
bool isValidUtf8(std::string_view text);
// The bytes of a text as a person can read them back: each well-formed
// character but a control as it is, a backslash doubled, and every other
// byte as \xHH (capitals), so that a byte that is no character shows.
std::string escapedBytes(std::string_view text);

// Bytes of the character that starts at byte `offset` (at least 1).
std::size_t charBytes(std::string_view text, std::size_t offset);
std::size_t charCount(std::string_view text);
// No byte above 0x7F: the text is the same in UTF-8 and in any ASCII code page.
bool isAscii(std::string_view text);
// How many bytes the text starts with that are no higher than 0x7F.
std::size_t asciiPrefixLength(std::string_view text);
// Start of the character that ends at byte `offset` (offset > 0 and at a
// character's end).
std::size_t previousCharStart(std::string_view text, std::size_t offset);
// Byte offset of the character at 0-based position `chars`; text.size()
// when the text is shorter.
std::size_t byteOffset(std::string_view text, std::size_t chars);
// The text cut into its characters, each a view into `text`.
std::vector<std::string_view> characters(std::string_view text);
// The first character (empty for an empty text).
std::string_view firstChar(std::string_view text);
// The first / last `count` characters (the whole text when it is shorter).
std::string_view leftChars(std::string_view text, std::size_t count);
std::string_view rightChars(std::string_view text, std::size_t count);

}  // namespace runtime
