/*
 * Checks the symbol layer below the bitmaps: the table of bar patterns, the modules drawn for a
 * Macro PDF417 symbol, and the input that is refused. The table is tested against the structural
 * rules of PDF417, while whole symbols are compared module by module with those libzint draws from
 * the same data. That comparison holds only while both sides compact the data alike, which is why
 * its input consists of high bytes.
 */
#include "platform/barcode/Pdf417Symbol.h"

#include "support/LibzintReference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform::pdf417;

// Bars and spaces of a pattern, widest first module first.
std::vector<int> elementWidths(std::uint32_t pattern) {
    // Walks from the highest bit down and closes an element at each change of colour: a pattern
    // beginning 11010 gives widths 2, 1, 1 and so on, with bars at even places and spaces at odd
    // ones.
    std::vector<int> widths;
    int bit = kModulesPerCodeword - 1;
    while (bit >= 0) {
        const unsigned colour = (pattern >> bit) & 1u;
        int width = 0;
        while (bit >= 0 && ((pattern >> bit) & 1u) == colour) {
            ++width;
            --bit;
        }
        widths.push_back(width);
    }
    return widths;
}

TEST(Pdf417Symbol, EveryPatternIsFourBarsAndFourSpacesOfItsCluster) {
    for (int cluster = 0; cluster < 3; ++cluster) {
        std::set<std::uint32_t> seen;
        for (int word = 0; word < kPatternsPerCluster; ++word) {
            SCOPED_TRACE("cluster " + std::to_string(3 * cluster) + ", codeword " + std::to_string(word));
            const std::uint32_t pattern = kBarSpacePatterns[cluster][word];
            // No bit may lie above the codeword's modules; elementWidths would silently ignore it.
            ASSERT_EQ(pattern >> kModulesPerCodeword, 0u);
            ASSERT_EQ((pattern >> (kModulesPerCodeword - 1)) & 1u, 1u) << "starts with a bar";
            ASSERT_EQ(pattern & 1u, 0u) << "ends with a space";
            const std::vector<int> widths = elementWidths(pattern);
            ASSERT_EQ(widths.size(), 8u);
            for (int width : widths) EXPECT_TRUE(width >= 1 && width <= 6) << width;
            // The cluster follows from the four bar widths alone. Bars of 1, 1, 1 and 4 give 1 - 1
            // + 1 - 4 = -3, and adding 9 turns that into 6, the cluster at index 2; without it the
            // remainder could be negative.
            EXPECT_EQ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9, 3 * cluster);
            seen.insert(pattern);
        }
        // A repeated pattern would shrink the set: within a cluster each codeword needs its own,
        // or a reader could not tell two apart.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kPatternsPerCluster));
    }
}

// Bytes of 0x80 and above: libzint puts them wholly in byte compaction, as
// we do, so both must draw the same modules.
std::string highBytes(std::size_t size, unsigned seed) {
    // Setting the top bit puts each byte in 0x80 to 0xFF, and the odd step of 37 varies them: seed
    // 1 starts at 0x8B. The seed gives different data for different indexes.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(0x80 | ((i * 37 + seed * 11) & 0x7F));
    return bytes;
}

TEST(Pdf417Symbol, SetsOfTwoOrMoreAreDrawnAsLibzintDrawsThem) {
    struct Case {
        std::size_t bytes;
        int rows;
        int level;
        int index;
        int count;
        const char* fileId;
    };
    const Case cases[] = {
        {20, 58, 6, 1, 2, "001002003"},      // 901, pads, not the last
        {24, 58, 6, 2, 2, "001002003"},      // 924 (a multiple of six), terminator
        {936, 58, 6, 3, 3, "899899899899899899899899899899"},  // full: no pad
        {5, 3, 3, 7, 12, "12"},              // short id, few rows
        {301, 90, 6, 99998, 99999, "1234"},  // largest index, id's last group short
        {49, 10, 4, 1, 5, ""},               // no id
        {300, 30, 8, 2, 3, "000111222333"},
        {13, 7, 0, 4, 4, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.rows) + " rows, symbol " +
                     std::to_string(c.index) + " of " + std::to_string(c.count));
        const std::string data = highBytes(c.bytes, static_cast<unsigned>(c.index));
        Symbol ours;
        std::string error;
        ASSERT_TRUE(encodeMacroSymbol(data, c.rows, c.level, {c.index, c.count, c.fileId}, ours, error)) << error;

        int status = 0;
        const auto theirs =
            testsupport::libzintMacroSymbol(data, c.rows, c.level, c.index, c.count, c.fileId, status);
        ASSERT_EQ(status, 0) << theirs->errtxt;
        // Equal rows and width are required before the loop, which uses one pair of indexes for
        // both symbols.
        ASSERT_EQ(ours.rows, theirs->rows);
        ASSERT_EQ(ours.width, theirs->width);
        int differing = 0;
        for (int row = 0; row < ours.rows; ++row) {
            for (int module = 0; module < ours.width; ++module) {
                // libzint packs eight modules into a byte, lowest bit first: module 10 is bit 2 of
                // byte 1.
                const bool theirBar = (theirs->encoded_data[row][module >> 3] >> (module & 7)) & 1;
                // The counter moves only on a mismatch, so the first five are reported by place
                // and the rest are merely counted.
                if (ours.bar(row, module) != theirBar && differing++ < 5)
                    ADD_FAILURE() << "row " << row << ", module " << module;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(Pdf417Symbol, WhatNoSymbolHoldsIsRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
        MacroFields macro;
    };
    // Six bytes take five codewords, so 200 bytes need more than 165, while three rows of 30
    // columns hold 90 in all.
    const std::string tooLong = highBytes(200, 1);
    const Case cases[] = {
        {"no data", "", 58, {1, 1, "001"}},
        {"index 0", "a", 58, {0, 1, "001"}},
        {"index past the count", "a", 58, {3, 2, "001"}},
        {"count past five digits", "a", 58, {1, 100000, "001"}},
        {"id with a letter", "a", 58, {1, 1, "00A"}},
        {"id group above 899", "a", 58, {1, 1, "001900"}},
        {"id of 31 digits", "a", 58, {1, 1, "0000000000000000000000000000000"}},
        {"more words than 3 rows hold", tooLong, 3, {1, 1, "001"}},
        {"two rows", "a", 2, {1, 1, "001"}},
    };
    // Each case breaks one rule and keeps the rest valid, so a refusal can be put down to the
    // field it names. Symbol and error are new each time, so a message cannot be left over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Symbol symbol;
        std::string error;
        EXPECT_FALSE(encodeMacroSymbol(c.bytes, c.rows, 3, c.macro, symbol, error));
        EXPECT_FALSE(error.empty());
    }
    // The largest id and the last of the most segments still make a symbol.
    Symbol symbol;
    std::string error;
    // The limits are inclusive: index and count of 99999 and ten id groups of 899 still fit, even
    // in the smallest symbol of three rows.
    EXPECT_TRUE(encodeMacroSymbol("a", 3, 3, {99999, 99999, "899899899899899899899899899899"}, symbol, error)) << error;
}

}  // namespace
