// Compact and repair of a closed database file. Repair rebuilds only when
// SQLite's integrity check finds damage: the schema, every row the engine can
// still read and every row the file's pages still hold go into a new file
// beside the old one, which then takes the old file's place; the old file is
// never changed, and stays under the name the caller gives it, so that what
// the repair could not read is not lost.
#include "platform/db/Maintenance.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "platform/db/PageRecovery.h"
#include "platform/db/PageScanner.h"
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
    bool withoutRowid() const { return m_withoutRowid; }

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

// The catalogue table in which a book keeps the row count of each of its
// tables, stamped with the schema version it was taken under. A rebuild
// counts its tables again rather than copying counts that held in the old
// file; a compaction stamps the counts that held with the new file's version.
constexpr const char* kRowCounts = "MSysRowCounts";
constexpr const char* kSchemaVersion = "(SELECT schema_version FROM pragma_schema_version)";

// A stored row's values bound to the insert of the rebuilt table: missing
// trailing values (columns added after the row was written) are NULL, and the
// column that is the table's rowid, stored as NULL, takes the cell's rowid.
bool bindStored(detail::SqliteStatement& write, const std::vector<StoredValue>& values, int columns, int alias,
                std::int64_t rowid)
{
    for (int i = 0; i < columns; ++i) {
        int rc = SQLITE_OK;
        const StoredValue* v = i < static_cast<int>(values.size()) ? &values[static_cast<std::size_t>(i)] : nullptr;
        if (i == alias && (!v || v->kind == StoredValue::Null)) rc = write.bindInt64(i + 1, rowid);
        else if (!v || v->kind == StoredValue::Null) rc = sqlite3_bind_null(write.get(), i + 1);
        else if (v->kind == StoredValue::Integer) rc = write.bindInt64(i + 1, v->integer);
        else if (v->kind == StoredValue::Real) rc = sqlite3_bind_double(write.get(), i + 1, v->real);
        else if (v->kind == StoredValue::Text)
            rc = sqlite3_bind_text(write.get(), i + 1, reinterpret_cast<const char*>(v->bytes),
                                   static_cast<int>(v->size), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_blob(write.get(), i + 1, v->bytes, static_cast<int>(v->size), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// One table of the rebuild: what the engine reads of it first, then what the
// file's pages still hold that the engine did not reach. Each rowid of the
// old file is taken once, from the first sound copy of its row.
class TableCopy {
public:
    TableCopy(sqlite3* from, sqlite3* to, const std::string& table) : m_from(from), m_to(to), m_reader(from, table)
    {
        m_copied.table = table;
    }

    bool copyReadable(Error& error)
    {
        // SQLite cannot read a "]" inside a bracketed name; the engine allows
        // none, so such a table was not written by the program.
        if (m_copied.table.find(']') != std::string::npos) return fail(error, jet::CorruptDatabase, m_copied.table);
        detail::SqliteStatement probe;
        m_rowidTable =
            probe.prepare(m_to, "SELECT _rowid_ FROM " + quoteSqlName(m_copied.table) + " LIMIT 0") == SQLITE_OK;
        if (!m_reader.prepare()) {
            m_copied.damaged = true;
            return prepareWrite(columnsOf(), error);
        }
        if (!prepareWrite(m_reader.columns(), error)) return false;
        const int first = m_reader.firstValue();
        const bool rowids = first == 1;
        const auto put = [&](sqlite3_stmt* read) {
            if (rowids && !m_taken.insert(sqlite3_column_int64(read, 0)).second) return true;
            for (int i = 0; i < m_columns; ++i)
                if (m_write.bindValue(i + 1, sqlite3_column_value(read, i + first)) != SQLITE_OK) {
                    m_writeFailed = true;
                    return false;
                }
            return write();
        };
        if (!m_reader.read(put, m_copied.damaged)) {
            if (m_writeFailed) return sqliteFailure(error, m_to, m_copied.table);
            return sqliteFailure(error, m_from, m_copied.table);
        }
        return true;
    }

    // The rows of the pages given, past those already taken.
    bool copyFromPages(PageScanner& scanner, const detail::TableTree& tree, Error& error)
    {
        if (!m_write || !m_rowidTable) return true;
        const int alias = aliasColumn();
        for (std::size_t i = 0; i < tree.leaves.size(); ++i) {
            // A leaf of the table's own tree may hold rows written before a
            // column was added; a cut-off leaf was chosen by its full count.
            const bool own = i < tree.ownLeaves;
            bool failed = false;
            scanner.cells(tree.leaves[i], static_cast<std::size_t>(m_columns),
                          [&](std::int64_t rowid, const std::vector<StoredValue>& values) {
                              if (failed || (!own && values.size() != static_cast<std::size_t>(m_columns))) return;
                              if (m_taken.count(rowid)) return;
                              if (!bindStored(m_write, values, m_columns, alias, rowid)) {
                                  m_writeFailed = failed = true;
                                  return;
                              }
                              m_taken.insert(rowid);
                              const std::int64_t before = m_copied.rows;
                              if (!write()) failed = true;
                              else if (m_copied.rows > before) ++m_copied.fromPages;
                          });
            if (failed) return sqliteFailure(error, m_to, m_copied.table);
        }
        return true;
    }

    const RepairedTable& copied() const { return m_copied; }
    int columns() const { return m_columns; }
    bool rowidTable() const { return m_rowidTable; }

private:
    // The columns of the rebuilt table, for a table the engine cannot read.
    int columnsOf()
    {
        detail::SqliteStatement count;
        if (count.prepare(m_to, "SELECT count(*) FROM pragma_table_info(?1)") != SQLITE_OK) return 0;
        count.bindText(1, m_copied.table);
        return count.row() ? sqlite3_column_int(count.get(), 0) : 0;
    }

    bool prepareWrite(int columns, Error& error)
    {
        m_columns = columns;
        if (columns <= 0) return true;
        std::string insert = "INSERT INTO " + quoteSqlName(m_copied.table) + " VALUES (";
        for (int i = 0; i < columns; ++i) insert += (i ? ",?" : "?");
        insert += ")";
        if (m_write.prepare(m_to, insert) != SQLITE_OK) return sqliteFailure(error, m_to, m_copied.table);
        return true;
    }

    // A row that breaks a unique index (damage can duplicate) is dropped;
    // any other failure (a full disk) ends the repair.
    bool write()
    {
        const int written = m_write.step();
        m_write.reset();
        if (written == SQLITE_DONE) {
            ++m_copied.rows;
            return true;
        }
        if ((written & 0xFF) == SQLITE_CONSTRAINT) return true;
        m_writeFailed = true;
        return false;
    }

    // The column that is the table's rowid (its one INTEGER PRIMARY KEY), or -1.
    int aliasColumn()
    {
        detail::SqliteStatement info;
        if (info.prepare(m_to, "SELECT cid, type, pk FROM pragma_table_info(?1)") != SQLITE_OK) return -1;
        info.bindText(1, m_copied.table);
        int alias = -1, keys = 0;
        while (info.row()) {
            if (sqlite3_column_int(info.get(), 2) == 0) continue;
            ++keys;
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            if (type && sqlite3_stricmp(type, "INTEGER") == 0) alias = sqlite3_column_int(info.get(), 0);
        }
        return keys == 1 ? alias : -1;
    }

    sqlite3* m_from;
    sqlite3* m_to;
    TableReader m_reader;
    detail::SqliteStatement m_write;
    int m_columns = 0;
    bool m_writeFailed = false;
    bool m_rowidTable = false;
    std::unordered_set<std::int64_t> m_taken;
    RepairedTable m_copied;
};

// A new empty file in the folder of `path`, so that a rename can put it in
// place of `path` at the end; removed when the work fails.
bool createBeside(const std::string& path, platform::TempFile& file, Error& error)
{
    std::string reason;
    if (!file.createBeside(path, {}, ".tmp", &reason))
        return fail(error, jet::CannotOpen, path, 0, reason);
    return true;
}

// The rebuild of a file is made under the file's whole name and a mark of
// its own, so that one a crash left behind is known at the next repair of
// that file (and of no other) and removed.
const char* const kRebuildMark = ".rebuild.";

std::string rebuildPrefix(const std::string& path)
{
    return std::filesystem::path(path).filename().string() + kRebuildMark;
}

bool createRebuild(const std::string& path, platform::TempFile& file, Error& error)
{
    std::string reason;
    const std::filesystem::path place(path);
    const std::string folder = place.parent_path().empty() ? std::string(".") : place.parent_path().string();
    if (!file.create(rebuildPrefix(path), ".tmp", folder, &reason)) return fail(error, jet::CannotOpen, path, 0, reason);
    return true;
}

void removeLeftRebuilds(const std::string& path)
{
    const std::filesystem::path place(path);
    const std::filesystem::path folder = place.parent_path().empty() ? std::filesystem::path(".") : place.parent_path();
    const std::string prefix = rebuildPrefix(path);
    std::error_code ec;
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const bool file = name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
        const bool journal = name.size() >= 12 && name.compare(name.size() - 12, 12, ".tmp-journal") == 0;
        if (file || journal) left.push_back(entry.path());
    }
    for (const auto& name : left) std::filesystem::remove(name, ec);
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

// The counts the old file kept that still held there: by table name.
std::vector<std::pair<std::string, std::int64_t>> keptCounts(sqlite3* db, std::vector<std::string>& counted)
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    detail::SqliteStatement read;
    if (read.prepare(db, std::string("SELECT TABLE_NAME, ROW_COUNT, SCHEMA_VERSION = ") + kSchemaVersion + " FROM " +
                             kRowCounts) != SQLITE_OK)
        return counts;
    while (read.row()) {
        counted.push_back(read.text(0));
        if (sqlite3_column_int(read.get(), 2)) counts.emplace_back(read.text(0), sqlite3_column_int64(read.get(), 1));
    }
    return counts;
}

bool equalNames(const std::string& a, const std::string& b) { return sqlite3_stricmp(a.c_str(), b.c_str()) == 0; }

// The rebuild's counts: one for each table the old file counted, taken from
// the rebuilt table and stamped with the new file's schema version, once its
// schema is whole.
bool countAgain(sqlite3* to, const std::vector<std::string>& counted)
{
    detail::SqliteStatement exists;
    if (exists.prepare(to, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE") !=
        SQLITE_OK)
        return false;
    exists.bindText(1, kRowCounts);
    const bool kept = exists.row();
    exists.reset();
    if (!kept) return true;
    if (sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const std::string& table : counted) {
        exists.bindText(1, table);
        const bool there = exists.row();
        exists.reset();
        if (!there || table.find(']') != std::string::npos) continue;
        const std::string sql = std::string("INSERT OR REPLACE INTO ") + kRowCounts +
                                " (TABLE_NAME, ROW_COUNT, SCHEMA_VERSION) SELECT ?1, (SELECT COUNT(*) FROM " +
                                quoteSqlName(table) + "), " + kSchemaVersion;
        detail::SqliteStatement insert;
        if (insert.prepare(to, sql) != SQLITE_OK || insert.bindText(1, table) != SQLITE_OK ||
            insert.step() != SQLITE_DONE) {
            sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

struct Entry {
    std::string type, name, sql;
    std::uint32_t root = 0;
};

bool rebuild(sqlite3* source, PageScanner* scanner, const std::string& path, const std::string& target,
             std::vector<RepairedTable>& tables, Error& error)
{
    Raw rebuilt;
    if (sqlite3_open_v2(target.c_str(), &rebuilt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    std::vector<Entry> entries;
    {
        detail::SqliteStatement schema;
        if (schema.prepare(source, "SELECT type, name, sql, rootpage FROM sqlite_master WHERE sql IS NOT NULL "
                                   "AND substr(name, 1, 7) <> 'sqlite_'") != SQLITE_OK)
            return fail(error, jet::CorruptDatabase, path);
        while (schema.row())
            entries.push_back({schema.text(0), schema.text(1), schema.text(2),
                               static_cast<std::uint32_t>(std::clamp<sqlite3_int64>(
                                   sqlite3_column_int64(schema.get(), 3), 0, UINT32_MAX))});
    }
    std::vector<std::string> counted;
    const auto before = keptCounts(source, counted);
    if (sqlite3_exec(rebuilt.db, "PRAGMA foreign_keys = OFF; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    for (const Entry& e : entries)
        if (e.type == "table" && runDefinition(rebuilt.db, e.sql) != SQLITE_OK)
            return sqliteFailure(error, rebuilt.db, e.name);
    std::vector<std::unique_ptr<TableCopy>> copies;
    // The schema's own tree and the kept counts are nobody's rows.
    std::vector<detail::TableTree> trees{{"sqlite_master", 1, 5, detail::TableTree::NoRows, {}, 0}};
    for (const Entry& e : entries) {
        if (e.type != "table") continue;
        if (equalNames(e.name, kRowCounts)) {
            trees.push_back({e.name, e.root, 3, detail::TableTree::NoRows, {}, 0});
            continue;
        }
        copies.push_back(std::make_unique<TableCopy>(source, rebuilt.db, e.name));
        if (!copies.back()->copyReadable(error)) return false;
        const RepairedTable& read = copies.back()->copied();
        const auto count = std::find_if(before.begin(), before.end(),
                                        [&](const auto& c) { return equalNames(c.first, e.name); });
        // A table holds all its rows when the engine read as many as it kept
        // count of without meeting damage, or when its tree is one empty leaf.
        using Tree = detail::TableTree;
        Tree::Standing standing = Tree::MayHaveLost;
        if (!copies.back()->rowidTable()) standing = Tree::NoRows;
        else if (!read.damaged && count == before.end() && read.rows == 0 && scanner &&
                 detail::emptyTree(*scanner, e.root))
            standing = Tree::Empty;
        else if (!read.damaged && count != before.end() && read.rows >= count->second)
            standing = Tree::WholeByCount;
        trees.push_back({e.name, e.root, static_cast<std::size_t>(std::max(copies.back()->columns(), 0)), standing,
                         {}, 0});
    }
    if (scanner) {
        detail::assignLeaves(*scanner, trees);
        std::size_t copy = 0;
        for (const detail::TableTree& tree : trees) {
            if (tree.name == "sqlite_master" || equalNames(tree.name, kRowCounts)) continue;
            if (!copies[copy++]->copyFromPages(*scanner, tree, error)) return false;
        }
    }
    for (const auto& copy : copies) tables.push_back(copy->copied());
    // Indexes are built again from the rows, which is what mends a damaged one.
    for (const Entry& e : entries)
        if (e.type != "table" && runDefinition(rebuilt.db, e.sql) != SQLITE_OK)
            return sqliteFailure(error, rebuilt.db, e.name);
    if (sqlite3_exec(rebuilt.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(error, rebuilt.db, target);
    if (!countAgain(rebuilt.db, counted)) return sqliteFailure(error, rebuilt.db, target);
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

// The same check through the connection that holds the file.
bool integrityFault(sqlite3* db, std::string& fault)
{
    detail::SqliteStatement check;
    if (check.prepare(db, "PRAGMA integrity_check") != SQLITE_OK) {
        fault = sqlite3_errmsg(db);
        return true;
    }
    std::vector<std::string> lines;
    int rc;
    while ((rc = check.step()) == SQLITE_ROW) lines.push_back(check.text(0));
    if (rc != SQLITE_DONE) {
        fault = sqlite3_errmsg(db);
        return true;
    }
    if (lines.size() == 1 && lines[0] == "ok") return false;
    fault = lines.empty() ? std::string("integrity_check") : lines[0];
    return true;
}

// A file held for the repair: a connection that holds SQLite's exclusive
// lock on it, so that no other process reads or writes it halfway, and its
// bytes mapped through a descriptor SQLite already holds (closing one of
// our own would drop the process's locks on the file).
class HeldFile {
public:
    ~HeldFile()
    {
        if (m_bytes) ::munmap(m_bytes, m_size);
        if (m_db) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    bool hold(const std::string& path, Error& error)
    {
        if (sqlite3_open_v2(path.c_str(), &m_raw.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return sqliteFailure(error, m_raw.db, path);
        applyConnectionSettings(m_raw.db);
        sqlite3_busy_timeout(m_raw.db, 1000);
        sqlite3_exec(m_raw.db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        int rc = sqlite3_exec(m_raw.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // A file this user may only read is held by a read, which still
        // keeps every writer out.
        if ((rc & 0xFF) == SQLITE_READONLY)
            rc = sqlite3_exec(m_raw.db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) return fail(error, jet::DatabaseInUse, path);
        if (rc != SQLITE_OK && !isDamage(rc)) return sqliteFailure(error, m_raw.db, path);
        m_db = m_raw.db;
        return true;
    }

    // Maps the file's bytes; false when it cannot be (the repair then has
    // only what the engine reads).
    bool map(const std::string& path)
    {
        const int fd = platform::heldDescriptorOf(path);
        struct stat file {};
        if (fd < 0 || ::fstat(fd, &file) != 0 || file.st_size <= 0) return false;
        void* at = ::mmap(nullptr, static_cast<std::size_t>(file.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED) return false;
        m_bytes = at;
        m_size = static_cast<std::size_t>(file.st_size);
        return true;
    }

    sqlite3* db() const { return m_raw.db; }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(m_bytes); }
    std::size_t size() const { return m_size; }

private:
    Raw m_raw;
    sqlite3* m_db = nullptr;
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
};

// Syncs the folder of `path`, so that names linked or renamed in it last
// through a crash.
void syncFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The damaged file stays whole under its new name: a second name for the same
// file where the disk allows it, else a copy of its bytes into a file made
// new under that name (a name somebody else takes meanwhile is refused and
// left as it is).
bool keepOriginal(const std::string& path, const HeldFile& held, const std::string& keptAs, Error& error)
{
    std::error_code ec;
    std::filesystem::create_hard_link(path, keptAs, ec);
    if (!ec) return true;
    if (ec == std::errc::file_exists) return fail(error, jet::DatabaseExists, keptAs);
    struct stat was {};
    const mode_t mode = ::stat(path.c_str(), &was) == 0 ? (was.st_mode & 07777) : 0600;
    const int fd = ::open(keptAs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int cause = errno;
        return fail(error, cause == EEXIST ? jet::DatabaseExists : jet::CannotOpen, keptAs, 0,
                    std::error_code(cause, std::generic_category()).message());
    }
    int cause = 0;
    if (!held.bytes()) cause = EIO;
    for (std::size_t done = 0; cause == 0 && done < held.size();) {
        const ssize_t wrote = ::write(fd, held.bytes() + done, held.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) cause = wrote < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(wrote);
    }
    if (cause == 0 && ::fsync(fd) != 0) cause = errno;
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause == 0) return true;
    ::unlink(keptAs.c_str());  // the file this call made, and no other
    return fail(error, jet::CannotOpen, keptAs, 0, std::error_code(cause, std::generic_category()).message());
}

// The counts that held in the compacted file hold in its copy, whose schema
// version VACUUM INTO sets anew: they are stamped with it. Counts that no
// longer held stay stale, and are taken again when next asked for.
void restampCounts(const std::string& path, std::int64_t oldVersion)
{
    Raw copy;
    if (sqlite3_open_v2(path.c_str(), &copy.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    detail::SqliteStatement stamp;
    if (stamp.prepare(copy.db, std::string("UPDATE ") + kRowCounts + " SET SCHEMA_VERSION = " + kSchemaVersion +
                                   " WHERE SCHEMA_VERSION = ?1") != SQLITE_OK)
        return;
    stamp.bindInt64(1, oldVersion);
    stamp.step();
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
    std::int64_t version = 0;
    {
        Recordset stamp;
        if (database.openRecordset("PRAGMA schema_version", stamp, error, RecordsetType::Snapshot))
            stamp.int64(0, version);
        error.clear();
    }
    Statement vacuum;
    if (!database.prepare("VACUUM INTO ?", vacuum, error)) return false;
    if (!vacuum.bindText(1, written.path(), error) || !vacuum.execute(error)) return false;
    restampCounts(written.path(), version);
    // The copy is the user's file as the source was: its permissions and owner.
    platform::giveModeAndOwnerOf(source, written.path());
    std::filesystem::rename(written.path(), target, ec);
    if (ec) return fail(error, jet::CannotOpen, target);
    written.release();
    syncFolderOf(target);
    return true;
}

bool repairDatabase(const std::string& path, const std::string& keepOriginalAs, RepairReport& report, Error& error)
{
    error.clear();
    report = RepairReport{};
    std::error_code ec;
    if (keepOriginalAs.empty() || std::filesystem::exists(keepOriginalAs, ec))
        return fail(error, jet::DatabaseExists, keepOriginalAs);
    // Our own users are kept out by the layer's lock, every other process by
    // SQLite's exclusive lock, both held until the rebuild is in place.
    Database database;
    if (!database.open(path, OpenOptions{true, false}, error)) return false;
    HeldFile held;
    if (!held.hold(path, error)) return false;
    removeLeftRebuilds(path);
    std::string fault;
    if (!integrityFault(held.db(), fault)) return true;
    // Rebuild beside the old file, from what the engine reads of it and
    // from its pages.
    PageScanner scanner;
    const bool pages = held.map(path) && scanner.open(held.bytes(), held.size()) && scanner.utf8();
    platform::TempFile rebuilt;
    if (!createRebuild(path, rebuilt, error)) return false;
    const JournalOf journal{rebuilt};
    std::vector<RepairedTable> tables;
    if (!rebuild(held.db(), pages ? &scanner : nullptr, path, rebuilt.path(), tables, error)) return false;
    platform::giveModeAndOwnerOf(path, rebuilt.path());
    if (!keepOriginal(path, held, keepOriginalAs, error)) return false;
    syncFolderOf(path);
    std::filesystem::rename(rebuilt.path(), path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(keepOriginalAs, ignored);
        return fail(error, jet::CannotOpen, path);
    }
    rebuilt.release();
    syncFolderOf(path);
    report.repaired = true;
    report.original = keepOriginalAs;
    report.tables = std::move(tables);
    return true;
}

}  // namespace db
