// Number text conversions: the database normal form, amounts and reals from
// lenient number texts, and screen texts.
#include "base/QLG_FOR.h"

#include <gtest/gtest.h>

#include "BaseTestSupport.h"

using basetest::cur;

namespace {

TEST(QLG_FOR, BringsAnyNumberTextToTheDatabaseForm)
{
    // The last separator marks the decimals and earlier ones are dropped, so "1.234.567" is
    // 1234.567 and "1.500" is 1.5, not fifteen hundred. Any other character between digits also
    // acts as a separator, even one of several bytes such as the euro sign. In "1,5," the last
    // comma has nothing after it, which leaves 15. Zero never keeps a minus sign.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1.234,56", "1234.56"},   {"1,234.56", "1234.56"},    {" +001234.5600 ", "1234.56"},
        {"-0,00", "0"},            {"abc", "0"},               {"-", "0"},
        {"", "0"},                 {"12x5", "12.5"},           {"1.234.567", "1234.567"},
        {"-0,75", "-0.75"},        {"007", "7"},               {"- 12", "-12"},
        {"1.500", "1.5"},          {"12€5", "12.5"},           {"1,5,", "15"},
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_FOR::strFormalizarValorBaseDatos(c.text), c.expected) << c.text;
}

TEST(QLG_FOR, SplitsNumbersAtTheLastDecimalCharacter)
{
    // The caller names the decimal character and its last occurrence splits the number: "1.2.3"
    // gives 12 and 3. The parts come back normalised, with a sign in every case, no padding zeros
    // and "0" for an empty part.
    struct Case {
        const char* text;
        const char* decimalChar;
        const char* sign;
        const char* integer;
        const char* decimals;
    } cases[] = {
        {"-1.234,50", ",", "-", "1234", "5"}, {"", ",", "+", "0", "0"},    {"42", ".", "+", "42", "0"},
        {"+007.500", ".", "+", "7", "5"},     {"1.2.3", ".", "+", "12", "3"}, {"- 5", ".", "-", "5", "0"},
    };
    for (const Case& c : cases) {
        std::string sign, integer, decimals;
        QLG_FOR::voidTrocearNumero(c.text, sign, integer, decimals, c.decimalChar);
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
}

TEST(QLG_FOR, SplitsWhatTheUserTypedKeepingZeros)
{
    // Here the parts stay as typed: no sign is added, zeros are kept and an empty part stays
    // empty. Several points are thousands marks, so "1.234.567" is a whole number, while
    // strFormalizarValorBaseDatos reads decimals in the same text. With several commas the first
    // one splits: "1,2,3" gives 1 and 23.
    struct Case {
        const char* text;
        const char* sign;
        const char* integer;
        const char* decimals;
    } cases[] = {
        {"1.234,56", "", "1234", "56"},  {"1234.56", "", "1234", "56"}, {"1.234.567", "", "1234567", ""},
        {"-007,50", "-", "007", "50"},   {"", "", "", ""},              {"+5", "+", "5", ""},
        {"1,2,3", "", "1", "23"},        {"12-", "", "12", ""},
    };
    for (const Case& c : cases) {
        // The initial "x" exposes any output that the call leaves untouched, which matters because
        // many of the expected parts are empty.
        std::string sign = "x", integer = "x", decimals = "x";
        QLG_FOR::voidTrocearNumeroPantalla(c.text, sign, integer, decimals);
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
}

TEST(QLG_FOR, ReadsAmountsRoundedToTheUnit)
{
    // "E" rounds to two decimals and "P" to whole units, with halves going away from zero: -2.005
    // becomes -2.01 and 12.5 becomes 13. Rounding can carry into the integer part, as in 0.996,
    // which gives 1.
    struct Case {
        const char* text;
        const char* unit;
        const char* expected;
    } cases[] = {
        {"1234.565", "E", "1234.57"}, {"1234.5649", "E", "1234.56"}, {"-0.004", "E", "0"},
        {"-2.005", "E", "-2.01"},     {"", "E", "0"},                {"12.5", "P", "13"},
        {"12.49", "P", "12"},         {"1.234,56", "E", "1234.56"},  {"1,234.56", "E", "1234.56"},
        {"0.996", "E", "1"},          {"-1.995", "E", "-2"},         {"abc", "E", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_FOR::curBAS_VAL(c.text, c.unit), cur(c.expected)) << c.text;
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST(QLG_FOR, AnIntegerPartBeyondTheRangeCountsAsZero)
{
    basetest::answerBoxes(1);
    // The integer part does not fit in an amount, so it is reported in a box and taken as zero.
    // The sign and the decimals survive, which gives -0.25.
    EXPECT_EQ(QLG_FOR::curBAS_VAL("-1000000000000000.25", "E"), cur("-0.25"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Funciones generales de conversión de formatos:curCrearCurrency");

    // Only the addition overflowing leaves the integer part alone.
    basetest::answerBoxes(1);
    // Here the integer part fits by itself, and it is the 0.99 that goes past the range, so only
    // the decimals are lost. The count of 2 below includes the box of the first call.
    EXPECT_EQ(QLG_FOR::curCrearCurrency("-", "922337203685477", "99", "E"), cur("-922337203685477"));
    EXPECT_EQ(basetest::boxCount(), 2u);
}

TEST(QLG_FOR, ReadsRealsAndIntegers)
{
    EXPECT_DOUBLE_EQ(QLG_FOR::dblBAS_VAL("1.234,567", 2), 1234.57);
    // Half a unit goes away from zero, so -0.5 at no decimals is -1.
    EXPECT_DOUBLE_EQ(QLG_FOR::dblBAS_VAL("-0,5", 0), -1.0);
    EXPECT_DOUBLE_EQ(QLG_FOR::dblBAS_VAL("", 3), 0.0);
    // The text holds the digits after the decimal point: "996" stands for 0.996, which at two
    // decimals rounds up to 1. "5" is 0.5, not 0.005.
    EXPECT_DOUBLE_EQ(QLG_FOR::strRedondearDecimales("996", 2), 1.0);
    EXPECT_DOUBLE_EQ(QLG_FOR::strRedondearDecimales("5", 3), 0.5);
    EXPECT_DOUBLE_EQ(QLG_FOR::strRedondearDecimales("1249", 2), 0.12);

    EXPECT_EQ(QLG_FOR::lngBAS_VAL(" 42 "), 42);
    EXPECT_EQ(QLG_FOR::lngBAS_VAL("-7"), -7);
    EXPECT_EQ(QLG_FOR::lngBAS_VAL("x"), 0);
    EXPECT_EQ(QLG_FOR::lngBAS_VAL(""), 0);
    EXPECT_EQ(QLG_FOR::lngBAS_VAL("2,5"), 2);  // a fraction goes to the even neighbour
    EXPECT_EQ(basetest::boxCount(), 0u);

    basetest::answerBoxes(1);
    // The number is beyond a 32-bit integer. It gives 0 like a text without digits, but shows a
    // box, which "x" and "" do not.
    EXPECT_EQ(QLG_FOR::lngBAS_VAL("3000000000"), 0);
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Funciones generales de conversión de formatos:lngBAS_VAL");
}

TEST(QLG_FOR, ShowsAmountsAsTheViewerDoes)
{
    // An amount that rounds to zero is shown as an empty text, so 0.004 disappears while 0.005
    // rounds up and shows 0,01. The rounding comes before the thousands marks: 1234.5 in "P"
    // becomes 1235 and then 1.235.
    struct Case {
        const char* amount;
        const char* kind;
        const char* shown;
    } cases[] = {
        {"1234567.891", "E", "1.234.567,89"}, {"0.005", "E", "0,01"}, {"-0.005", "E", "-0,01"},
        {"0.004", "E", ""},                   {"0", "E", ""},         {"0", "P", ""},
        {"1234.5", "P", "1.235"},             {"-2.5", "P", "-3"},    {"999", "E", "999,00"},
        {"1000", "E", "1.000,00"},            {"12.34", "X", "12,00"},  // other kinds: whole units
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_FOR::strCurrencyVAL_PAN(cur(c.amount), c.kind), c.shown) << c.amount << c.kind;
}

TEST(QLG_FOR, WritesValuesInTheDatabaseForm)
{
    // Unlike the screen text, this form has no thousands marks, drops trailing decimal zeros and
    // writes zero as "0". An empty kind rounds to whole units, so 7.5 gives 8.
    EXPECT_EQ(QLG_FOR::strCurrencyVAL_BAS(cur("1234.5"), "E"), "1234.5");
    EXPECT_EQ(QLG_FOR::strCurrencyVAL_BAS(cur("-12.345"), "E"), "-12.35");
    EXPECT_EQ(QLG_FOR::strCurrencyVAL_BAS(cur("0"), "E"), "0");
    EXPECT_EQ(QLG_FOR::strCurrencyVAL_BAS(cur("7.5"), ""), "8");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_BAS(1234.567, 2), "1234.57");
    // 0.125 is exact in binary, so this is a true half and shows that it goes away from zero.
    EXPECT_EQ(QLG_FOR::strDoubleVAL_BAS(-0.125, 2), "-0.13");
    // The value is larger than a 64-bit integer can hold, and it must still be written digit by
    // digit, without an exponent.
    EXPECT_EQ(QLG_FOR::strDoubleVAL_BAS(1e20, 0), "100000000000000000000");
}

TEST(QLG_FOR, WritesScreenTexts)
{
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(1234.567, 2, false), "1234,57");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(1234.567, 2, true), "1.234,57");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(0, 2, false), "");
    // The test for zero applies to the rounded value: 0.004 at two decimals is 0.00 and is shown
    // as an empty text.
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(0.004, 2, false), "");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(-0.5, 0, false), "-1");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(-1234567.5, 1, true), "-1.234.567,5");

    // StrValorPantalla works on digit texts and cuts decimals without rounding: 12 and "125" at
    // two places give 12,12. Short decimals are padded, so "5" becomes 50. With no places, -0.9 is
    // cut to zero, and zero is shown empty, without its sign.
    struct Case {
        const char* sign;
        const char* integer;
        const char* decimals;
        std::int16_t places;
        bool thousands;
        const char* expected;
    } cases[] = {
        {"+", "0", "5", 2, false, "0,50"},    {"+", "0", "0", 2, false, ""},
        {"", "12", "125", 2, false, "12,12"}, {"-", "0012", "", 0, false, "-12"},
        {"-", "0", "9", 0, false, ""},        {"", "1234567", "1", 1, true, "1.234.567,1"},
        {"", "", "", 2, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QLG_FOR::StrValorPantalla(c.sign, c.integer, c.decimals, c.places, c.thousands), c.expected)
            << c.integer << "," << c.decimals;
}

