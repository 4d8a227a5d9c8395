// Small text helpers shared by the base library's modules: the system's Trim
// (blanks only), UCase, and reading UTF-8 texts character by character, since
// the system counts positions and lengths in characters, not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace basetext {

// Leading and trailing spaces removed (only the space character).
std::string Trim(std::string_view text);
// ASCII letters and the accented small letters of Latin-1 (à..þ, ÿ) in capitals.
std::string UCase(std::string_view text);

// Bytes of the character that starts at `offset` (1 for ASCII or a stray byte).
std::size_t charBytes(std::string_view text, std::size_t offset);
// The text cut into its characters, each as a view into `text`.
std::vector<std::string_view> characters(std::string_view text);
// Number of characters.
std::size_t charCount(std::string_view text);
// The first character, or the empty view for an empty text.
std::string_view firstChar(std::string_view text);
// The first / last `count` characters (the whole text when it is shorter).
std::string leftChars(std::string_view text, std::size_t count);
std::string rightChars(std::string_view text, std::size_t count);

bool isDigit(char c);
// Every occurrence of `from` replaced by `to`, in one pass from left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace basetext
