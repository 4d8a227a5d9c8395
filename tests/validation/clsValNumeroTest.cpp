// Numbers: sign, integer and decimal parts, leading zeros, the errors, the
// thousands layout and the option change.
#include "validation/clsValNumero.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using validation::clsValNumero;

TEST(clsValNumero, PartsOfCorrectNumbers)
{
    // The zeros field counts leading zeros but spares the last digit: 007 gives 2 and "7", 000
    // gives 2 and "0". The decimalValue field is the decimal digits read as a whole number, so
    // 0.05 gives "05" and 5. Without decimals the separator reads as one space, not as an empty
    // text.
    struct Case {
        const char* value;
        const char* sign;
        bool negative;
        int zeros;
        int integers;
        const char* integer;
        bool decimal;
        const char* separator;
        int decimals;
        const char* decimalDigits;
        double decimalValue;
        bool zero;
        double number;
    };
    // A leading space is kept as the sign and counts as one. A sign alone is a correct zero, 12.
    // is decimal with no decimal digits, and -.5 passes although .5 without a sign is refused in
    // FormatErrors.
    const Case cases[] = {
        {"12", "", false, 0, 2, "12", false, " ", 0, "", 0, false, 12},
        {"-12,50", "-", true, 0, 2, "12", true, ",", 2, "50", 50, false, -12.5},
        {"0.05", "", false, 0, 1, "0", true, ".", 2, "05", 5, false, 0.05},
        {"007", "", false, 2, 1, "7", false, " ", 0, "", 0, false, 7},
        {"000", "", false, 2, 1, "0", false, " ", 0, "", 0, true, 0},
        {"100", "", false, 0, 3, "100", false, " ", 0, "", 0, false, 100},
        {"+0.5", "+", false, 0, 1, "0", true, ".", 1, "5", 5, false, 0.5},
        {" 5", " ", false, 0, 1, "5", false, " ", 0, "", 0, false, 5},
        {"-", "-", true, 0, 0, "", false, " ", 0, "", 0, true, 0},
        {"-0,00", "-", true, 0, 1, "0", true, ",", 2, "00", 0, true, 0},
        {"+", "+", false, 0, 0, "", false, " ", 0, "", 0, true, 0},
        {"-.5", "-", true, 0, 0, "", true, ".", 1, "5", 5, false, -0.5},
        {"12.", "", false, 0, 2, "12", true, ".", 0, "", 0, false, 12},
    };
    for (const Case& c : cases) {
        clsValNumero number;
        number.strValor(c.value);
        // The quotes make the leading space of " 5" visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.value + "'");
        ASSERT_TRUE(number.booFmt_Correcto());
        EXPECT_TRUE(number.booVal_Correcto());
        EXPECT_EQ(number.intError(), 0);
        EXPECT_EQ(number.strSigno(), c.sign);
        EXPECT_EQ(number.booTiene_Signo(), std::string(c.sign) != "");
        EXPECT_EQ(number.booNegativo(), c.negative);
        EXPECT_EQ(number.booPositivo(), !c.negative);
        EXPECT_EQ(number.intNum_Ceros_Izquierda(), c.zeros);
        EXPECT_EQ(number.intNum_Enteros(), c.integers);
        EXPECT_EQ(number.strValor_Entero(), c.integer);
        EXPECT_EQ(number.booEs_Decimal(), c.decimal);
        EXPECT_EQ(number.strSeparador_Decimal(), c.separator);
        EXPECT_EQ(number.intNum_Decimales(), c.decimals);
        EXPECT_EQ(number.strValor_Decimal(), c.decimalDigits);
        EXPECT_DOUBLE_EQ(number.dblValor_Decimal(), c.decimalValue);
        EXPECT_EQ(number.booEs_Cero(), c.zero);
        EXPECT_DOUBLE_EQ(number.dblValor_Numerico(), c.number);
        // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign bit is checked apart. For "-"
        // and "-0,00" booNegativo is true while the number itself must be a plain 0.
        EXPECT_EQ(std::signbit(number.dblValor_Numerico()), c.number < 0) << "a zero never carries a sign";
    }
}

