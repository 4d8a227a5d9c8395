// Compact and repair of a closed database file. Repair rebuilds only when
// SQLite's integrity check finds damage: the schema and every row that can
// still be read go into a new file beside the old one, which then takes the
// old file's place; the old file is never changed, and stays under the name
// the caller gives it, so that what the repair could not read is not lost.
#include "platform/db/Maintenance.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteStatement.h"

namespace db {

namespace {

struct Raw {
    sqlite3* db = nullptr;
    ~Raw() { sqlite3_close_v2(db); }
};

bool sqliteFailure(Error& error, sqlite3* db, const std::string& subject)
{
    const int code = sqlite3_extended_errcode(db);
    return fail(error, jetNumberForSqlite(code, sqlite3_errmsg(db), sqlite3_system_errno(db)), subject, code,
                sqlite3_errmsg(db));
}

// A read of a damaged file fails with one of these; anything else (memory,
// an interrupt) is no damage and ends the repair.
bool isDamage(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR ||
           primary == SQLITE_FORMAT || primary == SQLITE_ERROR || primary == SQLITE_RANGE;
}

// The most rowids looked up one by one in a stretch the scan had to skip.
constexpr std::int64_t kMostLookups = 65'536;

// Reads one table of a damaged file. A scan in rowid order that meets damage
// starts again past it: the first rowid from which a new scan reads is
// searched for, and each rowid of the stretch skipped is still looked up on
// its own, so that every row a lookup by rowid can read is kept.
class TableReader {
public:
    TableReader(sqlite3* from, const std::string& table) : m_from(from), m_table(quoteSqlName(table)) {}

    // A table without rowid is read by one scan, which damage ends. False
    // when the table cannot be read at all.
    bool prepare()
    {
        if (m_scan.prepare(m_from, "SELECT _rowid_, * FROM " + m_table + " WHERE _rowid_ >= ?1 ORDER BY _rowid_") ==
                SQLITE_OK &&
            m_lookup.prepare(m_from, "SELECT _rowid_, * FROM " + m_table + " WHERE _rowid_ = ?1") == SQLITE_OK)
            return true;
        m_withoutRowid = true;
        return m_scan.prepare(m_from, "SELECT * FROM " + m_table) == SQLITE_OK;
    }
    // The columns of a row, and where the first of them is in a read row.
    int columns() const { return sqlite3_column_count(m_scan.get()) - firstValue(); }
    int firstValue() const { return m_withoutRowid ? 0 : 1; }

