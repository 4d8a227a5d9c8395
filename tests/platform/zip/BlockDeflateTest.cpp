#include "platform/zip/BlockDeflate.h"

#include "DeflateSamples.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using platform::BlockDeflateOptions;
using platform::BlockDeflateResult;
using platform::deflateInBlocks;
using deflate_samples::randomBytes;
using deflate_samples::zlibStream;

namespace {

constexpr std::size_t kBlock = 40000;  // above deflate's 32 KiB window

// Text whose lines come back from far behind, as a filing's records do.
std::string repeatingText(std::size_t size)
{
    std::string text;
    std::uint32_t x = 340;
    std::string lines[64];
    for (std::string& line : lines) {
        x = x * 1103515245u + 12345u;
        line = "FACTURA " + std::to_string(x % 1000003) + " ARDENA " + std::to_string(x >> 9) + "\r\n";
    }
    while (text.size() < size) {
        x = x * 1103515245u + 12345u;
        text += lines[(x >> 16) % 64];
    }
    text.resize(size);
    return text;
}

struct Deflated {
    std::string bytes;
    BlockDeflateResult result;
};

Deflated inBlocks(const std::string& input, std::size_t block, unsigned threads, int level = 6)
{
    Deflated out;
    std::size_t at = 0;
    BlockDeflateOptions options;
    options.level = level;
    options.blockBytes = block;
    options.threads = threads;
    out.result = deflateInBlocks(
        [&](unsigned char* buffer, std::size_t bytes) {
            // Short reads, as a pipe gives them, must not end a block early.
            const std::size_t n = std::min({bytes, input.size() - at, std::size_t{7777}});
            std::copy_n(input.data() + at, n, buffer);
            at += n;
            return n;
        },
        [&](const unsigned char* bytes, std::size_t count) { out.bytes.append(reinterpret_cast<const char*>(bytes), count); },
        options);
    return out;
}

// The raw stream read in one pass, as an unzip program reads a member; a
// stream that ends early or runs on past its end is refused.
std::string inflated(const std::string& deflated)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    std::string out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) throw std::runtime_error("not one whole deflate stream");
    return out;
}

// Each block deflated by a stream of its own, one block long: the last ends
// the stream, every other ends as a piece that others follow.
std::string blockByBlock(const std::string& input, std::size_t block, int level)
{
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(block, input.size() - at);
        BlockDeflateOptions options;
        options.level = level;
        options.blockBytes = block;
        options.threads = 1;
        platform::BlockDeflateStream alone(options);
        alone.add(input.data() + at, length);
        at += length;
        alone.endInput(at == input.size());
        alone.finish();
        out += alone.output();
    } while (at < input.size());
    return out;
}

}  // namespace

// Sizes around the block's edges, many blocks, blocks shorter than the
// window, blocks of every small size (each ends its last byte with another
// number of bits to spare), data deflate cannot shrink: the blocks joined
// are one stream that gives the input back, its CRC and sizes those of the
// whole, whatever the number of threads, and no larger than zlib makes the
// blocks deflated alone, but for the joins.
TEST(BlockDeflate, JoinedBlocksAreOneStreamOfTheInput)
{
    struct Case {
        const char* what;
        std::string input;
        std::size_t block;
    };
    std::vector<Case> cases = {
        {"empty", "", kBlock},
        {"one byte", "x", kBlock},
        {"a block less one", repeatingText(kBlock - 1), kBlock},
        {"a block", repeatingText(kBlock), kBlock},
        {"a block and one", repeatingText(kBlock + 1), kBlock},
        {"many blocks", repeatingText(23 * kBlock + 517), kBlock},
        {"blocks shorter than the window", repeatingText(200000), 5000},
        {"incompressible", randomBytes(5 * kBlock + 3), kBlock},
    };
    for (std::size_t block = 1; block <= 96; ++block) cases.push_back({"small blocks", repeatingText(600), block});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(c.block);
        const std::size_t blocks = std::max<std::size_t>(1, (c.input.size() + c.block - 1) / c.block);
        std::size_t alone = 0;
        for (std::size_t at = 0; at < c.input.size() || at == 0; at += c.block)
            alone += zlibStream(c.input.substr(at, c.block), 6).size();
        std::string first;
        for (const unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(threads);
            const Deflated d = inBlocks(c.input, c.block, threads);
            EXPECT_EQ(inflated(d.bytes), c.input);
            EXPECT_EQ(d.result.crc, crc32(0, reinterpret_cast<const Bytef*>(c.input.data()), static_cast<uInt>(c.input.size())));
            EXPECT_EQ(d.result.size, c.input.size());
            EXPECT_EQ(d.result.compressedSize, d.bytes.size());
            // Each join costs a flush and new code tables; no more than zlib
            // deflating each block alone.
            EXPECT_LE(d.bytes.size(), alone + alone / 50 + 80 * blocks);
            if (threads == 1) {
                first = d.bytes;
            } else {
                EXPECT_EQ(d.bytes, first);  // the threads change nothing
            }
        }
    }
}

