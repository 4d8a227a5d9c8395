// Raw deflate of one stream cut into blocks compressed on several threads:
// each block starts from the 32 KiB of input before it as its dictionary and
// ends with a sync flush (the last with the stream's end), so the blocks
// joined in order are one deflate stream that any inflater reads whole, a
// few bytes per block larger than one made in a single pass. The CRC-32 of
// the whole is joined from the blocks'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

struct BlockDeflateOptions {
    int level = 6;                         // zlib's 1 (fastest) to 9
    std::size_t blockBytes = 512u << 10;   // input bytes per block
    unsigned threads = 0;                  // 0: the machine's cores, at most 16
};

struct BlockDeflateResult {
    std::uint64_t size = 0;            // input bytes
    std::uint64_t compressedSize = 0;  // output bytes
    std::uint32_t crc = 0;             // CRC-32 of the input
};

// read fills the buffer and returns the bytes given, fewer only at the end
// of the input; write takes the output in order. Either may throw, and a
// zlib failure throws std::runtime_error; the threads are joined first.
using BlockReader = std::function<std::size_t(unsigned char*, std::size_t)>;
using BlockWriter = std::function<void(const unsigned char*, std::size_t)>;
BlockDeflateResult deflateInBlocks(const BlockReader& read, const BlockWriter& write, const BlockDeflateOptions& options);

}  // namespace platform
