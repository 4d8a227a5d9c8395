// An official file of issued invoices imported into a new return (read,
// split, calculated, validated, stored in the work copy, then the return's
// book refilled from it), beside raw SQLite inserting the same rows into an
// empty book in one transaction, in one run. The import reads the file one
// record at a time, so its memory does not grow with the file: run one
// record count per process to see the peak (--benchmark_filter=/1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "BenchInstallation.h"
#include "OfficialFileWriter.h"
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
    for (auto _ : state)
        if (!import(records)) state.SkipWithError("the import failed");
    state.counters["records"] = static_cast<double>(records);
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
    state.counters["boxes"] = static_cast<double>(installation().boxes() - boxesBefore);
}

// The rows the import stored, read from its book and inserted with raw SQLite
// into a fresh copy of the empty book, by one prepared statement, in one
// transaction.
void BM_RawSqliteInsert(benchmark::State& state)
{
    const std::int64_t records = state.range(0);
    if (!importedBooks().count(records) && !import(records)) {
        state.SkipWithError("the import that gives the rows failed");
        return;
    }
    const std::string source = importedBooks()[records];
    const std::string target = installation().folder() + "/raw.MDB";
    std::int64_t inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        sqlite3* in = nullptr;
        sqlite3* out = nullptr;
        if (sqlite3_open_v2(source.c_str(), &in, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(in, "SELECT * FROM XUQTDAT_LF_EXP", -1, &read, nullptr);
        const int columns = sqlite3_column_count(read);
        std::string sql = "INSERT INTO XUQTDAT_LF_EXP VALUES (?";
        for (int c = 1; c < columns; ++c) sql += ", ?";
        sql += ")";
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(out, sql.c_str(), -1, &write, nullptr) != SQLITE_OK) std::abort();
        sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
        inserted = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
            if (sqlite3_step(write) != SQLITE_DONE) std::abort();
            sqlite3_reset(write);
            ++inserted;
        }
        if (sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        sqlite3_finalize(write);
        sqlite3_finalize(read);
        sqlite3_close(out);
        sqlite3_close(in);
    }
    state.counters["records"] = static_cast<double>(inserted);
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(inserted), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = benchsupport::peakMegabytes();
}

BENCHMARK(BM_ImportOfficialFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawSqliteInsert)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
