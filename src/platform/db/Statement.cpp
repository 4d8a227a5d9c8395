// Prepared statements: binding by position or name, and running action
// statements to their end. Each run leaves the statement reset with its
// bindings, ready for the next row of a loop.
#include "platform/db/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/ValueConversion.h"
#include "runtime/TextCase.h"

namespace db {

namespace {

// Gate of every bind and of execute. A missing or finalized statement gives ObjectClosed, one
// whose handle is marked inUse gives InvalidOperation. It runs first in each of them, so the lines
// after it may use m_handle and its stmt without a check.
bool usable(const std::shared_ptr<detail::StatementHandle>& h, Error& error)
{
    if (!h || !h->stmt.get()) return fail(error, jet::ObjectClosed);
    if (h->inUse) return fail(error, jet::InvalidOperation);
    return true;
}

// Turns the result of a direct sqlite3_bind_ call into the layer's answer. A position the
// statement does not have becomes ItemNotFound, as for an unknown name; any other code goes
// through the connection.
bool bound(const std::shared_ptr<detail::StatementHandle>& h, int rc, Error& error)
{
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_RANGE) return fail(error, jet::ItemNotFound);
    return h->connection->failFromSqlite(error, rc);
}

}  // namespace

Statement::Statement() = default;
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;

bool Statement::isPrepared() const { return m_handle && m_handle->stmt.get(); }

// Gives up only this object's share of the handle: a recordset that holds the same handle keeps it
// alive until it lets go too.
void Statement::close() { m_handle.reset(); }

int Statement::parameterCount() const
{
    // SQLite answers with the highest parameter position, not with how many are written: a
    // statement whose only parameter is "?5" gives 5.
    return m_handle && m_handle->stmt.get() ? sqlite3_bind_parameter_count(m_handle->stmt.get()) : 0;
}

const std::string& Statement::parameterName(int position) const
{
    // Static, so that the reference returned for a position out of range stays valid after the
    // call.
    static const std::string none;
    if (!m_handle || position < 1 ||
        position > static_cast<int>(m_handle->translated.parameterNames.size()))
        return none;
    return m_handle->translated.parameterNames[static_cast<std::size_t>(position - 1)];
}

int Statement::parameterIndex(std::string_view name) const
{
    if (!m_handle) return 0;
    // The prefix goes before the brackets, so ":[Cust No]" is looked up as "Cust No". The size
    // test below also covers a lone ":", which is empty by then and has no front().
    if (!name.empty() && (name.front() == ':' || name.front() == '@')) name.remove_prefix(1);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    const auto& names = m_handle->translated.parameterNames;
    // Unnamed parameters hold an empty name and are skipped, so an empty name finds nothing. The
    // first match wins, and index 0 is returned as position 1, which leaves 0 free for "not
    // found".
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && runtime::equalsNoCase(names[i], name)) return static_cast<int>(i + 1);
    return 0;
}

bool Statement::bind(int position, const runtime::Variant& value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return detail::bindVariant(m_handle->stmt.get(), position, value, error);
}

bool Statement::bind(std::string_view name, const runtime::Variant& value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    // Looked up after the check above, so a closed statement reports ObjectClosed and not a
    // missing parameter.
    const int position = parameterIndex(name);
    if (position == 0) return fail(error, jet::ItemNotFound);
    m_handle->bound(position);
    return detail::bindVariant(m_handle->stmt.get(), position, value, error);
}

bool Statement::bindText(int position, std::string_view value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return bound(m_handle,
                 sqlite3_bind_text(m_handle->stmt.get(), position, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT),
                 error);
}

bool Statement::bindTextView(int position, std::string_view value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    const int rc = sqlite3_bind_text(m_handle->stmt.get(), position, value.data(), static_cast<int>(value.size()),
                                     SQLITE_STATIC);
    // Recorded after the bind, unlike in the other binds: only a text SQLite accepted is noted as
    // a view, since only then does SQLite hold a pointer into the caller's memory.
    if (rc == SQLITE_OK) m_handle->boundView(position);
    else m_handle->bound(position);
    return bound(m_handle, rc, error);
}

bool Statement::bindInt64(int position, std::int64_t value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return bound(m_handle, sqlite3_bind_int64(m_handle->stmt.get(), position, value), error);
}

bool Statement::bindCurrency(int position, runtime::Currency value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    // Qualified, because inside the class the member of the same name hides the free function.
    return detail::bindCurrency(m_handle->stmt.get(), position, value, error);
}

bool Statement::bindBoolean(int position, bool value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return detail::bindBoolean(m_handle->stmt.get(), position, value, error);
}

bool Statement::bindDouble(int position, double value, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return bound(m_handle, sqlite3_bind_double(m_handle->stmt.get(), position, value), error);
}

bool Statement::bindNull(int position, Error& error)
{
    if (!usable(m_handle, error)) return false;
    m_handle->bound(position);
    return bound(m_handle, sqlite3_bind_null(m_handle->stmt.get(), position), error);
}

void Statement::clearBindings()
{
    // Nothing to clear is no failure here, so a closed statement is simply left alone.
    if (!m_handle || !m_handle->stmt.get()) return;
    sqlite3_clear_bindings(m_handle->stmt.get());
    // SQLite no longer points at any text, so both lists of views are dropped together with the
    // bindings.
    m_handle->views.clear();
    m_handle->viewsOfLastRun.clear();
}

bool Statement::execute(Error& error)
{
    if (!usable(m_handle, error)) return false;
    sqlite3_stmt* stmt = m_handle->stmt.get();
    // Both conditions count: a statement that gives columns under another verb, such as an INSERT
    // with RETURNING, is still run, and its rows are dropped by the loop below.
    if (sqlite3_column_count(stmt) > 0 && m_handle->translated.verb == "SELECT")
        return fail(error, jet::SelectNotExecutable);
    sqlite3* db = sqlite3_db_handle(stmt);
    // Must come before the first step: a view bound for the previous run and not bound again may
    // point at text that is gone, and the step would read it.
    m_handle->unbindViewsOfLastRun();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Zero after a failure, so rowsAffected never shows the count of an earlier run.
    m_handle->changes = rc == SQLITE_DONE ? sqlite3_changes64(db) : 0;
    // SQLite has already undone this statement's own changes (statement
    // journal), so a failure changes nothing.
    if (rc != SQLITE_DONE) m_handle->connection->failFromSqlite(error, rc, &m_handle->translated);
    // Needed after success and failure alike: SQLite refuses a bind with SQLITE_MISUSE on a
    // statement that was stepped and not reset. The reset keeps the bindings.
    sqlite3_reset(stmt);
    // A text bound by view may go once the statement has run.
    m_handle->ran();
    return rc == SQLITE_DONE;
}

std::int64_t Statement::rowsAffected() const { return m_handle ? m_handle->changes : 0; }

}  // namespace db
