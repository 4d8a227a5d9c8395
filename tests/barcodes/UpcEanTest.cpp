/*
 * Checks the digit and parity rules of UPC and EAN codes against fixed strings, with no state
 * between calls.
 */
#include "barcodes/UpcEan.h"

#include <gtest/gtest.h>

namespace {

TEST(UpcEan, CheckDigits) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"03600029145", "2"}, {"400638133393", "1"}, {"9638507", "4"}, {"", "0"}, {"0", "0"}};
    for (const auto& [text, check] : cases) EXPECT_EQ(barcodes::UPCEANCheck(text), check) << text;
}

TEST(UpcEan, UpcEDigitsAndParity) {
    // The maker digits 42100 end in "100", so the result takes 4 2, then 5 2 6, then that 1.
    EXPECT_EQ(barcodes::strDigitosUPCE("042100005264"), "425261");
    // The final 4 of the UPC-A number picks the pattern; system 1 swaps E and O.
    EXPECT_EQ(barcodes::strParidadUPCE("042100005264", 0), "EOEEOO");
    EXPECT_EQ(barcodes::strParidadUPCE("042100005264", 1), "OEOOEE");
    const std::vector<std::pair<std::string, std::string>> rules{
        {"012000003455", "123450"},   // M3..M5 "000": M1 M2 P3 P4 P5 M3
        {"012300000455", "123453"},   // "300": M1 M2 M3 P4 P5 3
        {"012340000055", "123454"},   // "40": M1..M4 P5 4
        {"012345000055", "123455"}};  // M5 not 0
    for (const auto& [upca, digits] : rules) EXPECT_EQ(barcodes::strDigitosUPCE(upca), digits) << upca;
    EXPECT_EQ(barcodes::strDigitosUPCE("01234"), "");
}

TEST(UpcEan, Supplements) {
    EXPECT_EQ(barcodes::strParidadSup2("12"), "OO");
    EXPECT_EQ(barcodes::strParidadSup2("13"), "OE");
    // (5 + 2 + 4) * 3 + (1 + 3) * 9 is 69, whose last digit is 9.
    EXPECT_EQ(barcodes::intCheckSup5("51234"), 9);
    EXPECT_EQ(barcodes::strParidadSup5("51234"), "OOEOE");
}

}  // namespace
