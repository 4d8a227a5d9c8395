// Stored queries: Jet statements kept by name in MSysQueries, with named
// parameters declared by a leading PARAMETERS clause. Values for them are
// always bound, never put into the text.
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "runtime/TextCase.h"

namespace db {

// Copies the connection's cached names after reloading the cache if it is stale. The key of each
// entry is the case-folded name that queryDef looks up by; the value given back is the name as
// text.
bool Database::queryNames(std::vector<std::string>& names, Error& error)
{
    error.clear();
    names.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    m_connection->reloadQueriesIfStale();
    for (const auto& entry : m_connection->queryNames) names.push_back(entry.second);
    return true;
}

// A closed database answers false here, with no error to tell it from a missing query.
bool Database::hasQuery(std::string_view name)
{
    std::string ignored;
    return isOpen() && m_connection->lookupQuery(name, ignored);
}

bool Database::queryDef(std::string_view name, QueryDef& query, Error& error)
{
    error.clear();
    query = QueryDef();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    std::string sql;
    if (!m_connection->lookupQuery(name, sql)) return fail(error, jet::ItemNotFound, name);
    // The cache is keyed by folded name, so the lookup must fold too; it comes after lookupQuery
    // has found the query.
    query.name = m_connection->queryNames[runtime::foldCase(name)];
    query.sql = sql;
    Statement statement;
    // Parameters and result fields are not stored; they come from preparing the text again. If
    // that fails, for instance because a table it reads has been dropped, the call fails with
    // `query` holding only its name and text.
    if (!prepareTranslated(sql, statement, error)) return false;
    for (const auto& p : statement.m_handle->translated.declaredParameters)
        query.parameters.push_back({p.name, p.type});
    sqlite3_stmt* stmt = statement.m_handle->stmt.get();
    // An action query has no result columns, so the loop does not run and `fields` stays empty.
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const char* field = sqlite3_column_name(stmt, i);  // null only when out of memory
        if (!field) return fail(error, jet::OutOfMemory);
        query.fields.emplace_back(field);
    }
    return true;
}

bool Database::createQueryDef(std::string_view name, std::string_view jetSql, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (name.empty()) return fail(error, jet::InvalidArgument);
    // Queries and tables share one set of names, as createTable also checks from its side.
    if (hasQuery(name) || hasTable(name)) return fail(error, jet::ObjectExists, name);
    // The text must be a statement this connection can run.
    Statement probe;
    if (!prepareTranslated(jetSql, probe, error)) return false;
    probe.close();
    if (!m_connection->execNative("CREATE TABLE IF NOT EXISTS MSysQueries (NAME VARCHAR(64) COLLATE NOCASE "
                                  "NOT NULL PRIMARY KEY, SQL LONGTEXT NOT NULL)",
                                  error))
        return false;
    // The Jet text is stored as given, not its translation, so each use translates it afresh. Each
    // step runs only if the one before gave SQLITE_OK, and a successful INSERT ends in
    // SQLITE_DONE, so one test at the end catches a failure at any step.
    detail::SqliteStatement insert;
    int rc = insert.prepare(m_connection->db, "INSERT INTO MSysQueries (NAME, SQL) VALUES (?1, ?2)");
    if (rc == SQLITE_OK) rc = insert.bindText(1, name);
    if (rc == SQLITE_OK) rc = insert.bindText(2, jetSql);
    if (rc == SQLITE_OK) rc = insert.step();
    if (rc != SQLITE_DONE) return m_connection->failFromSqlite(error, rc);
    // Marks the cached names as out of date; without this the new query could stay unseen by
    // hasQuery and queryNames.
    m_connection->queriesLoaded = false;
    return true;
}

bool Database::deleteQueryDef(std::string_view name, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    // This test is what reports an unknown name: a DELETE that matches no row also ends in
    // SQLITE_DONE. It also returns before the DELETE names MSysQueries, which does not exist until
    // a first query is stored.
    if (!hasQuery(name)) return fail(error, jet::ItemNotFound, name);
    detail::SqliteStatement remove;
    int rc = remove.prepare(m_connection->db, "DELETE FROM MSysQueries WHERE NAME = ?1");
    if (rc == SQLITE_OK) rc = remove.bindText(1, name);
    if (rc == SQLITE_OK) rc = remove.step();
    if (rc != SQLITE_DONE) return m_connection->failFromSqlite(error, rc);
    m_connection->queriesLoaded = false;
    return true;
}

bool Database::prepareQuery(std::string_view name, Statement& statement, Error& error)
{
    error.clear();
    // Closed before anything can fail, so after an error the caller does not go on running the
    // previous query.
    statement.close();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    std::string sql;
    if (!m_connection->lookupQuery(name, sql)) return fail(error, jet::ItemNotFound, name);
    return prepareTranslated(sql, statement, error);
}

namespace {

// Stops at the first value that cannot be bound. Parameters of the statement that are missing from
// the list are not looked for here.
bool bindAll(Statement& statement, const std::vector<ParameterValue>& parameters, Error& error)
{
    for (const ParameterValue& p : parameters)
        if (!statement.bind(p.name, p.value, error)) {
            // Fills the error again so that it names the parameter that was not found.
            if (error.number == jet::ItemNotFound) fail(error, jet::ItemNotFound, p.name);
            return false;
        }
    return true;
}

}  // namespace

bool Database::openQuery(std::string_view name, const std::vector<ParameterValue>& parameters,
                         Recordset& recordset, Error& error, RecordsetType type)
{
    recordset.close();
    // This statement is local and ends with the call, so a forward-only recordset must itself keep
    // the prepared statement alive while it reads.
    Statement statement;
    if (!prepareQuery(name, statement, error)) return false;
    if (!bindAll(statement, parameters, error)) return false;
    return openRecordset(statement, recordset, error, type);
}

bool Database::executeQuery(std::string_view name, const std::vector<ParameterValue>& parameters,
                            Error& error, std::int64_t* rowsAffected)
{
    Statement statement;
    if (!prepareQuery(name, statement, error)) return false;
    if (!bindAll(statement, parameters, error)) return false;
    if (!statement.execute(error)) return false;
    // Written only on success; after a failure the caller's variable keeps its old value.
    if (rowsAffected) *rowsAffected = statement.rowsAffected();
    return true;
}

}  // namespace db
