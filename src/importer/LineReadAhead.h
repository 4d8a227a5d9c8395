// Reads the lines of a data file a few blocks ahead of the checking, on a
// thread of its own, each already turned into the program's text as the
// reading takes it (decodeRecord). With workers, the reading thread only
// reads, and a few worker threads turn each block's lines into text and,
// given a copy of the formats, find which lines are clean records of a
// format and split them into values (what strFormato, the record check and
// booFTO_MAC would say of them). Workers take a block at a time and each of
// its lines on its own, so the calling thread, come to a line no worker has
// taken yet (one may be held up), prepares it itself instead of waiting. The
// lines come in order, exactly as reading the file line after line gives
// them, with the same failure at the same place; at most kBlocks blocks of
// kLinesPerBlock lines are held.
#pragma once

#include "platform/ReusedThread.h"
#include "platform/TextLineReader.h"
#include "runtime/Collection.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace formats {
class FormatsSnapshot;
}

namespace importer {

class LineReadAhead {
public:
    // Few enough that the lines held stay small and cheap to let go at the
    // end, enough for the reading thread to keep ahead of the workers, and
    // for the caller to go on through the reading thread's wait to be woken
    // on a loaded machine (with half as many the caller waited for it).
    static constexpr std::size_t kBlocks = 256;
    static constexpr std::size_t kLinesPerBlock = 64;
    // How far ahead of the caller workers go: the reading thread may be
    // further (a line read is its bytes), the values split wait for the
    // caller. A lead of several thousand lines carries the caller through a
    // worker's time off the processor on a loaded machine, instead of it
    // preparing those lines itself.
    static constexpr std::size_t kAhead = 96;

    struct Line {
        std::string texto;           // decodeRecord of its bytes
        std::string copia;           // the same again, for the caller to hand on without copying it
        std::size_t bytes = 0;       // bytes held of the line, its end not counted
        std::int64_t inicio = 0;     // file position where it starts
        bool overlong = false;       // longer than the reader's limit, cut
        // Found by the workers (with a copy of the formats): the clean
        // record's format among the copy's, -1 for none; its values split,
        // null when only booFTO_MAC can tell. The caller may take them.
        int formato = -1;
        runtime::CollectionPtr valores;
        std::uint64_t cambios = 0;  // valores->changes() once split
        std::string crudo;  // its bytes, for the workers to turn into text
        // Read, taken by one thread to prepare, or prepared (text and checks).
        enum Estado : std::uint8_t { Leida, Tomada, Lista };
        std::atomic<std::uint8_t> estado{Leida};
        std::exception_ptr failure;  // met while preparing it
    };

    // Takes over an open reader; `ascii` reads OEM 850. With `workers` the
    // lines are turned into text (and, with `formatos`, checked and split)
    // on that many threads besides the reading one.
    LineReadAhead(platform::TextLineReader& reader, bool ascii,
                  std::shared_ptr<const formats::FormatsSnapshot> formatos = nullptr, std::size_t workers = 0);
    ~LineReadAhead();
    LineReadAhead(const LineReadAhead&) = delete;
    LineReadAhead& operator=(const LineReadAhead&) = delete;

    // The next line, null after the last; the caller may take its text. Valid
    // until the next call. A read failure is raised here, after the lines read
    // before it.
    Line* next();
    // A collection of values that nobody else holds, for the workers to
    // split a later line into. It must hold only texts (as a split leaves
    // it), since what it lets go then ends on a worker.
    void recycle(runtime::CollectionPtr valores);

private:
    // On lines of its own: the reading thread writes its count for every line.
    struct alignas(64) Block {
        // Made by the reading thread when it first fills the block, then
        // never grows: a line is not moved. A small file fills one block,
        // and lines it never reads would cost more to make and let go than
        // the whole reading.
        std::vector<Line> lines;
        // A worker held up may still go through the block once it is read
        // again: it takes only lines read anew, each published by its state,
        // and the reading thread rewrites no line a worker is on.
        std::atomic<std::size_t> count{0};
        bool last = false;
        std::exception_ptr failure;
    };
    // Stops and joins every thread.
    void close();
    void readAhead();
    void work();
    // Text, check and split of a line taken, from its bytes; `spare` gives
    // the collections.
    void prepare(const std::string& crudo, Line& line, std::vector<runtime::CollectionPtr>& spare);
    // Under the mutex: the blocks read and not yet given back.
    std::size_t inUse() const { return m_filled - m_used; }
    // Under the mutex: the next block to take is read and within the lead.
    bool claimable() const { return m_claimed < m_filled && m_claimed < m_used + kAhead; }

    // The members are kept in three groups, each on cache lines of its own:
    // what the calling thread reads for every line would otherwise share a
    // line with what the other threads write for every block, and wait for it.
    static constexpr std::size_t kCacheLine = 64;

    // Set when the reading starts, then only read.
    platform::TextLineReader& m_reader;
    const bool m_ascii;
    const std::shared_ptr<const formats::FormatsSnapshot> m_formatos;
    std::vector<Block> m_blocks;
    // A file is read on threads kept from one reading to the next.
    std::vector<platform::ReusedThread> m_workers;
    platform::ReusedThread m_thread;

    // Each block goes: read (m_filled), taken by a worker (m_claimed), used
    // by the caller (m_used), then read again.
    // Without workers the reading thread prepares its lines itself.
    alignas(kCacheLine) std::mutex m_mutex;
    std::condition_variable m_room;   // the reading thread waits for free blocks
    std::condition_variable m_work;   // workers wait for read blocks
    std::condition_variable m_ready;  // the caller waits for its next block to be read
    std::size_t m_filled = 0;
    std::size_t m_claimed = 0;
    std::size_t m_used = 0;
    std::atomic<std::size_t> m_passed{0};  // m_used, for workers to look at
    bool m_readerWaits = false;
    std::size_t m_idleWorkers = 0;
    bool m_callerWaits = false;
    bool m_finished = false;  // the reading thread read its last block
    bool m_closed = false;    // the caller wants no more
    std::vector<runtime::CollectionPtr> m_pool;  // given back, for the workers (under the mutex)

    // The caller's block and line, and the collections it gives back.
    alignas(kCacheLine) Block* m_block = nullptr;
    std::size_t m_next = 0;
    std::size_t m_count = 0;  // its lines
    bool m_ended = false;  // after the last line or a failure
    std::vector<runtime::CollectionPtr> m_recycled;
    Line m_scratch;  // a line a worker is on, prepared again here
};

}  // namespace importer
