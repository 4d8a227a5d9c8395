// Conversion between the program's UTF-8 text and the system's single-byte
// code pages: "ANSI" is Windows-1252 (files, INI, official records) and "OEM"
// is code page 850. Every byte of either page has a character, so reading
// never fails and every Windows-1252 byte comes back as it was written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Ansi, Oem };  // Windows-1252, code page 850

// Bytes of the page to UTF-8.
std::string toUtf8(CodePage page, std::string_view bytes);

// UTF-8 to bytes of the page. False when the text is not valid UTF-8 or holds
// a character that the page lacks; `position` then gets the 0-based index of
// that character (counted in characters) and `bytes` what came before it.
bool fromUtf8(CodePage page, std::string_view text, std::string& bytes, std::size_t* position = nullptr);

// UTF-8 to ISO-8859-1 (the encoding XML files declare): every character up
// to U+00FF is its own byte. False as fromUtf8 is, for a character above it.
bool utf8ToLatin1(std::string_view text, std::string& bytes, std::size_t* position = nullptr);

// The same for callers that accept a loss: a missing character, or a byte of
// bad UTF-8, becomes the replacement byte.
std::string fromUtf8Lossy(CodePage page, std::string_view text, char replacement = '?');

// Byte-to-byte conversion between the two pages. Characters of one page that
// the other lacks take a look-alike (line-drawing characters become "-", "|"
// or "+") or, failing one, the replacement.
std::string oemToAnsi(std::string_view oemBytes, char replacement = '?');
std::string ansiToOem(std::string_view ansiBytes, char replacement = '?');

}  // namespace platform
