#include "platform/zip/BlockDeflate.h"

#include "platform/UsableCpus.h"
#include "platform/zip/DeflateWalk.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Named, not anonymous: the stream's state holds these.
namespace block_deflate {

// The last block of a piece that others follow is cut to this size.
constexpr std::size_t kLastBlockPart = 64u << 10;
// The blocks a stream keeps in flight for each of its threads.
constexpr std::size_t kBlocksPerThread = 2;

// A block's input.
struct Input {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    bool fullSize = false;  // room for a whole block
};

struct Output {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    std::uint32_t crc = 0;
    std::size_t size = 0;
};

// A block deflated alone by libdeflate, which deflates a whole buffer into
// a complete stream in some 60% of zlib's time at the same level: the
// header of the stream's last deflate block says it is the last. A block
// that others follow has that mark cleared, found by walking its deflate
// blocks by their codes, and ends as a sync flush ends one, with an empty
// stored block, so that the next block starts on a byte. A compressor
// keeps nothing from one block to the next.
class Compressor {
public:
    explicit Compressor(int level) : m_compressor(libdeflate_alloc_compressor(level))
    {
        if (!m_compressor) throw std::runtime_error("libdeflate_alloc_compressor");
    }
    ~Compressor() { libdeflate_free_compressor(m_compressor); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    Output compress(const Input& input, bool last)
    {
        Output output;
        const unsigned char* data = input.bytes.get();
        output.size = input.length;
        output.crc = libdeflate_crc32(0, data, output.size);
        // Room for the bound and the empty stored block.
        const std::size_t bound = libdeflate_deflate_compress_bound(m_compressor, output.size) + 8;
        if (m_room < bound) {
            m_scratch = std::make_unique_for_overwrite<unsigned char[]>(bound);
            m_room = bound;
        }
        std::size_t length = libdeflate_deflate_compress(m_compressor, data, output.size, m_scratch.get(), m_room);
        if (length == 0) throw std::runtime_error("libdeflate_deflate_compress");
        if (!last) length = notLast(length, output.size);
        output.bytes = std::make_unique_for_overwrite<unsigned char[]>(length);
        std::memcpy(output.bytes.get(), m_scratch.get(), length);
        output.length = length;
        return output;
    }

private:
    // The stream of `length` bytes in the scratch made one that others
    // follow; its new length.
    std::size_t notLast(std::size_t length, std::size_t inflated)
    {
        const DeflateEnds ends = m_walk.walk(m_scratch.get(), length, inflated);
        m_scratch[ends.lastHeaderByte] =
            static_cast<unsigned char>(m_scratch[ends.lastHeaderByte] & ~(1u << ends.lastHeaderBit));
        // The last byte's unused high bits, made zero, begin the stored
        // block when there are three of them; else a byte more does.
        const int unused = ends.unusedBits;
        m_scratch[length - 1] = static_cast<unsigned char>(m_scratch[length - 1] & ((1u << (8 - unused)) - 1));
        if (unused < 3) m_scratch[length++] = 0;
        for (const unsigned char b : {0x00, 0x00, 0xFF, 0xFF}) m_scratch[length++] = b;
        return length;
    }

    libdeflate_compressor* m_compressor;
    DeflateWalk m_walk;
    std::unique_ptr<unsigned char[]> m_scratch;
    std::size_t m_room = 0;
};

// A block handed to the workers and, once done, its output or failure.
struct Job {
    std::shared_ptr<Input> input;
    bool last = false;
    bool done = false;
    Output output;
    std::exception_ptr failure;
};

// The threads of one stream, started with its first blocks and kept until
// it ends: each takes the oldest block waiting, with a deflate state of its own.
class Workers {
public:
    explicit Workers(int level) : m_level(level) {}
    ~Workers()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            // Blocks not yet started are dropped with their stream.
            m_waiting.clear();
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::size_t count() const { return m_threads.size(); }
    // Throws std::system_error when the system gives no thread.
    void addThread() { m_threads.emplace_back([this] { work(); }); }

    void give(const std::shared_ptr<Job>& job)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_waiting.push_back(job);
        }
        m_wake.notify_one();
    }
    bool done(const Job& job)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return job.done;
    }
    void wait(const Job& job)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return job.done; });
    }

