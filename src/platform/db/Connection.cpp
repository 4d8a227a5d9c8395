// The shared inside of a connection: file locks, statement handles, the
// attachment of second files for IN 'file', stored-query lookups for the
// translation, and the reading of SQLite failures as engine errors.
#include "platform/db/Connection.h"

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "runtime/TextCase.h"

namespace db::detail {

namespace {

// Far from SQLite's lock bytes (0x40000000 .. +511); advisory, so it does not
// matter that a large file has data there.
constexpr off_t LockOffset = 0x3FFFF000;

// The name after "prefix" in a SQLite message ("no such table: T" -> "T",
// "NOT NULL constraint failed: T.C" -> "C").
std::string nameAfter(std::string_view message, std::string_view prefix, bool lastPart)
{
    // A message without the prefix gives an empty name, so the error then carries no subject.
    const std::size_t at = message.find(prefix);
    if (at == std::string_view::npos) return {};
    std::string name(message.substr(at + prefix.size()));
    const std::size_t comma = name.find(',');
    // The comma is cut before the last dot is sought, so a list yields its first column: "failed:
    // T.A, T.B" becomes "T.A" and then "A". Cut the other way round, it would yield "B".
    if (comma != std::string::npos) name.erase(comma);
    if (lastPart) {
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(0, dot + 1);
    } else if (name.rfind("main.", 0) == 0) {
        name.erase(0, 5);
    }
    return name;
}

}  // namespace

// ---- FileLock ------------------------------------------------------------------

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // The lock already held here is closed first, or its descriptor would leak. Setting other.m_fd
    // to -1 leaves one owner, so the other's destructor cannot close the descriptor taken over.
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool FileLock::acquire(const std::string& path, bool exclusive, bool& inUse, int& systemError)
{
    // Whatever was held goes first, so after a failed acquire the object holds no lock at all, not
    // the earlier one.
    release();
    inUse = false;
    systemError = 0;
    // fcntl grants a write lock only on a descriptor open for writing, hence O_RDWR for exclusive
    // use. Nothing is created: a missing file ends as ENOENT in systemError.
    int fd = ::open(path.c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    bool writeLock = exclusive;
    if (fd < 0 && exclusive && (errno == EACCES || errno == EROFS)) {
        // A file we may not write can only be read; a read lock still keeps
        // exclusive users out.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writeLock = false;
    }
    if (fd < 0) {
        systemError = errno;
        return false;
    }
    struct flock lock {};
    lock.l_type = writeLock ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockOffset;
    lock.l_len = 1;
    // OFD lock calls require l_pid to be zero and fail with EINVAL otherwise.
    lock.l_pid = 0;
    // F_OFD_SETLK does not wait: a conflicting holder shows at once as EAGAIN or EACCES, which
    // becomes inUse.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        // Kept before close, which may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EAGAIN || e == EACCES) {
            inUse = true;
        } else {
            systemError = e;
        }
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);  // an OFD lock goes with its descriptor
        m_fd = -1;
    }
}

// ---- StatementHandle -------------------------------------------------------------

StatementHandle::~StatementHandle() { finalize(); }

// A parameter is stale when its last bind belongs to an earlier run. Bound at runs = 0, parameter
// 2 has boundAtRun[2] = 0; ran() makes runs 1. If it is bound again, the entry becomes 1 and the
// value stays; if not, 0 != 1 and it is set to null, so SQLite keeps no pointer into text the
// caller may have freed. The statement must be reset by then, as SQLite refuses binds in the
// middle of a run.
void StatementHandle::unbindViewsOfLastRun()
{
    for (const int position : viewsOfLastRun)
        if (boundAtRun[static_cast<std::size_t>(position)] != runs) sqlite3_bind_null(stmt.get(), position);
    viewsOfLastRun.clear();
}

// Swapping and then clearing lets both vectors keep their storage from run to run. Whatever
// viewsOfLastRun still listed is dropped here, so unbindViewsOfLastRun has to come before the run.
void StatementHandle::ran()
{
    viewsOfLastRun.swap(views);
    views.clear();
    ++runs;
}

