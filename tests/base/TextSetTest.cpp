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

TEST(TextSet, RoomMadeAheadKeepsWhatIsInAndFindsWhatComes)
{
    // Room asked before anything, part way (more than it has, less, none),
    // and again after emptying; the set answers as one that only grew.
    struct Case {
        int before;  // texts inserted before the room is asked for
        std::size_t room;
        bool cleared;
    };
    for (const Case& c : {Case{0, 5000, false}, Case{300, 100000, false}, Case{3000, 10, false},
                          Case{3000, 0, false}, Case{40, 40, false}, Case{500, 20000, true}}) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.room << (c.cleared ? " cleared" : ""));
        base::TextSet set;
        for (int n = 0; n < c.before; ++n) ASSERT_TRUE(set.insert("N" + std::to_string(n)));
        if (c.cleared) set.clear();
        set.reserve(c.room);
        const int kept = c.cleared ? 0 : c.before;
        EXPECT_EQ(set.size(), static_cast<std::size_t>(kept));
        for (int n = 0; n < c.before; ++n) ASSERT_EQ(set.contains("N" + std::to_string(n)), !c.cleared) << n;
        for (int n = 0; n < 8000; ++n) ASSERT_EQ(set.insert("N" + std::to_string(n)), n >= kept) << n;
        EXPECT_EQ(set.size(), 8000u);
        for (int n = 0; n < 8000; ++n) ASSERT_TRUE(set.contains("N" + std::to_string(n))) << n;
        EXPECT_FALSE(set.contains("N8000"));
    }
}

}  // namespace
