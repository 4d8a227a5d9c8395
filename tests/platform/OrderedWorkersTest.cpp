// Ordered workers must give back every block as one thread working the
// blocks in turn would: each job's results there when it is taken, in the
// order given, a failure at its own turn, and a worker's context never used
// by two jobs at once.
#include "platform/OrderedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(OrderedWorkers, BlocksComeBackInTheOrderGivenWithWhatTheirJobsWrote)
{
    for (const int workers : {0, 1, 3}) {
        platform::OrderedWorkers pool(workers);
        constexpr int kBlocks = 200;
        std::vector<int> result(kBlocks, -1);
        std::vector<std::atomic<int>> busy(workers > 0 ? workers : 1);
        std::atomic<int> atOnce{0}, mostAtOnce{0};
        std::atomic<bool> shared{false};
        int next = 0, taken = 0;
        auto giveOne = [&] {
            const int block = next++;
            pool.give([&, block](int worker) {
                ASSERT_GE(worker, 0);
                ASSERT_LT(worker, static_cast<int>(busy.size()));
                if (busy[worker]++ != 0) shared = true;
                const int now = ++atOnce;
                for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {}
                if (block % 7 == 0) std::this_thread::sleep_for(1ms);
                result[block] = block * 3;
                --atOnce;
                --busy[worker];
            });
        };
        // A few blocks per worker ahead of the taking, as the loops use it.
        while (next < kBlocks) {
            while (next < kBlocks && pool.given() < 8) giveOne();
            pool.takeNext();
            EXPECT_EQ(result[taken], taken * 3) << "block " << taken << " with " << workers << " workers";
            ++taken;
        }
        while (pool.given() > 0) {
            pool.takeNext();
            EXPECT_EQ(result[taken], taken * 3) << "block " << taken << " with " << workers << " workers";
            ++taken;
        }
        EXPECT_EQ(taken, kBlocks);
        EXPECT_FALSE(shared) << "two jobs at once on one worker's context";
        EXPECT_LE(mostAtOnce.load(), workers > 0 ? workers : 1);
        if (workers == 3) {
            EXPECT_GT(mostAtOnce.load(), 1) << "the workers never ran side by side";
        }
    }
}

TEST(OrderedWorkers, AFailureComesAtItsOwnTurn)
{
    for (const int workers : {0, 2}) {
        platform::OrderedWorkers pool(workers);
        std::vector<int> done(6, 0);
        for (int block = 0; block < 6; ++block)
            pool.give([&done, block](int) {
                if (block == 3) throw std::runtime_error("block 3");
                done[block] = 1;
            });
        for (int block = 0; block < 3; ++block) {
            EXPECT_NO_THROW(pool.takeNext());
            EXPECT_EQ(done[block], 1);
        }
        EXPECT_THROW(pool.takeNext(), std::runtime_error);
        EXPECT_NO_THROW(pool.takeNext());
        EXPECT_EQ(done[4], 1);
        EXPECT_EQ(pool.given(), 1u);
        pool.takeNext();
        EXPECT_EQ(pool.given(), 0u);
        EXPECT_NO_THROW(pool.takeNext()) << "nothing given: nothing to wait for";
    }
}

// What was not started when the caller drops is never run, what was running
// has ended when drop returns, and what the dropped jobs held is let go.
TEST(OrderedWorkers, DropWaitsForTheRunningAndRunsNothingElse)
{
    for (const int workers : {0, 1, 2}) {
        platform::OrderedWorkers pool(workers);
        std::atomic<int> started{0}, ended{0};
        std::atomic<bool> release{false};
        auto held = std::make_shared<int>(1);
        std::weak_ptr<int> watch = held;
        for (int block = 0; block < 20; ++block)
            pool.give([&, held](int) {
                ++started;
                while (!release) std::this_thread::sleep_for(1ms);
                ++ended;
            });
        held.reset();
        // Every worker holds a job when the caller drops; they end a while later.
        while (started < workers) std::this_thread::sleep_for(1ms);
        std::thread releaser([&release] {
            std::this_thread::sleep_for(20ms);
            release = true;
        });
        pool.drop();
        EXPECT_EQ(pool.given(), 0u);
        EXPECT_EQ(ended.load(), workers) << "drop returned before a running job ended";
        releaser.join();
        std::this_thread::sleep_for(10ms);
        EXPECT_EQ(started.load(), workers) << "dropped jobs were run";
        EXPECT_TRUE(watch.expired());
        // The pool goes on working after a drop.
        int after = 0;
        pool.give([&after](int) { after = 1; });
        pool.takeNext();
        EXPECT_EQ(after, 1);
    }
    // Going with jobs in hand drops them as well.
    std::atomic<int> ran{0};
    {
        platform::OrderedWorkers pool(1);
        for (int block = 0; block < 50; ++block)
            pool.give([&ran](int) {
                std::this_thread::sleep_for(5ms);
                ++ran;
            });
    }
    EXPECT_LT(ran.load(), 50);
}

}  // namespace
