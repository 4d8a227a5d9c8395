// The box-number conversion: the table of each model, the once-only first
// line of model 220's list, the every-sequence rows, and the way back.
#include <gtest/gtest.h>

#include "xmlformat/clsConversorPartidas.h"

namespace {

// One conversion with its expected results. "keep" is the text the outputs hold before the call,
// so it marks a case where type and replacement must be left untouched.
struct Forward {
    const char* model;
    int box, sequence;
    int commonBox, commonSequence;
    const char* type;
    const char* replacement;
};

TEST(ConversorPartidas, ConvertsProvincialBoxesToTheCommonNumbering)
{
    // Where a row matches, type and replacement are overwritten, even with empty texts. Without
    // one, box and sequence pass through unchanged: 77/3 stays 77/3. The model matters too: 2025/1
    // becomes 2020/-1 for 220 but stays as it is for 340.
    const Forward cases[] = {
        {"220", 2025, 1, 2020, -1, "", ""},
        {"220", 2027, 30, 2027, 28, "", ""},
        {"220", 10140, 12, 2802, 12, "", ""},
        {"220", 2002, 7, 2002, 7, "ENT", "99"},
        {"340", 2025, 1, 2025, 1, "keep", "keep"},
        {"340", -1710, 0, -1710, 0, "keep", "keep"},
        {"340", -2309, 0, 1710, 2, "", ""},
        {"340", 1850, 1, 1850, 0, "", ""},
        {"340", 9823, 0, 2323, 6, "", ""},
        {"220", 9823, 0, 2323, 6, "", ""},
        {"340", 6300, 4, 6300, 4, "ENT", "0000"},
        {"340", 77, 3, 77, 3, "keep", "keep"},
    };
    for (const Forward& c : cases) {
        // A new converter for each case, because converting one box can change how later ones are
        // treated.
        xmlformat::clsConversorPartidas converter;
        converter.AgregarConversiones(c.model);
        int box = 0, sequence = 0;
        std::string type = "keep", replacement = "keep";
        converter.ConversionArdena_Comun(c.box, c.sequence, box, sequence, type, replacement);
        EXPECT_EQ(box, c.commonBox) << c.model << " " << c.box << "/" << c.sequence;
        EXPECT_EQ(sequence, c.commonSequence) << c.model << " " << c.box << "/" << c.sequence;
        EXPECT_EQ(type, c.type) << c.model << " " << c.box << "/" << c.sequence;
        EXPECT_EQ(replacement, c.replacement) << c.model << " " << c.box << "/" << c.sequence;
    }
}

TEST(ConversorPartidas, TheFirstListLineOfModel220GoesToTheSingleBoxesOnlyUntilBox2029)
{
    xmlformat::clsConversorPartidas converter;
    converter.AgregarConversiones("220");
    int box = 0, sequence = 0;
    std::string type, replacement;
    // Box 2029 with sequence 1 is still converted itself, to 2024/-1, and ends the special
    // treatment of the first line. After it 2025/1 passes through, whereas a fresh converter for
    // 220 turns it into 2020/-1.
    converter.ConversionArdena_Comun(2029, 1, box, sequence, type, replacement);
    EXPECT_EQ(box, 2024);
    EXPECT_EQ(sequence, -1);
    // Both texts are set anew so that the checks below can tell untouched outputs from ones
    // cleared by a conversion.
    type = "TX";
    replacement = "x";
    converter.ConversionArdena_Comun(2025, 1, box, sequence, type, replacement);
    EXPECT_EQ(box, 2025);
    EXPECT_EQ(sequence, 1);
    EXPECT_EQ(type, "TX");
    EXPECT_EQ(replacement, "x");
}

TEST(ConversorPartidas, EachModelHasItsRowsAndTheCommonOnes)
{
    xmlformat::clsConversorPartidas model220, other;
    model220.AgregarConversiones("220");
    other.AgregarConversiones("303");
    // Model 220 has 20 rows more than 303. A change to the tables has to be matched in these two
    // totals.
    EXPECT_EQ(model220.lngFilas(), 299u);
    EXPECT_EQ(other.lngFilas(), 279u);
    EXPECT_TRUE(other.booAgregada);
}

struct Backward {
    const char* model;
    int box, sequence;
    int provincialBox, provincialSequence;
    bool generable;
};

TEST(ConversorPartidas, ConvertsCommonBoxesBack)
{
    // A sequence can move into the box number, as 2320/5 goes back to 9815/0. Boxes 1814 and 1815
    // convert alike but differ in generable. 55/5 comes back unchanged with generable true, which
    // the converter must set itself, as the variable starts false.
    const Backward cases[] = {
        {"340", 1814, 0, 1814, 1, false}, {"340", 1815, 0, 1815, 1, true}, {"340", 2320, 5, 9815, 0, true},
        {"220", 2021, 4, 2026, 4, true},  {"340", 55, 5, 55, 5, true},
    };
    for (const Backward& c : cases) {
        xmlformat::clsConversorPartidas converter;
        converter.AgregarConversiones(c.model);
        int box = 0, sequence = 0;
        std::string type;
        bool generable = false;
        converter.ConversionComun_Ardena(c.box, c.sequence, box, sequence, type, generable);
        EXPECT_EQ(box, c.provincialBox) << c.box << "/" << c.sequence;
        EXPECT_EQ(sequence, c.provincialSequence) << c.box << "/" << c.sequence;
        EXPECT_EQ(generable, c.generable) << c.box << "/" << c.sequence;
    }
}

TEST(ConversorPartidas, KeysKeepTheSign)
{
    EXPECT_EQ(xmlformat::clsConversorPartidas::strClaveConversion(-2308, 0), "K_-2308_0");
    // A sequence of -1 is written as the letter K, while 0 is written as a digit; the minus sign
    // of the box number stays in the key.
    EXPECT_EQ(xmlformat::clsConversorPartidas::strClaveConversion(-5249, -1), "K_-5249_K");
}

}  // namespace
