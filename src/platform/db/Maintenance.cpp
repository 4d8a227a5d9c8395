// Compact and repair of a closed database file. Repair rebuilds only when
// SQLite's integrity check finds damage: the schema and every row that can
// still be read go into a new file beside the old one, which then takes the
// old file's place; the old file is never changed before the new one is whole.
#include "platform/db/Maintenance.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace db {

namespace {

struct Raw {
    sqlite3* db = nullptr;
    ~Raw() { sqlite3_close_v2(db); }
};

struct Stmt {
    sqlite3_stmt* stmt = nullptr;
    ~Stmt() { sqlite3_finalize(stmt); }
};

std::string ident(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

bool sqliteFailure(Error& error, sqlite3* db, const std::string& subject)
{
    const int code = sqlite3_extended_errcode(db);
    return fail(error, jetNumberForSqlite(code, sqlite3_errmsg(db)), subject, code, sqlite3_errmsg(db));
}

// Copies every readable row of `table` from `from` into `to`; a row that
// cannot be read ends the copy of that table (what was read stays).
bool copyRows(sqlite3* from, sqlite3* to, const std::string& table, Error& error)
{
    Stmt read;
    if (sqlite3_prepare_v2(from, ("SELECT * FROM " + ident(table)).c_str(), -1, &read.stmt, nullptr) != SQLITE_OK)
        return true;  // an unreadable table loses its rows, not the repair
    const int columns = sqlite3_column_count(read.stmt);
    std::string insert = "INSERT INTO " + ident(table) + " VALUES (";
    for (int i = 0; i < columns; ++i) insert += (i ? ",?" : "?");
    insert += ")";
    Stmt write;
    if (sqlite3_prepare_v2(to, insert.c_str(), -1, &write.stmt, nullptr) != SQLITE_OK)
        return sqliteFailure(error, to, table);
    while (sqlite3_step(read.stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) sqlite3_bind_value(write.stmt, i + 1, sqlite3_column_value(read.stmt, i));
        // A row that breaks a unique index (damage can duplicate) is dropped.
        sqlite3_step(write.stmt);
        sqlite3_reset(write.stmt);
    }
    return true;
}

// Runs one stored definition of the damaged file as the engine reads it:
// its first statement only, so that whatever a damaged or forged file
// appends to a definition (attaching files, changing settings) never runs.
int runDefinition(sqlite3* db, const std::string& sql)
{
    Stmt statement;
    const int prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement.stmt, nullptr);
    if (prepared != SQLITE_OK || !statement.stmt) return prepared;
    const int stepped = sqlite3_step(statement.stmt);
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
        Stmt schema;
        if (sqlite3_prepare_v2(source.db,
                               "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                               "AND substr(name, 1, 7) <> 'sqlite_'",
                               -1, &schema.stmt, nullptr) != SQLITE_OK)
            return fail(error, jet::CorruptDatabase, path);
        while (sqlite3_step(schema.stmt) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(schema.stmt, i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            entries.push_back({text(0), text(1), text(2)});
        }
    }
    sqlite3_exec(rebuilt.db, "PRAGMA foreign_keys = OFF; BEGIN", nullptr, nullptr, nullptr);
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

}  // namespace

bool compactDatabase(const std::string& source, const std::string& target, Error& error)
{
    error.clear();
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) return fail(error, jet::DatabaseExists, target);
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return fail(error, jet::InvalidPath, target);
    Database database;
    if (!database.open(source, OpenOptions{true, false}, error)) return false;
    // The target is a bound value, never part of the statement text.
    Statement vacuum;
    if (!database.prepare("VACUUM INTO ?", vacuum, error)) return false;
    if (!vacuum.bindText(1, target, error) || !vacuum.execute(error)) {
        std::filesystem::remove(target, ec);
        return false;
    }
    return true;
}

bool repairDatabase(const std::string& path, Error& error, bool* repaired)
{
    error.clear();
    if (repaired) *repaired = false;
    Database database;
    if (!database.open(path, OpenOptions{true, false}, error)) return false;
    bool healthy = false;
    {
        Recordset check;
        Error checkError;
        if (database.openRecordset("PRAGMA integrity_check", check, checkError, RecordsetType::Snapshot)) {
            std::string first;
            healthy = check.recordCount() == 1 && check.text(0, first) && first == "ok";
        }
    }
    if (healthy) return true;
    // Rebuild beside the old file, while the exclusive lock still keeps
    // everybody else out of it.
    const std::string target = path + ".repair-" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove(target, ec);
    if (!rebuild(path, target, error)) {
        std::filesystem::remove(target, ec);
        return false;
    }
    std::filesystem::rename(target, path, ec);
    if (ec) {
        std::filesystem::remove(target, ec);
        return fail(error, jet::CannotOpen, path);
    }
    if (repaired) *repaired = true;
    return true;
}

}  // namespace db