private:
    void work()
    {
        std::unique_ptr<Compressor> compressor;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping) return;
            const std::shared_ptr<Job> job = std::move(m_waiting.front());
            m_waiting.pop_front();
            lock.unlock();
            Output output;
            std::exception_ptr failure;
            try {
                if (!compressor) compressor = std::make_unique<Compressor>(m_level);
                output = compressor->compress(*job->input, job->last);
            } catch (...) {
                failure = std::current_exception();
                compressor.reset();  // a state that failed is not used again
            }
            lock.lock();
            job->output = std::move(output);
            job->failure = failure;
            job->done = true;
            m_finished.notify_all();
        }
    }

    const int m_level;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<std::shared_ptr<Job>> m_waiting;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace block_deflate

using namespace block_deflate;

BlockDeflateResult joined(const BlockDeflateResult& first, const BlockDeflateResult& second)
{
    BlockDeflateResult both;
    both.size = first.size + second.size;
    both.compressedSize = first.compressedSize + second.compressedSize;
    both.crc = static_cast<std::uint32_t>(crc32_combine(first.crc, second.crc, static_cast<z_off_t>(second.size)));
    return both;
}

struct BlockDeflateStream::State {
    int level = 6;
    std::size_t blockBytes = 0;
    unsigned threads = 1;
    BlockWriter write;
    std::string output;
    BlockDeflateResult result;
    std::shared_ptr<Input> current;  // being filled; once ended, the last
    std::deque<std::shared_ptr<Job>> pending;
    std::unique_ptr<Workers> workers;
    // The blocks done on the adding thread: one thread only, or none to be had.
    std::unique_ptr<Compressor> here;
    // The buffers of blocks taken, for the blocks after them: fresh memory
    // would cost the adding thread a page fault every few kilobytes.
    std::vector<std::unique_ptr<unsigned char[]>> spare;
    bool ended = false;
    bool streamEnd = false;
    bool finished = false;

    std::size_t room() const { return blockBytes - current->length; }

    // An empty block, in the buffer of one taken when there is one.
    std::shared_ptr<Input> fresh()
    {
        auto input = std::make_shared<Input>();
        if (spare.empty()) {
            input->bytes = std::make_unique_for_overwrite<unsigned char[]>(blockBytes);
        } else {
            input->bytes = std::move(spare.back());
            spare.pop_back();
        }
        input->fullSize = true;
        return input;
    }

    void take(const Output& block)
    {
        if (write)
            write(block.bytes.get(), block.length);
        else
            output.append(reinterpret_cast<const char*>(block.bytes.get()), block.length);
        result = joined(result, {block.size, block.length, block.crc});
    }

    void takeFront()
    {
        // Popped first: a failure rethrown here is not met again.
        const std::shared_ptr<Job> front = std::move(pending.front());
        pending.pop_front();
        workers->wait(*front);
        if (front->failure) std::rethrow_exception(front->failure);
        take(front->output);
        front->output = {};
        if (front->input->fullSize && front->input.use_count() == 1) spare.push_back(std::move(front->input->bytes));
    }

    void takeHere(bool last)
    {
        if (!here) here = std::make_unique<Compressor>(level);
        take(here->compress(*current, last));
    }

    // The current block starts, the last of the stream or ended by a sync
    // flush (the caller puts the next one in its place).
    void start(bool last)
    {
        if (threads == 1) {
            takeHere(last);
            return;
        }
        if (!workers) workers = std::make_unique<Workers>(level);
        // Those done are taken at once, so their output is not held.
        while (!pending.empty() && workers->done(*pending.front())) takeFront();
        // Up to twice as many blocks in flight as threads: a thread done
        // with a later block than the oldest takes the next one waiting,
        // instead of standing idle until the oldest ends and the adder
        // gives it another.
        if (pending.size() >= kBlocksPerThread * threads) takeFront();
        if (workers->count() < threads && workers->count() <= pending.size()) {
            try {
                workers->addThread();
            } catch (const std::system_error&) {
                if (workers->count() == 0) {
                    // No thread to be had: this block is done here, after those before it.
                    while (!pending.empty()) takeFront();
                    takeHere(last);
                    return;
                }
            }
        }
        auto job = std::make_shared<Job>();
        job->input = current;
        job->last = last;
        pending.push_back(job);
        workers->give(job);
    }

