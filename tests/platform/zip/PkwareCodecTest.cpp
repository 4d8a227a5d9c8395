// The implode codec: round trips, the header of our streams, the format's
// published example, and streams from outside that must be refused.
#include "platform/zip/PkwareCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the bytes in pieces of at most `piece`, to cross buffer edges.
pkware::Reader readerOf(const Bytes& bytes, std::size_t piece = 1 << 20)
{
    // The position sits behind a shared pointer because a lambda held in a Reader can be copied,
    // and the copies must go on from one place. The bytes are captured by reference, so the vector
    // must outlive the reader.
    auto at = std::make_shared<std::size_t>(0);
    return [&bytes, at, piece](std::uint8_t* buffer, std::size_t size) -> std::ptrdiff_t {
        // At the end of the input the last term is 0, so the reader returns 0 and not an error.
        // With 1000 bytes, pieces of 777 and a larger buffer, the calls give 777, 223 and then 0.
        const std::size_t n = std::min({size, piece, bytes.size() - *at});
        // An empty vector may have a null data pointer, which memcpy must not be given even for 0
        // bytes.
        if (n != 0) std::memcpy(buffer, bytes.data() + *at, n);
        *at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

pkware::Writer writerTo(Bytes& bytes)
{
    return [&bytes](const std::uint8_t* data, std::size_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    };
}

Bytes imploded(const Bytes& input, pkware::LiteralMode mode = pkware::LiteralMode::Ascii, unsigned dictionary = 4096)
{
    Bytes out;
    EXPECT_EQ(pkware::implode(readerOf(input), writerTo(out), mode, dictionary), pkware::Status::Ok);
    return out;
}

pkware::Status exploded(const Bytes& input, Bytes& out, std::uint64_t limit = 1ull << 32, std::size_t piece = 1 << 20)
{
    // Clearing first lets a test reuse one buffer and read from its size what this call alone
    // wrote.
    out.clear();
    return pkware::explode(readerOf(input, piece), writerTo(out), limit);
}

Bytes textOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes randomBytes(std::size_t size, unsigned seed)
{
    // The generator's sequence is fixed by the standard, so the same size and seed give the same
    // bytes again. The dictionary test relies on this when it draws its expected bytes a second
    // time.
    std::mt19937 draw(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(draw());
    return bytes;
}

TEST(PkwareCodec, RoundTripsGiveBackEveryByte)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "1340B12345678Z2014 CONTRIBUYENTE NUMERO " + std::to_string(i % 97) + " DE ARDENA\r\n";
    Bytes repeated(300000, 'a');
    Bytes runs;
    // Run lengths go from 0 to 699 and start again, while the byte value wraps at 256: i = 701
    // adds one byte of value 189.
    for (int i = 0; i < 5000; ++i) runs.insert(runs.end(), static_cast<std::size_t>(i % 700), std::uint8_t(i));
    const Bytes cases[] = {{}, {'x'}, textOf("AIAIAIAIAIAIA"), textOf(text), repeated, runs, randomBytes(10u << 20, 7)};
    for (const Bytes& input : cases) {
        SCOPED_TRACE(input.size());
        for (const auto mode : {pkware::LiteralMode::Ascii, pkware::LiteralMode::Binary}) {
            const Bytes packed = imploded(input, mode);
            Bytes back;
            ASSERT_EQ(exploded(packed, back, 1ull << 32, 777), pkware::Status::Ok);
            EXPECT_TRUE(back == input);
            // The check comes after the first pass, so inputs above 100000 bytes are tried in
            // Ascii mode and not in Binary.
            if (input.size() > 100000) break;  // one mode is enough for the large ones
        }
    }
    EXPECT_LT(imploded(textOf(text)).size(), text.size() / 4);
}

TEST(PkwareCodec, OurStreamsStartWithAsciiAndTheLargestDictionary)
{
    const Bytes packed = imploded(textOf("texto"));
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x01);
    EXPECT_EQ(packed[1], 0x06);
    for (const unsigned dictionary : {1024u, 2048u}) {
        const Bytes small = imploded(randomBytes(20000, dictionary), pkware::LiteralMode::Binary, dictionary);
        // The second header byte gives the dictionary as 64 shifted left by it: 64 << 4 is 1024,
        // 64 << 5 is 2048, and the 6 expected above is 64 << 6, or 4096.
        EXPECT_EQ(small[1], dictionary == 1024 ? 4 : 5);
        Bytes back;
        ASSERT_EQ(exploded(small, back), pkware::Status::Ok);
        EXPECT_TRUE(back == randomBytes(20000, dictionary));
    }
}

TEST(PkwareCodec, ThePublishedExampleExplodes)
{
    Bytes back;
    ASSERT_EQ(exploded({0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, back), pkware::Status::Ok);
    EXPECT_EQ(std::string(back.begin(), back.end()), "AIAIAIAIAIAIA");
}

TEST(PkwareCodec, StreamsFromOutsideAreRefused)
{
    const Bytes example = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F};
    Bytes back;
    EXPECT_EQ(exploded({}, back), pkware::Status::BadHeader);
    EXPECT_EQ(exploded({0x00}, back), pkware::Status::BadHeader);
    EXPECT_EQ(exploded({0x02, 0x04, 0x00}, back), pkware::Status::BadHeader);
    EXPECT_EQ(exploded({0x00, 0x07, 0x00}, back), pkware::Status::BadHeader);
    // The prefixes keep 2 to 6 of the 8 bytes. A bare header of 2 bytes is already valid, so it
    // must count as Truncated and not as BadHeader.
    for (std::size_t cut = 2; cut < example.size() - 1; ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(exploded(Bytes(example.begin(), example.begin() + cut), back), pkware::Status::Truncated);
    }
    // A copy at once, with nothing written yet, refers before the start.
    Bytes before = example;
    // Going from 0x82 to 0x83 sets just the lowest bit, which is the first one read after the two
    // header bytes.
    before[2] = 0x83;  // the first symbol becomes a copy
    EXPECT_EQ(exploded(before, back), pkware::Status::BeforeStart);
    // The example unpacks to 13 characters, so the limit is inclusive: 12 is refused and 13
    // passes.
    EXPECT_EQ(exploded(example, back, 12), pkware::Status::TooLarge);
    EXPECT_EQ(exploded(example, back, 13), pkware::Status::Ok);

    const Bytes big = imploded(Bytes(1 << 20, 'z'));
    EXPECT_EQ(exploded(big, back, 1000), pkware::Status::TooLarge);
    // The limit also binds what reached the writer before the refusal, not just the status
    // returned.
    EXPECT_LE(back.size(), 1000u);
    EXPECT_EQ(exploded(Bytes(big.begin(), big.end() - 1), back), pkware::Status::Truncated);
}

TEST(PkwareCodec, FailuresOfTheCallersAreReported)
{
    const Bytes packed = imploded(textOf("abc"));
    const pkware::Writer refuse = [](const std::uint8_t*, std::size_t) { return false; };
    const pkware::Reader broken = [](std::uint8_t*, std::size_t) -> std::ptrdiff_t { return -1; };
    EXPECT_EQ(pkware::explode(readerOf(packed), refuse, 100), pkware::Status::WriteFailed);
    // The writer here would refuse too, but the input fails before there is anything to write, so
    // the read error is the one reported.
    EXPECT_EQ(pkware::explode(broken, refuse, 100), pkware::Status::ReadFailed);
    EXPECT_EQ(pkware::implode(readerOf(packed), refuse), pkware::Status::WriteFailed);
    Bytes out;
    EXPECT_EQ(pkware::implode(broken, writerTo(out)), pkware::Status::ReadFailed);
}

}  // namespace
