#include "platform/zip/DeflateWalk.h"

#include "DeflateSamples.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using platform::DeflateEnds;
using platform::DeflateWalk;
using deflate_samples::randomBytes;
using deflate_samples::zlibStream;

namespace {

std::string textOfLines(std::size_t size)
{
    std::string text;
    std::uint32_t x = 1951;
    while (text.size() < size) {
        x = x * 1103515245u + 12345u;
        text += "<SUBREG ORDEN='" + std::to_string(x % 50000) + "'>" + std::to_string(x >> 7) + " E </SUBREG>\r\n";
    }
    text.resize(size);
    return text;
}

// The same ends as zlib's inflater finds them, stopping at each block's end.
DeflateEnds zlibEnds(const std::string& stream, std::size_t inflated)
{
    z_stream walk{};
    EXPECT_EQ(inflateInit2(&walk, -MAX_WBITS), Z_OK);
    std::vector<unsigned char> sink(inflated + 1);
    walk.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    walk.avail_in = static_cast<uInt>(stream.size());
    walk.next_out = sink.data();
    walk.avail_out = static_cast<uInt>(sink.size());
    DeflateEnds ends;
    ends.unusedBits = -1;
    for (;;) {
        const int status = inflate(&walk, Z_BLOCK);
        if (status == Z_STREAM_END) break;
        EXPECT_EQ(status, Z_OK);
        if (status != Z_OK) break;
        if (walk.data_type & 128) {
            const int unread = walk.data_type & 7;
            if (walk.data_type & 64) {
                ends.unusedBits = unread;
            } else {
                const std::size_t taken = static_cast<std::size_t>(walk.next_in - reinterpret_cast<const Bytef*>(stream.data()));
                ends.lastHeaderByte = unread != 0 ? taken - 1 : taken;
                ends.lastHeaderBit = unread != 0 ? 8 - unread : 0;
            }
        }
    }
    EXPECT_EQ(walk.avail_in, 0u);
    EXPECT_EQ(walk.total_out, inflated);
    inflateEnd(&walk);
    return ends;
}

DeflateEnds walked(DeflateWalk& walk, const std::string& stream, std::size_t inflated)
{
    return walk.walk(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), inflated);
}

}  // namespace

// Stored, fixed and dynamic blocks, one or many, codes short and long (the
// skewed bytes' reach 15 bits), last blocks that end on every bit of a
// byte: the walk finds where the last block's header begins and how many
// bits the stream leaves unused exactly where zlib's inflater finds them,
// with one walker for them all.
TEST(DeflateWalk, FindsTheEndsZlibsInflaterFinds)
{
    struct Case {
        const char* what;
        std::string input;
        int level;
        int strategy;
    };
    std::vector<Case> cases = {
        {"empty", "", 6, Z_DEFAULT_STRATEGY},
        {"one byte, fixed codes", "x", 6, Z_DEFAULT_STRATEGY},
        {"text, dynamic codes", textOfLines(300000), 6, Z_DEFAULT_STRATEGY},
        {"text, fixed codes", textOfLines(200000), 6, Z_FIXED},
        {"text, fastest", textOfLines(200000), 1, Z_DEFAULT_STRATEGY},
        {"text, stored", textOfLines(150000), 0, Z_DEFAULT_STRATEGY},
        {"long codes", randomBytes(400000, 88, true), 9, Z_HUFFMAN_ONLY},
        {"long codes with matches",
         randomBytes(100000, 88, true) + textOfLines(100000) + randomBytes(50000, 89, true), 6, Z_DEFAULT_STRATEGY},
        {"noise", randomBytes(200000, 7), 6, Z_DEFAULT_STRATEGY},
        {"far copies", textOfLines(1000) + randomBytes(30000, 8) + textOfLines(1000), 9, Z_DEFAULT_STRATEGY},
    };
    for (std::size_t size = 1; size <= 40; ++size) cases.push_back({"short text", textOfLines(size * 7), 6, Z_FIXED});
    DeflateWalk walk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(c.input.size());
        const std::string stream = zlibStream(c.input, c.level, c.strategy);
        const DeflateEnds expected = zlibEnds(stream, c.input.size());
        const DeflateEnds ends = walked(walk, stream, c.input.size());
        EXPECT_EQ(ends.lastHeaderByte, expected.lastHeaderByte);
        EXPECT_EQ(ends.lastHeaderBit, expected.lastHeaderBit);
        EXPECT_EQ(ends.unusedBits, expected.unusedBits);
    }
}

// A stream cut short, one with a byte after its end, one that does not give
// the bytes it should, one whose copy reaches before its start, and damaged
// codes are refused, not walked to a wrong end.
TEST(DeflateWalk, RefusesAStreamThatIsNotWhole)
{
    const std::string text = textOfLines(100000);
    const std::string stream = zlibStream(text, 6, Z_DEFAULT_STRATEGY);
    const std::string stored = zlibStream(text.substr(0, 1000), 0, Z_DEFAULT_STRATEGY);
    std::string badStored = stored;
    badStored[3] = static_cast<char>(badStored[3] ^ 1);  // the length's complement
    std::string badType = stream;
    badType[0] = static_cast<char>(badType[0] | 6);  // block type 3
    // A fixed block holding one copy of distance 1 before any byte.
    const std::string reachesBefore = {static_cast<char>(0x03), static_cast<char>(0x02), static_cast<char>(0x00)};
    struct Case {
        const char* what;
        std::string stream;
        std::size_t inflated;
    };
    const Case cases[] = {
        {"cut by a byte", stream.substr(0, stream.size() - 1), text.size()},
        {"cut in half", stream.substr(0, stream.size() / 2), text.size()},
        {"a byte after", stream + '\0', text.size()},
        {"a byte fewer given", stream, text.size() - 1},
        {"a byte more given", stream, text.size() + 1},
        {"stored length damaged", badStored, 1000},
        {"no such block type", badType, text.size()},
        {"a copy before the start", reachesBefore, 3},
        {"nothing", "", 0},
    };
    DeflateWalk walk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(walked(walk, c.stream, c.inflated), std::runtime_error);
    }
    // The walker is still good after a refusal.
    EXPECT_EQ(walked(walk, stream, text.size()).unusedBits, zlibEnds(stream, text.size()).unusedBits);
}
