// Exact currency: building from text and reals, rounding half away from zero,
// fixed texts, and overflow reported instead of wrapped.
#include "runtime/Currency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using runtime::Currency;
using runtime::Error;
namespace err = runtime::err;

namespace {

// Turns a literal into an amount for the tests below. It checks with EXPECT because GoogleTest's
// ASSERT macros can only be used in functions returning void; a refused text fails the running
// test and names itself, but the test goes on with whatever value holds. Pass it texts that
// fromText accepts.
Currency cur(const char* text)
{
    Currency value;
    EXPECT_TRUE(Currency::fromText(text, value)) << text;
    return value;
}

}  // namespace

TEST(Currency, RoundsHalfAwayFromZero)
{
    // Amounts are held in ten-thousandths, so rounding to 2 decimals means rounding to a multiple
    // of 100. 1234.565 is 12345650, which is 123456.5 hundredths; the half goes away from zero to
    // 123457, or 1234.57. A carry may run through the whole amount: 9.9999 to 3 decimals becomes
    // 10.
    struct Case {
        const char* amount;
        int decimals;
        const char* expected;
    } cases[] = {
        {"1234.565", 2, "1234.57"}, {"-1234.565", 2, "-1234.57"}, {"0.125", 2, "0.13"},
        {"0.1249", 2, "0.12"},      {"2.5", 0, "3"},              {"-2.5", 0, "-3"},
        {"9.9999", 3, "10"},        {"1234.5678", 4, "1234.5678"}, {"-0.0001", 4, "-0.0001"},
        {"1234.5678", 7, "1234.5678"},  // above 4 counts as 4
        {"1.5", -1, "2"},               // below 0 counts as 0
        {"-0.004", 2, "0"},         {"0", 2, "0"},                {"0.0005", 3, "0.001"},
    };
    // The assertion inside the loop ends the test at the first refused rounding, while a wrong
    // result is reported and the remaining cases still run.
    for (const Case& c : cases) {
        Currency rounded;
        ASSERT_TRUE(cur(c.amount).round(c.decimals, rounded)) << c.amount;
        EXPECT_EQ(rounded, cur(c.expected)) << c.amount << " to " << c.decimals;
    }
}

