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
    platform::ProgressPace pace(30ms);
    EXPECT_TRUE(pace.due());
    int told = 0;
    for (int i = 0; i < 10000; ++i) told += pace.due();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 35ms) told += pace.due();
    // The loop above takes far less than 30 ms: at most the one after it.
    EXPECT_LE(told, 2);
    EXPECT_GE(told, 1);

    platform::ProgressPace always(0ms);
    int everyLook = 0;
    for (int i = 0; i < 160; ++i) everyLook += always.due();
    EXPECT_EQ(everyLook, 10);  // the clock is looked at every 16th call
}

}  // namespace
