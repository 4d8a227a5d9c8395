// Inside of the layer (not for callers): the SQLite connection shared by a
// Database and its statements and recordsets, the lock that keeps exclusive
// use, the second files attached for IN 'file', and the stored-query cache.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/JetError.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqliteStatement.h"

namespace db::detail {

// A lock on a database file that belongs to one open file description (an
// OFD lock), so that closing some other descriptor of the same file in this
// process never drops it. Shared: many holders; exclusive: one, and no shared
// holder meanwhile. The locked byte lies outside the bytes SQLite locks.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileLock& operator=(FileLock&& other) noexcept;

    // False with `inUse` set when another holder conflicts; false with errno
    // kept in `systemError` when the file cannot be opened or locked.
    bool acquire(const std::string& path, bool exclusive, bool& inUse, int& systemError);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct Connection;

// One prepared statement; finalized when its last holder lets it go, or by
// the connection when the database closes first.
struct StatementHandle {
    std::shared_ptr<Connection> connection;
    SqliteStatement stmt;
    TranslatedSql translated;
    std::vector<std::string> aliases;  // attached files this statement uses
    bool inUse = false;                // a forward-only recordset is stepping it
    std::int64_t changes = 0;
    // Parameters bound to texts held by the caller, since the last run. A
    // run leaves them bound (SQLite reads a parameter only while the
    // statement runs, and a row's next binds replace them anyway): those of
    // the last run that were not bound again are unbound before the next.
    std::vector<int> views;
    std::vector<int> viewsOfLastRun;
    // Each parameter's count of runs when it was last bound (by position),
    // from the first view on: before it no parameter needs unbinding.
    std::vector<std::uint64_t> boundAtRun;
    std::uint64_t runs = 0;
    ~StatementHandle();
    void finalize();
    // A parameter given a value for the next run (whatever the bind's result:
    // SQLite lets go of the value it held first).
    void bound(int position)
    {
        const auto at = static_cast<std::size_t>(position);
        if (at < boundAtRun.size()) boundAtRun[at] = runs;
    }
    void boundView(int position)
    {
        if (boundAtRun.empty())
            boundAtRun.assign(static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt.get())) + 1, ~std::uint64_t{0});
        bound(position);
        views.push_back(position);
    }
    // Unbinds the views of the last run not bound again, before the statement runs again.
    void unbindViewsOfLastRun();
    // The run has read the views bound for it.
    void ran();
};

struct Connection {
    sqlite3* db = nullptr;
    std::string path;
    bool readOnly = false;
    bool exclusive = false;
    FileLock lock;
    int transactionDepth = 0;
    std::vector<std::weak_ptr<StatementHandle>> statements;
    // A connection opened beside another (Database::openBeside): the one
    // whose lock covers it, which takes its file back for itself when this
    // one closes.
    std::shared_ptr<Connection> besideOf;

    struct Attached {
        std::string alias;
        int users = 0;
        FileLock lock;
    };
    std::map<std::string, Attached> attached;  // by path
    int aliasCounter = 0;

    // Stored queries by upper-cased name, and what they were read at.
    std::map<std::string, std::string> queries;
    std::map<std::string, std::string> queryNames;  // upper-cased -> as stored
    bool queriesLoaded = false;
    std::int64_t queriesChanges = -1;
    int queriesDataVersion = -1;

    ~Connection() { close(); }
    bool isOpen() const { return db != nullptr; }
    void close();

    // The engine error for the connection's last SQLite failure `rc`, told
    // apart by the statement that failed (missing parent or children).
    bool failFromSqlite(Error& error, int rc, const TranslatedSql* statement = nullptr,
                        std::string_view jetSql = {});

    // Translation with this connection's stored queries and attached files.
    bool translate(std::string_view jetSql, TranslatedSql& out, Error& error);
    // Attaches the files `translated` names (under the aliases it was given)
    // and counts this user of each; release() undoes it.
    bool attachFiles(const TranslatedSql& translated, std::vector<std::string>& aliases, Error& error);
    void releaseFiles(const std::vector<std::string>& aliases);
    // Detaches the files no statement uses any more, which a transaction
    // kept attached; called when the outermost transaction ends.
    void detachIdleFiles();

    // Prepares translated text into a handle registered with the connection.
    bool prepareHandle(const std::shared_ptr<Connection>& self, std::string_view jetSql,
                       std::shared_ptr<StatementHandle>& handle, Error& error);

    bool lookupQuery(std::string_view name, std::string& jetSql);
    void reloadQueriesIfStale();
    bool execNative(const char* sql, Error& error);
};

}  // namespace db::detail