TEST(Currency, RoundingBeyondTheRangeIsOverflow)
{
    Error error;
    // Starts from an amount that no rounding here could give, so a write on the failing path would
    // show.
    Currency out = cur("7");
    // The largest amount is 922337203685477.5807. Rounded to a whole it would be 922337203685478,
    // or 9223372036854780000 ten-thousandths, which is more than INT64_MAX.
    EXPECT_FALSE(Currency::max().round(0, out, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_EQ(error.description, "Desbordamiento");
    EXPECT_EQ(out, cur("7"));  // untouched on failure
    // The lower end has the same limit: -922337203685477.5808 to one decimal would be
    // -922337203685477.6, below INT64_MIN. The error argument is optional, and the result alone
    // tells of the failure.
    EXPECT_FALSE(Currency::min().round(1, out));
    // Rounding down stays in range.
    ASSERT_TRUE(cur("922337203685477.4999").round(0, out));
    EXPECT_EQ(out, cur("922337203685477"));
}

TEST(Currency, ReadsPlainDecimalText)
{
    // raw is the amount in ten-thousandths, so these cases pin the stored number and not just a
    // text that reads back. 1234.56785 is 12345678.5 of them and becomes 12345679. The negative
    // end goes one step further than the positive one, so its magnitude, 9223372036854775808, does
    // not fit a signed 64-bit integer.
    struct Case {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {" +001234.5600 ", 12345600},
        {"-0.00005", -1},  // fifth decimal rounds half away from zero
        {"0.00004999", 0},
        {"1234.56785", 12345679},
        {".5", 5000},
        {"5.", 50000},
        {"-0", 0},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"0000000000000000001", 10000},  // leading zeros do not count toward the range
    };
    for (const Case& c : cases) {
        Currency value;
        ASSERT_TRUE(Currency::fromText(c.text, value)) << c.text;
        EXPECT_EQ(value.raw(), c.raw) << c.text;
    }
}

TEST(Currency, RefusesMalformedAndOutOfRangeText)
{
    // Two kinds of refusal are told apart: a text that is not a plain decimal number is a type
    // mismatch, while a well-formed one that is too large is an overflow. The range is judged
    // after rounding: 922337203685477.58075 would become .5808, one step above the maximum.
    struct Case {
        const char* text;
        long number;
    } cases[] = {
        {"", err::TypeMismatch},      {"-", err::TypeMismatch},     {".", err::TypeMismatch},
        {"1,5", err::TypeMismatch},   {"1.234.5", err::TypeMismatch}, {"1e5", err::TypeMismatch},
        {"12 3", err::TypeMismatch},  {"abc", err::TypeMismatch},   {"--1", err::TypeMismatch},
        {"922337203685477.5808", err::Overflow},
        {"-922337203685477.5809", err::Overflow},
        {"922337203685477.58075", err::Overflow},  // rounds up past the top
        {"1000000000000000", err::Overflow},
    };
    for (const Case& c : cases) {
        // A known amount goes in, so the last check can prove that a refused text leaves the
        // caller's value alone.
        Currency value = cur("3");
        Error error;
        EXPECT_FALSE(Currency::fromText(c.text, value, &error)) << c.text;
        EXPECT_EQ(error.number, c.number) << c.text;
        EXPECT_EQ(value, cur("3")) << c.text;
    }
}

TEST(Currency, ConvertsRealsAsTheyAreWritten)
{
    // The expected amounts follow the decimal text of each real, not its exact binary value. What
    // is smaller than half a ten-thousandth becomes zero and is not an error, as 0.00004 and
    // 1e-300 show.
    struct Case {
        double value;
        std::int64_t raw;
    } cases[] = {
        {1234.56785, 12345679},  // binary value is just below the half
        {0.00005, 1},
        {-0.00005, -1},
        {0.00004, 0},
        {1e-300, 0},
        {-2.5, -25000},
        {922337203685477.0, 9223372036854770000},
    };
    for (const Case& c : cases) {
        Currency value;
        ASSERT_TRUE(Currency::fromDouble(c.value, value)) << c.value;
        EXPECT_EQ(value.raw(), c.raw) << c.value;
    }
    // NaN and infinity have no amount to give and are reported as overflow, the same number as a
    // finite real beyond the range, such as 1e15 against a maximum near 9.22e14.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e15, -1e20}) {
        Currency value;
        Error error;
        EXPECT_FALSE(Currency::fromDouble(bad, value, &error));
        EXPECT_EQ(error.number, err::Overflow);
    }
    EXPECT_DOUBLE_EQ(cur("-1234.5678").toDouble(), -1234.5678);
}

