#include "platform/zip/BlockDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t kWindow = 32768;  // deflate's farthest look back

// A block's input: the window before it, then its own bytes.
struct Input {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    std::size_t dictionary = 0;
    const unsigned char* own() const { return bytes.get() + dictionary; }
    std::size_t ownLength() const { return length - dictionary; }
};

struct Output {
    // Sized by deflate's bound but only touched as far as used.
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    std::uint32_t crc = 0;
    std::size_t size = 0;
};

struct StreamCloser {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
};

Output compressBlock(const Input& input, bool last, int level)
{
    z_stream stream{};
    // libzip's memory level: one block alone is the deflate data libzip writes.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const std::unique_ptr<z_stream, StreamCloser> closer(&stream);
    if (input.dictionary != 0 &&
        deflateSetDictionary(&stream, input.bytes.get(), static_cast<uInt>(input.dictionary)) != Z_OK)
        throw std::runtime_error("deflateSetDictionary");

    Output output;
    const unsigned char* data = input.own();
    output.size = input.ownLength();
    output.crc = static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(output.size)));
    // Room for the bound, the flush's empty stored block and its bits.
    std::size_t room = deflateBound(&stream, static_cast<uLong>(output.size)) + 64;
    output.bytes = std::make_unique_for_overwrite<unsigned char[]>(room);
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(output.size);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        stream.next_out = output.bytes.get() + output.length;
        stream.avail_out = static_cast<uInt>(room - output.length);
        const int status = deflate(&stream, flush);
        output.length = room - stream.avail_out;
        if (status == Z_STREAM_ERROR) throw std::runtime_error("deflate");
        // A sync flush is complete once it left output room unused.
        if (last ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0) break;
        auto larger = std::make_unique_for_overwrite<unsigned char[]>(2 * room);
        std::memcpy(larger.get(), output.bytes.get(), output.length);
        output.bytes = std::move(larger);
        room *= 2;
    }
    return output;
}

// A block read after the window of the input before it (the tail of the
// previous block's bytes, window included); the reader gives fewer bytes
// only at the end.
Input readBlock(const BlockReader& read, const Input* previous, std::size_t blockBytes)
{
    Input input;
    input.dictionary = previous ? std::min(kWindow, previous->length) : 0;
    input.bytes = std::make_unique_for_overwrite<unsigned char[]>(input.dictionary + blockBytes);
    if (previous)
        std::memcpy(input.bytes.get(), previous->bytes.get() + previous->length - input.dictionary, input.dictionary);
    std::size_t got = 0;
    while (got < blockBytes) {
        const std::size_t n = read(input.bytes.get() + input.dictionary + got, blockBytes - got);
        if (n == 0) break;
        got += n;
    }
    input.length = input.dictionary + got;
    return input;
}

}  // namespace

BlockDeflateResult deflateInBlocks(const BlockReader& read, const BlockWriter& write, const BlockDeflateOptions& options)
{
    // zlib counts a call's input in 32 bits.
    const std::size_t blockBytes = std::clamp<std::size_t>(options.blockBytes, 1, 1u << 30);
    unsigned threads = options.threads;
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);

    BlockDeflateResult result;
    auto take = [&](const Output& output) {
        write(output.bytes.get(), output.length);
        result.crc = static_cast<std::uint32_t>(
            crc32_combine(result.crc, output.crc, static_cast<z_off_t>(output.size)));
        result.size += output.size;
        result.compressedSize += output.length;
    };

    // One block read ahead tells whether the current one is the last.
    auto current = std::make_shared<Input>(readBlock(read, nullptr, blockBytes));
    std::deque<std::future<Output>> pending;
    for (;;) {
        auto next = std::make_shared<Input>(readBlock(read, current.get(), blockBytes));
        const bool last = next->ownLength() == 0;
        if (threads == 1) {
            take(compressBlock(*current, last, options.level));
        } else {
            // Each block in flight has its thread: at most threads of them.
            if (pending.size() >= threads) {
                take(pending.front().get());
                pending.pop_front();
            }
            try {
                pending.push_back(std::async(std::launch::async, [block = current, last, level = options.level] {
                    return compressBlock(*block, last, level);
                }));
            } catch (const std::system_error&) {
                // No thread to be had: this block is done here, after those before it.
                for (; !pending.empty(); pending.pop_front()) take(pending.front().get());
                take(compressBlock(*current, last, options.level));
            }
        }
        if (last) break;
        current = std::move(next);
    }
    while (!pending.empty()) {
        take(pending.front().get());
        pending.pop_front();
    }
    return result;
}

}  // namespace platform
