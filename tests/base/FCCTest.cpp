// Field value conversions: amounts, integers, flags, texts and dates between
// their memory, database, screen and file forms.
#include "base/FCC.h"

#include <gtest/gtest.h>

#include <limits>

#include "BaseTestSupport.h"

using basetest::cur;
using runtime::Currency;

namespace {

// Feeds tables of inputs to the FCC conversions and compares the results exactly, with amounts
// built from text through cur so that no floating point enters the expected values. Where a
// conversion reports a problem in a box, the answer is queued first, then the call is made, then
// the box's title, text or style is checked. Boxes add up within a test, so a second failure in
// the same test is looked for at index 1 or at the back of the list.
TEST(FCC, RoundsHalfAwayFromZero)
{
    // Halves move away from zero for both signs: 0.125 gives 0.13 and -2.5 gives -3. This differs
    // from the integer readers further down, which take halves to the even number.
    struct Case {
        const char* amount;
        std::int16_t decimals;
        const char* expected;
    } cases[] = {
        {"1234.565", 2, "1234.57"}, {"-1234.565", 2, "-1234.57"}, {"0.125", 2, "0.13"},
        {"0.1249", 2, "0.12"},      {"2.5", 0, "3"},              {"-2.5", 0, "-3"},
        {"9.9999", 3, "10"},        {"-0.005", 2, "-0.01"},       {"0.0049", 2, "0"},
        {"0", 2, "0"},              {"1234.5678", 4, "1234.5678"},
        // Requests outside 0..4 are brought into range.
        {"1234.5678", 7, "1234.5678"}, {"1234.5678", -1, "1235"}, {"-0.5", -3, "-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::curRedondear(cur(c.amount), c.decimals), cur(c.expected)) << c.amount << " to " << c.decimals;
    // Four decimals is the full precision of a Currency, so the largest amount has nothing to
    // round and must not overflow.
    EXPECT_EQ(FCC::curRedondear(Currency::max(), 4), Currency::max());
    EXPECT_EQ(FCC::curRedondear(Currency::min(), 2), cur("-922337203685477.58"));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST(FCC, RoundingBeyondTheRangeShowsTheOverflowAndGivesZero)
{
    // The largest amount is 922337203685477.5807; rounded to 0 decimals it would be
    // 922337203685478, which no longer fits.
    basetest::answerBoxes(1);
    EXPECT_EQ(FCC::curRedondear(Currency::max(), 0), Currency());
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Redondear");
    // The mask keeps the icon part of the message box style, so the check does not depend on which
    // buttons are shown.
    EXPECT_EQ(testsupport::ui().boxes()[0].style & 0xF0, platform::vb::Information);
}

TEST(FCC, WritesAmountsForTheScreen)
{
    // An amount is left blank only when it is exactly zero and showZero is false. 0.004 is not
    // zero, so it is written as "0,00" even with showZero false. Decimals above 4 count as 4, so 5
    // with 9 decimals gives "5,0000".
    struct Case {
        const char* amount;
        bool thousands;
        std::int16_t decimals;
        bool showZero;
        const char* expected;
    } cases[] = {
        {"1234.5", true, 2, false, "1.234,50"},
        {"1234.5", false, 2, false, "1234,50"},
        {"-1234.567", true, 2, false, "-1.234,57"},
        {"0", true, 2, false, ""},
        {"0", true, 2, true, "0,00"},
        {"0", false, 0, true, "0"},
        {"0.004", false, 2, false, "0,00"},   // not zero, rounds to zero
        {"-0.004", false, 2, false, "0,00"},  // and loses its sign
        {"12.5", false, 0, false, "13"},
        {"999.995", true, 2, false, "1.000,00"},
        {"-1234567.891", true, 3, false, "-1.234.567,891"},
        {"5", false, 9, false, "5,0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::strCUR_PAN(cur(c.amount), c.thousands, c.decimals, c.showZero), c.expected) << c.amount;
}

TEST(FCC, WritesAmountsForTheDatabaseAndTheFile)
{
    // These forms use a point, no grouping, and an empty text for an exact zero. The sign is
    // dropped only when the rounded digits are all zero: -0.0049 to 2 gives "0.00", while -0.005
    // gives "-0.01". A carry may lengthen the integer part, as when -9.9995 to 3 becomes
    // "-10.000".
    struct Case {
        const char* amount;
        std::int32_t decimals;
        const char* expected;
    } cases[] = {
        {"1234.5", 2, "1234.50"},   {"1234.5", 4, "1234.5000"}, {"0", 2, ""},
        {"-0.005", 2, "-0.01"},     {"1234567.5", 0, "1234568"}, {"1234.5", 70000, "1234.5000"},
        {"-1234.5", -5, "-1235"},
        {"0.0001", 0, "0"},         {"-0.0001", 4, "-0.0001"},  {"-0.0049", 2, "0.00"},
        {"0.0095", 2, "0.01"},      {"-9.9995", 3, "-10.000"},  {"99999.9949", 2, "99999.99"},
        {"900000000000000", 2, "900000000000000.00"},
        {"922337203685477.5807", 4, "922337203685477.5807"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FCC::strCUR_BAS(cur(c.amount), c.decimals), c.expected) << c.amount;
        EXPECT_EQ(FCC::strCUR_FIC(cur(c.amount), c.decimals), c.expected) << c.amount;
        // The target starts with text in it because writeCUR_FIC has to replace what it is given,
        // not append to it.
        std::string over = "left from before";
        FCC::writeCUR_FIC(cur(c.amount), c.decimals, over);
        EXPECT_EQ(over, c.expected) << c.amount;
    }
    EXPECT_EQ(basetest::boxCount(), 0u);
}

// The file text is the screen text with the point for its separator, for
// every amount: digits that round up through every place, both signs, and
// the ends of the range where rounding can overflow.
TEST(FCC, FileAmountsAreTheScreenTextWithAPoint)
{
    // Raw values count ten-thousandths, so 10000 is 1 and 99995 is 9.9995. The lowest 64-bit value
    // is left out because the loop negates each entry, and that one has no positive counterpart.
    const std::int64_t raws[] = {1, 4, 5, 9, 49, 50, 51, 99, 499, 500, 4999, 5000, 9999, 10000, 10001, 99995,
                                 123456789, 999999995, 1'000'000'000'000'000'000, 8'999'999'999'999'999'999,
                                 9'000'000'000'000'000'000, 9'000'000'000'000'000'001,
                                 std::numeric_limits<std::int64_t>::max() - 4999,
                                 std::numeric_limits<std::int64_t>::max()};
    // The largest amount overflows rounded to 0, 1 and 3 decimals (and to
    // -1, brought to 0), each sign, each way.
    basetest::answerBoxes(16);
    // Only the last entry overflows. Its fraction .5807 rounds to .6 at one decimal and .581 at
    // three, both above the limit, but to .58 at two, which fits. Four failing settings (-1, 0, 1
    // and 3), two signs and two conversions make the 16 boxes.
    for (const std::int64_t raw : raws)
        for (const std::int64_t signedRaw : {raw, -raw})
            for (std::int32_t decimals = -1; decimals <= 5; ++decimals) {
                const Currency amount = Currency::fromRaw(signedRaw);
                const std::size_t before = basetest::boxCount();
                // Grouping is off, so the comma is the only mark that differs from the file text
                // and can simply be swapped for a point.
                std::string screen = FCC::strCUR_PAN(amount, false, static_cast<std::int16_t>(decimals), false);
                for (char& c : screen)
                    if (c == ',') c = '.';
                const std::size_t screenBoxes = basetest::boxCount() - before;
                EXPECT_EQ(FCC::strCUR_FIC(amount, decimals), screen) << signedRaw << " to " << decimals;
                // This count has to be taken after the strCUR_FIC call above: what is left once
                // the screen boxes are subtracted belongs to the file conversion, which must
                // report exactly as often.
                EXPECT_EQ(basetest::boxCount() - before - screenBoxes, screenBoxes) << signedRaw << " to " << decimals;
            }
    EXPECT_EQ(basetest::boxCount(), 16u);
}

TEST(FCC, ReadsScreenAmounts)
{
    // Decimals beyond the fourth are cut, not rounded, before the requested rounding takes place:
    // "1,23999" becomes 1.2399 and not 1.24. Blank text and text without digits count as zero and
    // show no box.
    struct Case {
        const char* text;
        std::int32_t decimals;
        const char* expected;
    } cases[] = {
        {"1.234,567", 2, "1234.57"},
        {"-0,005", 2, "-0.01"},
        {"", 2, "0"},
        {"   ", 2, "0"},
        {"abc", 2, "0"},
        {"1234.56", 2, "123456"},  // a typed point is a grouping mark
        {"0,00005", 4, "0"},       // the fifth decimal is dropped before rounding
        {"+12,5", 2, "12.5"},
        {" 7 ", 0, "7"},
        {"1,23999", 9, "1.2399"},  // decimals beyond 4 count as 4
        {"2,5", 0, "3"},
        {"922337203685477,5807", 4, "922337203685477.5807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::curPAN_MEM(c.text, c.decimals), cur(c.expected)) << "'" << c.text << "'";
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST(FCC, AnOverflowingAmountIsReportedAndCountsAsItsFraction)
{
    basetest::answerBoxes(1);
    // The integer part 1000000000000000 is above the Currency limit, so it is reported and counts
    // as 0; the sign and the fraction remain, giving -0.25.
    EXPECT_EQ(FCC::curPAN_MEM("-1000000000000000,25", 2), cur("-0.25"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Importe demasiado grande");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");

    // The sum itself overflowing gives 0.
    basetest::answerBoxes(1);
    // Here each part fits by itself, but 922337203685477 plus 0.9 passes the limit of .5807, so
    // the whole result is dropped and not only one part.
    EXPECT_EQ(FCC::curFormarCurrency("", "922337203685477", "9"), Currency());
    ASSERT_EQ(basetest::boxCount(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Importe demasiado grande");
}

TEST(FCC, FormsAmountsFromParts)
{
    // The decimals text is read by position: "05" means five hundredths, so its leading zero
    // matters.
    EXPECT_EQ(FCC::curFormarCurrency("", "12", "05"), cur("12.05"));
    EXPECT_EQ(FCC::curFormarCurrency("-", "0", "1234"), cur("-0.1234"));
    EXPECT_EQ(FCC::curFormarCurrency(" - ", " 3 ", ""), cur("-3"));
    EXPECT_EQ(FCC::curFormarCurrency("", "", ""), cur("0"));
}

TEST(FCC, AmountPartsWithNonDigitsAreShownUnderFormarCurrency)
{
    basetest::answerBoxes(1);
    // "1x" is not a number, so the integer part counts as 0 after the box and only the fraction
    // 0.5 is left.
    EXPECT_EQ(FCC::curFormarCurrency("", "1x", "5"), cur("0.5"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Formar Currency");
}

TEST(FCC, ReadsDatabaseAmounts)
{
    EXPECT_EQ(FCC::curBAS_MEM("1234.567", 2), cur("1234.57"));
    EXPECT_EQ(FCC::curBAS_MEM(" -0.5 ", 2), cur("-0.5"));
    EXPECT_EQ(FCC::curBAS_MEM("", 2), cur("0"));
    EXPECT_EQ(FCC::curBAS_MEM("1.234.5", 2), cur("1234.5"));  // only the last point is the decimal mark
}

TEST(FCC, ReadsScreenIntegersAsTheValueFunctionDoes)
{
    // Reading skips blanks and stops at the first character that does not belong to a number, so
    // "12abc" gives 12. The point is the decimal mark here, so "1.234" is 1, although curPAN_MEM
    // takes it for grouping. Halves go to the even number: 12.5 gives 12, 13.5 gives 14.
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},   {" 12.5 ", 12}, {"13.5", 14},  {"1.234", 1}, {"abc", 0},
        {"-7", -7},   {"1 234", 1234}, {"-2.5", -2}, {"", 0},       {"12abc", 12},
        {"2147483647", 2147483647},    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::lngPAN_MEM(c.text), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(basetest::boxCount(), 0u);

    basetest::answerBoxes(1);
    // One above the largest 32-bit value is reported and gives 0; it is neither wrapped nor held
    // at the limit.
    EXPECT_EQ(FCC::lngPAN_MEM("2147483648"), 0);
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "PAN->MEM (long)");
}

TEST(FCC, ReadsFlags)
{
    EXPECT_TRUE(FCC::booPAN_MEM(" s "));
    EXPECT_TRUE(FCC::booPAN_MEM("S"));
    for (const char* text : {"N", "SI", "", "X"}) EXPECT_FALSE(FCC::booPAN_MEM(text)) << text;
    EXPECT_TRUE(FCC::booBAS_MEM(" s "));
    EXPECT_FALSE(FCC::booBAS_MEM("N"));
    EXPECT_FALSE(FCC::booBAS_MEM(""));
    EXPECT_EQ(FCC::strBOO_PAN(true), "S");
    EXPECT_EQ(FCC::strBOO_PAN(false), "N");
}

TEST(FCC, SplitsNumberTextsIntoParts)
{
    // A maxDecimals of 0 means no limit, while 4 cuts "23456" to "2345". The first separator
    // splits the text and later ones are dropped, so "-1,2,3" yields 1 and 23. Missing parts come
    // back as "0", and a plus sign as an empty sign.
    struct Case {
        const char* text;
        std::int16_t maxDecimals;
        const char* sign;
        const char* integer;
        const char* decimals;
    } cases[] = {
        {"+1.234,5", 0, "", "1234", "5"}, {"12", 0, "", "12", "0"},       {",5", 0, "", "0", "5"},
        {"1,23456", 4, "", "1", "2345"},  {"-1,2,3", 0, "-", "1", "23"},  {"  ", 0, "", "0", "0"},
        {"- 12", 0, "-", "12", "0"},      {"1a2,b3", 0, "", "12", "3"},
    };
    for (const Case& c : cases) {
        // The "x" values show that all three outputs are written, even for blank input.
        std::string sign = "x", integer = "x", decimals = "x";
        FCC::SepararNumeroEnPartes(c.text, ",", sign, integer, decimals, c.maxDecimals);
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
}

TEST(FCC, GroupsThousandsWithTheSignBehind)
{
    // A minus moves to the end, "-1234" to "1.234-", unlike strCUR_PAN, which keeps it in front. A
    // plus is dropped.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1234", "1.234"},   {"+1234", "1.234"},         {"-1234", "1.234-"}, {"1234567", "1.234.567"},
        {"123", "123"},      {"123456", "123.456"},      {"", ""},            {"-1234567", "1.234.567-"},
        {" 12 ", "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::strPonerSeparadoresMiles(c.text), c.expected) << c.text;
    EXPECT_EQ(FCC::strSeparadorDecimal(), ",");
    EXPECT_EQ(FCC::strSeparadorMiles(), ".");
}

TEST(FCC, WritesIntegersForTheScreen)
{
    // The length counts only in fixed form with a positive value: the sign is dropped, then the
    // digits are padded with zeros on the left or cut to the leading ones, so 123456 at 3 gives
    // "123". With length -4 the number stays "-15". The lowest 32-bit value is included because
    // its magnitude does not fit in 32 bits.
    struct Case {
        std::int32_t value;
        std::int32_t length;
        bool showZero, thousands, fixed;
        const char* expected;
    } cases[] = {
        {0, 0, false, false, false, ""},
        {0, 0, true, false, false, "0"},
        {0, 3, true, false, true, "000"},
        {-42, 5, false, false, true, "00042"},
        {123456, 3, false, false, true, "123"},
        {7, 3, false, false, false, "7"},
        {-15, -4, false, false, true, "-15"},
        {1234567, 0, false, true, false, "1.234.567"},
        {-1234567, 0, false, true, false, "1.234.567-"},
        {std::numeric_limits<std::int32_t>::min(), 10, false, false, true, "2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::strLNG_PAN(c.value, c.length, c.showZero, c.thousands, c.fixed), c.expected) << c.value;
}

TEST(FCC, WritesMemoryValuesForTheDatabase)
{
    using runtime::Variant;
    // The kind of the Variant decides what the second argument means: decimals for an amount, the
    // greatest length for a text, with 0 meaning uncut. It leaves the long -15 and the flags
    // unchanged.
    EXPECT_EQ(FCC::strMEM_BAS(Variant::makeLong(0), 5), "");
    EXPECT_EQ(FCC::strMEM_BAS(Variant::makeLong(-15), 5), "-15");
    EXPECT_EQ(FCC::strMEM_BAS(Variant(cur("12.5")), 2), "12.50");
    EXPECT_EQ(FCC::strMEM_BAS(Variant(cur("12.5")), 9), "12.5000");
    EXPECT_EQ(FCC::strMEM_BAS(Variant(cur("0")), 2), "");
    EXPECT_EQ(FCC::strMEM_BAS(Variant("  ABCDEF  "), 3), "ABC");
    EXPECT_EQ(FCC::strMEM_BAS(Variant("  AB CD  "), 0), "AB CD");
    EXPECT_EQ(FCC::strMEM_BAS(Variant("ab cdef"), 3), "ab");  // cut, then trimmed again
    EXPECT_EQ(FCC::strMEM_BAS(Variant(true), 0), "S");
    EXPECT_EQ(FCC::strMEM_BAS(Variant(false), 0), "N");
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST(FCC, RefusesKindsItCannotStore)
{
    using runtime::Variant;
    // The number in the message is the Variant's type code. An integer is refused even though a
    // long of the same value would be accepted.
    struct Case {
        Variant value;
        const char* message;
    } cases[] = {
        {Variant::makeInteger(3), "Variable de tipo no tratable '2'"},
        {Variant(2.5), "Variable de tipo no tratable '5'"},
        {Variant(), "Variable de tipo no tratable '0'"},
        {Variant::makeNull(), "Variable de tipo no tratable '1'"},
    };
    for (const Case& c : cases) {
        basetest::answerBoxes(1);
        EXPECT_EQ(FCC::strMEM_BAS(c.value, 2), "");
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        // Boxes from earlier rows are still listed, so the latest one is read from the back.
        EXPECT_EQ(testsupport::ui().boxes().back().text, c.message);
        EXPECT_EQ(testsupport::ui().boxes().back().style & 0xF0, platform::vb::Information);
    }
}

TEST(FCC, SplitsDateTexts)
{
    // Splitting only cuts and does not validate, so "2014-12-31" yields day 2014. Without
    // separators the cut is two digits, two digits and the rest. Blanks do not separate, which
    // makes "31 12 2014" a single number for the day. Short years are completed, 14 to 2014 and 51
    // to 1951, and a missing year becomes 2000. A part too large for 32 bits counts as 0.
    struct Case {
        const char* text;
        std::int32_t day, month, year;
    } cases[] = {
        {"31/12/14", 31, 12, 2014},   {"311214", 31, 12, 2014},      {"31121951", 31, 12, 1951},
        {"7-8-51", 7, 8, 1951},       {"1.2.3", 1, 2, 2003},         {"12/5", 12, 5, 2000},
        {"2014-12-31", 2014, 12, 2031}, {"20141231", 20, 14, 1231},  {"31 12 2014", 31122014, 0, 2000},
        {"99999999999/01/2014", 0, 1, 2014},
    };
    for (const Case& c : cases) {
        std::int32_t day = -1, month = -1, year = -1;
        FCC::TrocearFecha(c.text, day, month, year);
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(month, c.month) << c.text;
        EXPECT_EQ(year, c.year) << c.text;
    }
}

TEST(FCC, NormalisesOnlyRealCalendarDays)
{
    // Unlike plain splitting, this demands a day that exists: 29 February passes in 2012 and not
    // in 2013. A refused date gives an empty text, as does a year of five digits.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"311214", "31-12-2014"},     {"31/12/14", "31-12-2014"},  {" 1.2.2014 ", "01-02-2014"},
        {"29-02-2012", "29-02-2012"}, {"29/02/2013", ""},          {"31/04/2014", ""},
        {"32/01/2014", ""},           {"00/01/2014", ""},          {"31/12", "31-12-2000"},
        {"05/06/51", "05-06-1951"},   {"", ""},                    {"abc", ""},
        {"99999999999/01/2014", ""},  {"01/13/2014", ""},          {"01/01/10000", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::strNormalizarFecha(c.text), c.expected) << c.text;
}

TEST(FCC, WritesDatabaseDatesAndReadsThemBack)
{
    EXPECT_EQ(FCC::strFEC_BAS("05/03/2014"), "2014-03-05");
    EXPECT_EQ(FCC::strFEC_BAS("050314"), "2014-03-05");
    EXPECT_EQ(FCC::strFEC_BAS("31/02/2014"), "");
    EXPECT_EQ(FCC::strFEC_BAS(""), "");
    EXPECT_EQ(FCC::strBAS_MEM("2014-12-31", 0, "FEC"), "31-12-2014");
    EXPECT_EQ(FCC::strBAS_MEM(" 2014/12/31 ", 0, " fec "), "31-12-2014");  // 5th and 8th not looked at
    // The database form is read at fixed positions, so a day with a single digit is refused
    // instead of being completed.
    EXPECT_EQ(FCC::strBAS_MEM("2014-12-3", 0, "FEC"), "");
    EXPECT_EQ(FCC::strBAS_MEM("2014-02-30", 0, "FEC"), "");
    EXPECT_EQ(FCC::strFechaBAS_MEM("2012-02-29"), "29-02-2012");
}

TEST(FCC, CutsDatabaseTextsToTheFieldLength)
{
    EXPECT_EQ(FCC::strBAS_MEM("  abcdef ", 3, "TXT"), "abc");
    // The text is trimmed again after the cut: the first three characters are "ab" and a blank,
    // and the blank goes.
    EXPECT_EQ(FCC::strBAS_MEM("ab cdef", 3, "TXT"), "ab");
    EXPECT_EQ(FCC::strBAS_MEM(" abc ", 0, "TXT"), "abc");
    EXPECT_EQ(FCC::strBAS_MEM("ñandú", 3, "TXT"), "ñan");  // characters, not bytes

    // The length cuts the text before it is read, so "123456" at 3 gives 123; 0 leaves it whole.
    // Halves go to the even number here too.
    struct Case {
        const char* text;
        std::int32_t length;
        std::int32_t expected;
    } cases[] = {
        {"", 0, 0}, {"12.5", 0, 12}, {"13.5", 0, 14}, {"1 234", 0, 1234}, {"x1", 0, 0}, {"123456", 3, 123},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::lngBAS_MEM(c.text, c.length), c.expected) << c.text;

    basetest::answerBoxes(1);
    EXPECT_EQ(FCC::lngBAS_MEM("99999999999", 0), 0);
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "(long) BAS -> MEM");
}

TEST(FCC, WritesMemoryStringsForTheScreen)
{
    // Zeros are added only to a code made up entirely of digits, and the left side wins when both
    // sides are asked for. A date format has no effect with length 0, which leaves "31/12/14" as
    // it is.
    struct Case {
        const char* value;
        std::int32_t length;
        const char* format;
        bool code, zerosRight, zerosLeft;
        const char* expected;
    } cases[] = {
        {"42", 5, "", true, false, true, "00042"},
        {"42", 5, "", true, true, false, "42000"},
        {"42", 5, "", true, true, true, "00042"},
        {"42", 5, "", false, false, true, "42"},
        {"4A2", 5, "", true, false, true, "4A2"},
        {"12345", 3, "", true, false, true, "123"},
        {"31/12/14", 10, " fecha ", false, false, false, "31-12-2014"},
        {"7:5:3", 8, "HORA", false, false, false, "07:05:03"},
        {"31/12/14", 0, "FECHA", false, false, false, "31/12/14"},
        {"  x  ", 0, "", false, false, false, "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::strSTR_PAN(c.value, c.length, c.format, c.code, c.zerosRight, c.zerosLeft), c.expected)
            << c.value;
}

TEST(FCC, NormalisesTimes)
{
    // Missing minutes and seconds count as zero, so "8" is 08:00:00, but an empty text stays
    // empty. Only the colon separates, which is why "12.30" is refused.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"7:5:3", "07:05:03"}, {"23:59:59", "23:59:59"}, {"24:00:00", ""}, {"12:60:00", ""},
        {"12.30", ""},         {"", ""},                 {"8", "08:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FCC::strNormalizarHora(c.text), c.expected) << c.text;
}

}  // namespace
