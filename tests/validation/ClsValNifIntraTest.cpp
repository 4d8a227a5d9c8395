// EU VAT numbers: the country's allowed lengths and digits.
#include "validation/ClsValNifIntra.h"

#include <gtest/gtest.h>

using validation::ClsValNifIntra;

TEST(ClsValNifIntra, CountryForms)
{
    struct Case {
        const char* country;
        const char* number;
        bool valid;
    };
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
        ClsValNifIntra vat;
        vat.strCodPais(c.country);
        vat.strNifIntraComunitario(c.number);
        EXPECT_EQ(vat.booValidarNifIntracomunitario(), c.valid) << "'" << c.country << "' '" << c.number << "'";
        EXPECT_EQ(vat.strCodPais(), c.country);
        EXPECT_EQ(vat.strNifIntraComunitario(), c.number);
    }
}

TEST(ClsValNifIntra, AnUnsetCountryChecksAsDenmark)
{
    ClsValNifIntra vat;
    EXPECT_EQ(vat.strCodPais(), "DK");
    vat.strNifIntraComunitario("12345678");
    EXPECT_TRUE(vat.booValidarNifIntracomunitario());
    vat.strNifIntraComunitario("1234567A");
    EXPECT_FALSE(vat.booValidarNifIntracomunitario());
}
