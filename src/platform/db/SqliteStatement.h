// Inside of the layer (not for callers): the one owner of a SQLite prepared
// statement. Every statement of the layer lives in one of these, so none is
// finalized by hand and none leaks on an early return; binds report their
// result, and a column read as text is never a null pointer.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace db::detail {

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement() { finalize(); }
    SqliteStatement(SqliteStatement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept
    {
        if (this != &other) {
            finalize();
            m_stmt = std::exchange(other.m_stmt, nullptr);
        }
        return *this;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares the first statement of `sql` (finalizing any held before) and
    // gives SQLite's result; `tail` (when given) points past what was used.
    int prepare(sqlite3* db, std::string_view sql, unsigned flags = 0, const char** tail = nullptr)
    {
        finalize();
        return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &m_stmt, tail);
    }

    void finalize()
    {
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

    // Binds return SQLite's result: SQLITE_OK, or why the value was refused.
    int bindText(int position, std::string_view text)
    {
        return sqlite3_bind_text(m_stmt, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int bindInt64(int position, std::int64_t value) { return sqlite3_bind_int64(m_stmt, position, value); }
    int bindValue(int position, const sqlite3_value* value) { return sqlite3_bind_value(m_stmt, position, value); }

    int step() { return sqlite3_step(m_stmt); }
    bool row() { return step() == SQLITE_ROW; }
    void reset() { sqlite3_reset(m_stmt); }

    // The column of the current row as text: empty for NULL (and when SQLite
    // cannot give the text, which it reports on the connection).
    std::string_view textView(int column) const { return columnText(m_stmt, column); }
    std::string text(int column) const { return std::string(columnText(m_stmt, column)); }
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

    // The same for a statement owned elsewhere (a recordset's). The value is
    // found once for its text and its size: each sqlite3_column_ call finds
    // it again. It holds until the statement steps, and a connection serves
    // one thread at a time.
    static std::string_view columnText(sqlite3_stmt* stmt, int column)
    {
        return valueText(sqlite3_column_value(stmt, column));
    }
    static std::string_view valueText(sqlite3_value* value)
    {
        const unsigned char* text = sqlite3_value_text(value);
        if (!text) return {};
        return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace db::detail
