// An official file of issued invoices imported into a new return (read,
// split, calculated, validated, stored in the work copy, then the return's
// book refilled from it), beside raw SQLite inserting the same rows into an
// empty book in one transaction, in one run. The import reads the file one
// record at a time, so its memory does not grow with the file: run one
// record count per process to see the peak (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

void BM_ImportOfficialFile(benchmark::State& state)
{
    const std::int64_t records = state.range(0);
    officialFile(records);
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

// Reads every column of every row of the book's issued table by its stored
// type, and gives each value to `use` (column, statement).
template <typename Use>
std::int64_t readRows(sqlite3* in, Use&& use)
{
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(in, "SELECT * FROM XUQTDAT_LF_EXP", -1, &read, nullptr) != SQLITE_OK) std::abort();
    const int columns = sqlite3_column_count(read);
    std::int64_t rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) use(c, read);
        use(-1, read);
        ++rows;
    }
    sqlite3_finalize(read);
    return rows;
}

// The baseline: the rows the import stored inserted with raw SQLite into a
// fresh copy of the empty book, opened as the import opens its work copy
// (exclusive, no syncs, the same cache), by one prepared statement binding
// each value by type, in one transaction. The rows are read from the
// imported book on the way, work the import does not do: that read is timed
// alone in the same iteration and taken off.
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
    const std::string source = importedBooks()[records];
    const std::string target = installation().folder() + "/raw.MDB";
    std::int64_t inserted = 0;
    double readAlone = 0, insertCpu = 0;
    for (auto _ : state) {
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), target, fs::copy_options::overwrite_existing);
        benchsupport::RawConnection in(source, benchsupport::RawUse::Read);
        std::int64_t touched = 0;
        Clock::time_point start = Clock::now();
        readRows(in, [&](int c, sqlite3_stmt* read) {
            if (c < 0) return;
            switch (sqlite3_column_type(read, c)) {
            case SQLITE_INTEGER: touched += sqlite3_column_int64(read, c); break;
            case SQLITE_FLOAT: touched += static_cast<std::int64_t>(sqlite3_column_double(read, c)); break;
            case SQLITE_TEXT: touched += reinterpret_cast<std::intptr_t>(sqlite3_column_text(read, c)) & 1; break;
            default: break;
            }
        });
        const Clock::duration reading = Clock::now() - start;
        benchmark::DoNotOptimize(touched);

        start = Clock::now();
        const double cpu = benchsupport::cpuSeconds();
        {
            benchsupport::RawConnection out(target, benchsupport::RawUse::Scratch);
            sqlite3_stmt* write = nullptr;
            {
                sqlite3_stmt* shape = nullptr;
                sqlite3_prepare_v2(in, "SELECT * FROM XUQTDAT_LF_EXP", -1, &shape, nullptr);
                std::string sql = "INSERT INTO XUQTDAT_LF_EXP VALUES (?";
                for (int c = 1, n = sqlite3_column_count(shape); c < n; ++c) sql += ", ?";
                sql += ")";
                sqlite3_finalize(shape);
                if (sqlite3_prepare_v2(out, sql.c_str(), -1, &write, nullptr) != SQLITE_OK) std::abort();
            }
            sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
            inserted = readRows(in, [&](int c, sqlite3_stmt* read) {
                if (c < 0) {
                    if (sqlite3_step(write) != SQLITE_DONE) std::abort();
                    sqlite3_reset(write);
                    return;
                }
                switch (sqlite3_column_type(read, c)) {
                case SQLITE_INTEGER: sqlite3_bind_int64(write, c + 1, sqlite3_column_int64(read, c)); break;
                case SQLITE_FLOAT: sqlite3_bind_double(write, c + 1, sqlite3_column_double(read, c)); break;
                case SQLITE_TEXT:
                    sqlite3_bind_text(write, c + 1, reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                      sqlite3_column_bytes(read, c), SQLITE_TRANSIENT);
                    break;
                default: sqlite3_bind_null(write, c + 1); break;
                }
            });
            if (sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
            sqlite3_finalize(write);
        }
        const Clock::duration both = Clock::now() - start;
        // The read on the way is taken off as its share of the time.
        insertCpu += benchsupport::cpuSeconds() - cpu;
        readAlone += std::chrono::duration<double>(reading).count();
        state.SetIterationTime(std::chrono::duration<double>(both - reading).count());
    }
    state.counters["records"] = static_cast<double>(inserted);
    state.counters["read_alone_ms"] = readAlone * 1000 / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = insertCpu - readAlone;
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

BENCHMARK(BM_ImportOfficialFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawSqliteInsert)->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