TEST(QLG_FOR, DigitHelpers)
{
    EXPECT_EQ(QLG_FOR::strEliminarCerosIzquierda("007"), "7");
    // One zero is kept when there is nothing else, but an empty text stays empty.
    EXPECT_EQ(QLG_FOR::strEliminarCerosIzquierda("000"), "0");
    EXPECT_EQ(QLG_FOR::strEliminarCerosIzquierda(""), "");
    EXPECT_EQ(QLG_FOR::strEliminarCerosDerecha("500"), "5");
    EXPECT_EQ(QLG_FOR::strEliminarCerosDerecha("000"), "0");
    EXPECT_EQ(QLG_FOR::strEliminarCaracteresNoNumericos("a1b2"), "12");
    // A text without digits becomes "0", so the result can always be read as a number.
    EXPECT_EQ(QLG_FOR::strEliminarCaracteresNoNumericos("ab"), "0");
    EXPECT_EQ(QLG_FOR::strCeroSiVacio("   "), "0");
    EXPECT_EQ(QLG_FOR::strCeroSiVacio(" 5 "), "5");
    EXPECT_EQ(QLG_FOR::strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(QLG_FOR::strIncorporarSeparadoresDeMiles("123", "."), "123");
    // Groups are counted from the right, and a length that is a multiple of three must not start
    // with a separator.
    EXPECT_EQ(QLG_FOR::strIncorporarSeparadoresDeMiles("123456", "."), "123.456");
    EXPECT_EQ(QLG_FOR::strIncorporarSeparadoresDeMiles("", "."), "");
    EXPECT_DOUBLE_EQ(QLG_FOR::lngPotencia(10, 3), 1000.0);
    EXPECT_DOUBLE_EQ(QLG_FOR::lngPotencia(10, 0), 1.0);
    // A negative exponent gives 0, not the fraction 0.1.
    EXPECT_DOUBLE_EQ(QLG_FOR::lngPotencia(10, -1), 0.0);
}

}  // namespace
