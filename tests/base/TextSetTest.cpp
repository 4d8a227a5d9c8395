// The growing set of distinct texts: first insertions only count, texts
// compare byte for byte, and nothing is lost as the table grows.
#include "base/TextSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextSet, CountsEachTextOnceByteForByte)
{
    base::TextSet set;
    EXPECT_FALSE(set.contains("B48123459"));
    EXPECT_TRUE(set.insert("B48123459"));
    EXPECT_FALSE(set.insert("B48123459"));
    EXPECT_TRUE(set.insert("b48123459"));   // case is the caller's business
    EXPECT_TRUE(set.insert("B48123459 "));  // and so are blanks
    EXPECT_TRUE(set.insert(""));
    EXPECT_FALSE(set.insert(""));
    EXPECT_TRUE(set.insert(std::string("A\0B", 3)));
    EXPECT_TRUE(set.insert(std::string("A\0C", 3)));
    EXPECT_EQ(set.size(), 6u);
    EXPECT_TRUE(set.contains(""));
    EXPECT_FALSE(set.contains("B4812345"));
    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains("B48123459"));
    EXPECT_TRUE(set.insert("B48123459"));
}

TEST(TextSet, KeepsEveryTextAsItGrows)
{
    base::TextSet set;
    constexpr int kTexts = 200000;  // the table doubles a dozen times
    for (int n = 0; n < kTexts; ++n) ASSERT_TRUE(set.insert(std::to_string(n * 7919))) << n;
    EXPECT_EQ(set.size(), static_cast<std::size_t>(kTexts));
    for (int n = 0; n < kTexts; ++n) {
        ASSERT_FALSE(set.insert(std::to_string(n * 7919))) << n;
        ASSERT_TRUE(set.contains(std::to_string(n * 7919))) << n;
        ASSERT_FALSE(set.contains(std::to_string(n * 7919 + 1))) << n;
    }
    EXPECT_EQ(set.size(), static_cast<std::size_t>(kTexts));
}

}  // namespace
