// The pace of a job's progress: told at once, then not again before the
// interval has passed, however many records go by.
#include "platform/ProgressPace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ProgressPace, TellsAtOnceThenOncePerInterval)
{
    using namespace std::chrono_literals;
    // Within the interval nothing more is told, however many records pass.
    platform::ProgressPace slow(1h);
    EXPECT_TRUE(slow.due());
    int told = 0;
    for (int i = 0; i < 10000; ++i) told += slow.due();
    EXPECT_EQ(told, 0);

    // Once it has passed, a later look tells again, and never sooner: the
    // machine's load may delay the telling but cannot bring it forward.
    platform::ProgressPace pace(30ms);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(pace.due());
    bool again = false;
    while (!again && std::chrono::steady_clock::now() - before < 60s) again = pace.due();
    EXPECT_TRUE(again);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 30ms);

    platform::ProgressPace always(0ms);
    int everyLook = 0;
    for (int i = 0; i < 160; ++i) everyLook += always.due();
    EXPECT_EQ(everyLook, 10);  // the clock is looked at every 16th call
}

}  // namespace
