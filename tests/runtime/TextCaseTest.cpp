// Case folding of keys: ASCII and the accented capitals of Latin-1.
#include "runtime/TextCase.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/Text.h"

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

// A key's hash is made as its bytes are told ASCII or not: a capital of two
// bytes anywhere in a key, in its whole words or in the few bytes after
// them, hashes as its small letter does.
TEST(TextCase, HashesAKeyWithAnOtherLetterAnywhereAsItsSmallLetters)
{
    for (std::size_t length = 0; length <= 24; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            const std::string before(at, 'K'), after(length - at, 'C');
            EXPECT_EQ(hashNoCase(before + "Ñ" + after), hashNoCase(toLower(before) + "ñ" + toLower(after)))
                << length << " " << at;
        }
    }
}

// Every byte of a key counts, in its whole words and in the few bytes after
// them, and in a key of under a word: another letter anywhere gives another
// hash, the same letter in capitals the same one.
TEST(TextCase, HashesEveryByteOfAKeyWithoutRegardToCase)
{
    for (std::size_t length = 1; length <= 20; ++length) {
        const std::string key(length, 'k');
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = key, capital = key;
            other[at] = 'q';
            capital[at] = 'K';
            EXPECT_NE(hashNoCase(other), hashNoCase(key)) << length << " " << at;
            EXPECT_EQ(hashNoCase(capital), hashNoCase(key)) << length << " " << at;
        }
    }
}
