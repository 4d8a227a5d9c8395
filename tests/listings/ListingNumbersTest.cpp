// The number forms of the listings: thousands points, decimal comma, the
// rounding to the decimals shown and the sign.
#include <gtest/gtest.h>

#include "listings/ListingNumbers.h"

namespace {

runtime::Currency raw(std::int64_t value) { return runtime::Currency::fromRaw(value); }

TEST(ListingNumbers, AmountsAreGroupedByThousandsWithTheirDecimals)
{
    const struct {
        std::int64_t raw;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0,00"},
        {9990000, 2, "999,00"},
        {10000000, 2, "1.000,00"},
        {12345678915, 2, "1.234.567,89"},
        {12345678950, 2, "1.234.567,90"},  // the half goes away from zero
        {-12345000, 2, "-1.234,50"},
        {-50, 2, "-0,01"},
        {-49, 2, "0,00"},  // no sign before an amount that rounds to nothing
        {1234567890, 0, "123.457"},
        {INT64_MAX, 2, "922.337.203.685.477,58"},
        {INT64_MIN + 1, 4, "-922.337.203.685.477,5807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listings::groupedAmount(raw(c.raw), c.decimals), c.text) << c.raw;
        std::string appended = "x";
        listings::appendGroupedAmount(appended, raw(c.raw), c.decimals);
        EXPECT_EQ(appended, std::string("x") + c.text) << c.raw;
    }
}

TEST(ListingNumbers, RatesHaveTwoDecimalsAndThePercentSign)
{
    const struct {
        std::int64_t raw;
        const char* text;
    } cases[] = {{210000, "21,00%"}, {52000, "5,20%"}, {1000000, "100,00%"}, {12345678, "1234,57%"}, {-50, "-0,01%"}, {-49, "0,00%"}, {0, "0,00%"}};
    for (const auto& c : cases) {
        EXPECT_EQ(listings::percentage(raw(c.raw)), c.text) << c.raw;
        std::string appended = "x";
        listings::appendPercentage(appended, raw(c.raw));
        EXPECT_EQ(appended, std::string("x") + c.text) << c.raw;
    }
}

TEST(ListingNumbers, CountsAreGroupedByThousands)
{
    const struct {
        std::int64_t count;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1000000, "1.000.000"}, {-12345, "-12.345"}};
    for (const auto& c : cases) EXPECT_EQ(listings::groupedCount(c.count), c.text) << c.count;
}

}  // namespace
