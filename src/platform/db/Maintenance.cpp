// Compact and repair of a closed database file. Repair rebuilds only when
// SQLite's integrity check finds damage: the schema and every row that can
// still be read go into a new file beside the old one, which then takes the
// old file's place; the old file is never changed before the new one is whole.
#include "platform/db/Maintenance.h"

#include <sqlite3.h>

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

// Copies every readable row of `table` from `from` into `to`; a row that
// cannot be read ends the copy of that table (what was read stays).
bool copyRows(sqlite3* from, sqlite3* to, const std::string& table, Error& error)
{
    // SQLite cannot read a "]" inside a bracketed name; the engine allows
    // none, so such a table was not written by the program.
    if (table.find(']') != std::string::npos) return fail(error, jet::CorruptDatabase, table);
    detail::SqliteStatement read;
    if (read.prepare(from, "SELECT * FROM " + quoteSqlName(table)) != SQLITE_OK)
        return true;  // an unreadable table loses its rows, not the repair
    const int columns = sqlite3_column_count(read.get());
    std::string insert = "INSERT INTO " + quoteSqlName(table) + " VALUES (";
    for (int i = 0; i < columns; ++i) insert += (i ? ",?" : "?");
    insert += ")";
    detail::SqliteStatement write;
    if (write.prepare(to, insert) != SQLITE_OK) return sqliteFailure(error, to, table);
    int rc;
    while ((rc = read.step()) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            if (write.bindValue(i + 1, sqlite3_column_value(read.get(), i)) != SQLITE_OK)
                return sqliteFailure(error, to, table);
        // A row that breaks a unique index (damage can duplicate) is dropped;
        // any other failure (a full disk) ends the repair.
        const int written = write.step();
        write.reset();
        if (written != SQLITE_DONE && (written & 0xFF) != SQLITE_CONSTRAINT) return sqliteFailure(error, to, table);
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

bool rebuild(const std::string& path, const std::string& target, Error& error)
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
    for (const Entry& e : entries)
        if (e.type == "table" && !copyRows(source.db, rebuilt.db, e.name, error)) return false;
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

bool repairDatabase(const std::string& path, Error& error, bool* repaired)
{
    error.clear();
    if (repaired) *repaired = false;
    Database database;
    if (!database.open(path, OpenOptions{true, false}, error)) return false;
    std::string fault;
    if (!integrityFault(database, fault)) return true;
    // Rebuild beside the old file, while the exclusive lock still keeps
    // everybody else out of it.
    platform::TempFile rebuilt;
    if (!createBeside(path, rebuilt, error)) return false;
    const JournalOf journal{rebuilt};
    if (!rebuild(path, rebuilt.path(), error)) return false;
    std::error_code ec;
    std::filesystem::rename(rebuilt.path(), path, ec);
    if (ec) return fail(error, jet::CannotOpen, path);
    rebuilt.release();
    if (repaired) *repaired = true;
    return true;
}

}  // namespace db
