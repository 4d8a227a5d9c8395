// Line Input over a buffered file.

#include "platform/TextLineReader.h"

#include "platform/Failure.h"
#include "platform/FailureCause.h"

#include <cerrno>
#include <cstring>

#include <sys/types.h>

namespace platform {

namespace {
constexpr std::size_t kBuffer = 1u << 16;
}

TextLineReader::TextLineReader(std::size_t limit) : m_limit(limit), m_buffer(kBuffer) {}

TextLineReader::~TextLineReader() { close(); }

bool TextLineReader::open(const std::string& path, std::string& error)
{
    close();
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) {
        error = causeOfSystemError(errno);
        return false;
    }
    m_begin = m_end = 0;
    m_position = m_lineStart = m_bufferStart = 0;
    m_eof = false;
    return true;
}

bool TextLineReader::seek(std::int64_t position)
{
    // A position among the buffered bytes only moves m_begin: with the buffer starting at 65536
    // and full, position 70000 gives m_begin 4464. The file's own offset stays at the buffer's
    // end, where the next fill() must go on.
    if (m_file && position >= m_bufferStart && position < m_bufferStart + static_cast<std::int64_t>(m_end)) {
        m_begin = static_cast<std::size_t>(position - m_bufferStart);
        m_position = m_lineStart = position;
        m_eof = false;
        return true;
    }
    if (!m_file || fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0) return false;
    m_begin = m_end = 0;
    m_position = m_lineStart = m_bufferStart = position;
    m_eof = false;
    return true;
}

void TextLineReader::close()
{
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

bool TextLineReader::fill()
{
    if (m_eof || !m_file) return false;
    // Called only once the buffer is used up, so m_position is then the file offset of the byte
    // about to be read.
    m_bufferStart = m_position;
    m_begin = 0;
    m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    // Zero bytes mean either an error or the end; the end is remembered until seek() or open()
    // resets it.
    if (m_end == 0) {
        if (std::ferror(m_file)) throw Failure(causeOfSystemError(errno), 57);
        m_eof = true;
        return false;
    }
    return true;
}

bool TextLineReader::next(std::string& line)
{
    line.clear();
    m_overlong = false;
    m_lineStart = m_position;
    bool any = false;
    for (;;) {
        // At the end of the file, bytes already taken form a last line without an end; a file that
        // stops right after a CR gives no extra empty line.
        if (m_begin == m_end && !fill()) return any;
        any = true;
        const char* start = m_buffer.data() + m_begin;
        const std::size_t available = m_end - m_begin;
        const void* cr = std::memchr(start, '\r', available);
        const std::size_t taken = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - start) : available;
        // With a limit of 10, 8 bytes held and 5 more taken, 2 are kept and the line is overlong;
        // exactly 10 bytes is not. Skipped bytes still advance the position.
        if (line.size() < m_limit) {
            const std::size_t room = m_limit - line.size();
            line.append(start, taken < room ? taken : room);
            if (taken > room) m_overlong = true;
        } else if (taken > 0) {
            m_overlong = true;
        }
        m_begin += taken;
        m_position += static_cast<std::int64_t>(taken);
        if (!cr) continue;
        // The CR, and the LF after it when there is one.
        ++m_begin;
        ++m_position;
        // The CR may be the buffer's last byte, with its LF first in the next chunk; without this
        // refill that LF would open the next line.
        if (m_begin == m_end) fill();
        if (m_begin < m_end && m_buffer[m_begin] == '\n') {
            ++m_begin;
            ++m_position;
        }
        return true;
    }
}

}  // namespace platform
