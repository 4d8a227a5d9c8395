#include "base/BackgroundFileWriter.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileFailure.h"

namespace base {

BackgroundFileWriter::~BackgroundFileWriter() { stop(); }

void BackgroundFileWriter::open(const std::string& p_strRuta, platform::FileFlush p_flush)
{
    stop();
    m_path = p_strRuta;
    m_failure = 0;
    m_writeBack = p_flush == platform::FileFlush::ToDisk;
    // An empty file is not truncated: the file system would take it for a
    // file being rewritten and write it all out to disk at its close.
    m_fd = ::open(p_strRuta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_failure = errno;
        throw fileFailure(m_failure, p_strRuta);
    }
    struct stat datos {};
    if ((::fstat(m_fd, &datos) != 0 || datos.st_size != 0) && ::ftruncate(m_fd, 0) != 0) {
        m_failure = errno;
        ::close(m_fd);
        m_fd = -1;
        throw fileFailure(m_failure, p_strRuta);
    }
    m_ring.emplace(kBlocks);
    m_thread = std::thread([this] { writeBlocks(); });
    m_syncFailure = 0;
    // Without the thread, the file goes to the disk at close() as it would without this.
    if (m_writeBack)
        m_syncing.start(kSyncEvery, [this, fd = m_fd] {
            int expected = 0;
            if (::fdatasync(fd) != 0) m_syncFailure.compare_exchange_strong(expected, errno);
        });
}

void BackgroundFileWriter::write(const char* p_bytes, std::size_t p_size)
{
    if (!m_block) {
        m_block = m_ring->toFill();
        if (!m_block) throwFailure();
        m_block->clear();
    }
    m_block->append(p_bytes, p_size);
    if (m_block->size() >= kBlockBytes) handOn();
}

void BackgroundFileWriter::hand(std::string& p_bytes)
{
    if (p_bytes.empty()) return;
    handOn();
    m_block = m_ring->toFill();
    if (!m_block) throwFailure();
    m_block->swap(p_bytes);
    p_bytes.clear();
    handOn();
}

void BackgroundFileWriter::rewind()
{
    handOn();
    m_ring->drain();
    if (m_failure) throwFailure();
    // The writing thread waits for the next block: the file is the caller's.
    if (::lseek(m_fd, 0, SEEK_SET) != 0) throw fileFailure(errno, m_path);
}

void BackgroundFileWriter::finishWriting()
{
    handOn();
    m_ring->finish();
    m_thread.join();
}

void BackgroundFileWriter::closeScratch() { finishAndClose(false); }

void BackgroundFileWriter::close() { finishAndClose(true); }

void BackgroundFileWriter::finishAndClose(bool durable)
{
    if (!isOpen()) return;
    finishWriting();
    m_syncing.stop();
    const int fd = m_fd;
    m_fd = -1;
    if (m_failure) {
        ::close(fd);
        throwFailure();
    }
    if (const int failure = m_syncFailure.load(); durable && failure) {
        ::close(fd);
        throw fileFailure(failure, m_path);
    }
    if (durable && ::fsync(fd) != 0) {
        const int failure = errno;
        ::close(fd);
        throw fileFailure(failure, m_path);
    }
    if (::close(fd) != 0) throw fileFailure(errno, m_path);
}

void BackgroundFileWriter::handOn()
{
    if (!m_block) return;
    if (m_block->empty()) return;
    m_block = nullptr;
    m_ring->filled();
}

// The writing thread: blocks into the file in order, until the caller has
// finished or a write fails.
void BackgroundFileWriter::writeBlocks()
{
    std::size_t notStarted = 0;  // bytes written since the last start of a write-back
    while (const Block* block = m_ring->toUse()) {
        const char* at = block->data();
        std::size_t left = block->size();
        while (left > 0) {
            const ssize_t put = ::write(m_fd, at, left);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                m_failure = put < 0 ? errno : EIO;
                m_ring->close();
                return;
            }
            at += put;
            left -= static_cast<std::size_t>(put);
        }
        notStarted += block->size();
        m_ring->used();
        // The whole file: a rewind may have changed its start.
        if (m_writeBack && notStarted >= kWriteBackBytes) {
            platform::startWriteBack(m_fd);
            notStarted = 0;
        }
    }
}

void BackgroundFileWriter::throwFailure() const { throw fileFailure(m_failure ? m_failure : EIO, m_path); }

void BackgroundFileWriter::stop()
{
    m_syncing.stop();
    if (m_thread.joinable()) {
        m_ring->finish();
        m_thread.join();
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_block = nullptr;
}

}  // namespace base