// A real is read as its shortest text that reads back: the amount it came
// from for the nearest double of every four-decimal amount, and the written
// rounding for its neighbours and for the halves between two amounts, on
// both sides of 2^36.
TEST(Currency, RealsOfFourDecimalsReadBackAsTheirAmount)
{
    // The slow reference that fromDouble is compared with: to_chars without a precision gives the
    // shortest text that reads back as the same double, and fromText rounds that. The fixed format
    // matters because fromText refuses exponents. to_chars writes no terminating zero, so the
    // length comes from result.ptr.
    const auto asWritten = [](double value) {
        char buffer[1100];  // room for the fixed text of the smallest double
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        Currency amount;
        EXPECT_TRUE(Currency::fromText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), amount));
        return amount;
    };
    // Chosen amounts come first. 687194767360000 is 2^36 in ten-thousandths, so it stands here
    // with the amounts just below and just above it.
    std::vector<std::int64_t> raws = {1, 5, 9999, 10001, 12345678, 123456785, 999999999999, 687194767359999,
                                      687194767360000, 687194767360001, 9'000'000'000'000'000};
    // A fixed seed gives the same amounts on each run, so a failure can be repeated.
    std::uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        // The shift spreads the sizes. With no shift the amounts go up to 10^16 ten-thousandths;
        // shifted by 39 they stay below 18190, which is less than 1.82.
        raws.push_back(static_cast<std::int64_t>(seed % 10'000'000'000'000'000ull) >> (i % 40));
    }
    for (const std::int64_t raw : raws)
        for (const std::int64_t signedRaw : {raw, -raw}) {
            // The cast makes this a floating-point division, which gives the nearest double of the
            // amount as long as the raw number itself fits a double exactly, as it does up to
            // 2^53.
            const double value = static_cast<double>(signedRaw) / Currency::Scale;
            Currency amount;
            ASSERT_TRUE(Currency::fromDouble(value, amount)) << signedRaw;
            EXPECT_EQ(amount, asWritten(value)) << signedRaw;
            // Below 1e9 an amount with four decimals has at most 13 significant digits. A double
            // keeps 15, so the raw number must come back exactly. Larger reals are checked against
            // the reference alone.
            if (std::fabs(value) < 1e9) {
                EXPECT_EQ(amount.raw(), signedRaw);
            }
            // Its neighbours, and the amounts halfway to the next one.
            const double half = (static_cast<double>(signedRaw) + 0.5) / Currency::Scale;
            for (const double neighbour : {std::nextafter(value, 0.0), std::nextafter(value, 1e16), half}) {
                ASSERT_TRUE(Currency::fromDouble(neighbour, amount)) << signedRaw;
                EXPECT_EQ(amount, asWritten(neighbour)) << signedRaw;
            }
        }
}

TEST(Currency, WritesFixedAndShortestText)
{
    // toFixed rounds as round() does and pads with zeros, up to four decimals even when more are
    // asked for. A negative amount that rounds to zero loses its sign: -0.004 gives 0.00. It
    // returns a text and not a success flag, so the maximum can be written as 922337203685478
    // although round() refuses that amount.
    struct Case {
        Currency amount;
        int decimals;
        const char* fixed;
    } cases[] = {
        {cur("1234.5"), 2, "1234.50"},
        {cur("1234.5"), 4, "1234.5000"},
        {cur("1234.5"), 9, "1234.5000"},
        {cur("-0.005"), 2, "-0.01"},
        {cur("-0.004"), 2, "0.00"},
        {cur("0"), 0, "0"},
        {cur("12.5"), 0, "13"},
        {cur("0.5"), 0, "1"},
        {Currency::max(), 0, "922337203685478"},  // text never overflows
        {Currency::min(), 4, "-922337203685477.5808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.amount.toFixed(c.decimals), c.fixed) << c.fixed;

    // The shortest text drops trailing zeros, and the point too when no decimals are left.
    EXPECT_EQ(cur("1234.50").toText(), "1234.5");
    EXPECT_EQ(cur("-0.75").toText(), "-0.75");
    EXPECT_EQ(cur("7.0000").toText(), "7");
    EXPECT_EQ(cur("0").toText(), "0");
    EXPECT_EQ(Currency::min().toText(), "-922337203685477.5808");
}

TEST(Currency, BuildsFromDigitParts)
{
    Currency value;
    // The sign, the whole digits and the decimal digits come separately. Zeros at the front of the
    // decimals keep their place: "05" is five hundredths, not five tenths.
    ASSERT_TRUE(Currency::fromDigits(true, "1234", "05", value));
    EXPECT_EQ(value, cur("-1234.05"));
    // Two empty parts make zero, unlike the empty text that fromText refuses. The value still
    // holds -1234.05 from before, so the zero must really be written.
    ASSERT_TRUE(Currency::fromDigits(false, "", "", value));
    EXPECT_EQ(value, cur("0"));
    ASSERT_TRUE(Currency::fromDigits(false, "0", "12345", value));
    EXPECT_EQ(value, cur("0.1235"));
    Error error;
    // A part may hold digits alone; a point inside one is a type mismatch.
    EXPECT_FALSE(Currency::fromDigits(false, "1.2", "", value, &error));
    EXPECT_EQ(error.number, err::TypeMismatch);
}

// A text of digits alone is that many hundredths, up to the largest whole
// number fromText reads; any other text is refused and leaves the value.
TEST(Currency, DigitsAloneAsHundredths)
{
    // The limit is on the digits read as a whole number, not on the resulting amount:
    // 922337203685477 hundredths are only 92233720368547700 ten-thousandths, far inside 64 bits,
    // yet one hundredth more is refused. Leading zeros do not count towards it.
    const struct {
        const char* text;
        const char* value;  // null: refused
    } cases[] = {
        {"0", "0"},
        {"000000012345", "123.45"},
        {"7", "0.07"},
        {"922337203685477", "9223372036854.77"},
        {"0000922337203685477", "9223372036854.77"},
        {"922337203685478", nullptr},
        {"99999999999999999999", nullptr},
        {"", nullptr},
        {" 12", nullptr},
        {"12 ", nullptr},
        {"+12", nullptr},
        {"-12", nullptr},
        {"1.5", nullptr},
        {"12A", nullptr},
        // Eight to sixteen characters are read a word at a time.
        {"12345678", "123456.78"},
        {"00000000", "0"},
        {"123456789", "1234567.89"},
        {"0000000000123", "1.23"},
        {"000000000000012", "0.12"},
        {"0922337203685477", "9223372036854.77"},
        {"0922337203685478", nullptr},
        {"1000000000000000", nullptr},
        {"1234567:", nullptr},
        {"/2345678", nullptr},
        {"12345678 ", nullptr},
        {"1234\xFA" "6789", nullptr},
        {"123456789012345\x7F", nullptr},
    };
    for (const auto& c : cases) {
        // A text without a sign cannot give a negative amount, so finding -1 afterwards proves
        // that nothing was written.
        Currency value = cur("-1");
        EXPECT_EQ(Currency::fromHundredthsDigits(c.text, value), c.value != nullptr) << c.text;
        EXPECT_EQ(value, cur(c.value ? c.value : "-1")) << c.text;
    }
}

// Every length of digits, and a character that is not one at each of its
// places: the digits read as their hundredths, the others refused.
TEST(Currency, DigitsAloneAtEveryLengthAndPlace)
{
    const std::string digits = "9876543210123456";
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        // Takes the last digits, so each length starts with a different one: length 1 is "6",
        // length 2 is "56".
        const std::string text = digits.substr(digits.size() - length);
        Currency value;
        // The 15-digit text, 876543210123456, is below the limit of 922337203685477; the 16-digit
        // one is above it and must be refused.
        const bool fits = length < 16;
        EXPECT_EQ(Currency::fromHundredthsDigits(text, value), fits) << text;
        if (fits) {
            // At least three digits are needed to have one before the point: "6" becomes "006" and
            // then "0.06".
            const std::string padded = std::string(3 - std::min<std::size_t>(length, 3), '0') + text;
            const std::string expected = padded.substr(0, padded.size() - 2) + "." + padded.substr(padded.size() - 2);
            EXPECT_EQ(value, cur(expected.c_str())) << text;
        }
        for (std::size_t place = 0; place < length; ++place)
            for (const char stray : {'/', ':', ' ', 'A', '\0', '\xFA', '\xFF'}) {
                // A fresh copy each time, so a single place is wrong. The strays include the
                // neighbours of the digits in ASCII, '/' and ':', and bytes with the top bit set;
                // a zero byte is an ordinary character here because std::string carries its
                // length.
                std::string spoilt = text;
                spoilt[place] = stray;
                Currency left = cur("-1");
                EXPECT_FALSE(Currency::fromHundredthsDigits(spoilt, left)) << spoilt << " at " << place;
                EXPECT_EQ(left, cur("-1"));
            }
    }
}

TEST(Currency, ArithmeticIsExactAndReportsOverflow)
{
    Currency out;
    ASSERT_TRUE(Currency::add(cur("0.1"), cur("0.2"), out));
    EXPECT_EQ(out, cur("0.3"));
    // The product of two raw numbers has the scale twice and must be divided by it once: 25000 *
    // 25000 / 10000 = 62500, which is 6.25.
    ASSERT_TRUE(Currency::multiply(cur("2.5"), cur("2.5"), out));
    EXPECT_EQ(out, cur("6.25"));
    ASSERT_TRUE(Currency::multiply(cur("0.0001"), cur("0.5"), out));
    EXPECT_EQ(out, cur("0.0001"));  // half of the last place rounds away from zero
    ASSERT_TRUE(Currency::multiply(cur("-0.0001"), cur("0.5"), out));
    EXPECT_EQ(out, cur("-0.0001"));
    // A whole-number factor is not scaled: -125000 * 3 is already the raw result.
    ASSERT_TRUE(Currency::multiply(cur("-12.5"), 3, out));
    EXPECT_EQ(out, cur("-37.5"));
    // The dividend is scaled up before dividing: 100000 * 10000 / 30000 is 33333.33, so 3.3333.
    // With -2 it is -6666.67, which rounds to -0.6667.
    ASSERT_TRUE(Currency::divide(cur("10"), cur("3"), out));
    EXPECT_EQ(out, cur("3.3333"));
    ASSERT_TRUE(Currency::divide(cur("-2"), cur("3"), out));
    EXPECT_EQ(out, cur("-0.6667"));
    ASSERT_TRUE(Currency::divide(cur("1"), -8, out));
    EXPECT_EQ(out, cur("-0.125"));
    ASSERT_TRUE(Currency::divide(cur("0.0001"), 2, out));
    EXPECT_EQ(out, cur("0.0001"));
    ASSERT_TRUE(Currency::abs(cur("-4.5"), out));
    EXPECT_EQ(out, cur("4.5"));

    const Currency tiny = cur("0.0001");
    struct Failing {
        const char* what;
        bool ok;
    };
    Error error;
    Currency untouched = cur("1");
    // The calls run in order while the array is built, and they share one error and one output;
    // the checks after the loop look at what is left in both. Negating the minimum, its absolute
    // value and its division by -1 fail alike because the positive side ends one step earlier.
    Failing failing[] = {
        {"max + tiny", Currency::add(Currency::max(), tiny, untouched, &error)},
        {"min - tiny", Currency::subtract(Currency::min(), tiny, untouched, &error)},
        {"-min", Currency::negate(Currency::min(), untouched, &error)},
        {"abs(min)", Currency::abs(Currency::min(), untouched, &error)},
        {"max * 2", Currency::multiply(Currency::max(), cur("2"), untouched, &error)},
        {"max * -2 (long)", Currency::multiply(Currency::max(), -2, untouched, &error)},
        {"min / -1", Currency::divide(Currency::min(), cur("-1"), untouched, &error)},
        {"max / 0.5", Currency::divide(Currency::max(), cur("0.5"), untouched, &error)},
    };
    for (const Failing& f : failing) EXPECT_FALSE(f.ok) << f.what;
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_EQ(untouched, cur("1"));

    // A default-built amount is zero. Division by zero has its own error number, for an amount as
    // divisor and for a whole number.
    EXPECT_FALSE(Currency::divide(cur("1"), Currency(), out, &error));
    EXPECT_EQ(error.number, err::DivisionByZero);
    EXPECT_FALSE(Currency::divide(cur("1"), std::int64_t(0), out, &error));
    EXPECT_EQ(error.number, err::DivisionByZero);
}

TEST(Currency, WholeNumbersWithinTheRange)
{
    Currency out;
    // One more than the largest whole number would need 9223372036854780000 ten-thousandths, above
    // INT64_MAX. The same bound with its sign changed holds below zero.
    ASSERT_TRUE(Currency::fromWhole(Currency::MaxWhole, out));
    EXPECT_EQ(out.toText(), "922337203685477");
    ASSERT_TRUE(Currency::fromWhole(-Currency::MaxWhole, out));
    Error error;
    EXPECT_FALSE(Currency::fromWhole(Currency::MaxWhole + 1, out, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_FALSE(Currency::fromWhole(-Currency::MaxWhole - 1, out));
    // The whole part is cut towards zero and the fraction keeps the sign, so the two add up to the
    // amount: -12 * 10000 - 3456 = -123456.
    EXPECT_EQ(cur("-12.3456").wholePart(), -12);
    EXPECT_EQ(cur("-12.3456").fractionRaw(), -3456);
}
