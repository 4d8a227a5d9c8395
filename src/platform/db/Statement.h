// A prepared statement of one connection: translated and prepared once, then
// bound and run as often as needed (bulk work binds and executes in a loop,
// with no text work per row). Parameters are bound by position from 1 or by
// name; values are runtime Variants or plain C++ values on the fast path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/JetError.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace db {

namespace detail {
struct Connection;
struct StatementHandle;
}  // namespace detail

class Database;
class Recordset;

class Statement {
public:
    Statement();
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isPrepared() const;
    // Finalizes the statement; the object can be prepared again.
    void close();

    // ---- parameters ---------------------------------------------------------
    int parameterCount() const;
    // Name of parameter `position` (1-based) as written: "" for a plain "?".
    const std::string& parameterName(int position) const;
    // Position of the named parameter (case-insensitive, without ":" or "@"),
    // or 0 when the statement has none of that name.
    int parameterIndex(std::string_view name) const;

    // Empty and Null bind NULL; Boolean binds -1/0; Currency a number (whole
    // amounts as integers); Date its text 'YYYY-MM-DD[ HH:MM:SS]'; objects
    // fail with 13 (type mismatch). 3265 for a parameter that does not exist.
    bool bind(int position, const runtime::Variant& value, Error& error);
    bool bind(std::string_view name, const runtime::Variant& value, Error& error);
    // Fast path, no Variant: the text is copied by SQLite.
    bool bindText(int position, std::string_view value, Error& error);
    // The same without the copy, for bulk work that binds texts it holds: SQLite
    // reads the text where it stands, so it must stay alive and unchanged until
    // the next execute, or clearBindings. After that run the text may go: the
    // next run finds the parameter NULL unless it was bound again. No
    // recordset opens on the statement (3219) until the execute.
    bool bindTextView(int position, std::string_view value, Error& error);
    bool bindInt64(int position, std::int64_t value, Error& error);
    // As bind() stores an amount and a Boolean.
    bool bindCurrency(int position, runtime::Currency value, Error& error);
    bool bindBoolean(int position, bool value, Error& error);
    bool bindDouble(int position, double value, Error& error);
    bool bindNull(int position, Error& error);
    void clearBindings();

    // ---- running ------------------------------------------------------------
    // Runs an action statement to its end with the current bindings and makes
    // it ready to run again (bindings kept). A failure changes nothing of what
    // this run would have done. A statement that returns rows fails with 3065.
    bool execute(Error& error);
    // Rows changed by the last execute.
    std::int64_t rowsAffected() const;

private:
    friend class Database;
    friend class Recordset;
    std::shared_ptr<detail::StatementHandle> m_handle;
};

}  // namespace db