    // The last block cut smaller, so that a piece that others follow is
    // done soon after its input ends.
    void startInParts()
    {
        const std::shared_ptr<Input> whole = current;
        std::size_t at = 0;
        while (at < whole->length) {
            const std::size_t length = std::min(kLastBlockPart, whole->length - at);
            auto part = std::make_shared<Input>();
            part->length = length;
            part->bytes = std::make_unique_for_overwrite<unsigned char[]>(length);
            std::memcpy(part->bytes.get(), whole->bytes.get() + at, length);
            current = std::move(part);
            start(false);
            at += length;
        }
    }

    void startAndMoveOn()
    {
        std::shared_ptr<Input> next = fresh();
        start(false);
        current = std::move(next);
    }
};

BlockDeflateStream::BlockDeflateStream(const BlockDeflateOptions& options, BlockWriter write)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.level = options.level;
    // A block is held whole in one buffer: at most 1 GiB of it.
    s.blockBytes = std::clamp<std::size_t>(options.blockBytes, 1, 1u << 30);
    s.threads = options.threads;
    if (s.threads == 0) s.threads = std::clamp(platform::usableCpus(), 1u, 16u);
    s.write = std::move(write);
    s.current = s.fresh();
}

// The workers end the blocks they hold and their threads are joined.
BlockDeflateStream::~BlockDeflateStream() = default;

void BlockDeflateStream::add(const void* bytes, std::size_t count)
{
    State& s = *m_state;
    if (s.ended) throw std::logic_error("BlockDeflateStream::add after the end");
    const auto* from = static_cast<const unsigned char*>(bytes);
    while (count != 0) {
        // A full block starts once a byte after it shows it is not the last.
        if (s.room() == 0) s.startAndMoveOn();
        const std::size_t n = std::min(count, s.room());
        std::memcpy(s.current->bytes.get() + s.current->length, from, n);
        s.current->length += n;
        from += n;
        count -= n;
    }
}

void BlockDeflateStream::addFrom(const BlockReader& read)
{
    State& s = *m_state;
    if (s.ended) throw std::logic_error("BlockDeflateStream::addFrom after the end");
    for (;;) {
        if (s.room() == 0) {
            // The next block is read before this one starts: the reader's
            // end makes this one the last.
            const std::shared_ptr<Input> next = s.fresh();
            const std::size_t n = read(next->bytes.get() + next->length, s.blockBytes);
            if (n == 0) return;
            next->length += n;
            s.start(false);
            s.current = next;
            continue;
        }
        const std::size_t n = read(s.current->bytes.get() + s.current->length, s.room());
        if (n == 0) return;
        s.current->length += n;
    }
}

void BlockDeflateStream::endInput(bool streamEnd)
{
    State& s = *m_state;
    if (s.ended) throw std::logic_error("BlockDeflateStream::endInput twice");
    s.ended = true;
    s.streamEnd = streamEnd;
    if (!streamEnd && s.threads > 1)
        s.startInParts();
    else
        s.start(streamEnd);
}

BlockDeflateResult BlockDeflateStream::finish()
{
    State& s = *m_state;
    if (!s.ended) endInput(true);
    while (!s.pending.empty()) s.takeFront();
    s.finished = true;
    return s.result;
}

int BlockDeflateStream::level() const { return m_state->level; }
bool BlockDeflateStream::ended() const { return m_state->ended; }
bool BlockDeflateStream::finished() const { return m_state->finished; }
bool BlockDeflateStream::endsStream() const { return m_state->streamEnd; }
const std::string& BlockDeflateStream::output() const { return m_state->output; }

BlockDeflateResult deflateInBlocks(const BlockReader& read, const BlockWriter& write, const BlockDeflateOptions& options)
{
    BlockDeflateStream stream(options, write);
    stream.addFrom(read);
    return stream.finish();
}

}  // namespace platform
