/*
 * Cuts a file into records on a thread of its own and hands them over in blocks through a ring,
 * while next() gives them out one by one on the caller's side. readAhead() marks the block where
 * reading ends and stores a thrown exception in it, so that next() raises it in the caller's
 * thread, after the records read before it. Each side touches a block only between the ring's
 * hand-overs.
 */
#include "transfer/RecordReadAhead.h"

#include <algorithm>

namespace transfer {

// m_thread is declared after the other members, so all of them are built before readAhead() starts
// using them.
RecordReadAhead::RecordReadAhead(const std::string& p_strFichero, std::size_t p_lngLongitud, std::int64_t p_lngTamaño)
    : m_in(p_strFichero, std::ios::binary), m_longitud(p_lngLongitud), m_tamaño(p_lngTamaño),
      m_thread([this] { readAhead(); })
{
}

RecordReadAhead::~RecordReadAhead()
{
    // The ring is closed before the join: readAhead() may be waiting in toFill() for a free block,
    // and leaves its loop when that gives null.
    m_ring.close();
    m_thread.join();
}

void RecordReadAhead::readAhead()
{
    std::string trozo;
    std::int64_t tomados = 0;
    bool more = true;
    while (more) {
        Block* block = m_ring.toFill();
        if (!block) break;
        block->count = 0;
        block->last = false;
        block->failure = nullptr;
        try {
            while (block->count < kRecordsPerBlock) {
                if (!m_in || tomados >= m_tamaño) {
                    more = false;
                    break;
                }
                if (block->records.size() <= block->count) block->records.emplace_back();
                Record& record = block->records[block->count];
                // With chunks of 502 and a size of 1000, the first asks for 502 and counts 500;
                // the second asks for the 500 left, which is less than a chunk and so is treated
                // as the last line.
                record.asked = static_cast<std::size_t>(
                    std::min<std::int64_t>(static_cast<std::int64_t>(m_longitud), m_tamaño - tomados));
                trozo.assign(record.asked, ' ');
                m_in.read(trozo.data(), static_cast<std::streamsize>(record.asked));
                record.read = static_cast<std::size_t>(m_in.gcount());
                record.lineEnd = false;
                // The file's last line (the file gave less than a chunk, or
                // what is left of it is less than one): its line end is none
                // of the record, and what it lacks is blank.
                if (record.read < record.asked || record.asked < m_longitud) {
                    const std::size_t whole = record.read;
                    while (record.read > 0 && (trozo[record.read - 1] == '\n' || trozo[record.read - 1] == '\r'))
                        --record.read;
                    record.lineEnd = record.read < whole;
                    std::fill(trozo.begin() + static_cast<std::ptrdiff_t>(record.read), trozo.end(), ' ');
                    // A short record is completed with blanks to its 500 characters.
                    if (trozo.size() < 500) trozo.resize(500, ' ');
                }
                m_caracteres.Convertir(std::string_view(trozo).substr(0, 500), record.text);
                tomados += static_cast<std::int64_t>(std::min<std::size_t>(record.asked, 500));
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

RecordReadAhead::Record* RecordReadAhead::next()
{
    while (true) {
        if (!m_block) {
            m_block = m_ring.toUse();
            m_next = 0;
            if (!m_block) return nullptr;
        }
        if (m_next < m_block->count) return &m_block->records[m_next++];
        if (m_block->failure) std::rethrow_exception(m_block->failure);
        // The block is kept, so a further call ends here again.
        if (m_block->last) return nullptr;
        m_ring.used();
        m_block = nullptr;
    }
}

}  // namespace transfer
