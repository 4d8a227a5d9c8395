// Raw deflate of one stream cut into blocks compressed on several threads:
// each block is deflated alone (by libdeflate: its matches do not reach into
// the block before) and ends as a sync flush ends one (the last with the
// stream's end), so the blocks joined in order are one deflate stream that
// any inflater reads whole, a little larger than one made in a single pass.
// The CRC-32 of the whole is joined from the blocks'.
//
// A stream may also be made of pieces deflated apart (a piece whose bytes
// arrive while its file is written, and the few bytes around it known only
// later): every piece but the last ends as a sync flush ends a block, and
// the pieces joined are one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct BlockDeflateOptions {
    int level = 6;                         // 1 (fastest) to 9, as zlib counts them
    std::size_t blockBytes = 512u << 10;   // input bytes per block
    unsigned threads = 0;                  // 0: the machine's cores, at most 16
};

struct BlockDeflateResult {
    std::uint64_t size = 0;            // input bytes
    std::uint64_t compressedSize = 0;  // output bytes
    std::uint32_t crc = 0;             // CRC-32 of the input
};

// The sums of two pieces, the second after the first.
BlockDeflateResult joined(const BlockDeflateResult& first, const BlockDeflateResult& second);

// read fills the buffer and returns the bytes given, fewer only at the end
// of the input; write takes the output in order. Either may throw, and a
// failure of the deflater throws std::runtime_error; the threads are joined
// first.
using BlockReader = std::function<std::size_t(unsigned char*, std::size_t)>;
using BlockWriter = std::function<void(const unsigned char*, std::size_t)>;
BlockDeflateResult deflateInBlocks(const BlockReader& read, const BlockWriter& write, const BlockDeflateOptions& options);

// One piece of a deflate stream, its bytes added as they come: each full
// block starts on a thread of its own once the next byte shows it is not
// the last, and its output reaches the writer in order (or is kept, without
// a writer). add and finish rethrow the writer's or the deflater's
// failures; the destructor waits for the blocks in flight and drops their
// output.
class BlockDeflateStream {
public:
    explicit BlockDeflateStream(const BlockDeflateOptions& options, BlockWriter write = {});
    ~BlockDeflateStream();
    BlockDeflateStream(const BlockDeflateStream&) = delete;
    BlockDeflateStream& operator=(const BlockDeflateStream&) = delete;

    void add(const void* bytes, std::size_t count);
    // Everything the reader gives (until it gives nothing), read straight
    // into the blocks.
    void addFrom(const BlockReader& read);
    // No more bytes: the last block starts, ended by the stream's end or,
    // for a piece that others follow, by a sync flush (that block then cut
    // in parts on the threads, so that the piece is done soon after). Once
    // only.
    void endInput(bool streamEnd);
    // Waits for every block (ending the input as the stream's end if that
    // was not done); the sums of this piece alone.
    BlockDeflateResult finish();

    int level() const;
    bool ended() const;
    bool finished() const;
    bool endsStream() const;
    // The output kept without a writer.
    const std::string& output() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
