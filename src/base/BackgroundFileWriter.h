// A file written on a thread of its own: the caller's bytes are gathered into
// blocks, and each full block goes to a writing thread while the caller goes
// on, so that the system's copying into the file costs the caller nothing.
// At most kBlocks blocks are held, however long the file: each of about
// kBlockBytes, or as long as the bytes a caller handed over whole.
//
// A failed write is kept and thrown, as base::fileFailure of the file, by the
// caller's next write, rewind or close: nothing written after it reaches the
// file, and the file is never reported whole when it is not. A writer gone
// without close() writes what it had handed on, stops its thread and closes
// the file without flushing it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>

#include "platform/BlockRing.h"
#include "platform/PeriodicWriteBack.h"
#include "platform/TempFile.h"

namespace base {

class BackgroundFileWriter {
public:
    static constexpr std::size_t kBlocks = 16;
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // How much a file opened ToDisk gathers before its writing to disk is started.
    static constexpr std::size_t kWriteBackBytes = 2 * 1024 * 1024;
    // How often a file opened ToDisk is synced while it is written. Starting
    // the write-back alone leaves much of a large file still to go at close(),
    // with no thread of the program running while the fsync waits for it.
    static constexpr std::chrono::milliseconds kSyncEvery{50};

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Creates the file, or empties it, and starts the writing thread. A file
    // that close() will flush to the disk is opened `ToDisk`: what is written
    // then starts on its way to the disk every few megabytes, and is synced
    // every kSyncEvery on a thread of its own, while the caller goes on, so
    // that close() waits only for the last of it.
    void open(const std::string& p_strRuta, platform::FileFlush p_flush = platform::FileFlush::None);
    void write(const char* p_bytes, std::size_t p_size);
    // Appends the bytes of p_bytes without copying them: the string itself
    // goes to the writing thread, after what was written before, and
    // p_bytes is given back empty, holding the memory of a block already
    // written, so that a caller who fills it again allocates nothing.
    void hand(std::string& p_bytes);
    // Once all written so far is in the file, goes on writing at its start.
    void rewind();
    // Everything into the file, flushed to the disk, and the file closed.
    void close();
    // Everything into the file and the file closed, without waiting for the
    // disk: for a scratch file that this process reads back and deletes.
    void closeScratch();
    // The system's error number of the failure thrown last, or 0.
    int failure() const { return m_failure; }
    bool isOpen() const { return m_fd >= 0; }

private:
    using Block = std::string;
    void handOn();
    void writeBlocks();
    // Throws the writing thread's failure, once the ring says it has ended.
    [[noreturn]] void throwFailure() const;
    void stop();
    void finishWriting();
    // The writing finished and the file closed, synced to disk first when durable.
    void finishAndClose(bool durable);

    std::string m_path;
    int m_fd = -1;
    std::optional<platform::BlockRing<Block>> m_ring;  // one per opening
    Block* m_block = nullptr;  // the one being filled, taken from the ring
    int m_failure = 0;         // the writing thread's errno, read once it has closed the ring
    bool m_writeBack = false;  // opened ToDisk
    // The errno of the first sync made while writing that failed, or 0: such
    // a failure is the file's, as the fsync at close() may no longer see it.
    std::atomic<int> m_syncFailure{0};
    platform::PeriodicWriteBack m_syncing;
    std::thread m_thread;
};

}  // namespace base
