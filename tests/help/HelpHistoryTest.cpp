// The help browser's history lists.
#include "help/HelpHistory.h"

#include <gtest/gtest.h>

namespace {

using help::HelpHistory;
using help::HelpPage;

// Ten pushes go into a list that holds nine, so p1 falls off the end: index 0 is p10, the last one
// pushed, and index 8 is p2.
TEST(HelpHistory, KeepsTheNineNewestAndSkipsARepeat)
{
    HelpHistory list;
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(list.push({"T" + std::to_string(i), "/h/p" + std::to_string(i) + ".HTML", ""}));
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.at(0).tag, "/h/p10.HTML");
    EXPECT_EQ(list.at(8).tag, "/h/p2.HTML");
    // The newest address contains the new one: nothing changes.
    EXPECT_FALSE(list.push({"otra", "/h/p10.HTML", ""}));
    // Part of an address is enough for a refusal: "p10" occurs inside "/h/p10.HTML", and the new
    // title does not make it a new page.
    EXPECT_FALSE(list.push({"otra", "p10", ""}));
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list.at(0).titulo, "T10");
    // An older page may come back.
    EXPECT_TRUE(list.push({"T3", "/h/p3.HTML", "marco"}));
    EXPECT_EQ(list.at(0).frame, "marco");

    // The list now begins p3, p10, p9, so dropping two leaves p9 on top.
    list.dropNewest(2);
    EXPECT_EQ(list.at(0).tag, "/h/p9.HTML");
    // A count above the size empties the list.
    list.dropNewest(50);
    EXPECT_TRUE(list.empty());
}

TEST(HelpHistory, FormatsTheAddressWithoutOneTrailingHash)
{
    EXPECT_EQ(help::strFormatearURL("/h/a_C.HTML#"), "/h/a_C.HTML");
    // Of two hashes one stays; a hash with an anchor behind it is not at the end and is kept.
    EXPECT_EQ(help::strFormatearURL("/h/a_C.HTML##"), "/h/a_C.HTML#");
    EXPECT_EQ(help::strFormatearURL("/h/a_C.HTML#m"), "/h/a_C.HTML#m");
    EXPECT_EQ(help::strFormatearURL(""), "");
}

}  // namespace
