// Blocks handed from one thread to another: in order, reused, and either
// side may stop early without leaving the other waiting.
#include "platform/BlockRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Numbers {
    std::vector<int> values;
};

TEST(BlockRing, BlocksArriveInOrderAndAreReused)
{
    platform::BlockRing<Numbers> ring(3);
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
    // Three blocks, taken in turn.
    for (std::size_t n = 3; n < seen.size(); ++n) EXPECT_EQ(seen[n], seen[n - 3]);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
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
