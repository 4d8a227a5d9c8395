// The byte compare of short texts: every byte of every length counts,
// whichever of the overlapping words it falls in.
#include "runtime/SameBytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(SameBytes, EveryByteOfEveryLengthCounts)
{
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string a(n, 'a');
        for (std::size_t i = 0; i < n; ++i) a[i] = static_cast<char>('A' + i % 26);
        std::string b = a;
        EXPECT_TRUE(runtime::sameBytes(a, b)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            b[i] = '#';
            EXPECT_FALSE(runtime::sameBytes(a, b)) << "length " << n << ", byte " << i;
            b[i] = a[i];
        }
        // Texts of different lengths differ, a prefix too.
        EXPECT_FALSE(runtime::sameBytes(a, a + "x")) << n;
    }
    // No folding of case, nor of UTF-8 letters.
    EXPECT_FALSE(runtime::sameBytes("lf_com", "LF_COM"));
    EXPECT_FALSE(runtime::sameBytes("Ñ", "ñ"));
}
