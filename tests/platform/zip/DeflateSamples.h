// Sample inputs for the deflate tests, the same from run to run.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <string>

namespace deflate_samples {

// Bytes deflate cannot shrink or, skewed, bytes of every value with the
// rarer ones far rarer, which take Huffman codes of up to 15 bits.
inline std::string randomBytes(std::size_t size, std::uint64_t seed = 59, bool skewed = false)
{
    std::string bytes(size, '\0');
    std::uint64_t x = seed;
    for (char& c : bytes) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        if (skewed)
            c = static_cast<char>(static_cast<unsigned>(std::countl_zero((x >> 8) | 1u)) * 5 + ((x >> 3) & 3));
        else
            c = static_cast<char>(x >> 56);
    }
    return bytes;
}

// One raw deflate stream of the whole input, as zlib makes it.
inline std::string zlibStream(const std::string& input, int level, int strategy = Z_DEFAULT_STRATEGY)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, strategy), Z_OK);
    std::string out(deflateBound(&stream, input.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace deflate_samples
