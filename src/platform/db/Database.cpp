// Opening, closing, statements and transactions of a database. The file lock
// is taken before SQLite opens the file, so a refused open never touches it;
// every connection gets the same settings (foreign keys on, double-quoted
// identifiers off, Jet functions and LIKE).
#include "platform/db/Database.h"

#include "platform/TempFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/db/Connection.h"
#include "platform/db/JetFunctions.h"

namespace db {

namespace {

// Where a file that cannot be found is missing: the file or its folder.
long missingFileError(const std::string& path)
{
    const std::filesystem::path p(path);
    std::error_code ec;
    const auto parent = p.parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return jet::InvalidPath;
    return jet::FileNotFound;
}

bool configure(detail::Connection& c, Error& error)
{
    sqlite3* db = c.db;
    applyConnectionSettings(db);
    if (!registerJetFunctions(db)) return c.failFromSqlite(error, SQLITE_ERROR);
    // Reading the schema proves the file is a database.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return c.failFromSqlite(error, sqlite3_extended_errcode(db));
    if (c.exclusive && !c.readOnly)
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    return true;
}

bool openConnection(const std::shared_ptr<detail::Connection>& c, const std::string& path,
                    const OpenOptions& options, Error& error)
{
    c->path = path;
    c->readOnly = options.readOnly;
    c->exclusive = options.exclusive;
    bool inUse = false;
    int systemError = 0;
    if (!c->lock.acquire(path, options.exclusive, inUse, systemError)) {
        if (inUse) return fail(error, jet::DatabaseInUse, path);
        if (systemError == ENOENT) return fail(error, missingFileError(path), path);
        return fail(error, jet::CannotOpen, path);
    }
    configureLibrary();
    const int rc = sqlite3_open_v2(path.c_str(), &c->db, connectionOpenFlags(options.readOnly), nullptr);
    if (rc != SQLITE_OK) {
        c->failFromSqlite(error, rc);
        if (error.number == jet::InvalidOperation) fail(error, jet::CannotOpen, path, rc, error.detail);
        c->close();
        return false;
    }
    if (!configure(*c, error)) {
        c->close();
        return false;
    }
    return true;
}

}  // namespace

// A connection is used by one thread at a time: no mutex on every call.
int connectionOpenFlags(bool readOnly)
{
    return (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
}

// Before SQLite's first use in the process: no count of the memory it
// holds, which the program never asks for and which costs a lock on every
// allocation. Too late once SQLite is in use, where it changes nothing.
void configureLibrary()
{
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

void applyConnectionSettings(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    int ignored = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, &ignored);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, &ignored);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &ignored);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    // Another shared user may be writing for a moment: wait rather than fail.
    sqlite3_busy_timeout(db, 5000);
}

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_connection = std::move(other.m_connection);
    }
    return *this;
}

bool Database::open(const std::string& path, const OpenOptions& options, Error& error)
{
    close();
    error.clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(error, missingFileError(path), path);
    if (!S_ISREG(info.st_mode)) return fail(error, jet::CannotOpen, path);
    auto c = std::make_shared<detail::Connection>();
    if (!openConnection(c, path, options, error)) return false;
    m_connection = std::move(c);
    return true;
}

bool Database::create(const std::string& path, Error& error)
{
    close();
    error.clear();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return fail(error, jet::DatabaseExists, path);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return fail(error, jet::InvalidPath, path);
    sqlite3* raw = nullptr;
    configureLibrary();
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(raw);
        std::filesystem::remove(path, ec);
        return fail(error, jet::CannotOpen, path, rc, sqlite3_errstr(rc));
    }
    // Writing the header makes the new file a database from the start; a
    // file whose header could not be written (a full disk) is no database.
    sqlite3_extended_result_codes(raw, 1);
    const int written = sqlite3_exec(raw, "CREATE TABLE jet_new(a); DROP TABLE jet_new", nullptr, nullptr, nullptr);
    const std::string message = sqlite3_errmsg(raw);
    const int code = sqlite3_extended_errcode(raw);
    const int systemError = sqlite3_system_errno(raw);
    sqlite3_close_v2(raw);
    if (written != SQLITE_OK) {
        std::filesystem::remove(path, ec);
        std::filesystem::remove(path + "-journal", ec);
        return fail(error, jetNumberForSqlite(code, message, systemError), path, code, message);
    }
    return open(path, OpenOptions{}, error);
}

