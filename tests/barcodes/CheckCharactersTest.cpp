/*
 * Pins the check characters of the one-dimensional symbologies with literal inputs, each call
 * standing alone.
 */
#include "barcodes/CheckCharacters.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckCharacters, TwoOfFiveAndMsi) {
    // The check digit 8 makes five digits, and the bars code digits in pairs, so a zero goes in
    // front.
    EXPECT_EQ(barcodes::strDatosI2of5("1234", true), "012348");
    EXPECT_EQ(barcodes::strDatosI2of5("123", false), "0123");
    EXPECT_EQ(barcodes::strDatosI2of5("123", true), "1236");
    EXPECT_EQ(barcodes::intCheckPeso31("123"), 6);
    EXPECT_EQ(barcodes::intCheckMSI("1234"), 4);
    EXPECT_EQ(barcodes::intCheckMSI("12A34"), 4);  // the letter is not counted
}

TEST(CheckCharacters, Code11) {
    EXPECT_EQ("123-45" + barcodes::strChecksCode11("123-45"), "123-455");
    // Eleven characters get two check characters; ten get one.
    EXPECT_EQ(barcodes::strChecksCode11("12345678901"), "4-");
    EXPECT_EQ(barcodes::strChecksCode11("1234567890").size(), 1u);
}

TEST(CheckCharacters, Code39Code93Codabar) {
    EXPECT_EQ(barcodes::chrCheckCode39("CODE39"), 'W');
    EXPECT_EQ(barcodes::chrCheckCode39("abc"), '0');
    // "+" counts 41 and "A" counts 10: 51 mod 43 is 8.
    EXPECT_EQ(barcodes::chrCheckCode39("+A"), '8');
    EXPECT_EQ("TEST93" + barcodes::strChecksCode93("TEST93"), "TEST93+6");
    EXPECT_EQ(barcodes::strChecksCode93("TESt93"), barcodes::strChecksCode93("TES93"));
    EXPECT_EQ(barcodes::chrCheckCodabar("40156", 'A', 'B'), '+');
    EXPECT_EQ(barcodes::chrCheckCodabar("40156", 'E', 'B'), '\0');
}

}  // namespace
