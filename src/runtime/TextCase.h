// Comparing texts without regard to letter case, as collection keys and the
// text compare method do. UTF-8 texts; ASCII letters and the accented capitals
// of Latin-1 (À..Þ, so Ñ and ñ match) are folded; other bytes compare as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// The text with every foldable capital in lower case.
std::string foldCase(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 comparing the folded texts byte by byte.
int compareNoCase(std::string_view a, std::string_view b);
// A hash equal for texts that are equal without regard to case.
std::size_t hashNoCase(std::string_view text);

}  // namespace runtime
