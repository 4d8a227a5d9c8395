// Plain SQLite reading of the generated databases for the reference-data tests.

#include "refdata/RefdataReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace refdata {

// Runs SQL on the SQLite databases of the build's program folder and turns the rows into text
// maps, and from those into properties and record formats with positions. Database access goes
// through query, which opens and closes the file on each call, so nothing is kept between calls.
// The loaders normalise texts with trim, upper and toLong, and throw through row.at if an expected
// column is absent. conversionOf needs no database: it takes apart the tag of a property already
// loaded.
std::string programDatabase(const std::string& file) {
    return std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/" + file;
}

std::vector<Row> query(const std::string& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    const std::string path = programDatabase(file);
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first because its text belongs to the handle.
        std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        throw std::runtime_error(path + ": " + message);
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawStatement, nullptr) != SQLITE_OK)
        throw std::runtime_error(path + ": " + sqlite3_errmsg(db.get()) + " in " + sql);
    // Declared after db so that it is destroyed first: sqlite3_close refuses to close a connection
    // that still has an open statement.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(rawStatement, sqlite3_finalize);
    std::vector<Row> rows;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
            const unsigned char* text = sqlite3_column_text(statement.get(), i);
            // NULL becomes an empty text, so callers can't tell the two apart. The text is copied
            // because SQLite's pointer is only good until the next step.
            row[upper(sqlite3_column_name(statement.get(), i))] = text ? reinterpret_cast<const char*>(text) : "";
        }
        rows.push_back(std::move(row));
    }
    // The loop ends on any code but SQLITE_ROW; without this check, an error halfway would pass
    // for a complete result.
    if (step != SQLITE_DONE) throw std::runtime_error(path + ": " + sqlite3_errmsg(db.get()));
    return rows;
}

std::vector<std::string> columnsOf(const std::string& file, const std::string& table) {
    std::string quoted = "'";
    // Doubles each quote, so a'b is written 'a''b' and stays one SQL literal.
    for (char c : table) quoted += (c == '\'') ? std::string("''") : std::string(1, c);
    quoted += "'";
    std::vector<std::string> names;
    for (const Row& row : query(file, "SELECT name FROM pragma_table_info(" + quoted + ")"))
        names.push_back(upper(row.at("NAME")));
    return names;
}

long toLong(const std::string& text, long fallback) {
    const std::string t = trim(text);
    // A sign is not a digit, so "-5" gives the fallback as well. Digits too large for a long make
    // std::stol throw.
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return fallback;
    return std::stol(t);
}

std::string upper(std::string text) {
    // The cast matters for bytes above 127: a negative char is not a valid argument for
    // std::toupper.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    // Only spaces are cut; tabs and line breaks stay.
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::map<std::string, std::vector<Property>> loadDictionary() {
    std::map<std::string, std::vector<Property>> entities;
    for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM OBJETOS ORDER BY OBJETO, ORDEN")) {
        Property p;
        // Entity and name are kept as stored, unlike in loadFormats, so lookups need their exact
        // spelling.
        p.entity = row.at("OBJETO");
        p.name = row.at("CAMPO");
        p.memoryType = upper(trim(row.at("TIPO")));
        p.dataType = upper(trim(row.at("TIPO_DATO")));
        p.tag = trim(row.at("TAG"));
        p.defaultValue = trim(row.at("VAL_DEF"));
        p.length = toLong(row.at("NUM"));
        // A blank counter gives -1, which RecordSketch::build treats like 0: no field of its own.
        p.counter = toLong(row.at("CONTADOR"));
        p.decimals = toLong(row.at("DECIMALES"), 0);
        entities[p.entity].push_back(p);
    }
    return entities;
}

std::map<std::string, std::vector<Field>> loadFormats(const std::string& table) {
    std::map<std::string, std::vector<Field>> formats;
    for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM " + table + " ORDER BY TIPO_REG, ORDEN")) {
        std::vector<Field>& fields = formats[upper(trim(row.at("TIPO_REG")))];
        Field f;
        f.name = upper(trim(row.at("NOMBRE")));
        f.type = upper(trim(row.at("TIPO_DATO")));
        f.defaultValue = upper(trim(row.at("VAL_DEF")));
        f.object = upper(trim(row.at("OBJETO")));
        f.property = upper(trim(row.at("PROPIEDAD")));
        f.description = trim(row.at("DESCRIPCION"));
        f.length = toLong(row.at("LONGITUD"));
        f.counter = toLong(row.at("CONTADOR"));
        f.definesType = upper(trim(row.at("DEFINE_REG"))) == "S";
        // Positions count from 1 and add up in ORDEN order: lengths 1, 3 and 9 start at 1, 2 and
        // 5.
        f.start = fields.empty() ? 1 : fields.back().start + fields.back().length;
        fields.push_back(f);
    }
    return formats;
}

Conversion conversionOf(const std::string& tag) {
    std::vector<std::string> pieces;
    std::stringstream in(tag);
    std::string piece;
    while (std::getline(in, piece, ':')) pieces.push_back(trim(piece));
    Conversion conversion;
    // A tag such as "REG1" has a single piece and returns the empty kind.
    // "MAC:IMPORTE_SIGNO:12:13" gives that kind with fields 12 and 13.
    if (pieces.size() < 2 || upper(pieces[0]) != "MAC") return conversion;
    conversion.kind = upper(pieces[1]);
    for (size_t i = 2; i < pieces.size(); ++i) conversion.fields.push_back(toLong(pieces[i]));
    return conversion;
}

}  // namespace refdata
