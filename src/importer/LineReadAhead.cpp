#include "importer/LineReadAhead.h"

#include "importer/RegistrosImportados.h"
#include "platform/Prefetch.h"

namespace importer {

LineReadAhead::LineReadAhead(platform::TextLineReader& reader, bool ascii)
    : m_reader(reader), m_ascii(ascii), m_thread([this] { readAhead(); })
{
}

LineReadAhead::~LineReadAhead()
{
    m_ring.close();
    m_thread.join();
}

void LineReadAhead::readAhead()
{
    std::string bytes;
    bool more = true;
    while (more) {
        Block* block = m_ring.toFill();
        if (!block) break;
        block->count = 0;
        block->last = false;
        block->failure = nullptr;
        try {
            while (block->count < kLinesPerBlock) {
                if (!m_reader.next(bytes)) {
                    more = false;
                    break;
                }
                if (block->lines.size() <= block->count) block->lines.emplace_back();
                Line& line = block->lines[block->count];
                decodeRecordInto(bytes, m_ascii, line.texto);
                line.bytes = bytes.size();
                line.inicio = m_reader.lineStart();
                line.overlong = m_reader.overlong();
                ++block->count;
            }
        } catch (...) {
            block->failure = std::current_exception();
            more = false;
        }
        block->last = !more;
        m_ring.filled();
    }
    m_ring.finish();
}

LineReadAhead::Line* LineReadAhead::next()
{
    while (true) {
        if (!m_block) {
            m_block = m_ring.toUse();
            m_next = 0;
            if (!m_block) return nullptr;
        }
        if (m_next < m_block->count) {
            // The reading thread wrote the next line's text: asked for now,
            // it is at hand when its turn comes.
            if (m_next + 1 < m_block->count) {
                const std::string& siguiente = m_block->lines[m_next + 1].texto;
                platform::prefetchBytes(siguiente.data(), siguiente.size());
            }
            return &m_block->lines[m_next++];
        }
        if (m_block->failure) {
            // Raised once: the reading ends with it.
            const std::exception_ptr failure = m_block->failure;
            m_block->failure = nullptr;
            m_block->last = true;
            std::rethrow_exception(failure);
        }
        if (m_block->last) return nullptr;
        m_ring.used();
        m_block = nullptr;
    }
}

}  // namespace importer