// The statement goes before its files, because SQLite will not detach a database that a statement
// is still using. Emptying aliases makes a second call, such as the destructor's, count no file
// down twice.
void StatementHandle::finalize()
{
    stmt.finalize();
    if (connection && !aliases.empty()) connection->releaseFiles(aliases);
    aliases.clear();
}

// ---- Connection --------------------------------------------------------------------

void Connection::close()
{
    // Handles own the connection and the connection only watches them, which avoids a cycle that
    // would keep both alive. Handles that callers still hold survive this loop with their
    // statement finalized.
    for (auto& weak : statements)
        if (auto handle = weak.lock()) {
            handle->stmt.finalize();
            // Closing the database drops its attachments anyway, so the handle must not try to
            // release them later.
            handle->aliases.clear();
        }
    statements.clear();
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    // Each entry's FileLock closes with it. These locks and the main one go only after SQLite has
    // been told to close the files they cover.
    attached.clear();
    lock.release();
    if (besideOf) {
        // The next access of the other connection takes the file for it alone again.
        if (besideOf->db && besideOf->exclusive && !besideOf->readOnly)
            sqlite3_exec(besideOf->db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        besideOf.reset();
    }
    transactionDepth = 0;
    queries.clear();
    queryNames.clear();
    queriesLoaded = false;
}

// The text may hold several statements, as rollback's "ROLLBACK TO jet1; RELEASE jet1" does;
// sqlite3_exec stops at the first that fails.
bool Connection::execNative(const char* sql, Error& error)
{
    if (!db) return fail(error, jet::ObjectClosed);
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failFromSqlite(error, sqlite3_extended_errcode(db));
    return true;
}

bool Connection::failFromSqlite(Error& error, int rc, const TranslatedSql* statement,
                                std::string_view jetSql)
{
    // While the database is open its own last error counts and rc is ignored. Call this before any
    // other SQLite call on the connection, which could replace that error.
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    // Copied, because the foreign key queries below run on the same connection and overwrite
    // SQLite's message.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    long number = jetNumberForSqlite(code, message, db ? sqlite3_system_errno(db) : 0);
    std::string subject;
    switch (number) {
    case jet::TableNotFound: subject = nameAfter(message, "no such table: ", false); break;
    case jet::UndefinedFunction: subject = nameAfter(message, "function: ", false); break;
    case jet::RequiredField: subject = nameAfter(message, "failed: ", true); break;
    case jet::SyntaxError: subject = std::string(jetSql); break;
    case jet::CorruptDatabase:
    case jet::UnrecognizedFormat: subject = path; break;
    default: break;
    }
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY && statement && db) {
        // SQLite does not say which side failed: an INSERT, or an UPDATE of a
        // column that refers to another table, misses its parent; a DELETE,
        // or an UPDATE of a referenced key, leaves children behind.
        const std::string& table = statement->targetTable;
        std::vector<std::pair<std::string, std::string>> parents;  // column, parent table
        SqliteStatement fk;
        if (fk.prepare(db, "SELECT \"from\", \"table\" FROM pragma_foreign_key_list(?1)") == SQLITE_OK &&
            fk.bindText(1, table) == SQLITE_OK) {
            while (fk.row()) parents.emplace_back(fk.text(0), fk.text(1));
        }
        // With a foreign key on CustomerID, an UPDATE that sets CustomerID counts as a missing
        // parent; one that sets only other columns, like a DELETE, counts as children left behind.
        bool missingParent = statement->verb == "INSERT";
        if (statement->verb == "UPDATE") {
            for (const auto& [column, parent] : parents)
                for (const std::string& set : statement->updatedColumns)
                    if (runtime::equalsNoCase(column, set)) missingParent = true;
        }
        if (missingParent) {
            number = jet::RelatedRecordRequired;
            if (!parents.empty()) subject = parents.front().second;
        } else {
            number = jet::RelatedRecordsExist;
            SqliteStatement children;
            // Looks through the foreign keys of each table for one that refers to this table, and
            // names the first found. NOCASE, since a key may spell its parent's name in another
            // case than the statement.
            if (children.prepare(db, "SELECT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                     "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE LIMIT 1") ==
                    SQLITE_OK &&
                children.bindText(1, table) == SQLITE_OK && children.row())
                subject = children.text(0);
        }
    }
    return fail(error, number, subject, code, message);
}

bool Connection::translate(std::string_view jetSql, TranslatedSql& out, Error& error)
{
    TranslateContext context;
    context.resolver = [this](std::string_view name, std::string& sql) { return lookupQuery(name, sql); };
    // Only picks a name; attachFiles does the attaching. A file already attached keeps its alias,
    // a new one gets jetin1, then jetin2, and the counter never goes back.
    context.aliasForFile = [this](const std::string& path) {
        const auto found = attached.find(path);
        if (found != attached.end()) return found->second.alias;
        return "jetin" + std::to_string(++aliasCounter);
    };
    return translateJetSql(jetSql, out, error, context);
}

// Each path is attached once and counted per statement. When one file fails, those already counted
// in this call are released and aliases is emptied, so the caller has nothing to undo. The
// database must be open.
bool Connection::attachFiles(const TranslatedSql& translated, std::vector<std::string>& aliases,
                             Error& error)
{
    for (const AttachedFile& file : translated.attachedFiles) {
        auto found = attached.find(file.path);
        if (found == attached.end()) {
            std::error_code ec;
            // Tells a missing file from one that exists but cannot be opened, which the lock below
            // reports as CannotOpen.
            if (!std::filesystem::exists(file.path, ec)) {
                releaseFiles(aliases);
                aliases.clear();
                return fail(error, jet::FileNotFound, file.path);
            }
            Attached entry;
            entry.alias = file.alias;
            bool inUse = false;
            int systemError = 0;
            // A shared lock, so other readers of the file are no obstacle but an exclusive holder
            // is. On a later failure it goes with the local entry.
            if (!entry.lock.acquire(file.path, false, inUse, systemError)) {
                releaseFiles(aliases);
                aliases.clear();
                return fail(error, inUse ? jet::DatabaseInUse : jet::CannotOpen, file.path);
            }
            SqliteStatement attach;
            const std::string sql = "ATTACH DATABASE ?1 AS " + quoteSqlName(file.alias);
            int rc = attach.prepare(db, sql);
            if (rc == SQLITE_OK) rc = attach.bindText(1, file.path);
            if (rc == SQLITE_OK) rc = attach.step();
            attach.finalize();
            // ATTACH returns no rows, so success is SQLITE_DONE; an error from prepare or bind
            // ends up here too.
            if (rc != SQLITE_DONE) {
                // Read before releaseFiles, whose DETACH would replace the connection's error.
                failFromSqlite(error, rc);
                releaseFiles(aliases);
                aliases.clear();
                return false;
            }
            found = attached.emplace(file.path, std::move(entry)).first;
        }
        ++found->second.users;
        aliases.push_back(found->second.alias);
    }
    return true;
}

void Connection::releaseFiles(const std::vector<std::string>& aliases)
{
    for (const std::string& alias : aliases) {
        for (auto it = attached.begin(); it != attached.end(); ++it) {
            if (it->second.alias != alias) continue;
            // With two users the count falls to 1 and the file stays; the last one detaches it. If
            // that fails the entry stays at 0 users, and a later statement can take it up again
            // without a new ATTACH.
            if (--it->second.users <= 0 && db) {
                // Inside a transaction SQLite keeps the file; it stays attached
                // (and locked) until the transaction ends.
                const std::string sql = "DETACH DATABASE " + quoteSqlName(alias);
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
                    attached.erase(it);
                else
                    it->second.users = 0;
            }
            // Needed after the erase, which leaves the iterator invalid.
            break;
        }
    }
}

// A file that still cannot be detached keeps its entry and its lock, and is tried again at the
// next call.
void Connection::detachIdleFiles()
{
    if (!db) return;
    for (auto it = attached.begin(); it != attached.end();) {
        if (it->second.users > 0) {
            ++it;
            continue;
        }
        const std::string sql = "DETACH DATABASE " + quoteSqlName(it->second.alias);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            it = attached.erase(it);
        else
            ++it;
    }
}

// The caller's handle is set only at the very end, so a failure leaves it as it was.
bool Connection::prepareHandle(const std::shared_ptr<Connection>& self, std::string_view jetSql,
                               std::shared_ptr<StatementHandle>& handle, Error& error)
{
    if (!db) return fail(error, jet::ObjectClosed);
    auto created = std::make_shared<StatementHandle>();
    if (!translate(jetSql, created->translated, error)) return false;
    if (created->translated.sql.empty()) return fail(error, jet::SyntaxError, jetSql);
    // Before the prepare, since the translated SQL names the aliases and SQLite resolves them
    // there.
    if (!attachFiles(created->translated, created->aliases, error)) return false;
    // Set once the files are counted: from here on every early return destroys the new handle,
    // whose finalize gives them back.
    created->connection = self;
    const std::string& sql = created->translated.sql;
    const char* tail = nullptr;
    const int rc = created->stmt.prepare(db, sql, SQLITE_PREPARE_PERSISTENT, &tail);
    if (rc != SQLITE_OK || !created->stmt) {
        // SQLite reports success without a statement when the text holds only blanks or comments.
        if (rc == SQLITE_OK) return fail(error, jet::SyntaxError, jetSql);
        return failFromSqlite(error, rc, &created->translated, jetSql);
    }
    // One statement per call, as the engine executes them.
    while (tail && *tail && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';')) ++tail;
    // "SELECT 1; ;" passes, as only blanks and semicolons follow; "SELECT 1; SELECT 2" is refused
    // before anything has run.
    if (tail && *tail) return fail(error, jet::SyntaxError, jetSql);
    // Drops the entries of destroyed handles, or the list would grow with every prepare.
    statements.erase(std::remove_if(statements.begin(), statements.end(),
                                    [](const std::weak_ptr<StatementHandle>& w) { return w.expired(); }),
                     statements.end());
    statements.push_back(created);
    handle = std::move(created);
    return true;
}

