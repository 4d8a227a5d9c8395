// Comparing texts without regard to letter case, as collection keys and the
// text compare method do. UTF-8 texts folded by the small-letter rule of
// Text.h (ASCII and Latin-1 letters, so Ñ and ñ match); other bytes compare
// as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// The text as it is compared: toLower of Text.h.
std::string foldCase(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 comparing the folded texts byte by byte.
int compareNoCase(std::string_view a, std::string_view b);
// A hash equal for texts that are equal without regard to case.
std::size_t hashNoCase(std::string_view text);

}  // namespace runtime
