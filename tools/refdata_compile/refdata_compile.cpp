// Compiles one folder of refdata/ into a SQLite database: every <TABLE>.sql
// runs in name order, then every <TABLE>.tsv loads its rows (header row of
// column names, TAB-separated fields, \t \n \r \\ escapes, \N for NULL), all in
// one transaction, with the foreign keys checked at the end.
// Usage: refdata_compile <output.MDB> <folder>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Thrown for errors in the input or from SQLite, with the place already in the text. It does not
// derive from std::exception, so main needs a handler of its own for it.
struct Failure {
    std::string text;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs all the statements in sql and throws at the first that fails, with where in front of
// SQLite's message. The message is SQLite's own memory, so it is copied and freed before the
// throw.
void exec(sqlite3* db, const std::string& sql, const std::string& where) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw Failure{where + ": " + text};
    }
}

// Makes a table or column name fit for SQL text, where it cannot be a bound parameter. A quote
// inside is doubled: a"b becomes "a""b".
std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// One field of a line, unescaped; nullopt for \N.
std::optional<std::string> unescape(const std::string& field, const std::string& where) {
    // Only a field that is exactly \N is NULL. An empty field is an empty string, and the text \N
    // itself is written \\N.
    if (field == "\\N") return std::nullopt;
    std::string value;
    value.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            value += field[i];
            continue;
        }
        // Steps on to the letter after the backslash, which must exist.
        if (++i == field.size()) throw Failure{where + ": backslash at end of field"};
        switch (field[i]) {
            case 't': value += '\t'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case '\\': value += '\\'; break;
            // Lets the first field of a row begin with '#', which would otherwise make loadRows
            // take the line for a comment.
            case '#': value += '#'; break;
            default: throw Failure{where + ": unknown escape \\" + std::string(1, field[i])};
        }
    }
    return value;
}

// Keeps empty fields, also at the end: "a", TAB, TAB gives three fields, the last two empty. An
// empty line gives one empty field, so the result is never empty.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Loads one table, named by the file without its extension. The first line that is neither blank
// nor a comment gives the columns and prepares the INSERT, which then runs once for each later
// line.
void loadRows(sqlite3* db, const fs::path& path) {
    const std::string table = path.stem().string();
    std::istringstream in(readFile(path));
    std::string line;
    std::vector<std::string> columns;
    sqlite3_stmt* insert = nullptr;
    int lineNumber = 0;
    try {
        while (std::getline(in, line)) {
            // Skipped lines are counted too, so the number in a message is the line's place in the
            // file.
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const std::string where = path.filename().string() + ":" + std::to_string(lineNumber);
            std::vector<std::string> fields = splitTabs(line);
            if (columns.empty()) {
                columns = fields;
                std::string sql = "INSERT INTO " + quoteIdentifier(table) + " (";
                std::string marks;
                for (size_t i = 0; i < columns.size(); ++i) {
                    sql += (i ? ", " : "") + quoteIdentifier(columns[i]);
                    marks += i ? ", ?" : "?";
                }
                sql += ") VALUES (" + marks + ")";
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
                    throw Failure{where + ": " + sqlite3_errmsg(db)};
                continue;
            }
            if (fields.size() != columns.size())
                throw Failure{where + ": " + std::to_string(fields.size()) + " fields, header has " +
                              std::to_string(columns.size())};
            // A statement that has been stepped must be reset before it takes new values. The
            // reset keeps the old ones, which is why NULL is bound explicitly below: otherwise the
            // value of the row before would stay.
            sqlite3_reset(insert);
            for (size_t i = 0; i < fields.size(); ++i) {
                std::optional<std::string> value = unescape(fields[i], where);
                // Parameters count from 1. Values are bound as text, and the column's affinity
                // turns "12" into a number where the column is numeric. SQLITE_TRANSIENT makes
                // SQLite copy the text, which is gone after this turn of the loop.
                if (value)
                    sqlite3_bind_text(insert, int(i + 1), value->c_str(), int(value->size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_null(insert, int(i + 1));
            }
            if (sqlite3_step(insert) != SQLITE_DONE) throw Failure{where + ": " + sqlite3_errmsg(db)};
        }
    } catch (...) {
        // The statement must be finalized before the error goes on, because sqlite3_close in
        // compile refuses a connection that still has one. A null statement is allowed here.
        sqlite3_finalize(insert);
        throw;
    }
    sqlite3_finalize(insert);
}

// Builds the database under another name and puts it in place only when complete, so a failure
// leaves an existing output as it was.
void compile(const fs::path& output, const fs::path& folder) {
    std::vector<fs::path> schemas, rows;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".sql") schemas.push_back(entry.path());
        if (entry.path().extension() == ".tsv") rows.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Sorting makes the tables and rows go in alike at
    // each run.
    std::sort(schemas.begin(), schemas.end());
    std::sort(rows.begin(), rows.end());

    fs::path partial = output;
    partial += ".partial";
    // SQLite would open a file left by a broken run and go on with its tables.
    fs::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        // Even a failed open normally gives a handle, which has to be closed.
        sqlite3_close(db);
        throw Failure{"cannot create " + partial.string()};
    }
    try {
        exec(db, "PRAGMA foreign_keys = OFF; BEGIN", "start");
        for (const auto& schema : schemas) exec(db, readFile(schema), schema.filename().string());
        for (const auto& table : rows) loadRows(db, table);
        std::string broken;
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &check, nullptr);
        while (sqlite3_step(check) == SQLITE_ROW)
            broken += std::string(" ") + reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) + "->" +
                      reinterpret_cast<const char*>(sqlite3_column_text(check, 2));
        sqlite3_finalize(check);
        // Each broken row adds its table and the table it points to, as in " A->B". The check runs
        // before COMMIT, so a failure discards everything.
        if (!broken.empty()) throw Failure{"broken foreign keys:" + broken};
        exec(db, "COMMIT", "commit");
    } catch (...) {
        // Closing rolls back the open transaction, and then the partial file can go.
        sqlite3_close(db);
        fs::remove(partial);
        throw;
    }
    sqlite3_close(db);
    // The partial file lies in the folder of the output, so the rename stays within one file
    // system and replaces an older output in one step.
    fs::rename(partial, output);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: refdata_compile <output.MDB> <folder>\n";
        return 2;
    }
    try {
        compile(argv[1], argv[2]);
    } catch (const Failure& failure) {
        std::cerr << "refdata_compile: " << argv[2] << ": " << failure.text << "\n";
        // A failed compile exits with 1 and a wrong call with 2, so a build script can tell them
        // apart.
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "refdata_compile: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
