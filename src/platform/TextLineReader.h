// Lines of a text file read as the system's Line Input reads them: a line
// ends at CR LF or at a lone CR (a lone LF stays in the line), the last line
// needs no end. Each line comes with the byte position where it starts. A
// line longer than the limit is not held: its first `limit` bytes come back
// with `overlong` set and the rest is skipped, so outside files never make
// the reader grow without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class TextLineReader {
public:
    explicit TextLineReader(std::size_t limit = 1u << 20);
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False, with the system's description, when the file cannot be opened.
    bool open(const std::string& path, std::string& error);
    // Reads from the byte position on, as if the file started there; a
    // position inside the bytes already read costs no read.
    bool seek(std::int64_t position);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    // The next line into `line` (bytes as they are); false at the end of the
    // file. A read failure is raised as a platform::Failure.
    bool next(std::string& line);
    std::int64_t lineStart() const { return m_lineStart; }
    // Bytes taken so far, line ends included.
    std::int64_t position() const { return m_position; }
    bool overlong() const { return m_overlong; }

private:
    bool fill();

    std::FILE* m_file = nullptr;
    std::size_t m_limit;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::int64_t m_position = 0;
    std::int64_t m_bufferStart = 0;  // file position of the buffer's first byte
    std::int64_t m_lineStart = 0;
    bool m_overlong = false;
    bool m_eof = false;
};

}  // namespace platform
