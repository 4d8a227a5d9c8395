// Bulk work through the database layer beside the same work on the raw
// SQLite C API, in one run: 1,000,000 rows of a 30-column book table inserted
// with one prepared statement in one transaction, then read back through a
// forward-only recordset. The layer binds and reads runtime Variants. Both
// sides build the same row values as they insert: the building, timed alone
// in the same iteration, is taken off each side's time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

namespace {

// Rows of made-up values go into a SQLite file twice, through the C API and through db::Database,
// and come back the same two ways. Kinds drives it all: the table's column types, the values
// RowValues builds and the way each side binds them. timeInsert times an insert function on a
// fresh file and takes off what buildingSeconds measured for the same rows. The two read
// benchmarks share one file, which readFile has insertRaw write on the first call, before their
// timed loops start.
constexpr int Rows = 1000000;
constexpr int Columns = 30;

// Column kinds of the book table: 10 texts, 8 amounts, 4 dates, 6 longs, 2 flags.
enum class Kind { Text, Amount, Date, Long, Flag };
// The index is the column number. Column 0 has to stay a Long, since schema() gives the primary
// key to a Long at index 0 and make() fills that one with unique numbers.
constexpr std::array<Kind, Columns> Kinds = {
    Kind::Long, Kind::Text,   Kind::Text,   Kind::Text,   Kind::Date,   Kind::Date,   Kind::Amount, Kind::Amount,
    Kind::Amount, Kind::Amount, Kind::Text, Kind::Text,   Kind::Long,   Kind::Long,   Kind::Flag,   Kind::Amount,
    Kind::Amount, Kind::Amount, Kind::Amount, Kind::Text, Kind::Text,   Kind::Text,   Kind::Date,   Kind::Date,
    Kind::Long,   Kind::Long,   Kind::Long,   Kind::Flag, Kind::Text,   Kind::Text,
};

// Columns are named by index, so the text begins "CREATE TABLE XUQTDAT_LF_EXP (C0 INTEGER PRIMARY
// KEY, C1 VARCHAR(40) COLLATE NOCASE". SQLite takes CURRENCY, DATETIME and BOOLEAN as numeric
// affinity: a date text is kept as text, but an amount without decimals is stored as an integer.
std::string schema()
{
    std::string sql = "CREATE TABLE XUQTDAT_LF_EXP (";
    for (int c = 0; c < Columns; ++c) {
        if (c) sql += ", ";
        sql += "C" + std::to_string(c) + " ";
        switch (Kinds[c]) {
        case Kind::Text: sql += "VARCHAR(40) COLLATE NOCASE"; break;
        case Kind::Amount: sql += "CURRENCY"; break;
        case Kind::Date: sql += "DATETIME"; break;
        case Kind::Long: sql += c == 0 ? "INTEGER PRIMARY KEY" : "INTEGER"; break;
        case Kind::Flag: sql += "BOOLEAN"; break;
        }
    }
    return sql + ")";
}

// With no column list, the INSERT needs exactly one mark per column of schema(); column c is
// parameter c + 1.
std::string insertText()
{
    std::string sql = "INSERT INTO XUQTDAT_LF_EXP VALUES (";
    for (int c = 0; c < Columns; ++c) sql += c ? ",?" : "?";
    return sql + ")";
}

// The values of one row, the same for both sides.
struct RowValues {
    // A column uses the one array that fits its kind: text for Text and Date, whole for Long and
    // Flag, amount for Amount. The other slots of that column stay unused.
    std::array<std::string, Columns> text;
    std::array<std::int64_t, Columns> whole{};
    std::array<double, Columns> amount{};
    // The values depend on row and column alone, so both sides write equal rows. Each call
    // overwrites every slot in use, which lets one object serve all rows and keep its strings'
    // memory.
    void make(int row)
    {
        for (int c = 0; c < Columns; ++c) {
            switch (Kinds[c]) {
            case Kind::Text: {
                char buffer[48];
                // Text columns 3 and 21 get the short form, as B00000003 for row 0, column 3. The
                // long form takes 33 characters, as row + c never passes seven digits, so it fits
                // both the buffer and VARCHAR(40), and n is the true length.
                const int n = std::snprintf(buffer, sizeof buffer, c % 3 ? "CONTRAPARTE %07d S.L. SUCURSAL" : "B%08d",
                                            row + c);
                text[c].assign(buffer, static_cast<std::size_t>(n));
                break;
            }
            case Kind::Date: {
                char buffer[16];
                // Days stay within 1 to 28, so the date exists in any month: row 0, column 4 gives
                // 2014-01-05.
                std::snprintf(buffer, sizeof buffer, "2014-%02d-%02d", 1 + row % 12, 1 + (row + c) % 28);
                text[c] = buffer;
                break;
            }
            // Row 3, column 6 gives 3 * 1.25 + 6 = 9.75. The amounts are multiples of 0.25, which
            // a double holds exactly; those of every fourth row are whole.
            case Kind::Amount: amount[c] = (row % 100000) * 1.25 + c; break;
            // The key runs from 1 to Rows without repeats. The other longs stay under 100000, and
            // row * 7 stays near seven million, well inside an int.
            case Kind::Long: whole[c] = c == 0 ? row + 1 : (row * 7 + c) % 100000; break;
            // True is -1 and false 0. The raw side stores these numbers as they are; the layer's
            // side turns them into a bool first.
            case Kind::Flag: whole[c] = (row + c) % 2 ? -1 : 0; break;
            }
        }
    }
};

std::string benchFile(const char* name)
{
    // The process id in the name keeps two runs at the same time from writing to each other's
    // file.
    return (std::filesystem::temp_directory_path() / (std::string("bench_db_") + name + "_" +
                                                      std::to_string(::getpid()) + ".MDB"))
        .string();
}

void removeFile(const std::string& path)
{
    // With an error_code, a file that is not there passes quietly and nothing is thrown, which the
    // ScratchFile destructor relies on.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // A journal left by an interrupted run must go too: SQLite could take it for the new file's
    // own and roll it back into it.
    std::filesystem::remove(path + "-journal", ec);
}

// A file the run writes, removed when the process ends.
struct ScratchFile {
    std::string path;
    explicit ScratchFile(std::string p) : path(std::move(p)) { removeFile(path); }
    ~ScratchFile() { removeFile(path); }
    // A copy would delete the file in its destructor while the first object still stands for it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
};

// ---- insert -------------------------------------------------------------------

// The baseline of the layer's insert: a new file opened as the layer opens
// it (shared), the table made, the rows bound by type to one prepared
// statement in one immediate transaction.
void insertRaw(const std::string& path)
{
    benchsupport::RawConnection db(path, benchsupport::RawUse::Write, true);
    sqlite3_exec(db, schema().c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The table has to exist by now, as SQLite resolves its name and columns when it prepares the
    // statement.
    sqlite3_prepare_v2(db, insertText().c_str(), -1, &stmt, nullptr);
    // One transaction around all rows; without it each INSERT would commit by itself and the run
    // would measure commits. IMMEDIATE takes the write lock here and not at the first row.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    RowValues v;
    for (int row = 0; row < Rows; ++row) {
        v.make(row);
        for (int c = 0; c < Columns; ++c) {
            switch (Kinds[c]) {
            case Kind::Text:
            case Kind::Date:
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not hang on
                // v, which the next make() overwrites.
                sqlite3_bind_text(stmt, c + 1, v.text[c].data(), static_cast<int>(v.text[c].size()), SQLITE_TRANSIENT);
                break;
            case Kind::Amount: sqlite3_bind_double(stmt, c + 1, v.amount[c]); break;
            default: sqlite3_bind_int64(stmt, c + 1, v.whole[c]); break;
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) std::abort();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must come before the next row's binds.
        sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statement goes before db does at the end of the function, since an open statement keeps
    // a connection from closing fully.
    sqlite3_finalize(stmt);
}

void insertLayer(const std::string& path)
{
    db::Database database;
    db::Error error;
    if (!database.create(path, error) || !database.executeNative(schema(), error)) std::abort();
    db::Statement insert;
    if (!database.prepare(insertText(), insert, error)) std::abort();
    db::ScopedTransaction transaction(database, error);
    RowValues v;
    // One Variant per column, kept outside the loop, so that all bound values of a row are still
    // alive when execute() runs.
    std::array<runtime::Variant, Columns> values;
    for (int row = 0; row < Rows; ++row) {
        v.make(row);
        for (int c = 0; c < Columns; ++c) {
            switch (Kinds[c]) {
            case Kind::Text: values[c] = runtime::Variant(std::string_view(v.text[c])); break;
            // The conversions to Date and Currency are part of the layer's time: the deduction
            // covers make() alone, and the raw side binds the text and the double directly.
            case Kind::Date: {
                runtime::Date d;
                runtime::Date::parseISO(v.text[c], d);
                values[c] = runtime::Variant(d);
                break;
            }
            case Kind::Amount: {
                runtime::Currency amount;
                runtime::Currency::fromDouble(v.amount[c], amount);
                values[c] = runtime::Variant(amount);
                break;
            }
            case Kind::Flag: values[c] = runtime::Variant(v.whole[c] != 0); break;
            case Kind::Long: values[c] = runtime::Variant(static_cast<std::int32_t>(v.whole[c])); break;
            }
            if (!insert.bind(c + 1, values[c], error)) std::abort();
        }
        if (!insert.execute(error)) std::abort();
    }
    if (!transaction.commit(error)) std::abort();
}

using Clock = std::chrono::steady_clock;

// The seconds it takes to build the rows alone.
double buildingSeconds()
{
    const Clock::time_point start = Clock::now();
    RowValues v;
    for (int row = 0; row < Rows; ++row) {
        v.make(row);
        // Keeps the compiler from dropping rows that nobody reads, which would make the deduction
        // too small.
        benchmark::DoNotOptimize(v);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// insert takes the path of a file that does not exist yet. Its time covers opening, creating the
// table, the commit and the closing, as its connection is local to it.
template <typename Insert>
void timeInsert(benchmark::State& state, const char* name, Insert insert)
{
    const std::string path = benchFile(name);
    for (auto _ : state) {
        removeFile(path);
        const double building = buildingSeconds();
        const Clock::time_point start = Clock::now();
        insert(path);
        // With 0.5 s of building and 2.5 s of insert, 2.0 s are reported. This holds as long as
        // insert calls make() once for each of the Rows rows, as buildingSeconds does.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() - building);
    }
    removeFile(path);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_InsertRaw(benchmark::State& state) { timeInsert(state, "insert_raw", insertRaw); }
void BM_InsertLayer(benchmark::State& state) { timeInsert(state, "insert_layer", insertLayer); }

// ---- read ---------------------------------------------------------------------

const std::string& readFile()
{
    // The order of the two statics matters: file clears any leftover first, then written fills it,
    // once per process. The file is removed at exit.
    static const ScratchFile file(benchFile("read"));
    static const bool written = (insertRaw(file.path), true);
    (void)written;
    return file.path;
}

// The baseline of the layer's read: the file opened read-only as the layer
// opens it, every column of every row read by its stored type, texts copied.
void BM_ReadRaw(benchmark::State& state)
{
    const std::string& path = readFile();
    for (auto _ : state) {
        benchsupport::RawConnection db(path, benchsupport::RawUse::Read);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM XUQTDAT_LF_EXP", -1, &stmt, nullptr);
        std::int64_t rows = 0, bytes = 0, sum = 0;
        double amounts = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < Columns; ++c) {
                // The stored type decides, not the declared one: the amount 4 * 1.25 + 6 = 11 of
                // row 4 sits in the file as an integer and is added to sum, not to amounts.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_TEXT: {
                    // A copy of the text, as a program that keeps the value makes.
                    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                    bytes += static_cast<std::int64_t>(text.size());
                    break;
                }
                case SQLITE_FLOAT: amounts += sqlite3_column_double(stmt, c); break;
                case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
                default: break;
                }
            }
        }
        benchmark::DoNotOptimize(bytes + sum + static_cast<std::int64_t>(amounts));
        // A short read would pass for a fast one, so a wrong row count ends the run.
        if (rows != Rows) std::abort();
        sqlite3_finalize(stmt);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReadLayer(benchmark::State& state)
{
    const std::string& path = readFile();
    for (auto _ : state) {
        db::Database database;
        db::Error error;
        if (!database.open(path, {false, true}, error)) std::abort();
        db::Recordset rs;
        if (!database.openRecordset("SELECT * FROM XUQTDAT_LF_EXP", rs, error, db::RecordsetType::ForwardOnly))
            std::abort();
        std::int64_t rows = 0, bytes = 0, days = 0;
        runtime::Variant value;
        // The recordset stands on its first row once opened, so the loop reads before it moves.
        while (!rs.isEOF()) {
            ++rows;
            for (int c = 0; c < Columns; ++c) {
                rs.value(c, value, error);
                // stringPtr() gives null when the value is no string. Numbers add to no total, but
                // value() has fetched them like the rest.
                if (const std::string* s = value.stringPtr()) bytes += static_cast<std::int64_t>(s->size());
                else if (value.isDate()) ++days;
            }
            rs.moveNext(error);
        }
        benchmark::DoNotOptimize(bytes + days);
        if (rows != Rows) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

}  // namespace

// UseManualTime makes the library take the time given to SetIterationTime; without it the building
// would count again. The reads below run on the library's own clock.
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_InsertLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