TEST(clsValNumero, FormatErrors)
{
    struct Case {
        const char* value;
        int error;
    };
    // The code tells where reading stopped: 1 at the first character, 2 in the integer part, 3
    // after the decimal separator. In 1.234,56 the point is taken as the decimal separator, so the
    // comma falls among the decimals and gives 3.
    const Case cases[] = {{".5", 1}, {"1.234,56", 3}, {"1 234", 2}, {"12a", 2}, {"12.3a", 3}, {"a12", 1}, {"--1", 2}};
    for (const Case& c : cases) {
        clsValNumero number;
        number.strValor(c.value);
        EXPECT_FALSE(number.booFmt_Correcto()) << c.value;
        EXPECT_FALSE(number.booVal_Correcto()) << c.value;
        EXPECT_EQ(number.intError(), c.error) << c.value;
        // For a malformed text booPositivo is false as well, so it is not simply the opposite of
        // booNegativo here.
        EXPECT_FALSE(number.booPositivo()) << c.value;
        EXPECT_EQ(number.strEntero_con_miles(), "") << c.value;
    }
}

TEST(clsValNumero, DecimalSeparatorOption)
{
    clsValNumero any;
    any.strSeparadores_Decimales_Validos("");
    // With this setting a letter can serve as the separator: the x of 12x5 splits the number
    // instead of giving error 2.
    any.strValor("12x5");
    EXPECT_TRUE(any.booVal_Correcto());
    EXPECT_EQ(any.strSeparador_Decimal(), "x");

    clsValNumero number;
    number.strValor("12.5");
    EXPECT_TRUE(number.booVal_Correcto());
    // Changing the option judges the stored text again without a new write: the point of 12.5 is
    // no longer a separator, so it becomes a wrong character in the integer part, error 2.
    number.strSeparadores_Decimales_Validos(",");
    EXPECT_EQ(number.intError(), 2);
    EXPECT_FALSE(number.booVal_Correcto());
}

TEST(clsValNumero, ThousandsLayout)
{
    clsValNumero number;
    number.strValor("-1234567,89");
    // Only the integer part is laid out, without sign or decimals, and the point is the default
    // separator.
    EXPECT_EQ(number.strEntero_con_miles(), "1.234.567");
    EXPECT_EQ(number.strEntero_con_miles(","), "1,234,567");
    EXPECT_EQ(number.strEntero_con_miles(""), "1234567");
    number.strValor("123");
    EXPECT_EQ(number.strEntero_con_miles(), "123");
    number.strValor("1234");
    EXPECT_EQ(number.strEntero_con_miles(), "1.234");
    // Six digits fill two whole groups, the case where a separator could wrongly appear in front.
    number.strValor("123456");
    EXPECT_EQ(number.strEntero_con_miles(), "123.456");
}

TEST(clsValNumero, AValueBeyondADoubleIsReportedNotMisread)
{
    clsValNumero number;
    // The answer is queued before the write because the failure shows a message box while the
    // value is being analysed.
    testsupport::ui().answerMessage(platform::vb::OK);
    // 400 nines exceed the largest double, about 1.8e308. The overflow is caught and leaves code
    // 100 instead of a format error.
    number.strValor(std::string(400, '9'));
    EXPECT_EQ(number.intError(), 100);
    EXPECT_FALSE(number.booVal_Correcto());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Analizar");
    EXPECT_EQ(testsupport::ui().boxes()[0].text.rfind("[6]:", 0), 0u);

    // The same for a text that reaches the 32767th character.
    testsupport::ui().answerMessage(platform::vb::OK);
    number.strValor("1." + std::string(40000, '0'));
    EXPECT_EQ(number.intError(), 100);
    number.strValor("1." + std::string(300, '0'));
    // The same object recovers with the next good value; 302 characters are within the limit that
    // the 40002 above went past.
    EXPECT_TRUE(number.booVal_Correcto());
}
