/*
 * Turns a block of bytes into the module matrix of one Macro PDF417 symbol. The control block is
 * built first, because its length helps to choose the column count; then length, data, pads and
 * control block are laid out, the check words are computed over all of these, and the rows are
 * drawn. Every refusal comes before the symbol is touched, so a failed call leaves it as it was.
 * The shared tables are only read once built, so threads may encode at the same time, each into
 * its own symbol.
 */
#include "platform/barcode/Pdf417Symbol.h"

#include <array>

namespace platform::pdf417 {

namespace {

constexpr int kPrime = 929;
constexpr int kByteLatch = 901;
constexpr int kByteLatchSixes = 924;
constexpr int kPad = 900;
constexpr int kMacroMarker = 928;
constexpr int kMacroOptionalField = 923;
constexpr int kMacroSegmentCountField = 1;
constexpr int kMacroTerminator = 922;
constexpr int kMaximumSegments = 99999;

constexpr std::uint32_t kStartPattern = 0b11111111010101000;  // 17 modules
constexpr std::uint32_t kStopPattern = 0b111111101000101001;  // 18 modules

// Coefficients of the generator polynomial of each level, the product of
// (x - 3^i) for i = 1 .. 2^(level+1), lowest power first, leading 1 left out.
const std::vector<int>& generatorCoefficients(int level) {
    // The initialiser runs once even when several threads arrive together; later calls only read
    // the table.
    static const std::array<std::vector<int>, 9> all = [] {
        std::array<std::vector<int>, 9> table;
        for (int l = 0; l < 9; ++l) {
            const int k = 2 << l;
            std::vector<int> poly{1};
            int root = 1;
            for (int i = 1; i <= k; ++i) {
                root = root * 3 % kPrime;
                // Multiplies by (x - root) modulo 929. For level 0 the roots are 3 and 9: x^2 -
                // 12x + 27, kept as {27, 917} once the leading 1 is popped.
                std::vector<int> next(poly.size() + 1, 0);
                for (std::size_t j = 0; j < poly.size(); ++j) {
                    next[j + 1] = (next[j + 1] + poly[j]) % kPrime;
                    next[j] = (next[j] + kPrime - poly[j] * root % kPrime) % kPrime;
                }
                poly = std::move(next);
            }
            poly.pop_back();
            table[static_cast<std::size_t>(l)] = std::move(poly);
        }
        return table;
    }();
    return all[static_cast<std::size_t>(level)];
}

// A five-digit field in numeric compaction: "1" in front, base 900.
void putFiveDigits(std::vector<int>& words, int value) {
    // The 1 keeps leading zeros: 0 becomes 100000, the words 111 and 100. Up to 99999 both words
    // stay below 900.
    const int prefixed = 100000 + value;
    words.push_back(prefixed / 900);
    words.push_back(prefixed % 900);
}

bool fileIdWords(std::string_view id, std::vector<int>& words) {
    if (id.size() > 30) return false;
    for (std::size_t at = 0; at < id.size(); at += 3) {
        int value = 0;
        for (char c : id.substr(at, 3)) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 899) return false;
        words.push_back(value);
    }
    return true;
}

void putByteCompaction(std::vector<int>& words, std::string_view bytes) {
    words.push_back(bytes.size() % 6 == 0 ? kByteLatchSixes : kByteLatch);
    std::size_t at = 0;
    for (; at + 6 <= bytes.size(); at += 6) {
        // Six bytes make a 48-bit number, which is below 900^5 and so fits five words. The digits
        // come out lowest first and are stored from the back: 1024 gives 0, 0, 0, 1, 124.
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < 6; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        int group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<int>(value % 900);
            value /= 900;
        }
        words.insert(words.end(), group, group + 5);
    }
    for (; at < bytes.size(); ++at) words.push_back(static_cast<unsigned char>(bytes[at]));
}

void putPattern(std::uint8_t*& out, std::uint32_t pattern, int modules) {
    for (int bit = modules - 1; bit >= 0; --bit) *out++ = static_cast<std::uint8_t>((pattern >> bit) & 1u);
}

}  // namespace

// Must agree with what putByteCompaction appends, as the column count rests on it: 14 bytes take 1
// + 10 + 2 = 13 words.
std::size_t byteCompactionLength(std::size_t bytes) { return 1 + bytes / 6 * 5 + bytes % 6; }

