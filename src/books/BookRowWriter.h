// Runs the inserts of book records on a thread of its own, a few blocks
// behind its caller, so that binding and SQLite's work run beside whatever
// the caller does with the next records. The caller's thread alone touches
// the instances (each record's values are taken as it is added); the
// writer's alone runs the stores' statements, in the order the records came.
//
// The first insert that fails ends the writing: every later add, and flush,
// give its failure, and nothing after it is inserted. A writer made to keep
// going past refused rows sets a row that a constraint of its table refuses
// aside instead, with the tag and text its caller gave, and writes on; only a
// failure of the storage ends it then. While rows are queued
// the stores' database is the writer's: flush before anything else uses it
// (a statement prepared, a transaction ended). At most kBlocks blocks of
// kRowsPerBlock rows are held, however many records come.
//
// Every kRowsBetweenPageWrites rows the pages the inserts changed are written
// from the database's cache to its file, inside the caller's transaction:
// the writes go out while the caller still works, instead of all at the
// commit, when it has nothing else to do, and the file's write-back can take
// them early. A write that fails ends the writing as a failed insert does.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "books/BookRecordStore.h"
#include "platform/BlockRing.h"

namespace books {

class BookRowWriter {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kRowsPerBlock = 256;
    // Rows inserted between two writes of the cached pages to the file: a
    // few megabytes of a book's rows, and a few pages written twice.
    static constexpr std::size_t kRowsBetweenPageWrites = 16384;

    enum class Refused { EndTheWriting, SetAside };
    // A row its table refuses, set aside: its store, the tag and text its
    // caller gave, and the refusal.
    struct RefusedRow {
        BookRecordStore* store = nullptr;
        std::int64_t tag = 0;
        std::string text;
        db::Error error;
    };

    explicit BookRowWriter(Refused p_Rechazadas = Refused::EndTheWriting);
    // Inserts what is queued, then stops.
    ~BookRowWriter();
    BookRowWriter(const BookRowWriter&) = delete;
    BookRowWriter& operator=(const BookRowWriter&) = delete;

    // Takes the record's values for the store's insert and queues them;
    // false when a value is missing (the store's failure) or an insert
    // before failed (that failure). The store must outlive the writer.
    bool add(BookRecordStore& p_Almacen, const runtime::Collection& p_colDatos, db::Error& p_error,
             std::int64_t p_lngEtiqueta = 0, std::string_view p_strTexto = {});
    // The same with the row already taken (RowTaker): it is queued in place
    // of p_Fila, which comes back with room of an earlier row.
    bool add(BookRecordStore& p_Almacen, BookRecordStore::Row& p_Fila, db::Error& p_error, std::int64_t p_lngEtiqueta,
             std::string_view p_strTexto);
    // Returns once every queued insert has run; false with the failure of
    // the one that failed.
    bool flush(db::Error& p_error);
    // An insert has failed.
    bool failed() const;
    // The rows set aside so far, in the order they came; taken after a
    // flush, they are all there.
    std::vector<RefusedRow> takeRefused();

private:
    struct Entry {
        BookRecordStore* store = nullptr;
        BookRecordStore::Row row;
        std::int64_t tag = 0;
        std::string text;  // kept only when refused rows are set aside
    };
    struct Block {
        std::vector<Entry> entries;
        std::size_t count = 0;
    };
    // The entry the next row goes into; null with the failure.
    Entry* nextEntry(db::Error& p_error);
    // The entry, its row taken, queued.
    bool queue(Entry& entry, BookRecordStore& p_Almacen, db::Error& p_error, std::int64_t p_lngEtiqueta,
               std::string_view p_strTexto);
    void writeBehind();
    // The writing's first failure, for the caller to find (noFailure).
    void recordFailure(const db::Error& p_error, std::exception_ptr p_exception);
    // The failure of the writer so far, into p_error; false when there is one.
    bool noFailure(db::Error& p_error);
    // Gives the block being filled, if it holds rows, to the writing thread.
    void handOnPartialBlock();
    bool handOn(db::Error& p_error);

    platform::BlockRing<Block> m_ring{kBlocks};
    Block* m_block = nullptr;  // the block being filled, taken from the ring
    const Refused m_rechazadas;
    mutable std::mutex m_mutex;  // guards the failure and the rows set aside
    // Set with the failure held, read without the lock while it is unset:
    // each row asks whether the writing has failed.
    std::atomic<bool> m_failed = false;
    std::vector<RefusedRow> m_refused;
    db::Error m_error;
    std::exception_ptr m_exception;
    std::thread m_thread;
};

}  // namespace books
