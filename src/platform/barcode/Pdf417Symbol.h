// One PDF417 symbol as a matrix of modules: the bytes in byte compaction,
// pad words, a Macro PDF417 control block that places the symbol in its set
// (a set of one included), Reed-Solomon check words over GF(929), and rows of
// start pattern, left row indicator, data columns, right row indicator and
// stop pattern. Rows cycle through the clusters 0, 3 and 6.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::pdf417 {

constexpr int kMaximumCodewords = 928;
constexpr int kMaximumColumns = 30;
constexpr int kModulesPerCodeword = 17;
constexpr int kPatternsPerCluster = 929;
// 928, segment index, a file id of ten words (30 digits), segment count
// field and terminator.
constexpr int kLargestMacroBlock = 18;

// The 17-module bar-space pattern of each codeword in each of the three
// clusters, the first module (always a bar) in bit 16.
extern const std::uint32_t kBarSpacePatterns[3][kPatternsPerCluster];

// Words of `bytes` bytes in byte compaction, the mode latch included.
std::size_t byteCompactionLength(std::size_t bytes);

// The 2^(level+1) check words of the codewords, in symbol order.
std::vector<int> errorCorrection(const std::vector<int>& codewords, int level);

// The codewords of the left and right row indicators of a row (0-based).
int leftRowIndicator(int row, int rows, int columns, int level);
int rightRowIndicator(int row, int rows, int columns, int level);

// Segment `index` (1-based) of `count`; the file id is up to 30 digits,
// each group of three (the last may be shorter) at most 899.
struct MacroFields {
    int index = 1;
    int count = 1;
    std::string_view fileId;
};

struct Symbol {
    int rows = 0;
    int columns = 0;  // data columns, indicators not counted
    int width = 0;    // modules of a row
    std::vector<std::uint8_t> modules;  // row by row, 1 for a bar
    bool bar(int row, int module) const { return modules[static_cast<std::size_t>(row) * width + module] != 0; }
};

// The symbol of `rows` rows whose columns are the fewest that hold its
// codewords. False with the reason for empty data, fields out of range, or
// data that does not fit those rows.
bool encodeMacroSymbol(std::string_view bytes, int rows, int level, const MacroFields& macro, Symbol& symbol,
                       std::string& error);

}  // namespace platform::pdf417
