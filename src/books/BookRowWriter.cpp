#include "books/BookRowWriter.h"

#include "platform/db/RowRefusal.h"

#include <utility>

namespace books {

BookRowWriter::BookRowWriter(Refused p_Rechazadas) : m_rechazadas(p_Rechazadas), m_thread([this] { writeBehind(); }) {}

BookRowWriter::~BookRowWriter()
{
    handOnPartialBlock();
    m_ring.finish();
    m_thread.join();
}

// The writing thread: block after block until the caller finishes; after a
// failure, blocks are given back unwritten so that the caller never waits.
void BookRowWriter::writeBehind()
{
    bool failed = false;
    std::size_t unwritten = 0;  // rows inserted since the cached pages were last written
    while (Block* block = m_ring.toUse()) {
        for (std::size_t n = 0; n < block->count && !failed; ++n) {
            Entry& entry = block->entries[n];
            db::Error error;
            bool inserted = false;
            std::exception_ptr exception;
            try {
                inserted = entry.store->insertRow(entry.row, error);
            } catch (...) {
                exception = std::current_exception();
            }
            if (!inserted && !exception && m_rechazadas == Refused::SetAside && db::isRowRefusal(error)) {
                std::lock_guard lock(m_mutex);
                m_refused.push_back({entry.store, entry.tag, entry.text, error});
            } else if (!inserted) {
                failed = true;
                recordFailure(error, exception);
            }
        }
        // The database of the block's last store: a writer's stores are those
        // of one database (the import's work copy); another's pages would
        // go at its commit, as they did.
        unwritten += block->count;
        if (!failed && unwritten >= kRowsBetweenPageWrites && block->count > 0) {
            unwritten = 0;
            db::Error error;
            if (!block->entries[block->count - 1].store->writeCachedPages(error)) {
                failed = true;
                recordFailure(error, nullptr);
            }
        }
        block->count = 0;
        m_ring.used();
    }
}

// Set under the lock with the error and the exception, so that a reader who
// sees the flag and takes the lock finds both.
void BookRowWriter::recordFailure(const db::Error& p_error, std::exception_ptr p_exception)
{
    std::lock_guard lock(m_mutex);
    m_failed = true;
    m_error = p_error;
    m_exception = std::move(p_exception);
}

bool BookRowWriter::noFailure(db::Error& p_error)
{
    if (!m_failed.load(std::memory_order_acquire)) return true;
    std::lock_guard lock(m_mutex);
    if (m_exception) std::rethrow_exception(m_exception);
    p_error = m_error;
    return false;
}

bool BookRowWriter::failed() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

std::vector<BookRowWriter::RefusedRow> BookRowWriter::takeRefused()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_refused, {});
}

void BookRowWriter::handOnPartialBlock()
{
    if (m_block && m_block->count > 0) {
        m_ring.filled();
        m_block = nullptr;
    }
}

bool BookRowWriter::handOn(db::Error& p_error)
{
    handOnPartialBlock();
    return noFailure(p_error);
}

BookRowWriter::Entry* BookRowWriter::nextEntry(db::Error& p_error)
{
    if (!noFailure(p_error)) return nullptr;
    if (!m_block) {
        m_block = m_ring.toFill();
        if (!m_block) {
            db::fail(p_error, db::jet::InvalidOperation);
            return nullptr;
        }
        m_block->count = 0;
    }
    if (m_block->entries.size() <= m_block->count) m_block->entries.emplace_back();
    return &m_block->entries[m_block->count];
}

bool BookRowWriter::add(BookRecordStore& p_Almacen, BookRecordStore::Row& p_Fila, db::Error& p_error,
                        std::int64_t p_lngEtiqueta, std::string_view p_strTexto)
{
    Entry* entry = nextEntry(p_error);
    if (!entry) return false;
    swap(entry->row, p_Fila);
    return queue(*entry, p_Almacen, p_error, p_lngEtiqueta, p_strTexto);
}

bool BookRowWriter::add(BookRecordStore& p_Almacen, const runtime::Collection& p_colDatos, db::Error& p_error,
                        std::int64_t p_lngEtiqueta, std::string_view p_strTexto)
{
    Entry* entry = nextEntry(p_error);
    if (!entry) return false;
    if (!p_Almacen.takeRow(p_colDatos, entry->row, p_error)) return false;
    return queue(*entry, p_Almacen, p_error, p_lngEtiqueta, p_strTexto);
}

bool BookRowWriter::queue(Entry& entry, BookRecordStore& p_Almacen, db::Error& p_error, std::int64_t p_lngEtiqueta,
                          std::string_view p_strTexto)
{
    entry.store = &p_Almacen;
    entry.tag = p_lngEtiqueta;
    if (m_rechazadas == Refused::SetAside) entry.text.assign(p_strTexto);
    if (++m_block->count == kRowsPerBlock) return handOn(p_error);
    return true;
}

bool BookRowWriter::flush(db::Error& p_error)
{
    handOnPartialBlock();
    m_ring.drain();
    return noFailure(p_error);
}

}  // namespace books
