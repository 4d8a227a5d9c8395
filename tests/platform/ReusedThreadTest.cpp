// A reused thread must behave as a thread of its own: its job starts at once
// beside every other running job, join() returns only after the job and
// what it held are gone, and a thread whose job ended takes the next one.
#include "platform/ReusedThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(ReusedThread, JoinWaitsForTheJobAndWhatItHeld)
{
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> ended{false};
        auto held = std::make_shared<int>(round);
        std::weak_ptr<int> watch = held;
        std::thread::id where;
        platform::ReusedThread thread([&ended, &where, round, held = std::move(held)] {
            std::this_thread::sleep_for(round % 5 == 0 ? 2ms : 0ms);
            where = std::this_thread::get_id();
            ended = *held >= 0;
        });
        ASSERT_TRUE(thread.joinable());
        thread.join();
        EXPECT_FALSE(thread.joinable());
        EXPECT_TRUE(ended) << round;
        EXPECT_TRUE(watch.expired()) << "the job's captures outlived join, round " << round;
        EXPECT_NE(where, std::this_thread::get_id());
    }
}

TEST(ReusedThread, AJobAfterAnotherTakesItsThread)
{
    std::set<std::thread::id> threads;
    for (int n = 0; n < 20; ++n) {
        std::thread::id where;
        platform::ReusedThread([&where] { where = std::this_thread::get_id(); }).join();
        threads.insert(where);
    }
    EXPECT_EQ(threads.size(), 1u);
}

// Every job runs beside the others, however many: each waits until all have
// started, which jobs queued behind each other never would.
TEST(ReusedThread, JobsRunAtOnceBeyondTheThreadsKept)
{
    for (const int jobs : {1, 3, 40, 40}) {
        std::mutex mutex;
        std::condition_variable all;
        int started = 0;
        std::atomic<int> metAll{0};
        {
            std::vector<platform::ReusedThread> threads;
            for (int n = 0; n < jobs; ++n)
                threads.emplace_back([&] {
                    std::unique_lock lock(mutex);
                    if (++started == jobs) all.notify_all();
                    if (all.wait_for(lock, 20s, [&] { return started == jobs; })) ++metAll;
                });
            // Moved into place and out of scope: each handle still joins its own job.
            platform::ReusedThread moved = std::move(threads.front());
            EXPECT_FALSE(threads.front().joinable());
            EXPECT_TRUE(moved.joinable());
        }
        EXPECT_EQ(metAll, jobs);
    }
}

}  // namespace