std::vector<int> errorCorrection(const std::vector<int>& codewords, int level) {
    const std::vector<int>& a = generatorCoefficients(level);
    const std::size_t k = a.size();
    std::vector<int> check(k, 0);
    for (int word : codewords) {
        const int t = (word + check[k - 1]) % kPrime;
        // Polynomial division with the remainder in check, lowest power first. j runs downwards
        // because each place needs its neighbour's value from before this word.
        for (std::size_t j = k - 1; j > 0; --j) check[j] = (check[j - 1] + kPrime - t * a[j] % kPrime) % kPrime;
        check[0] = (kPrime - t * a[0] % kPrime) % kPrime;
    }
    std::vector<int> out(k);
    // The check words are the negated remainder, highest power first.
    for (std::size_t j = 0; j < k; ++j) out[k - 1 - j] = (kPrime - check[j]) % kPrime;
    return out;
}

int leftRowIndicator(int row, int rows, int columns, int level) {
    // Three rows share a base, and each tells another part of rows, level and columns. Row 4 of 58
    // at level 3 gives 30 + 9 + 0 = 39. With 90 rows the largest is 899, inside the pattern table.
    const int base = 30 * (row / 3);
    switch (row % 3) {
        case 0: return base + (rows - 1) / 3;
        case 1: return base + level * 3 + (rows - 1) % 3;
        default: return base + columns - 1;
    }
}

int rightRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
        case 0: return base + columns - 1;
        case 1: return base + (rows - 1) / 3;
        default: return base + level * 3 + (rows - 1) % 3;
    }
}

bool encodeMacroSymbol(std::string_view bytes, int rows, int level, const MacroFields& macro, Symbol& symbol,
                       std::string& error) {
    if (bytes.empty()) {
        error = "PDF417: no data";
        return false;
    }
    if (rows < 3 || rows > 90 || level < 0 || level > 8) {
        error = "PDF417: rows or error-correction level out of range";
        return false;
    }
    if (macro.count < 1 || macro.count > kMaximumSegments || macro.index < 1 || macro.index > macro.count) {
        error = "PDF417: segment index or count out of range";
        return false;
    }
    std::vector<int> control{kMacroMarker};
    putFiveDigits(control, macro.index - 1);
    if (!fileIdWords(macro.fileId, control)) {
        error = "PDF417: the file id must be up to 30 digits in groups of 000 to 899";
        return false;
    }
    control.push_back(kMacroOptionalField);
    control.push_back(kMacroSegmentCountField);
    putFiveDigits(control, macro.count);
    if (macro.index == macro.count) control.push_back(kMacroTerminator);

    const int checkWords = 2 << level;
    const std::size_t needed = 1 + byteCompactionLength(bytes.size()) + control.size() + checkWords;
    // Rounded up to full columns. 600 bytes in 58 rows at level 6, as a set of one with a
    // three-digit id, need 1 + 501 + 9 + 128 = 639 words, hence 12 columns and 696 words.
    const std::size_t columns = (needed + rows - 1) / rows;
    if (columns > kMaximumColumns || columns * rows > kMaximumCodewords) {
        error = "PDF417: the data does not fit one symbol of " + std::to_string(rows) + " rows";
        return false;
    }
    const std::size_t dataWords = columns * rows - checkWords;

    // Length descriptor, data, pads, then the control block last before the
    // check words.
    std::vector<int> words;
    words.reserve(columns * rows);
    words.push_back(static_cast<int>(dataWords));
    putByteCompaction(words, bytes);
    // This never cuts data, since the columns were rounded up: in that example 502 words are
    // padded to 559, and the 9 control words make up the 568 the descriptor announces.
    words.resize(dataWords - control.size(), kPad);
    words.insert(words.end(), control.begin(), control.end());
    const std::vector<int> check = errorCorrection(words, level);
    words.insert(words.end(), check.begin(), check.end());

    symbol.rows = rows;
    symbol.columns = static_cast<int>(columns);
    // Start and the two indicators take 17 modules each and stop takes 18, hence four more columns
    // and 1. The patterns drawn for a row must add up to this width, as out runs on from row to
    // row.
    symbol.width = kModulesPerCodeword * (symbol.columns + 4) + 1;
    symbol.modules.assign(static_cast<std::size_t>(symbol.width) * rows, 0);
    std::uint8_t* out = symbol.modules.data();
    for (int row = 0; row < rows; ++row) {
        const std::uint32_t* cluster = kBarSpacePatterns[row % 3];
        putPattern(out, kStartPattern, 17);
        putPattern(out, cluster[leftRowIndicator(row, rows, symbol.columns, level)], kModulesPerCodeword);
        for (std::size_t c = 0; c < columns; ++c)
            putPattern(out, cluster[words[static_cast<std::size_t>(row) * columns + c]], kModulesPerCodeword);
        putPattern(out, cluster[rightRowIndicator(row, rows, symbol.columns, level)], kModulesPerCodeword);
        putPattern(out, kStopPattern, 18);
    }
    return true;
}

}  // namespace platform::pdf417
