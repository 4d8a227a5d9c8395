// Case folding of keys: ASCII and the accented capitals of Latin-1.
#include "runtime/TextCase.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(TextCase, FoldsAsciiAndLatinCapitals)
{
    EXPECT_EQ(foldCase("COM_NIF"), "com_nif");
    EXPECT_EQ(foldCase("ÑANDÚ ÀÉÎÕÜ"), "ñandú àéîõü");
    EXPECT_EQ(foldCase("×"), "×");  // the multiplication sign is no letter
    EXPECT_EQ(foldCase("€ ß"), "€ ß");
    EXPECT_TRUE(equalsNoCase("Año", "AÑO"));
    EXPECT_FALSE(equalsNoCase("ANO", "AÑO"));
    EXPECT_FALSE(equalsNoCase("ab", "abc"));
    EXPECT_LT(compareNoCase("a", "B"), 0);
    EXPECT_GT(compareNoCase("b", "A"), 0);
    EXPECT_EQ(compareNoCase("ÁRBOL", "árbol"), 0);
    EXPECT_EQ(hashNoCase("K_000012_C"), hashNoCase("k_000012_c"));
    EXPECT_EQ(hashNoCase("ÑU"), hashNoCase("ñu"));
}
