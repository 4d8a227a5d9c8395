// Reads the rows of a book a few blocks ahead of its caller, on a thread of
// its own, so that stepping through SQLite and converting the columns runs
// beside whatever the caller does with each record. Rows come in order and
// exactly as BookRecordStore::booLeer and Recordset::moveNext give them, each
// failure at the row it belongs to; the caller's thread alone touches the
// instances. At most kBlocks blocks of kRowsPerBlock rows are held, however
// many rows the book has.
#pragma once

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include "books/BookRecordStore.h"
#include "platform/BlockRing.h"
#include "platform/db/Recordset.h"

namespace books {

class BookRowReader {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kRowsPerBlock = 256;

    // p_rs is open on the store's rows (booAbrirLectura); neither may be used
    // by anyone else, nor go away, while the reader lives.
    BookRowReader(BookRecordStore& p_Almacen, db::Recordset& p_rs);
    // Stops the reading thread, also in the middle of the book.
    ~BookRowReader();
    BookRowReader(const BookRowReader&) = delete;
    BookRowReader& operator=(const BookRowReader&) = delete;

    // There is a current row (the recordset is not at its end).
    bool atRow() const { return m_atRow; }
    // The current row into the record data's instances, as booLeer.
    bool put(runtime::Collection& p_colDatos, db::Error& p_error);
    // To the next row, as moveNext; false, at the end, when the read failed.
    bool moveNext(db::Error& p_error);
    // The current row as read, for a caller that puts it with
    // BookRecordStore::putRow elsewhere; null when put would fail without
    // putting a row. It stays as it is until moveNext.
    const BookRecordStore::Row* row();
    // The current row as row() gives it, exchanged for p_Fila's memory: for a
    // caller that keeps the row past moveNext, without copying it. False,
    // and nothing exchanged, where row() is null.
    bool takeRow(BookRecordStore::Row& p_Fila);

private:
    struct Block {
        std::vector<BookRecordStore::Row> rows;
        std::size_t count = 0;  // rows read into it
        bool last = false;      // after its rows, the end or a failure
        // Reading the row after the others threw: put() throws it again.
        std::exception_ptr readFailure;
        // Moving past its last row failed: moveNext() gives it.
        bool moveFailed = false;
        db::Error moveError;
        std::exception_ptr moveFailure;
    };
    void readAhead();
    bool currentBlock();
    void prefetchAhead() const;

    BookRecordStore& m_store;
    db::Recordset& m_rs;
    platform::BlockRing<Block> m_ring{kBlocks};
    Block* m_block = nullptr;  // the block of the current row, taken from the ring
    std::size_t m_row = 0;     // the current row's place in it
    bool m_atRow = false;
    std::thread m_thread;
};

}  // namespace books
