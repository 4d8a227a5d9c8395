// Eight characters read as one word: a digit test that every byte of every
// place counts in, and the value the digits have read one by one.
#include "runtime/EightDigits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool digitsOneByOne(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

TEST(EightDigits, EveryByteAtEveryPlaceIsJudged)
{
    const std::string digits = "20260131";
    for (std::size_t place = 0; place < 8; ++place)
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = digits;
            text[place] = static_cast<char>(byte);
            EXPECT_EQ(runtime::eightDigits(runtime::loadEight(text.data())), digitsOneByOne(text))
                << "byte " << byte << " at " << place;
        }
}

TEST(EightDigits, ValueAsReadDigitByDigit)
{
    const struct {
        const char* text;
        std::uint64_t value;
    } cases[] = {
        {"00000000", 0},         {"00000001", 1},         {"10000000", 10000000},
        {"99999999", 99999999},  {"20260131", 20260131},  {"01234567", 1234567},
        {"76543210", 76543210},  {"19991231", 19991231},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime::valueOfEight(runtime::loadEight(c.text)), c.value) << c.text;
    EXPECT_EQ(runtime::loadEight("00000000"), runtime::kZeroDigits);
}