void Connection::reloadQueriesIfStale()
{
    int dataVersion = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion);
    // The data version shows commits by other connections, the change count rows changed through
    // this one. Both are taken before the read, so a change arriving in between costs one more
    // reload instead of being missed.
    const std::int64_t changes = sqlite3_total_changes64(db);
    if (queriesLoaded && dataVersion == queriesDataVersion && changes == queriesChanges) return;
    queries.clear();
    queryNames.clear();
    SqliteStatement read;
    if (read.prepare(db, "SELECT NAME, SQL FROM main.MSysQueries") == SQLITE_OK) {
        while (read.row()) {
            if (read.isNull(0) || read.isNull(1)) continue;
            const std::string stored = read.text(0);
            // Names that differ only in case share a key, and the row read last wins.
            queries[runtime::foldCase(stored)] = read.text(1);
            queryNames[runtime::foldCase(stored)] = stored;
        }
    }
    // Set even when MSysQueries cannot be read: the empty result then stands until one of the two
    // counters moves.
    queriesLoaded = true;
    queriesDataVersion = dataVersion;
    queriesChanges = changes;
}

// The resolver that translate hands to the translation. An unknown name returns false and leaves
// jetSql untouched.
bool Connection::lookupQuery(std::string_view name, std::string& jetSql)
{
    if (!db) return false;
    reloadQueriesIfStale();
    const auto found = queries.find(runtime::foldCase(name));
    if (found == queries.end()) return false;
    jetSql = found->second;
    return true;
}

}  // namespace db::detail
