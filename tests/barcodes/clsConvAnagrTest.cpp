/*
 * Turns names into name codes and checks normalising and splitting by themselves; a fresh object
 * serves each call, so nothing carries over.
 */
#include "barcodes/clsConvAnagr.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(clsConvAnagr, NameCodes) {
    // Up to four letters come from the first part, three from the second and one from the third:
    // "ABCDE FGH IJK" gives ABCD, FGH and I.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ABCDE FGH IJK", "ABCDFGHI"},
        {"A BCDE FGH", "ABCDF"},
        {"AB-C DE LA FGHI", "ABCF"},
        {"ABCD DE EFGH IJKL MNOP", "ABCDEFGI"},
        {"FDEZ XYZ", "FERNXYZ"},
        {"mu/oz", "MUÑO"},
        {"AB#C", "ABÑC"},
        {"DE LA", ""},
        {"FCOX", "FRAN"},
        {"ABCDEFG", "ABCD"},
        {"josé muñoz álvarez", "JOSEMUÑA"},
        {"AB!CD EF", "ABCDE"},
        {"ABCD*EFGH*IJKL", "ABCDEFGI"},
        {"  PEREZ", "PERE"},
    };
    for (const auto& [name, code] : cases) {
        // The starting "x" shows that the code is overwritten even when it comes out empty, as for
        // "DE LA".
        std::string got = "x";
        EXPECT_TRUE(clsConvAnagr().booGenerarAnagrama(name, got)) << name;
        EXPECT_EQ(got, code) << name;
    }
}

TEST(clsConvAnagr, SlashRules) {
    // A slash becomes Ñ after a letter when a letter or the end follows, but "S/N" is kept.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"MU/OZ", "MUÑOZ"}, {"A/1", "A/1"}, {"1/A", "1/A"}, {"A / B", "A / B"},
        {"CALLE S/N", "CALLE S/N"}, {"/AB", "/AB"}, {"AB/", "ABÑ"},
    };
    for (const auto& [name, normalised] : cases)
        EXPECT_EQ(clsConvAnagr().strSustituirNombres(name), normalised) << name;
}

TEST(clsConvAnagr, Normalising) {
    EXPECT_EQ(clsConvAnagr().strEquivalencias("ÁÉÍÓÚÜñç"), "AEIOUUÑç");
    EXPECT_EQ(clsConvAnagr().strSustituirNombres("mtnez {}|\\"), "MARTINEZ ÑÑÑÑ");
    EXPECT_EQ(clsConvAnagr().strSustituirNombres("a\tb'c"), "A B C");
    std::string first, second, third;
    // The trailing part comes back through the first output; with two words the middle one stays
    // empty.
    ASSERT_TRUE(clsConvAnagr().booDescomponerNombre("AB DE", third, first, second));
    EXPECT_EQ(first, "AB ");
    EXPECT_EQ(second, "");
    EXPECT_EQ(third, "DE ");
}

TEST(clsConvAnagr, BlankNamesAreRefusedQuietly) {
    for (const std::string name : {"", "   "}) {
        std::string code = "x";
        EXPECT_FALSE(clsConvAnagr().booGenerarAnagrama(name, code));
        EXPECT_EQ(code, "");
    }
    EXPECT_TRUE(testsupport::ui().messageTexts().empty());
}

}  // namespace
