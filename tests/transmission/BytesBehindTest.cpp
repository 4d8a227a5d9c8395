// Bytes handed to a consumer on its own thread: all of them, in order, by
// the time finish (or the destructor) returns, whatever the sizes given.
#include "transmission/BytesBehind.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using transmission::BytesBehind;

std::string someBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t seed = 7;
    for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

TEST(BytesBehind, EveryByteReachesTheConsumerInOrderOnAnotherThread)
{
    // Empty, under one piece, exactly pieces, and more than the pieces held
    // at once, in small and large adds.
    for (const std::size_t size : {0u, 1u, 1000u, 256u << 10, 3u << 20, (3u << 20) + 17})
        for (const std::size_t add : {1u << 10, 100000u, 5u << 20}) {
            SCOPED_TRACE(std::to_string(size) + " in adds of " + std::to_string(add));
            const std::string bytes = someBytes(size);
            std::string taken;
            bool elsewhere = true;
            const std::thread::id writer = std::this_thread::get_id();
            BytesBehind behind([&](std::string_view piece) {
                taken.append(piece);
                if (std::this_thread::get_id() == writer) elsewhere = false;
            });
            for (std::size_t at = 0; at < size; at += add) behind.add(std::string_view(bytes).substr(at, add));
            behind.finish();
            EXPECT_EQ(taken.size(), bytes.size());
            EXPECT_TRUE(taken == bytes);
            EXPECT_TRUE(elsewhere);
            behind.finish();  // a second finish does nothing
        }
}

TEST(BytesBehind, TheDestructorFinishes)
{
    const std::string bytes = someBytes(300000);
    std::string taken;
    {
        BytesBehind behind([&](std::string_view piece) { taken.append(piece); });
        behind.add(bytes);
    }
    EXPECT_TRUE(taken == bytes);
}

}  // namespace
