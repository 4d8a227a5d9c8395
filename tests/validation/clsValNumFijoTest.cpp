// Fixed numbers: the control letter, the type, the zero fill and the codes.
#include "validation/clsValNumFijo.h"

#include <gtest/gtest.h>

using validation::clsValNumFijo;

// Each row writes one text into a fresh validator and compares the stored text, both verdicts, the
// error, the letter and the type. Format and value are judged apart: 2468024A is well formed with
// error 0 yet incorrect, and the letter reported is the U that belongs to the digits, not the A
// written.
TEST(clsValNumFijo, ControlLetterAndCodes)
{
    struct Case {
        const char* written;
        bool autoFormat;
        const char* stored;
        bool format;
        bool correct;
        int error;
        const char* letter;
        const char* type;
    };
    // Writing trims and upper-cases the text. The fill pads the digits to seven behind a leading
    // X, so X12345L becomes X0012345L; 123 is padded too but still lacks its letter, error 2. A
    // text that is too long stays unpadded with error 1, and a blank one is incorrect with error
    // 0.
    const Case cases[] = {
        {"2468024U", false, "2468024U", true, true, 0, "U", ""},
        {"2468024A", false, "2468024A", true, false, 0, "U", ""},
        {" x2468024u ", false, "X2468024U", true, true, 0, "U", "X"},
        {"0000000C", false, "0000000C", true, true, 0, "C", ""},
        {"2468024", false, "2468024", false, false, 2, "", ""},
        {"246802456U", false, "246802456U", false, false, 1, "", ""},
        {"2468A24U", false, "2468A24U", false, false, 5, "", ""},
        {"XA468024U", false, "XA468024U", false, false, 5, "", ""},
        {"12345L", true, "0012345L", true, true, 0, "L", ""},
        {"123", true, "0000123", false, false, 2, "", ""},
        {"12345L", false, "12345L", false, false, 2, "", ""},
        {"123456789", true, "123456789", false, false, 1, "", ""},
        {"X12345L", true, "X0012345L", true, true, 0, "L", "X"},
        {"", false, "", false, false, 0, "", ""},
        {"   ", true, "", false, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        clsValNumFijo number;
        number.booAutoFormato(c.autoFormat);
        number.strValor(c.written);
        SCOPED_TRACE(c.written);
        EXPECT_EQ(number.strValor(), c.stored);
        EXPECT_EQ(number.booFmtCorrecto(), c.format);
        EXPECT_EQ(number.booValCorrecto(), c.correct);
        EXPECT_EQ(number.intError(), c.error);
        EXPECT_EQ(number.strLetraControl(), c.letter);
        EXPECT_EQ(number.strTipo(), c.type);
    }
}

TEST(clsValNumFijo, AnEmptyValueKeepsTheLastType)
{
    clsValNumFijo number;
    // After the empty write below, strTipo still describes this earlier text, so a type alone does
    // not show that a value is set.
    number.strValor("X2468024U");
    number.strValor("");
    EXPECT_EQ(number.strTipo(), "X");
    EXPECT_EQ(number.strValor(), "");
    EXPECT_EQ(number.strLetraControl(), "");
    EXPECT_FALSE(number.booValCorrecto());
}
