// EU VAT numbers: the country's allowed lengths and digits.
#include "validation/ClsValNifIntra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using validation::ClsValNifIntra;

// A country and number go in through the setters, and the getters must then give back the text
// exactly as it was set, whatever the verdict.
TEST(ClsValNifIntra, CountryForms)
{
    struct Case {
        const char* country;
        const char* number;
        bool valid;
    };
    // Blanks around a value are ignored, but a blank inside counts as a character: "AB 12345678"
    // is 11 long and passes for FR. Lower-case "de" is refused, and so is ES. The RO rows probe
    // both ends of its range, 2 and 10.
    const Case cases[] = {
        {"DE", "123456789", true},     {"DE", "12345678A", false},  {"DE", "12345678", false},
        {"FR", "AB123456789", true},   {"NL", "123456789B01", true}, {"GB", "GD001", true},
        {"GB", "1234567", false},      {"GB", "123456789012", true}, {"RO", "12", true},
        {"RO", "1", false},            {"RO", "12345678901", false}, {"RO", "1234567890", true},
        {"IE", "1234567T", true},      {"IE", "1234567TW", true},   {"de", "123456789", false},
        {"ES", "12345678Z", false},    {" DE ", "123456789", true}, {"DE", " 123456789 ", true},
        {"DE", "", false},             {"", "12345678", false},     {"AT", "U1234567", false},
        {"AT", "U12345678", true},     {"CZ", "1234567890", true},  {"CZ", "12345678901", false},
        {"LT", "123456789012", true},  {"LT", "1234567890", false}, {"SE", "123456789012", true},
        {"FR", "AB 12345678", true},   {"BE", "0123456789", true},  {"EL", "12345678", false},
    };
    for (const Case& c : cases) {
        // A new object for each row, so no country or number carries over from the one before.
        ClsValNifIntra vat;
        vat.strCodPais(c.country);
        vat.strNifIntraComunitario(c.number);
        EXPECT_EQ(vat.booValidarNifIntracomunitario(), c.valid) << "'" << c.country << "' '" << c.number << "'";
        // For " DE " this expects the blanks back: the trimming done for the check must not alter
        // the stored value.
        EXPECT_EQ(vat.strCodPais(), c.country);
        EXPECT_EQ(vat.strNifIntraComunitario(), c.number);
    }
}

TEST(ClsValNifIntra, AnUnsetCountryChecksAsDenmark)
{
    ClsValNifIntra vat;
    // The default can be read back, so it is a real initial value and not just a fallback inside
    // the check.
    EXPECT_EQ(vat.strCodPais(), "DK");
    vat.strNifIntraComunitario("12345678");
    EXPECT_TRUE(vat.booValidarNifIntracomunitario());
    // Eight characters, the right length for DK, so it is the letter alone that makes it fail.
    vat.strNifIntraComunitario("1234567A");
    EXPECT_FALSE(vat.booValidarNifIntracomunitario());
}

TEST(ClsValNifIntra, EveryCountryOfTheLengthTable)
{
    // One row for each group of countries that share a rule; the codes are separated by blanks and
    // split by the stream below.
    struct Rule {
        const char* countries;
        std::vector<int> lengths;
        bool digitsOnly;
    };
    const Rule rules[] = {
        {"DK FI LU SI HU MT", {8}, true},    {"CZ", {8, 9, 10}, true}, {"IE", {8, 9}, false},
        {"AT CY", {9}, false},               {"DE EL PT EE", {9}, true}, {"BG", {9, 10}, true},
        {"LT", {9, 12}, true},               {"PL SK BE", {10}, true},   {"RO", {2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"FR", {11}, false},                 {"IT LV HR", {11}, true},   {"NL", {12}, false},
        {"SE", {12}, true},                  {"GB", {5, 9, 12}, false},
    };
    int countries = 0;
    for (const Rule& rule : rules) {
        std::istringstream codes(rule.countries);
        std::string country;
        while (codes >> country) {
            ++countries;
            // Runs from the empty number to two past the longest allowed length, 12. The repeated
            // 7 carries no valid check digit on purpose: the class looks at length and kind of
            // character.
            for (int length = 0; length <= 14; ++length) {
                const bool allowed = std::find(rule.lengths.begin(), rule.lengths.end(), length) != rule.lengths.end();
                ClsValNifIntra vat;
                vat.strCodPais(country);
                vat.strNifIntraComunitario(std::string(static_cast<std::size_t>(length), '7'));
                EXPECT_EQ(vat.booValidarNifIntracomunitario(), allowed) << country << " digits x" << length;
                // There is no room for a letter in an empty number, and length - 1 would turn into
                // a huge unsigned count that makes std::string throw.
                if (length == 0) continue;
                // A letter in the number: only the countries that allow more than digits.
                vat.strNifIntraComunitario("X" + std::string(static_cast<std::size_t>(length - 1), '7'));
                // With nine characters, X77777777 passes for CY, which takes letters, and fails
                // for DE, which takes digits only.
                EXPECT_EQ(vat.booValidarNifIntracomunitario(), allowed && !rule.digitsOnly)
                    << country << " with a letter x" << length;
            }
        }
    }
    // Catches a code lost or added by mistake in the table, which the loops alone would not
    // notice.
    EXPECT_EQ(countries, 27) << "every member state but Spain";
}
