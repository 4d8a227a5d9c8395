// ISIN codes: length, letters first and the check digit.
#include "validation/clsValCodISIN.h"

#include <gtest/gtest.h>

using validation::clsValCodISIN;

TEST(clsValCodISIN, CheckDigits)
{
    // The control column is the digit worked out from the first eleven characters, so it is filled
    // in even where the value's own last character is wrong.
    struct Case {
        const char* value;
        bool format;
        bool correct;
        const char* control;
    };
    // Format here means a length of twelve, with a leading blank counted. For XS1234567896, X and
    // S become 33 and 28. Doubling alternate digits from the right of 3328123456789 and adding
    // their digits gives 64, so the control is 6.
    const Case cases[] = {
        {"XS1234567896", true, true, "6"},
        {"ES0A00000000", true, true, "0"},
        {"xs1234567896", true, true, "6"},
        {"XS12345-6784", true, true, "4"},
        {"US0378331005", true, true, "5"},  // published ISINs
        {"DE0007164600", true, true, "0"},
        {"ES0113900J37", true, true, "7"},
        {"XS1234567890", true, false, "6"},
        {"12S123456789", true, false, "8"},
        {"XS123456789A", true, false, "6"},
        {" XS123456789", true, false, "4"},
        {"XS123456789", false, false, ""},
        {"XS12345678961", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        clsValCodISIN isin;
        isin.strValor(c.value);
        SCOPED_TRACE(c.value);
        // The value reads back as written: small letters are accepted but not changed.
        EXPECT_EQ(isin.strValor(), c.value);
        EXPECT_EQ(isin.booFmtCorrecto(), c.format);
        EXPECT_EQ(isin.booValCorrecto(), c.correct);
        EXPECT_EQ(isin.strNumeroControl(), c.control);
    }
}
