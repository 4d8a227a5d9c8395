// Vehicle plates: the parts, the nine formats, the provinces and the codes.
#include "validation/clsValMatricula.h"

#include <gtest/gtest.h>

using validation::clsValMatricula;

TEST(clsValMatricula, FormatsAndProvinces)
{
    // Format and correct are separate outcomes. A plate can split cleanly into prefix, digits and
    // suffix, and so have error 0, yet match no known code or province.
    struct Case {
        const char* value;
        bool format;
        bool correct;
        int error;
        const char* code;
        const char* province;
        const char* plate;      // strMatricula
        const char* separated;  // strMatriculaS
    };
    // A one-letter province needs a blank to fill its two places: "M 1234AB" is good, but
    // M-1234-AB matches no code. XX-1234-AB keeps code 11 and fails on its province alone. After
    // five digits the suffix decides the code: B gives 12, VE 14 and R 15. The separated form is
    // meant for display: 1234BCD is shown as 1234-BCD, a text that is itself refused with error 3.
    const Case cases[] = {
        {"MA-1234-AB", true, true, 0, "11", "MA", "MA1234AB", "MA-1234-AB"},
        {"M 1234AB", true, true, 0, "11", "M", "M 1234AB", "M -1234-AB"},
        {"MA-123456", true, true, 0, "13", "MA", "MA123456", "MA-123456"},
        {"MA12345VE", true, true, 0, "14", "MA", "MA12345VE", "MA-12345-VE"},
        {"MA12345R", true, true, 0, "15", "MA", "MA12345R", "MA-12345-R"},
        {"MA-12345-B", true, true, 0, "12", "MA", "MA12345B", "MA-12345-B"},
        {"1234BCD", true, true, 0, "2N", "", "1234BCD", "1234-BCD"},
        {"E1234BCD", true, true, 0, "2E", "", "E1234BCD", "E-1234-BCD"},
        {"R-1234-BCD", true, true, 0, "2R", "", "R1234BCD", "R-1234-BCD"},
        {"C1234BCD", true, true, 0, "2C", "", "C1234BCD", "C-1234-BCD"},
        {"XX-1234-AB", true, false, 0, "11", "", "XX1234AB", "XX-1234-AB"},
        {"M-1234-AB", true, false, 0, "", "", "M1234AB", "M-1234-AB"},
        {"MA-1234-ABC", true, false, 0, "", "", "MA1234ABC", "MA-1234-ABC"},
        {"1234 BC", true, false, 0, "", "", "1234 BC", "1234- BC"},
        {"ma-1234-ab", false, false, 1, "", "", "", ""},
        {"MA 1234 AB", false, false, 2, "", "", "", ""},
        {"1234-BCD", false, false, 3, "", "", "", ""},
        {"1234 BCD", false, false, 4, "", "", "", ""},
        {"-1234BCD", false, false, 1, "", "", "", ""},
        {"MA-1234567", false, false, 3, "", "", "", ""},
        {"MA-1234/AB", false, false, 3, "", "", "", ""},
        {"MA/1234/AB", false, false, 1, "", "", "", ""},
        {"MA-", false, false, 2, "", "", "", ""},
    };
    for (const Case& c : cases) {
        clsValMatricula plate;
        plate.strValor(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(plate.booFmt_Correcto(), c.format);
        EXPECT_EQ(plate.booVal_Correcto(), c.correct);
        EXPECT_EQ(plate.intError(), c.error);
        EXPECT_EQ(plate.strFormato(), c.code);
        EXPECT_EQ(plate.strProvincia(), c.province);
        EXPECT_EQ(plate.strMatricula(), c.plate);
        EXPECT_EQ(plate.strMatriculaS(), c.separated);
    }
}

TEST(clsValMatricula, PartsOfAPlate)
{
    clsValMatricula plate;
    plate.strValor("MA1234AB");
    EXPECT_EQ(plate.strPrefijo(), "MA");
    EXPECT_EQ(plate.strDigitos(), "1234");
    EXPECT_EQ(plate.strSufijo(), "AB");
    EXPECT_EQ(plate.intNum_Car_Prefijo(), 2);
    EXPECT_EQ(plate.intNum_Digitos(), 4);
    EXPECT_EQ(plate.intNum_Car_Sufijo(), 2);
    EXPECT_FALSE(plate.booHay_Separador());
    // A plate typed without separators reports "0", and strMatriculaS puts in a hyphen instead.
    EXPECT_EQ(plate.strSeparador(), "0");
    EXPECT_EQ(plate.strMatriculaS(), "MA-1234-AB");

    plate.strValor("M 1234AB");
    // The blank after M belongs to the prefix and is not a separator, so it is reported by a
    // property of its own.
    EXPECT_TRUE(plate.booHay_Espacio_Prefijo());
    EXPECT_FALSE(plate.booHay_Espacio_Sufijo());

    // An empty value leaves the last format and province readable.
    plate.strValor("");
    EXPECT_FALSE(plate.booFmt_Correcto());
    EXPECT_EQ(plate.intError(), 0);
    EXPECT_EQ(plate.strPrefijo(), "");
    EXPECT_EQ(plate.strSeparador(), "");
    // Code 11 and province M are left over from "M 1234AB". Callers have to look at
    // booFmt_Correcto before trusting either of them.
    EXPECT_EQ(plate.strFormato(), "11");
    EXPECT_EQ(plate.strProvincia(), "M");
}

TEST(clsValMatricula, SeparatorOption)
{
    clsValMatricula any;
    // An empty list lifts the restriction on separators, and strMatriculaS then writes back the
    // one that was typed.
    any.strSeparadores_Validos("");
    any.strValor("MA/1234/AB");
    EXPECT_TRUE(any.booVal_Correcto());
    EXPECT_EQ(any.strSeparador(), "/");
    EXPECT_EQ(any.strMatriculaS(), "MA/1234/AB");

    clsValMatricula plate;
    plate.strValor("MA/1234/AB");
    EXPECT_EQ(plate.intError(), 1);
    // Changing the list analyses the held plate again: error 1 goes away without a new strValor.
    plate.strSeparadores_Validos("-/");
    EXPECT_TRUE(plate.booVal_Correcto());
    EXPECT_EQ(plate.intError(), 0);
}

TEST(clsValMatricula, EveryProvinceCodeIsKnown)
{
    const char* codes[] = {"VI", "AB", "A", "AL", "O", "AV", "BA", "B", "BU", "CC", "CA", "S", "CS",
                           "CR", "CO", "CU", "GI", "GR", "GU", "SS", "H", "HU", "IB", "J", "LE", "L",
                           "LU", "M", "MA", "MU", "NA", "OU", "P", "GC", "PO", "LO", "SA", "TF", "SG",
                           "SE", "SO", "T", "TE", "TO", "V", "VA", "BI", "ZA", "Z", "CE", "ML", "C"};
    // Guards the table itself, so a code lost from it by accident fails here instead of silently
    // going untested.
    ASSERT_EQ(std::size(codes), 52u);
    for (const std::string code : codes) {
        clsValMatricula plate;
        // Codes of one letter get a blank to fill the two places of the prefix, so "A" is tried as
        // "A 1234AB". strProvincia gives the code back without that blank.
        const std::string prefix = code.size() == 1 ? code + " " : code;
        plate.strValor(prefix + "1234AB");
        EXPECT_TRUE(plate.booVal_Correcto()) << code;
        EXPECT_EQ(plate.strProvincia(), code);
    }
}