bool Database::openBeside(Database& reader, Error& error)
{
    reader.close();
    error.clear();
    if (!isOpen()) return fail(error, jet::InvalidOperation);
    detail::Connection& own = *m_connection;
    if (own.transactionDepth > 0 || !sqlite3_get_autocommit(own.db)) return fail(error, jet::InvalidOperation);
    const char* file = sqlite3_db_filename(own.db, "main");
    if (!file || !*file) return fail(error, jet::FileNotFound, own.path);
    if (own.exclusive && !own.readOnly) {
        // Held in SQLite's exclusive mode, the file stays locked after a
        // write until the next access in the normal mode lets it go, which
        // waits for every statement that is still reading: the reader would
        // wait on the lock as long.
        for (sqlite3_stmt* statement = sqlite3_next_stmt(own.db, nullptr); statement;
             statement = sqlite3_next_stmt(own.db, statement))
            if (sqlite3_stmt_busy(statement)) return fail(error, jet::InvalidOperation);
        if (!own.execNative("PRAGMA locking_mode = NORMAL", error)) return false;
        if (!own.execNative("SELECT count(*) FROM sqlite_master", error)) return false;
    }
    auto c = std::make_shared<detail::Connection>();
    c->path = own.path;
    c->readOnly = true;
    c->besideOf = m_connection;
    configureLibrary();
    const int rc = sqlite3_open_v2(file, &c->db, connectionOpenFlags(true), nullptr);
    if (rc != SQLITE_OK) {
        c->failFromSqlite(error, rc);
        c->close();
        return false;
    }
    if (!configure(*c, error)) {
        c->close();
        return false;
    }
    reader.m_connection = std::move(c);
    return true;
}

void Database::close()
{
    if (m_connection) {
        m_connection->close();
        m_connection.reset();
    }
}

bool Database::isOpen() const { return m_connection && m_connection->isOpen(); }

const std::string& Database::path() const
{
    static const std::string none;
    return m_connection ? m_connection->path : none;
}

bool Database::isReadOnly() const { return m_connection && m_connection->readOnly; }
bool Database::isExclusive() const { return m_connection && m_connection->exclusive; }

bool Database::replaceContentsWith(Database& source, Error& error)
{
    error.clear();
    if (!isOpen() || !source.isOpen()) return fail(error, jet::ObjectClosed);
    if (isReadOnly()) return fail(error, jet::ReadOnly, path());
    detail::Connection& target = *m_connection;
    if (transactionDepth() > 0 || source.transactionDepth() > 0 || !sqlite3_get_autocommit(target.db) ||
        !sqlite3_get_autocommit(source.m_connection->db))
        return fail(error, jet::InvalidOperation);
    sqlite3_backup* copy = sqlite3_backup_init(target.db, "main", source.m_connection->db, "main");
    if (!copy) return target.failFromSqlite(error, sqlite3_extended_errcode(target.db));
    // The target's write transaction holds from the first step to the last
    // and commits only once every page is there; finishing rolls back any
    // other end. Between steps the pages the target's cache has spilled set
    // off to the disk, so that the commit's sync waits only for the rest.
    constexpr int kPagesPerStep = 512;
    const int written = platform::heldDescriptorOf(target.path);
    int stepped;
    while ((stepped = sqlite3_backup_step(copy, kPagesPerStep)) == SQLITE_OK)
        if (written >= 0) platform::startWriteBack(written);
    const int finished = sqlite3_backup_finish(copy);
    // The stored queries are read again from the new contents.
    target.queriesLoaded = false;
    if (stepped != SQLITE_DONE) return target.failFromSqlite(error, stepped == SQLITE_OK ? SQLITE_ERROR : stepped);
    if (finished != SQLITE_OK) return target.failFromSqlite(error, finished);
    return true;
}

