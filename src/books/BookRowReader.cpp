#include "books/BookRowReader.h"

#include <utility>

namespace books {

BookRowReader::BookRowReader(BookRecordStore& p_Almacen, db::Recordset& p_rs) : m_store(p_Almacen), m_rs(p_rs)
{
    m_atRow = !m_rs.isEOF();
    if (m_atRow) m_thread = std::thread([this] { readAhead(); });
}

BookRowReader::~BookRowReader()
{
    m_ring.close();
    if (m_thread.joinable()) m_thread.join();
}

// The reading thread: rows into blocks until the end, a failure, or the
// caller's close.
void BookRowReader::readAhead()
{
    while (Block* block = m_ring.toFill()) {
        block->count = 0;
        block->last = false;
        block->readFailure = nullptr;
        block->moveFailed = false;
        block->moveFailure = nullptr;
        while (block->count < kRowsPerBlock) {
            if (block->rows.size() <= block->count) block->rows.emplace_back();
            try {
                m_store.readRow(m_rs, block->rows[block->count]);
            } catch (...) {
                block->readFailure = std::current_exception();
                block->last = true;
                break;
            }
            ++block->count;
            try {
                db::Error error;
                if (!m_rs.moveNext(error)) {
                    block->moveFailed = true;
                    block->moveError = error;
                }
            } catch (...) {
                block->moveFailed = true;
                block->moveFailure = std::current_exception();
            }
            if (block->moveFailed || m_rs.isEOF()) {
                block->last = true;
                break;
            }
        }
        const bool last = block->last;
        m_ring.filled();
        if (last) break;
    }
    m_ring.finish();
}

bool BookRowReader::currentBlock()
{
    if (!m_block) {
        m_block = m_ring.toUse();
        m_row = 0;
        if (m_block) prefetchAhead();
    }
    return m_block != nullptr;
}

// While the current row is worked through, the rows after it are fetched
// from the reading thread's memory: the next one's cells and texts, and the
// one after that's own place, where the next one's were found.
void BookRowReader::prefetchAhead() const
{
    if (m_row + 2 < m_block->count) m_block->rows[m_row + 2].prefetchHeader();
    if (m_row + 1 < m_block->count) m_block->rows[m_row + 1].prefetchContents();
}

bool BookRowReader::put(runtime::Collection& p_colDatos, db::Error& p_error)
{
    if (!m_atRow || !currentBlock()) return db::fail(p_error, db::jet::NoCurrentRecord);
    if (m_row == m_block->count) {
        if (m_block->readFailure) std::rethrow_exception(m_block->readFailure);
        return db::fail(p_error, db::jet::NoCurrentRecord);
    }
    return m_store.putRow(m_block->rows[m_row], p_colDatos, p_error);
}

const BookRecordStore::Row* BookRowReader::row()
{
    if (!m_atRow || !currentBlock() || m_row == m_block->count) return nullptr;
    return &m_block->rows[m_row];
}

bool BookRowReader::takeRow(BookRecordStore::Row& p_Fila)
{
    if (!row()) return false;
    swap(m_block->rows[m_row], p_Fila);
    return true;
}

bool BookRowReader::moveNext(db::Error& p_error)
{
    if (!m_atRow || !currentBlock()) return db::fail(p_error, db::jet::NoCurrentRecord);
    // A row whose reading failed stays current: there is no row after it.
    if (m_row == m_block->count) return db::fail(p_error, db::jet::NoCurrentRecord);
    if (++m_row < m_block->count) {
        prefetchAhead();
        return true;
    }
    if (m_block->readFailure) return true;  // put() gives the failure of that row
    if (m_block->last) {
        m_atRow = false;
        if (m_block->moveFailure) std::rethrow_exception(m_block->moveFailure);
        if (m_block->moveFailed) {
            p_error = m_block->moveError;
            return false;
        }
        return true;
    }
    m_ring.used();
    m_block = nullptr;
    return true;
}

}  // namespace books
