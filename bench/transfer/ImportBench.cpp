// An official file of issued invoices imported into a new return (read,
// split, calculated, validated, stored in the work copy, then the return's
// book refilled from it), beside raw SQLite inserting the same rows, held in
// memory, into an empty book in one transaction, in one run. The import reads
// the file one record at a time, so its memory grows only a little with the
// file (a peak of about 56 MB at 100,000 records, 74 MB at 1,000,000). Each
// import starts the process's peak again, so that its peak_MB is its own, not
// that of the baseline's rows (some 500 MB at 1,000,000) held before it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "BenchInstallation.h"
#include "OfficialFileWriter.h"
#include "RawSqlite.h"
#include "books/clsGestorLibros.h"
#include "transfer/clsImportador340.h"

namespace {

namespace fs = std::filesystem;

benchsupport::Installation& installation() { return benchsupport::Installation::get("bench_transfer"); }

std::string officialFile(std::int64_t records)
{
    const std::string path = installation().folder() + "/M340_" + std::to_string(records) + ".TXT";
    if (!fs::exists(path) && !benchsupport::writeOfficialFile(path, records)) std::abort();
    return path;
}

// The book each record count was imported into.
std::map<std::int64_t, std::string>& importedBooks()
{
    static std::map<std::int64_t, std::string> books;
    return books;
}

bool import(std::int64_t records)
{
    runtime::CollectionPtr declarant, header;
    bool changed = false;
    if (!transfer::clsImportador340().booImportar(officialFile(records), nullptr, changed, declarant, header) ||
        !header)
        return false;
    importedBooks()[records] = books::clsGestorLibros().strArchivoDeclaracion(*header);
    return true;
}

// Starts this process's peak resident memory again from what it holds now
// (Linux: 5 written to clear_refs).
void restartPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ImportOfficialFile(benchmark::State& state)
{
    const std::int64_t records = state.range(0);
    officialFile(records);
    restartPeakMemory();
    const std::int64_t boxesBefore = installation().boxes();
    const double cpu = benchsupport::cpuSeconds();
    for (auto _ : state)
        if (!import(records)) state.SkipWithError("the import failed");
    state.counters["cpu_s"] = benchsupport::cpuSeconds() - cpu;
    if (importedBooks().count(records))
        installation().keep(importedBooks()[records], "imported_" + std::to_string(records) + ".MDB");
    state.counters["records"] = static_cast<double>(records);
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
    state.counters["boxes"] = static_cast<double>(installation().boxes() - boxesBefore);
}

// The rows of a book's issued table held in memory, packed: each value as
// its stored type's code, then its 8 bytes (a number) or its length and bytes
// (a text), nothing more for a NULL. A row of values of 16 bytes each would
// hold some 600 MB for a million rows, and this process's peak, which the
// import reports too, would be the baseline's.
struct HeldRows {
    int columns = 0;
    std::int64_t rows = 0;
    std::string bytes;

    explicit HeldRows(sqlite3* in)
    {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(in, "SELECT * FROM XUQTDAT_LF_EXP", -1, &read, nullptr) != SQLITE_OK) std::abort();
        columns = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const int type = sqlite3_column_type(read, c);
                bytes += static_cast<char>(type);
                switch (type) {
                case SQLITE_INTEGER: put(sqlite3_column_int64(read, c)); break;
                case SQLITE_FLOAT: put(sqlite3_column_double(read, c)); break;
                case SQLITE_NULL: break;
                default: {
                    const void* at = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(read, c))
                                                         : sqlite3_column_blob(read, c);
                    const auto size = static_cast<std::uint32_t>(sqlite3_column_bytes(read, c));
                    put(size);
                    bytes.append(static_cast<const char*>(at), size);
                    break;
                }
                }
            }
            ++rows;
        }
        sqlite3_finalize(read);
    }

    template <typename T>
    void put(T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <typename T>
    static T take(const char*& at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
};

// The baseline: the rows the import stored, held in memory, inserted with raw
// SQLite into a fresh copy of the empty book, opened as the import opens its
// work copy (exclusive, no syncs, the same cache), by one prepared statement
// binding each value by its type without a copy, in one transaction.
void BM_RawSqliteInsert(benchmark::State& state)
{
    const std::int64_t records = state.range(0);
    // A later import of the same declarant replaces the book of an earlier one.
    const bool imported = importedBooks().count(records) && fs::exists(importedBooks()[records]);
    if (!imported && !import(records)) {
        state.SkipWithError("the import that gives the rows failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const std::string target = installation().folder() + "/raw.MDB";
    const HeldRows held(benchsupport::RawConnection(importedBooks()[records], benchsupport::RawUse::Read));
    std::string sql = "INSERT INTO XUQTDAT_LF_EXP VALUES (?";
    for (int c = 1; c < held.columns; ++c) sql += ", ?";
    sql += ")";
    double cpu = 0;
    for (auto _ : state) {
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), target, fs::copy_options::overwrite_existing);
        const Clock::time_point start = Clock::now();
        const double before = benchsupport::cpuSeconds();
        {
            benchsupport::RawConnection out(target, benchsupport::RawUse::Scratch);
            sqlite3_stmt* write = nullptr;
            if (sqlite3_prepare_v2(out, sql.c_str(), -1, &write, nullptr) != SQLITE_OK) std::abort();
            sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
            const char* at = held.bytes.data();
            for (std::int64_t row = 0; row < held.rows; ++row) {
                for (int c = 1; c <= held.columns; ++c) {
                    const int type = *at++;
                    switch (type) {
                    case SQLITE_INTEGER: sqlite3_bind_int64(write, c, HeldRows::take<std::int64_t>(at)); break;
                    case SQLITE_FLOAT: sqlite3_bind_double(write, c, HeldRows::take<double>(at)); break;
                    case SQLITE_NULL: sqlite3_bind_null(write, c); break;
                    default: {
                        const auto size = HeldRows::take<std::uint32_t>(at);
                        if (type == SQLITE_TEXT) sqlite3_bind_text(write, c, at, static_cast<int>(size), SQLITE_STATIC);
                        else sqlite3_bind_blob(write, c, at, static_cast<int>(size), SQLITE_STATIC);
                        at += size;
                        break;
                    }
                    }
                }
                if (sqlite3_step(write) != SQLITE_DONE) std::abort();
                sqlite3_reset(write);
            }
            if (sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
            sqlite3_finalize(write);
        }
        cpu += benchsupport::cpuSeconds() - before;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["records"] = static_cast<double>(held.rows);
    state.counters["cpu_s"] = cpu;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

// 4,000,000 records hold some 2 GB of rows for the baseline and take minutes:
// run it alone (scripts/bench.sh does).
BENCHMARK(BM_ImportOfficialFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawSqliteInsert)->Arg(1000)->Arg(100000)->Arg(1000000)->Arg(4000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