// A thread deflates block after block with the same state: what one block
// leaves in it (its matches, its tables, a stream it ended) must not reach
// the next, so every block comes out as a state made for it alone would make
// it, whatever came before, the level and the number of threads.
TEST(BlockDeflate, EveryBlockIsWhatAStateOfItsOwnMakes)
{
    const std::string text = repeatingText(9 * kBlock);
    const std::string noise = randomBytes(3 * kBlock);
    // Text, noise, text: blocks that store their bytes between blocks that
    // reach far back, and a last block shorter than the window.
    const std::string mixed = text.substr(0, 2 * kBlock + 100) + noise + text.substr(5 * kBlock, 3 * kBlock) + "FIN";
    struct Case {
        const char* what;
        const std::string& input;
        std::size_t block;
        int level;
    };
    const Case cases[] = {
        {"text", text, kBlock, 6},
        {"text and noise", mixed, kBlock, 6},
        {"text and noise, fastest", mixed, kBlock, 1},
        {"text and noise, smallest", mixed, kBlock, 9},
        {"blocks shorter than the window", mixed, 5000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = blockByBlock(c.input, c.block, c.level);
        for (const unsigned threads : {1u, 2u, 4u}) {
            SCOPED_TRACE(threads);
            const Deflated d = inBlocks(c.input, c.block, threads, c.level);
            EXPECT_TRUE(d.bytes == expected);
            EXPECT_EQ(d.result.compressedSize, expected.size());
        }
    }
}

TEST(BlockDeflate, TheLevelIsEveryBlocks)
{
    const std::string text = repeatingText(6 * kBlock);
    const Deflated fast = inBlocks(text, kBlock, 3, 1);
    const Deflated best = inBlocks(text, kBlock, 3, 9);
    EXPECT_EQ(inflated(fast.bytes), text);
    EXPECT_EQ(inflated(best.bytes), text);
    EXPECT_GT(fast.bytes.size(), best.bytes.size());
}

TEST(BlockDeflate, AFailingWriterStopsTheRunAfterTheThreadsEnd)
{
    const std::string text = repeatingText(30 * kBlock);
    std::size_t at = 0;
    int writes = 0;
    BlockDeflateOptions options;
    options.blockBytes = kBlock;
    options.threads = 4;
    EXPECT_THROW(deflateInBlocks(
                     [&](unsigned char* buffer, std::size_t bytes) {
                         const std::size_t n = std::min(bytes, text.size() - at);
                         std::copy_n(text.data() + at, n, buffer);
                         at += n;
                         return n;
                     },
                     [&](const unsigned char*, std::size_t) {
                         if (++writes == 3) throw std::runtime_error("disk full");
                     },
                     options),
                 std::runtime_error);
    EXPECT_EQ(writes, 3);
    EXPECT_LT(at, text.size());  // the reading stopped too
}

namespace {

// Head, middle and tail deflated apart, as the archive of a filing joins
// them: the head and the middle end as a sync flush ends a block, the tail
// ends the stream.
struct Pieces {
    std::string bytes;
    BlockDeflateResult sums;
};

Pieces inPieces(const std::string& head, const std::string& middle, const std::string& tail, std::size_t block,
                unsigned threads)
{
    Pieces out;
    const auto keep = [&](const unsigned char* bytes, std::size_t count) {
        out.bytes.append(reinterpret_cast<const char*>(bytes), count);
    };
    BlockDeflateOptions one;
    one.threads = 1;
    platform::BlockDeflateStream first(one, keep);
    first.add(head.data(), head.size());
    first.endInput(false);
    out.sums = first.finish();

    BlockDeflateOptions options;
    options.blockBytes = block;
    options.threads = threads;
    platform::BlockDeflateStream second(options);
    // In the pieces a writer hands on, down to single bytes.
    for (std::size_t at = 0, step = 1; at < middle.size(); at += step, step = step * 3 % 7919 + 1)
        second.add(middle.data() + at, std::min(step, middle.size() - at));
    second.endInput(false);
    const BlockDeflateResult sums = second.finish();
    EXPECT_EQ(second.output().size(), sums.compressedSize);
    out.bytes += second.output();
    out.sums = platform::joined(out.sums, sums);

    platform::BlockDeflateStream third(one, keep);
    third.add(tail.data(), tail.size());
    third.endInput(true);
    out.sums = platform::joined(out.sums, third.finish());
    return out;
}

std::uint32_t crcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

// The pieces joined are one stream of the head, middle and tail, whatever
// their sizes: sums joined as those of the whole.
TEST(BlockDeflate, PiecesDeflatedApartJoinIntoOneStream)
{
    const std::string text = repeatingText(12 * kBlock + 77);
    struct Case {
        const char* what;
        std::size_t head, middle, tail, block;
    };
    // A last block above 64 KiB is cut in parts of that size.
    const std::size_t large = 140000;
    const Case cases[] = {
        {"nothing at all", 0, 0, 0, kBlock},
        {"a middle of one byte", 10, 1, 5, kBlock},
        {"a middle a block less one", 200, kBlock - 1, 13, kBlock},
        {"a middle of a block", 200, kBlock, 13, kBlock},
        {"a middle a block and one", 200, kBlock + 1, 13, kBlock},
        {"a middle of several blocks", 151, 6 * kBlock + 321, 14, kBlock},
        {"no head, no tail", 0, 3 * kBlock, 0, kBlock},
        {"a head and tail larger than the window", 40000, 2 * kBlock, 50000, kBlock},
        {"a last block in parts", 70, 2 * large + 100000, 3, large},
        {"a last block of whole parts", 70, large + 2 * 65536, 3, large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string head = text.substr(0, c.head);
        const std::string middle = text.substr(c.head, c.middle);
        const std::string tail = text.substr(c.head + c.middle, c.tail);
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(threads);
            const Pieces p = inPieces(head, middle, tail, c.block, threads);
            const std::string whole = head + middle + tail;
            std::string back;
            EXPECT_NO_THROW(back = inflated(p.bytes));
            EXPECT_EQ(back, whole);
            EXPECT_EQ(p.sums.crc, crcOf(whole));
            EXPECT_EQ(p.sums.size, whole.size());
            EXPECT_EQ(p.sums.compressedSize, p.bytes.size());
        }
    }
}
