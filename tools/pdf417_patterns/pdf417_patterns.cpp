// Writes the table of PDF417 bar-space patterns as a C++ source, read off
// symbols that libzint draws. Random digits go in numeric compaction, so the
// codeword at every place of the symbol follows from the digits, the pads,
// our check words and our row indicators; each 17-module pattern read there
// is that codeword's in the row's cluster. A pattern read twice must read
// the same, and every codeword of every cluster must be seen.
// Usage: pdf417_patterns <output.cpp>
#include "platform/barcode/Pdf417Symbol.h"

#include <zint.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform::pdf417;

constexpr int kRows = 30;
constexpr int kColumns = 30;
constexpr int kLevel = 8;
constexpr int kNumericLatch = 902;
constexpr std::size_t kDigitsPerGroup = 44;

// A group of up to 44 digits: "1" in front, the number in base 900, most
// significant word first.
std::vector<int> numericGroup(const std::string& digits) {
    std::vector<int> decimal{1};
    for (char c : digits) decimal.push_back(c - '0');
    std::vector<int> words;
    while (!(decimal.size() == 1 && decimal[0] == 0)) {
        std::vector<int> quotient;
        int remainder = 0;
        for (int d : decimal) {
            remainder = remainder * 10 + d;
            if (!quotient.empty() || remainder / 900 != 0) quotient.push_back(remainder / 900);
            remainder %= 900;
        }
        words.insert(words.begin(), remainder);
        decimal = quotient.empty() ? std::vector<int>{0} : quotient;
    }
    return words;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

std::uint32_t patternAt(const zint_symbol& symbol, int row, int firstModule, int modules) {
    std::uint32_t pattern = 0;
    for (int m = firstModule; m < firstModule + modules; ++m)
        pattern = pattern << 1 | ((symbol.encoded_data[row][m >> 3] >> (m & 7)) & 1u);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pdf417_patterns <output.cpp>\n");
        return 2;
    }
    std::vector<std::vector<std::uint32_t>> table(3, std::vector<std::uint32_t>(kPatternsPerCluster, 0));
    int missing = 3 * kPatternsPerCluster;
    std::mt19937 engine(340);
    const int checkWords = 2 << kLevel;
    for (int attempt = 0; missing > 0; ++attempt) {
        if (attempt == 400) {
            std::fprintf(stderr, "%d patterns never seen\n", missing);
            return 1;
        }
        std::string digits;
        std::vector<int> words{0, kNumericLatch};
        for (int g = 0; g < 25; ++g) {
            std::string group;
            for (std::size_t k = 0; k < kDigitsPerGroup; ++k) group.push_back(static_cast<char>('0' + engine() % 10));
            const std::vector<int> compacted = numericGroup(group);
            words.insert(words.end(), compacted.begin(), compacted.end());
            digits += group;
        }
        const std::size_t dataWords = kRows * kColumns - checkWords;
        words[0] = static_cast<int>(dataWords);
        words.resize(dataWords, 900);
        const std::vector<int> check = errorCorrection(words, kLevel);
        words.insert(words.end(), check.begin(), check.end());

        std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
        symbol->symbology = BARCODE_PDF417;
        symbol->option_1 = kLevel;
        symbol->option_2 = kColumns;
        symbol->option_3 = kRows;
        const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(digits.data()),
                                           static_cast<int>(digits.size()));
        const int width = kModulesPerCodeword * (kColumns + 4) + 1;
        if (status != 0 || symbol->rows != kRows || symbol->width != width) {
            std::fprintf(stderr, "zint drew another symbol: %d %s\n", status, symbol->errtxt);
            return 1;
        }
        for (int row = 0; row < kRows; ++row) {
            const auto place = [](int column) { return kModulesPerCodeword * (column + 1); };
            std::vector<int> rowWords{leftRowIndicator(row, kRows, kColumns, kLevel)};
            rowWords.insert(rowWords.end(), words.begin() + row * kColumns, words.begin() + (row + 1) * kColumns);
            rowWords.push_back(rightRowIndicator(row, kRows, kColumns, kLevel));
            for (int column = 0; column < static_cast<int>(rowWords.size()); ++column) {
                const std::uint32_t pattern = patternAt(*symbol, row, place(column), kModulesPerCodeword);
                auto& cluster = table[static_cast<std::size_t>(row % 3)];
                std::uint32_t& entry = cluster[static_cast<std::size_t>(rowWords[column])];
                if (entry == 0) {
                    entry = pattern;
                    --missing;
                } else if (entry != pattern) {
                    std::fprintf(stderr, "codeword %d of cluster %d read two ways\n", rowWords[column], row % 3 * 3);
                    return 1;
                }
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Read off libzint's symbols by tools/pdf417_patterns: do not edit.\n"
           "#include \"platform/barcode/Pdf417Symbol.h\"\n\n"
           "namespace platform::pdf417 {\n\n"
           "const std::uint32_t kBarSpacePatterns[3][kPatternsPerCluster] = {\n";
    for (const auto& cluster : table) {
        out << "    {\n";
        for (int i = 0; i < kPatternsPerCluster; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "0x%05X,", cluster[static_cast<std::size_t>(i)]);
            out << (i % 8 == 0 ? "        " : " ") << text << (i % 8 == 7 || i == kPatternsPerCluster - 1 ? "\n" : "");
        }
        out << "    },\n";
    }
    out << "};\n\n}  // namespace platform::pdf417\n";
    return out.good() ? 0 : 1;
}