bool Database::schemaText(std::string& text, Error& error)
{
    error.clear();
    text.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    detail::Connection& c = *m_connection;
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(c.db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid", -1, &read,
                                nullptr);
    if (rc != SQLITE_OK) return c.failFromSqlite(error, rc);
    while ((rc = sqlite3_step(read)) == SQLITE_ROW)
        for (int i = 0; i < 4; ++i) {
            const unsigned char* value = sqlite3_column_text(read, i);
            text += value ? reinterpret_cast<const char*>(value) : "";
            text += '\0';
        }
    sqlite3_finalize(read);
    if (rc != SQLITE_DONE) return c.failFromSqlite(error, rc);
    return true;
}

bool Database::prepareTranslated(std::string_view jetSql, Statement& statement, Error& error)
{
    statement.close();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    return m_connection->prepareHandle(m_connection, jetSql, statement.m_handle, error);
}

bool Database::execute(std::string_view jetSql, Error& error, std::int64_t* rowsAffected)
{
    error.clear();
    Statement statement;
    if (!prepareTranslated(jetSql, statement, error)) return false;
    if (!statement.execute(error)) {
        if (error.number == jet::SyntaxError && error.description.find('\'') == std::string::npos)
            fail(error, jet::SyntaxError, jetSql, error.sqliteCode, error.detail);
        return false;
    }
    if (rowsAffected) *rowsAffected = statement.rowsAffected();
    return true;
}

bool Database::executeNative(std::string_view sqliteSql, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    const std::string sql(sqliteSql);
    return m_connection->execNative(sql.c_str(), error);
}

bool Database::prepare(std::string_view jetSql, Statement& statement, Error& error)
{
    error.clear();
    return prepareTranslated(jetSql, statement, error);
}

bool Database::openRecordset(std::string_view jetSql, Recordset& recordset, Error& error,
                             RecordsetType type)
{
    error.clear();
    recordset.close();
    Statement statement;
    if (!prepareTranslated(jetSql, statement, error)) return false;
    return recordset.openOn(statement.m_handle, type, error);
}

bool Database::openRecordset(Statement& statement, Recordset& recordset, Error& error,
                             RecordsetType type)
{
    error.clear();
    recordset.close();
    if (!statement.m_handle || !statement.m_handle->stmt.get()) return fail(error, jet::ObjectClosed);
    return recordset.openOn(statement.m_handle, type, error);
}

std::int64_t Database::lastInsertRowId() const
{
    return isOpen() ? sqlite3_last_insert_rowid(m_connection->db) : 0;
}

bool Database::writeCachedPages(Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    const int rc = sqlite3_db_cacheflush(m_connection->db);
    if (rc == SQLITE_OK) return true;
    // The flush tells its failure only by what it returns: the connection's
    // error code is still the one the last statement left, so a full disk
    // is told from the code itself.
    const std::string message = sqlite3_errstr(rc);
    return fail(error, jetNumberForSqlite(rc, message), {}, rc, message);
}

bool Database::beginTrans(Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    detail::Connection& c = *m_connection;
    const std::string sql = c.transactionDepth == 0
                                ? (c.readOnly ? "BEGIN" : "BEGIN IMMEDIATE")
                                : "SAVEPOINT jet" + std::to_string(c.transactionDepth);
    if (!c.execNative(sql.c_str(), error)) return false;
    ++c.transactionDepth;
    return true;
}

bool Database::commitTrans(Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    detail::Connection& c = *m_connection;
    if (c.transactionDepth == 0) return fail(error, jet::InvalidOperation);
    const std::string sql =
        c.transactionDepth == 1 ? "COMMIT" : "RELEASE jet" + std::to_string(c.transactionDepth - 1);
    if (!c.execNative(sql.c_str(), error)) return false;
    if (--c.transactionDepth == 0) c.detachIdleFiles();
    return true;
}

bool Database::rollback(Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    detail::Connection& c = *m_connection;
    if (c.transactionDepth == 0) return fail(error, jet::InvalidOperation);
    const std::string name = "jet" + std::to_string(c.transactionDepth - 1);
    const std::string sql = c.transactionDepth == 1 ? "ROLLBACK"
                                                    : "ROLLBACK TO " + name + "; RELEASE " + name;
    const bool done = c.execNative(sql.c_str(), error);
    // A failed rollback still ends the transaction.
    if (--c.transactionDepth == 0) c.detachIdleFiles();
    return done;
}

int Database::transactionDepth() const { return m_connection ? m_connection->transactionDepth : 0; }

}  // namespace db
