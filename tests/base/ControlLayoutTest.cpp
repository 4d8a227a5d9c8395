// The control binder's layout arithmetic, in twips.
#include "base/ControlLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlLayout, MovesByTheChangeOverTheProportionWithHalvesToEven)
{
    struct Case {
        int registered, difference, proportion;
        bool applied;
        int value;
    };
    // Reference height 700, registered top 500: the window at 800 gives a
    // difference of -100, at 801 one of -101.
    const Case cases[] = {
        {500, -100, 1, true, 600},
        {500, -100, 2, true, 550},
        {500, -101, 2, true, 550},  // 550.5 goes to the even 550
        {500, -103, 2, true, 552},  // 551.5 goes to the even 552
        {500, 0, 1, true, 500},
        {300, 300, 1, false, 0},  // 0 is not applied
        {300, 400, 1, false, 0},  // nor a negative value
        {0, 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        int out = -7;
        EXPECT_EQ(controllayout::newValue(c.registered, c.difference, c.proportion, out), c.applied)
            << c.registered << " " << c.difference << " / " << c.proportion;
        EXPECT_EQ(out, c.applied ? c.value : -7);
    }
}

TEST(ControlLayout, ProportionZeroIsAFailure)
{
    int out = 0;
    bool failed = false;
    EXPECT_FALSE(controllayout::newValue(500, -100, 0, out, &failed));
    EXPECT_TRUE(failed);
}

}  // namespace
