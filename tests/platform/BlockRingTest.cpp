// Blocks handed from one thread to another: in order, reused, and either
// side may stop early without leaving the other waiting.
#include "platform/BlockRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

struct Numbers {
    std::vector<int> values;
};

TEST(BlockRing, BlocksArriveInOrderAndAreReused)
{
    // A ring of three wakes a waiting side for every block, one of eight for four.
    for (const std::size_t size : {std::size_t{3}, std::size_t{8}}) {
        SCOPED_TRACE(size);
        platform::BlockRing<Numbers> ring(size);
        std::vector<const Numbers*> seen;
        std::thread producer([&] {
            for (int block = 0; block < 50; ++block) {
                Numbers* numbers = ring.toFill();
                ASSERT_NE(numbers, nullptr);
                numbers->values.assign(block % 4 + 1, block);
                ring.filled();
            }
            ring.finish();
        });
        int expected = 0;
        while (Numbers* numbers = ring.toUse()) {
            ASSERT_EQ(numbers->values, std::vector<int>(expected % 4 + 1, expected));
            seen.push_back(numbers);
            ++expected;
            ring.used();
        }
        producer.join();
        EXPECT_EQ(expected, 50);
        // The blocks, taken in turn.
        for (std::size_t n = size; n < seen.size(); ++n) EXPECT_EQ(seen[n], seen[n - size]);
        for (std::size_t n = 1; n < size; ++n) EXPECT_NE(seen[n], seen[n - 1]);
    }
}

TEST(BlockRing, DrainWakesAConsumerWaitingForHalfARing)
{
    // One block of eight is less than a waiting consumer waits for; a drain
    // still has it used.
    platform::BlockRing<Numbers> ring(8);
    std::atomic<int> used{0};
    std::thread consumer([&] {
        while (ring.toUse()) {
            ++used;
            ring.used();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the consumer waits
    ring.toFill()->values = {1};
    ring.filled();
    std::promise<void> drained;
    auto done = drained.get_future();
    std::thread drainer([&] {
        ring.drain();
        drained.set_value();
    });
    const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "drain() still waits";
    EXPECT_EQ(used.load(), returned ? 1 : 0);
    ring.finish();  // frees a stuck consumer, and with it the drain
    drainer.join();
    consumer.join();
    EXPECT_EQ(used.load(), 1);
}

TEST(BlockRing, EitherSideMayStopEarly)
{
    {
        // The producer finishes at once: the consumer gets nothing.
        platform::BlockRing<Numbers> ring(2);
        ring.finish();
        EXPECT_EQ(ring.toUse(), nullptr);
    }
    {
        // The producer finishes after two blocks: the consumer still gets both.
        platform::BlockRing<Numbers> ring(2);
        for (int n = 0; n < 2; ++n) {
            ring.toFill()->values = {n};
            ring.filled();
        }
        ring.finish();
        for (int n = 0; n < 2; ++n) {
            Numbers* numbers = ring.toUse();
            ASSERT_NE(numbers, nullptr);
            EXPECT_EQ(numbers->values, std::vector<int>{n});
            ring.used();
        }
        EXPECT_EQ(ring.toUse(), nullptr);
    }
    {
        // The consumer closes while the producer waits for room: it is woken with null.
        platform::BlockRing<Numbers> ring(2);
        int filled = 0;
        std::thread producer([&] {
            while (Numbers* numbers = ring.toFill()) {
                numbers->values = {filled++};
                ring.filled();
            }
        });
        ASSERT_NE(ring.toUse(), nullptr);
        ring.close();
        producer.join();
        EXPECT_GE(filled, 1);
        EXPECT_LE(filled, 2);  // the ring holds two blocks, and none came back
    }
}

}  // namespace
