// The number forms of the listings: thousands points, decimal comma, the
// rounding to the decimals shown and the sign.
#include <gtest/gtest.h>

#include "listings/ListingNumbers.h"

#include <algorithm>
#include <string>
#include <vector>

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

// Without its thousands points and with a decimal point, an amount's form
// is Currency::toFixed's text: the same rounding and sign at every edge; a
// whole number's is std::to_string's.
TEST(ListingNumbers, AmountsRoundAsTheCurrencyDoes)
{
    std::vector<std::int64_t> raws = {INT64_MAX, INT64_MIN, INT64_MAX - 49, INT64_MIN + 50, 999999999995000};
    const std::int64_t edges[] = {0, 1, 49, 50, 51, 99, 100, 4999, 5000, 5001, 9999, 10000, 12345678, 99999995000};
    for (std::int64_t edge : edges) {
        raws.push_back(edge);
        raws.push_back(-edge);
    }
    std::uint64_t state = 88172645463325252ULL;  // a fixed sequence, the same on every run
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        raws.push_back(static_cast<std::int64_t>(state) >> (i % 48));
    }
    for (std::int64_t value : raws) {
        listings::NumberRoom room;
        EXPECT_EQ(listings::putWhole(room, value), std::to_string(value));
        for (int decimals = -1; decimals <= 5; ++decimals) {
            const runtime::Currency amount = raw(value);
            std::string plain;
            for (char c : listings::groupedAmount(amount, decimals))
                if (c != '.') plain += c == ',' ? '.' : c;
            EXPECT_EQ(plain, amount.toFixed(decimals)) << value << " to " << decimals;
            std::string rate = listings::percentage(amount);
            std::replace(rate.begin(), rate.end(), ',', '.');
            EXPECT_EQ(rate, amount.toFixed(2) + "%") << value;
        }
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
