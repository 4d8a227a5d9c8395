#include "barcodes/Code128.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<int>;

TEST(Code128, Ean128Values) {
    const std::vector<std::pair<std::string, Values>> cases{
        {"1234", {105, 102, 12, 34, 24}},
        {"123", {105, 102, 12, 100, 19, 92}},
        {"A12345B", {105, 102, 100, 33, 17, 99, 23, 45, 100, 34, 53}},
        {"", {105, 2}},
        // FNC1 between fields stays in the current set.
        {"12\xC3\x8A" "34", {105, 102, 12, 102, 34, (105 + 102 + 2 * 12 + 3 * 102 + 4 * 34) % 103}},
        // A character set B lacks is drawn as "#".
        {"1\xC3\xB1", {105, 102, 100, 17, 3, (105 + 102 + 2 * 100 + 3 * 17 + 4 * 3) % 103}},
        {"\xC3\xB1", {105, 102, 100, 3, (105 + 102 + 2 * 100 + 3 * 3) % 103}},
    };
    for (const auto& [text, values] : cases) EXPECT_EQ(barcodes::ean128Values(text, true), values) << text;
    EXPECT_EQ(barcodes::ean128Values("1234", false), (Values{105, 102, 12, 34}));
}

TEST(Code128, ChangeToSetCOnEvenRunsOfFourOrMore) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"1234", true}, {"123", false}, {"12345", false}, {"123456", true}, {"12A4", false}, {"", false}};
    for (const auto& [text, change] : cases) EXPECT_EQ(barcodes::booCambiarModoC(text, 0), change) << text;
}

TEST(Code128, OneSetValues) {
    EXPECT_EQ(barcodes::code128Values("12345", 2, true), (Values{105, 12, 34, 100, 21, 54}));
    // The vertical bar is not in set B: left out, and the check is the one without it.
    EXPECT_EQ(barcodes::code128Values("A|B", 1, true), barcodes::code128Values("AB", 1, true));
    EXPECT_EQ(barcodes::code128Values("Ab\x01", 0, false), (Values{103, 33, 65}));
    EXPECT_EQ(barcodes::code128Values("AB", 1, false), (Values{104, 33, 34}));
}

}  // namespace
