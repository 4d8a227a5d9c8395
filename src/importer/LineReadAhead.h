// Reads the lines of a data file a few blocks ahead of the checking, on a
// thread of its own, each already turned into the program's text as the
// reading takes it (decodeRecord). The lines come in order, exactly as
// reading the file line after line gives them, with the same failure at the
// same place; at most kBlocks blocks of kLinesPerBlock lines are held.
#pragma once

#include "platform/BlockRing.h"
#include "platform/TextLineReader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace importer {

class LineReadAhead {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kLinesPerBlock = 256;

    struct Line {
        std::string texto;           // decodeRecord of its bytes
        std::size_t bytes = 0;       // bytes held of the line, its end not counted
        std::int64_t inicio = 0;     // file position where it starts
        bool overlong = false;       // longer than the reader's limit, cut
    };

    // Takes over an open reader; `ascii` reads OEM 850.
    LineReadAhead(platform::TextLineReader& reader, bool ascii);
    ~LineReadAhead();
    LineReadAhead(const LineReadAhead&) = delete;
    LineReadAhead& operator=(const LineReadAhead&) = delete;

    // The next line, null after the last; the caller may take its text. Valid
    // until the next call. A read failure is raised here, after the lines read
    // before it.
    Line* next();

private:
    struct Block {
        std::vector<Line> lines;
        std::size_t count = 0;
        bool last = false;
        std::exception_ptr failure;
    };
    void readAhead();

    platform::TextLineReader& m_reader;
    const bool m_ascii;
    platform::BlockRing<Block> m_ring{kBlocks};
    Block* m_block = nullptr;
    std::size_t m_next = 0;
    std::thread m_thread;
};

}  // namespace importer
