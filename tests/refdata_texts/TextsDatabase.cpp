// Read-only access to the generated reference database for the text checks.
#include "TextsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace refdatatexts {

// Gives the text checks a read-only SQLite connection and the string helpers they use on what it
// returns. The constructor either leaves an open handle in db_ or leaves it null with the reason
// in error_, so ok() has to be asked before an empty result means anything. Table and column
// lookups go through query, which turns each cell into an optional string. The helpers below keep
// no state and work without a database.
TextsDatabase::TextsDatabase(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / file;
    if (!std::filesystem::exists(path)) {
        error_ = "missing " + path.string();
        return;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it holds the message, so
        // the text is copied before the close.
        error_ = db_ ? sqlite3_errmsg(db_) : "cannot open " + path.string();
        sqlite3_close(db_);
        // Null makes ok() false, stops query early and turns the destructor's close into a no-op.
        db_ = nullptr;
    }
}

TextsDatabase::~TextsDatabase() { sqlite3_close(db_); }

// No open database, a statement that does not compile and a query without matches all return no
// rows; a failed compile also puts SQLite's message and the statement in error_.
std::vector<Row> TextsDatabase::query(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<Row> rows;
    if (!db_) return rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        error_ = std::string(sqlite3_errmsg(db_)) + " in: " + sql;
        return rows;
    }
    // SQLite counts parameters from 1, so params[0] fills ?1. SQLITE_TRANSIENT makes SQLite copy
    // the text.
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < n; ++c) {
            // NULL has to be told apart here, before the conversion to text, so that it stays
            // distinct from an empty string.
            if (sqlite3_column_type(st, c) == SQLITE_NULL)
                r.emplace_back(std::nullopt);
            else
                r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    return rows;
}

bool TextsDatabase::hasTable(const std::string& table) {
    return !query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {table}).empty();
}

std::vector<std::string> TextsDatabase::columns(const std::string& table) {
    std::vector<std::string> out;
    for (const Row& r : query("SELECT name FROM pragma_table_info(?1)", {table})) out.push_back(upper(text(r[0])));
    return out;
}

// Narrows the half-open range [b, e) from both ends; an all-blank text ends with b == e and gives
// "".
std::string trimmed(const std::string& s) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string upper(const std::string& s) {
    std::string u = s;
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return u;
}

std::string text(const std::optional<std::string>& v) { return v ? *v : std::string(); }

// Stops at the first problem from the left. "{$EJERCICIO-1$}" splits into the name EJERCICIO and
// the rest "-1", and passes.
std::string placeholderProblem(const std::string& s) {
    // The message and error managers register one variable, the fiscal year.
    static const char* const kVariables[] = {"EJERCICIO"};
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t open = s.find("{$", pos);
        const size_t stray = s.find("$}", pos);
        if (open == std::string::npos) {
            if (stray != std::string::npos) return "closing \"$}\" without \"{$\"";
            return "";
        }
        if (stray != std::string::npos && stray < open) return "closing \"$}\" without \"{$\"";
        // Searching past the opening mark keeps its "$" from serving twice: "{$}" counts as never
        // closed.
        const size_t close = s.find("$}", open + 2);
        if (close == std::string::npos) return "\"{$\" never closed";
        const std::string inner = s.substr(open + 2, close - open - 2);
        if (inner.find("{$") != std::string::npos) return "nested \"{$\"";
        size_t nameEnd = 0;
        while (nameEnd < inner.size() && (std::isupper(static_cast<unsigned char>(inner[nameEnd])) || inner[nameEnd] == '_'))
            ++nameEnd;
        const std::string name = inner.substr(0, nameEnd);
        const std::string rest = inner.substr(nameEnd);
        bool known = false;
        for (const char* v : kVariables) known = known || name == v;
        if (!known) return "unknown variable \"" + inner + "\"";
        if (!rest.empty()) {
            const bool sign = rest[0] == '+' || rest[0] == '-';
            // A bare sign needs the size test, because all_of is true for an empty range.
            const bool digits = rest.size() > 1 &&
                std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) { return std::isdigit(c); });
            if (!sign || !digits) return "bad operator in \"" + inner + "\"";
        }
        pos = close + 2;
    }
    return "";
}

}  // namespace refdatatexts
