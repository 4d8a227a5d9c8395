// Reads the rows of a book a few blocks ahead of its caller, on a thread of
// its own, so that stepping through SQLite and converting the columns runs
// beside whatever the caller does with each record. Rows come in order and
// exactly as BookRecordStore::booLeer and Recordset::moveNext give them, each
// failure at the row it belongs to; the caller's thread alone touches the
// instances. At most kBlocks blocks of kRowsPerBlock rows are held, however
// many rows the book has.
//
// Where one reading thread cannot keep up with the caller's, two read the
// book taking turns over ranges of record numbers, each on a connection of
// its own; the caller still takes the rows of one range after the other's,
// so they come as they would from one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "books/BookRecordStore.h"
#include "platform/BlockRing.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace books {

class BookRowReader {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kRowsPerBlock = 256;

    // p_rs is open on the store's rows (booAbrirLectura); neither may be used
    // by anyone else, nor go away, while the reader lives.
    BookRowReader(BookRecordStore& p_Almacen, db::Recordset& p_rs);
    // The same rows, from p_lngMenor to p_lngMayor (BookRecordStore::
    // recordNumberRange), read by two threads, the first on p_Primera, the
    // second on p_Segunda, each taking every other range of kRangeNumbers
    // record numbers: statements of BookRecordStore::prepareRangeReading on
    // two connections that see the same book and that no one else uses
    // while the reader lives.
    BookRowReader(BookRecordStore& p_Almacen, db::Database& p_Primera, db::Statement& p_Primera_Consulta,
                  db::Database& p_Segunda, db::Statement& p_Segunda_Consulta, std::int64_t p_lngMenor,
                  std::int64_t p_lngMayor);
    // Half a reading thread's blocks: a range fills them when its numbers
    // have no gaps, and the other thread's range is read meanwhile.
    static constexpr std::int64_t kRangeNumbers = static_cast<std::int64_t>(kBlocks * kRowsPerBlock / 2);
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
        bool rangeEnd = false;  // its range's last: the next rows are the other thread's
        // Reading the row after the others threw: put() throws it again.
        std::exception_ptr readFailure;
        // Moving past its last row failed: moveNext() gives it.
        bool moveFailed = false;
        db::Error moveError;
        std::exception_ptr moveFailure;
    };
    // One reading thread's: the rows it reads, the ring it hands them on in.
    struct Reading {
        db::Recordset* rs = nullptr;  // the whole book's, or the current range's
        db::Database* dtb = nullptr;  // read in ranges: where, and with what
        db::Statement* range = nullptr;
        db::Recordset rangeRows;
        platform::BlockRing<Block> ring{kBlocks};
        std::thread thread;
    };
    void readAhead(Reading& p_Lectura);
    void readRanges(Reading& p_Lectura, std::int64_t p_lngDesde);
    bool fillBlock(Block& p_Bloque, db::Recordset& p_rs) const;
    bool currentBlock();
    void giveBack();
    bool endOfRows(db::Error& p_error);
    void prefetchAhead() const;

    BookRecordStore& m_store;
    std::array<Reading, 2> m_readings;
    std::size_t m_turn = 0;    // the reading whose ring holds the current row
    std::int64_t m_highest = 0;
    Block* m_block = nullptr;  // the block of the current row, taken from the ring
    std::size_t m_row = 0;     // the current row's place in it
    bool m_atRow = false;
};

// What a book read in ranges needs beside its reader: two connections beside
// the book's own and a statement of a range on each. With more than two CPUs
// one reading thread cannot keep up with the workers of a large book; two
// read it, taking turns. Only a book held here alone, so that no one writes
// it between one range and the next, and only where its record number
// orders its rows by itself. Declared before the reader it starts, so that
// the reader stops first.
class BookRangeReading {
public:
    // Starts p_Lector on the store's rows in ranges when the book calls for
    // it. False otherwise, with nothing started and nothing left open: the
    // caller reads the book as ever. p_lngMayor is the book's highest record
    // number (BookRecordStore::highestRecordNumber): a bound on its count,
    // found before the key's definition is asked for, which costs a small
    // book more.
    bool start(BookRecordStore& p_Almacen, db::Database& p_Dtb, std::int64_t p_lngMayor,
               std::optional<BookRowReader>& p_Lector);

private:
    std::array<db::Database, 2> m_besides;
    std::array<db::Statement, 2> m_ranges;
};

}  // namespace books