    // Calls `row(statement)` for each row read; false when `row` fails.
    // `damaged` tells whether damage was met.
    template <class Row>
    bool read(Row&& row, bool& damaged)
    {
        if (m_withoutRowid) {
            int rc;
            while ((rc = m_scan.step()) == SQLITE_ROW)
                if (!row(m_scan.get())) return false;
            if (rc == SQLITE_DONE) return true;
            damaged = true;
            return isDamage(rc);
        }
        std::int64_t from = INT64_MIN;
        for (;;) {
            m_scan.reset();
            if (m_scan.bindInt64(1, from) != SQLITE_OK) return false;
            bool any = false;
            std::int64_t last = from;
            int rc;
            while ((rc = m_scan.step()) == SQLITE_ROW) {
                any = true;
                last = sqlite3_column_int64(m_scan.get(), 0);
                if (!row(m_scan.get())) return false;
            }
            m_scan.reset();
            if (rc == SQLITE_DONE) return true;
            if (!isDamage(rc)) return false;
            damaged = true;
            // A new scan from past the last row read; a row whose rowid went
            // back (damage reorders) does not hold the scan where it was.
            if (any && last != INT64_MAX && last + 1 > from) {
                from = last + 1;
                continue;
            }
            std::int64_t resume = 0;
            if (!findResume(from, resume)) return lookUp(from, INT64_MAX, row);
            if (!lookUp(from, resume, row)) return false;
            from = resume;
        }
    }

private:
    // Whether a scan from `at` begins without meeting damage.
    bool readsFrom(std::int64_t at)
    {
        m_scan.reset();
        m_scan.bindInt64(1, at);
        const int rc = m_scan.step();
        m_scan.reset();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The first rowid past `failing` from which a scan reads: the distance
    // doubles until one does, then halves back to the edge. False when no
    // scan past `failing` reads.
    bool findResume(std::int64_t failing, std::int64_t& resume)
    {
        std::int64_t bad = failing, good = 0;
        for (std::int64_t step = 1;; step *= 2) {
            const bool last = failing > INT64_MAX - step;
            const std::int64_t at = last ? INT64_MAX : failing + step;
            if (readsFrom(at)) {
                good = at;
                break;
            }
            bad = at;
            if (last || step > INT64_MAX / 2) return false;
        }
        while (good - bad > 1) {
            const std::int64_t middle = bad + (good - bad) / 2;
            (readsFrom(middle) ? good : bad) = middle;
        }
        resume = good;
        return true;
    }

    // Looks up each rowid of [first, end) on its own, at most kMostLookups.
    template <class Row>
    bool lookUp(std::int64_t first, std::int64_t end, Row&& row)
    {
        if (first > INT64_MAX - kMostLookups) end = std::min(end, INT64_MAX);
        else end = std::min(end, first + kMostLookups);
        for (std::int64_t id = first; id < end; ++id) {
            m_lookup.reset();
            m_lookup.bindInt64(1, id);
            if (m_lookup.step() == SQLITE_ROW && !row(m_lookup.get())) return false;
        }
        m_lookup.reset();
        return true;
    }

    sqlite3* m_from;
    std::string m_table;
    detail::SqliteStatement m_scan, m_lookup;
    bool m_withoutRowid = false;
};

// Copies every readable row of `table` from `from` into `to`, counting them
// in `copied`; a table that cannot be read at all loses its rows, not the
// repair, and is told as damaged.
bool copyRows(sqlite3* from, sqlite3* to, const std::string& table, RepairedTable& copied, Error& error)
{
    copied = RepairedTable{table, 0, false};
    // SQLite cannot read a "]" inside a bracketed name; the engine allows
    // none, so such a table was not written by the program.
    if (table.find(']') != std::string::npos) return fail(error, jet::CorruptDatabase, table);
    TableReader reader(from, table);
    if (!reader.prepare()) {
        copied.damaged = true;
        return true;
    }
    const int columns = reader.columns();
    const int first = reader.firstValue();
    std::string insert = "INSERT INTO " + quoteSqlName(table) + " VALUES (";
    for (int i = 0; i < columns; ++i) insert += (i ? ",?" : "?");
    insert += ")";
    detail::SqliteStatement write;
    if (write.prepare(to, insert) != SQLITE_OK) return sqliteFailure(error, to, table);
    bool writeFailed = false;
    const auto put = [&](sqlite3_stmt* read) {
        for (int i = 0; i < columns; ++i)
            if (write.bindValue(i + 1, sqlite3_column_value(read, i + first)) != SQLITE_OK) {
                writeFailed = true;
                return false;
            }
        // A row that breaks a unique index (damage can duplicate) is dropped;
        // any other failure (a full disk) ends the repair.
        const int written = write.step();
        write.reset();
        if (written == SQLITE_DONE) {
            ++copied.rows;
            return true;
        }
        if ((written & 0xFF) == SQLITE_CONSTRAINT) return true;
        writeFailed = true;
        return false;
    };
    if (!reader.read(put, copied.damaged)) {
        if (writeFailed) return sqliteFailure(error, to, table);
        return sqliteFailure(error, from, table);
    }
    return true;
}

// A new empty file in the folder of `path`, so that a rename can put it in
// place of `path` at the end; removed when the work fails.
bool createBeside(const std::string& path, platform::TempFile& file, Error& error)
{
    std::string reason;
    if (!file.createBeside(path, {}, ".tmp", &reason))
        return fail(error, jet::CannotOpen, path, 0, reason);
    return true;
}

// A new file that failed halfway can leave SQLite's journal of it behind;
// it goes with the file (nothing of the old file is in it).
struct JournalOf {
    const platform::TempFile& file;
    ~JournalOf()
    {
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file.path() + "-journal", ec);
    }
};

// Runs one stored definition of the damaged file as the engine reads it:
// its first statement only, so that whatever a damaged or forged file
// appends to a definition (attaching files, changing settings) never runs.
int runDefinition(sqlite3* db, const std::string& sql)
{
    detail::SqliteStatement statement;
    const int prepared = statement.prepare(db, sql);
    if (prepared != SQLITE_OK || !statement) return prepared;
    const int stepped = statement.step();
    return stepped == SQLITE_DONE || stepped == SQLITE_ROW ? SQLITE_OK : stepped;
}

bool rebuild(const std::string& path, const std::string& target, std::vector<RepairedTable>& tables, Error& error)
{
    Raw source;
    if (sqlite3_open_v2(path.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(error, jet::CorruptDatabase, path);
    Raw rebuilt;
    if (sqlite3_open_v2(target.c_str(), &rebuilt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    struct Entry {
        std::string type, name, sql;
    };
    std::vector<Entry> entries;
    {
        detail::SqliteStatement schema;
        if (schema.prepare(source.db,
                           "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                           "AND substr(name, 1, 7) <> 'sqlite_'") != SQLITE_OK)
            return fail(error, jet::CorruptDatabase, path);
        while (schema.row()) entries.push_back({schema.text(0), schema.text(1), schema.text(2)});
    }
    if (sqlite3_exec(rebuilt.db, "PRAGMA foreign_keys = OFF; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    for (const Entry& e : entries)
        if (e.type == "table" && runDefinition(rebuilt.db, e.sql) != SQLITE_OK)
            return sqliteFailure(error, rebuilt.db, e.name);
    for (const Entry& e : entries) {
        if (e.type != "table") continue;
        tables.emplace_back();
        if (!copyRows(source.db, rebuilt.db, e.name, tables.back(), error)) return false;
    }
    // Indexes are built again from the rows, which is what mends a damaged one.
    for (const Entry& e : entries)
        if (e.type != "table" && runDefinition(rebuilt.db, e.sql) != SQLITE_OK)
            return sqliteFailure(error, rebuilt.db, e.name);
    if (sqlite3_exec(rebuilt.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    return true;
}

// The first fault SQLite's integrity check names, "" when it finds none.
bool integrityFault(Database& database, std::string& fault)
{
    Recordset check;
    Error error;
    if (!database.openRecordset("PRAGMA integrity_check", check, error, RecordsetType::Snapshot)) {
        fault = error.detail.empty() ? error.description : error.detail;
        return true;
    }
    std::string first;
    if (check.recordCount() == 1 && check.text(0, first) && first == "ok") return false;
    fault = first.empty() ? std::string("integrity_check") : first;
    return true;
}

}  // namespace

bool checkDatabaseFile(const std::string& path, std::vector<std::string>& tables, std::string& problem)
{
    tables.clear();
    problem.clear();
    Database database;
    Error error;
    if (!database.open(path, OpenOptions{false, true}, error)) {
        problem = error.detail.empty() ? error.description : error.detail;
        return false;
    }
    if (integrityFault(database, problem)) return false;
    if (!database.tableNames(tables, error)) {
        problem = error.detail.empty() ? error.description : error.detail;
        return false;
    }
    return true;
}

bool compactDatabase(const std::string& source, const std::string& target, Error& error)
{
    error.clear();
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) return fail(error, jet::DatabaseExists, target);
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return fail(error, jet::InvalidPath, target);
    Database database;
    if (!database.open(source, OpenOptions{true, false}, error)) return false;
    // Written under a new name beside the target, which it becomes only when
    // whole; the target is a bound value, never part of the statement text.
    platform::TempFile written;
    if (!createBeside(target, written, error)) return false;
    const JournalOf journal{written};
    Statement vacuum;
    if (!database.prepare("VACUUM INTO ?", vacuum, error)) return false;
    if (!vacuum.bindText(1, written.path(), error) || !vacuum.execute(error)) return false;
    std::filesystem::rename(written.path(), target, ec);
    if (ec) return fail(error, jet::CannotOpen, target);
    written.release();
    return true;
}

// The damaged file stays whole under its new name: a second name for the same
// file where the disk allows it, else a copy.
bool keepOriginal(const std::string& path, const std::string& keptAs, Error& error)
{
    std::error_code ec;
    std::filesystem::create_hard_link(path, keptAs, ec);
    if (!ec) return true;
    if (ec == std::errc::file_exists) return fail(error, jet::DatabaseExists, keptAs);
    ec.clear();
    std::filesystem::copy_file(path, keptAs, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(keptAs, ignored);
    return fail(error, ec == std::errc::file_exists ? jet::DatabaseExists : jet::CannotOpen, keptAs, 0, ec.message());
}

bool repairDatabase(const std::string& path, const std::string& keepOriginalAs, RepairReport& report, Error& error)
{
    error.clear();
    report = RepairReport{};
    std::error_code ec;
    if (keepOriginalAs.empty() || std::filesystem::exists(keepOriginalAs, ec))
        return fail(error, jet::DatabaseExists, keepOriginalAs);
    Database database;
    if (!database.open(path, OpenOptions{true, false}, error)) return false;
    std::string fault;
    if (!integrityFault(database, fault)) return true;
    // Rebuild beside the old file, while the exclusive lock still keeps
    // everybody else out of it.
    platform::TempFile rebuilt;
    if (!createBeside(path, rebuilt, error)) return false;
    const JournalOf journal{rebuilt};
    std::vector<RepairedTable> tables;
    if (!rebuild(path, rebuilt.path(), tables, error)) return false;
    if (!keepOriginal(path, keepOriginalAs, error)) return false;
    std::filesystem::rename(rebuilt.path(), path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(keepOriginalAs, ignored);
        return fail(error, jet::CannotOpen, path);
    }
    rebuilt.release();
    report.repaired = true;
    report.original = keepOriginalAs;
    report.tables = std::move(tables);
    return true;
}

}  // namespace db
