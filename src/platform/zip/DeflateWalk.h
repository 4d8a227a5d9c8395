// Where the blocks of a raw deflate stream begin and end, read from their
// codes alone: symbols are decoded only to be counted and skipped, the bytes
// they stand for are never made. The block deflater needs no more to turn a
// complete stream into one that others follow, and inflating each block
// only to learn that cost it several times as much.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DeflateEnds {
    std::size_t lastHeaderByte = 0;  // the byte holding the last block's first header bit
    int lastHeaderBit = 0;           // that bit's place in it, from the low end
    int unusedBits = 0;              // high bits of the stream's last byte after its end
};

class DeflateWalk {
public:
    DeflateWalk();
    // The ends of a stream of `length` bytes that inflates to `inflated`
    // bytes and ends in its last byte. A stream that does not, or that
    // zlib's inflater would refuse for its codes or distances, throws
    // std::runtime_error.
    DeflateEnds walk(const unsigned char* stream, std::size_t length, std::uint64_t inflated);

    // A decoding table: a first level indexed by the low bits, with second
    // levels for the longer codes.
    struct Table {
        std::vector<std::uint32_t> entries;
        unsigned subBits = 0;
    };

private:
    Table m_fixedLengths, m_fixedDistances;
    // Reused from block to block: a block's tables are built in place.
    Table m_lengths, m_distances, m_codeLengths;
};

}  // namespace platform
