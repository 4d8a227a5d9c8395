// The kept row count of a book table: a catalogue table of counts that two
// triggers per table keep up to date.
#include "books/FilasGuardadas.h"

#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books {

namespace {

std::string bareName(std::string name)
{
    name = runtime::trim(name);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return name;
}

constexpr const char* kVersion = "(SELECT schema_version FROM pragma_schema_version)";

}  // namespace


// COUNT(*) reads every page of a table, and a book of a million records
// would pay that at each opening of its list. The count is kept instead
// beside the table, in the catalogue table MSysRowCounts, by two triggers,
// and stamped with the schema version it was taken under: any change of the
// schema (the table built again, a trigger dropped, a file repaired) makes
// the stamp stale, and the next call counts again and puts the triggers
// back. All in one savepoint; a database that cannot be written (read-only)
// is counted each time.
namespace {

// The statements that keep the count of one table: its two triggers, and a
// count taken anew where none holds under the schema as it now stands.
std::string triggersOf(const std::string& name)
{
    const std::string table = db::quoteSqlName(name);
    const std::string literal = db::quoteSqlText(name);
    return "CREATE TRIGGER IF NOT EXISTS " + db::quoteSqlName("MSysRowCounts_" + name + "_INS") + " AFTER INSERT ON " +
           table + " BEGIN UPDATE MSysRowCounts SET ROW_COUNT = ROW_COUNT + 1 WHERE TABLE_NAME = " + literal +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS " + db::quoteSqlName("MSysRowCounts_" + name + "_DEL") + " AFTER DELETE ON " +
           table + " BEGIN UPDATE MSysRowCounts SET ROW_COUNT = ROW_COUNT - 1 WHERE TABLE_NAME = " + literal +
           "; END;";
}

std::string countOf(const std::string& name)
{
    const std::string table = db::quoteSqlName(name);
    const std::string literal = db::quoteSqlText(name);
    const std::string version = kVersion;
    return "DELETE FROM MSysRowCounts WHERE TABLE_NAME = " + literal + " AND SCHEMA_VERSION <> " + version + ";"
           "INSERT INTO MSysRowCounts (TABLE_NAME, ROW_COUNT, SCHEMA_VERSION) SELECT " + literal +
           ", (SELECT COUNT(*) FROM " + table + "), " + version +
           " WHERE NOT EXISTS (SELECT 1 FROM MSysRowCounts WHERE TABLE_NAME = " + literal + ");";
}

// Every trigger goes in before any count is taken: a trigger made changes
// the schema, and would leave a count taken before it stale at once.
// A count that held before the triggers went in still holds after them (they
// change no row), and is stamped anew rather than taken again: a count taken
// again by the engine is only what it reads, and of a damaged table that
// may be far less than the table held.
bool keepCounts(db::Database& database, const std::vector<std::string>& names)
{
    if (database.isReadOnly()) return false;
    std::int64_t before = 0;
    {
        db::Recordset version;
        db::Error error;
        if (!database.openRecordset(std::string("SELECT ") + kVersion, version, error,
                                    db::RecordsetType::ForwardOnly) ||
            version.isEOF() || !version.int64(0, before))
            return false;
    }
    std::string script =
        "SAVEPOINT kept_row_count;"
        "CREATE TABLE IF NOT EXISTS MSysRowCounts (TABLE_NAME TEXT COLLATE NOCASE PRIMARY KEY, "
        "ROW_COUNT INTEGER NOT NULL, SCHEMA_VERSION INTEGER NOT NULL);";
    for (const std::string& name : names) script += triggersOf(name);
    script += std::string("UPDATE MSysRowCounts SET SCHEMA_VERSION = ") + kVersion +
              " WHERE SCHEMA_VERSION = " + std::to_string(before) + ";";
    for (const std::string& name : names) script += countOf(name);
    script += "RELEASE kept_row_count;";
    db::Error ignored;
    if (database.executeNative(script, ignored)) return true;
    database.executeNative("ROLLBACK TO kept_row_count; RELEASE kept_row_count;", ignored);
    return false;
}

}  // namespace

// COUNT(*) reads every page of a table, and a book of a million records
// would pay that at each opening of its list. The count is kept instead
// beside the table, in the catalogue table MSysRowCounts, by two triggers,
// and stamped with the schema version it was taken under: any change of the
// schema (the table built again, a trigger dropped) makes the stamp stale,
// and the next call counts again and puts the triggers back. A repair
// counts the rebuilt tables itself, and a compaction stamps the counts that
// held anew. All in one savepoint; a database that cannot be written
// (read-only) is counted each time.
bool lngFilasTabla(db::Database& database, const std::string& tabla, std::int64_t& filas, db::Error& error)
{
    filas = 0;
    const std::string name = bareName(tabla);
    const bool kept = keepCounts(database, {name});
    const std::string query = kept ? "SELECT ROW_COUNT FROM MSysRowCounts WHERE TABLE_NAME = " + db::quoteSqlText(name)
                                   : "SELECT COUNT(*) FROM " + db::quoteSqlName(name);
    db::Recordset count;
    if (!database.openRecordset(query, count, error, db::RecordsetType::ForwardOnly)) return false;
    if (!count.isEOF()) count.int64(0, filas);
    count.close();
    return true;
}

bool booGuardarFilas(db::Database& database, const std::vector<std::string>& tablas)
{
    std::vector<std::string> present, names;
    db::Error error;
    if (!database.tableNames(present, error)) return false;
    for (const std::string& tabla : tablas) {
        const std::string name = bareName(tabla);
        for (const std::string& table : present)
            if (runtime::equalsNoCase(table, name)) names.push_back(name);
    }
    return keepCounts(database, names);
}

bool booFilasGuardadas(db::Database& database, const std::string& tabla, std::int64_t& filas)
{
    filas = 0;
    db::Recordset count;
    db::Error error;
    if (!database.openRecordset("SELECT ROW_COUNT FROM MSysRowCounts WHERE TABLE_NAME = " +
                                    db::quoteSqlText(bareName(tabla)) + " AND SCHEMA_VERSION = " + kVersion,
                                count, error, db::RecordsetType::ForwardOnly))
        return false;
    return !count.isEOF() && count.int64(0, filas);
}

}  // namespace books
