// A hash for the small tables that answer the same question record after
// record (a rule's name, a list's code): cheaper than a full hash, which those
// tables do not need, as they still compare the texts they find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace runtime {

// A short text's size and its first and last eight bytes alone, mixed
// without a call: enough to spread names and codes, which differ at their
// ends.
inline std::uint64_t hashOfEnds(std::string_view text)
{
    std::uint64_t first = 0, last = 0;
    const std::size_t n = text.size();
    if (n >= 8) {
        std::memcpy(&first, text.data(), 8);
        std::memcpy(&last, text.data() + n - 8, 8);
    } else if (n > 0) {
        std::memcpy(&first, text.data(), n);
    }
    const std::uint64_t mixed = (first * 0x9E3779B97F4A7C15ULL) ^ (last * 0xC2B2AE3D27D4EB4FULL) ^ n;
    return mixed ^ (mixed >> 29) ^ (mixed >> 47);
}

}  // namespace runtime
