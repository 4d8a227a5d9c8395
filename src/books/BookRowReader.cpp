#include "books/BookRowReader.h"

#include <algorithm>
#include <utility>

#include "platform/UsableCpus.h"

namespace books {

BookRowReader::BookRowReader(BookRecordStore& p_Almacen, db::Recordset& p_rs) : m_store(p_Almacen)
{
    Reading& reading = m_readings[0];
    reading.rs = &p_rs;
    m_atRow = !p_rs.isEOF();
    if (m_atRow) reading.thread = std::thread([this, &reading] { readAhead(reading); });
}

BookRowReader::BookRowReader(BookRecordStore& p_Almacen, db::Database& p_Primera, db::Statement& p_Primera_Consulta,
                             db::Database& p_Segunda, db::Statement& p_Segunda_Consulta, std::int64_t p_lngMenor,
                             std::int64_t p_lngMayor)
    : m_store(p_Almacen), m_highest(p_lngMayor)
{
    m_readings[0].dtb = &p_Primera;
    m_readings[0].range = &p_Primera_Consulta;
    m_readings[1].dtb = &p_Segunda;
    m_readings[1].range = &p_Segunda_Consulta;
    m_atRow = p_lngMenor <= p_lngMayor;
    if (!m_atRow) return;
    for (std::size_t turn = 0; turn < m_readings.size(); ++turn) {
        const std::int64_t from = p_lngMenor + static_cast<std::int64_t>(turn) * kRangeNumbers;
        if (from > p_lngMayor) break;
        Reading& reading = m_readings[turn];
        reading.thread = std::thread([this, &reading, from] { readRanges(reading, from); });
    }
}

BookRowReader::~BookRowReader()
{
    for (Reading& reading : m_readings) reading.ring.close();
    for (Reading& reading : m_readings)
        if (reading.thread.joinable()) reading.thread.join();
}

// Rows of p_rs into the block until it is full, the recordset's end or a
// failure: true at the end or a failure, which the block tells.
bool BookRowReader::fillBlock(Block& p_Bloque, db::Recordset& p_rs) const
{
    while (p_Bloque.count < kRowsPerBlock) {
        if (p_Bloque.rows.size() <= p_Bloque.count) p_Bloque.rows.emplace_back();
        try {
            m_store.readRow(p_rs, p_Bloque.rows[p_Bloque.count]);
        } catch (...) {
            p_Bloque.readFailure = std::current_exception();
            return true;
        }
        ++p_Bloque.count;
        try {
            db::Error error;
            if (!p_rs.moveNext(error)) {
                p_Bloque.moveFailed = true;
                p_Bloque.moveError = error;
            }
        } catch (...) {
            p_Bloque.moveFailed = true;
            p_Bloque.moveFailure = std::current_exception();
        }
        if (p_Bloque.moveFailed || p_rs.isEOF()) return true;
    }
    return false;
}

namespace {

template <class Block>
void startBlock(Block& p_Bloque)
{
    p_Bloque.count = 0;
    p_Bloque.last = false;
    p_Bloque.rangeEnd = false;
    p_Bloque.readFailure = nullptr;
    p_Bloque.moveFailed = false;
    p_Bloque.moveFailure = nullptr;
}

}  // namespace

// The reading thread: rows into blocks until the end, a failure, or the
// caller's close.
void BookRowReader::readAhead(Reading& p_Lectura)
{
    while (Block* block = p_Lectura.ring.toFill()) {
        startBlock(*block);
        block->last = fillBlock(*block, *p_Lectura.rs);
        const bool last = block->last;
        p_Lectura.ring.filled();
        if (last) break;
    }
    p_Lectura.ring.finish();
}

// A reading thread of two: its ranges from p_lngDesde on, every other one,
// each ending in a block marked as its range's last, an empty one for a
// range without rows, so that the caller knows to turn to the other's. A
// range that cannot be opened fails as a move to its first row would.
void BookRowReader::readRanges(Reading& p_Lectura, std::int64_t p_lngDesde)
{
    const std::int64_t step = 2 * kRangeNumbers;
    for (std::int64_t from = p_lngDesde; from <= m_highest; from += step) {
        const std::int64_t to = std::min(from + kRangeNumbers - 1, m_highest);
        const bool lastRange = to == m_highest;
        db::Error error;
        const bool opened = p_Lectura.range->bindInt64(1, from, error) &&
                            p_Lectura.range->bindInt64(2, to + 1, error) &&
                            p_Lectura.dtb->openRecordset(*p_Lectura.range, p_Lectura.rangeRows, error,
                                                         db::RecordsetType::ForwardOnly);
        Block* block = p_Lectura.ring.toFill();
        if (!block) return;
        startBlock(*block);
        if (!opened) {
            block->last = block->moveFailed = true;
            block->moveError = error;
            p_Lectura.ring.filled();
            break;
        }
        bool failed = false;
        if (!p_Lectura.rangeRows.isEOF()) {
            while (!fillBlock(*block, p_Lectura.rangeRows)) {
                p_Lectura.ring.filled();
                if (!(block = p_Lectura.ring.toFill())) return;
                startBlock(*block);
            }
            failed = block->readFailure || block->moveFailed;
        }
        block->rangeEnd = true;
        block->last = failed || lastRange;
        p_Lectura.rangeRows.close();
        p_Lectura.ring.filled();
        if (failed) break;
    }
    p_Lectura.ring.finish();
}

// The block of the current row, waiting for it when needed; a range's end
// without rows turns to the other reading.
bool BookRowReader::currentBlock()
{
    while (!m_block) {
        m_block = m_readings[m_turn].ring.toUse();
        m_row = 0;
        if (!m_block) return false;
        if (m_block->count == 0 && m_block->rangeEnd && !m_block->last) {
            giveBack();
            continue;
        }
        prefetchAhead();
    }
    return true;
}

// The current block back to its ring, the rows after it from the reading
// whose turn it is.
void BookRowReader::giveBack()
{
    const bool rangeEnd = m_block->rangeEnd;
    m_readings[m_turn].ring.used();
    m_block = nullptr;
    if (rangeEnd) m_turn = 1 - m_turn;
}

// Past the last row: the end, or the failure of the move past it.
bool BookRowReader::endOfRows(db::Error& p_error)
{
    m_atRow = false;
    if (m_block->moveFailure) std::rethrow_exception(m_block->moveFailure);
    if (m_block->moveFailed) {
        p_error = m_block->moveError;
        return false;
    }
    return true;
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
    if (m_block->last) return endOfRows(p_error);
    giveBack();
    // Read in ranges, whether a row follows shows only in the next block:
    // ranges at the end may have none, or the next may fail to open.
    if (m_readings[0].range && currentBlock() && m_block->count == 0 && !m_block->readFailure && m_block->last)
        return endOfRows(p_error);
    return true;
}

bool BookRangeReading::start(BookRecordStore& p_Almacen, db::Database& p_Dtb, std::int64_t p_lngMayor,
                             std::optional<BookRowReader>& p_Lector)
{
    constexpr std::int64_t kLeastNumbers = 2 * BookRowReader::kRangeNumbers;
    if (p_lngMayor < kLeastNumbers || platform::usableCpus() <= 2 || !p_Dtb.isExclusive()) return false;
    std::int64_t lowest = 0, highest = 0;
    db::Error error;
    if (!p_Almacen.recordNumberRange(lowest, highest, error) || highest - lowest < kLeastNumbers) return false;
    for (std::size_t n = 0; n < m_besides.size(); ++n)
        if (!p_Dtb.openBeside(m_besides[n], error) ||
            !p_Almacen.prepareRangeReading(m_besides[n], m_ranges[n], error)) {
            m_ranges = {};
            m_besides = {};
            return false;
        }
    p_Lector.emplace(p_Almacen, m_besides[0], m_ranges[0], m_besides[1], m_ranges[1], lowest, highest);
    return true;
}

}  // namespace books
