// Table, field and index definitions: read from SQLite's schema pragmas and
// the field-properties table, written as CREATE TABLE / ALTER TABLE / CREATE
// INDEX. Names always travel as quoted identifiers or bound values.
#include "platform/db/Database.h"

#include <algorithm>

#include "platform/db/Connection.h"
#include "runtime/TextCase.h"

namespace db {

namespace {

std::string ident(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string columnText(sqlite3_stmt* stmt, int i)
{
    const unsigned char* text = sqlite3_column_text(stmt, i);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A small owned statement for the schema reads.
struct Query {
    sqlite3_stmt* stmt = nullptr;
    ~Query() { sqlite3_finalize(stmt); }
    bool prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
    void bind(int i, std::string_view text)
    {
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    bool row() { return sqlite3_step(stmt) == SQLITE_ROW; }
};

// SQLite's default text ('N', 0, ('N')) in the engine's form ("N", 0).
std::string jetDefault(std::string text)
{
    while (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        std::string out = "\"";
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == '\'' && i + 2 < text.size() && text[i + 1] == '\'') ++i;
            if (text[i] == '"') out += '"';
            out += text[i];
        }
        return out + "\"";
    }
    return text;
}

// The engine's default text as a SQLite DEFAULT clause, through the one
// translation so that "N" and #1/1/2014# read as literals.
bool sqliteDefault(const std::string& jet, std::string& out, Error& error)
{
    TranslatedSql translated;
    if (!translateJetSql("SELECT " + jet, translated, error)) return false;
    if (!translated.parameterNames.empty() || !translated.attachedFiles.empty())
        return fail(error, jet::SyntaxError, jet);
    out = " DEFAULT (" + translated.sql.substr(7) + ")";
    return true;
}

bool fieldClause(const FieldDef& f, bool soleKey, std::string& out, Error& error)
{
    if (f.name.empty()) return fail(error, jet::InvalidArgument);
    out = ident(f.name) + " ";
    if (f.autoIncrement) {
        if (!soleKey || f.type != FieldType::Long) return fail(error, jet::InvalidArgument, f.name);
        out += "INTEGER PRIMARY KEY AUTOINCREMENT";
        return true;
    }
    out += declaredTypeOf(f.type, f.size);
    if (f.type == FieldType::Text || f.type == FieldType::Memo) out += " COLLATE NOCASE";
    if (f.required) out += " NOT NULL";
    if (!f.defaultValue.empty()) {
        std::string clause;
        if (!sqliteDefault(f.defaultValue, clause, error)) return false;
        out += clause;
    }
    return true;
}

std::string nameList(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += ident(n);
    }
    return out;
}

}  // namespace

bool Database::tableNames(std::vector<std::string>& names, Error& error)
{
    error.clear();
    names.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    Query q;
    if (!q.prepare(m_connection->db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                   "ORDER BY rowid"))
        return m_connection->failFromSqlite(error, SQLITE_ERROR);
    while (q.row()) names.push_back(columnText(q.stmt, 0));
    return true;
}

bool Database::hasTable(std::string_view name)
{
    if (!isOpen()) return false;
    Query q;
    if (!q.prepare(m_connection->db,
                   "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"))
        return false;
    q.bind(1, name);
    return q.row();
}

bool Database::tableDef(std::string_view name, TableDef& table, Error& error)
{
    error.clear();
    table = TableDef();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    sqlite3* db = m_connection->db;
    {
        Query q;
        if (!q.prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        q.bind(1, name);
        if (!q.row()) return fail(error, jet::ItemNotFound, name);
        table.name = columnText(q.stmt, 0);
    }
    const bool hasProperties = hasTable(FieldPropertiesTable);
    std::vector<std::pair<int, std::string>> keyFields;
    {
        Query q;
        if (!q.prepare(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        q.bind(1, table.name);
        while (q.row()) {
            FieldDef f;
            f.name = columnText(q.stmt, 0);
            const std::string declared = columnText(q.stmt, 1);
            f.type = fieldTypeOfDeclared(declared, &f.size);
            if (f.type == FieldType::None) f.type = FieldType::Double;
            f.required = sqlite3_column_int(q.stmt, 2) != 0;
            if (sqlite3_column_type(q.stmt, 3) != SQLITE_NULL) f.defaultValue = jetDefault(columnText(q.stmt, 3));
            const int pk = sqlite3_column_int(q.stmt, 4);
            if (pk > 0) keyFields.emplace_back(pk, f.name);
            table.fields.push_back(std::move(f));
        }
    }
    if (keyFields.size() == 1) {
        FieldDef* key = nullptr;
        for (FieldDef& f : table.fields)
            if (f.name == keyFields.front().second) key = &f;
        Query q;
        if (key && key->type == FieldType::Long &&
            q.prepare(db, "SELECT sql LIKE '*AUTOINCREMENT*' FROM sqlite_master WHERE name = ?1")) {
            q.bind(1, table.name);
            if (q.row() && sqlite3_column_int(q.stmt, 0)) key->autoIncrement = true;
        }
    }
    if (hasProperties) {
        Query q;
        if (q.prepare(db, "SELECT FIELD_NAME, VALUE FROM MSysFieldProperties WHERE TABLE_NAME = ?1 "
                          "AND PROPERTY = 'Description' COLLATE NOCASE")) {
            q.bind(1, table.name);
            while (q.row()) {
                const std::string fieldName = columnText(q.stmt, 0);
                for (FieldDef& f : table.fields)
                    if (runtime::equalsNoCase(f.name, fieldName)) f.description = columnText(q.stmt, 1);
            }
        }
    }
    if (!keyFields.empty()) {
        std::sort(keyFields.begin(), keyFields.end());
        IndexDef primary;
        primary.name = "PrimaryKey";
        primary.primary = primary.unique = true;
        for (const auto& k : keyFields) primary.fields.push_back(k.second);
        table.indexes.push_back(std::move(primary));
    }
    {
        Query q;
        if (!q.prepare(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq DESC"))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        q.bind(1, table.name);
        while (q.row()) {
            if (columnText(q.stmt, 2) == "pk") continue;
            IndexDef index;
            index.name = columnText(q.stmt, 0);
            index.unique = sqlite3_column_int(q.stmt, 1) != 0;
            Query columns;
            if (columns.prepare(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno")) {
                columns.bind(1, index.name);
                while (columns.row()) index.fields.push_back(columnText(columns.stmt, 0));
            }
            table.indexes.push_back(std::move(index));
        }
    }
    {
        Query q;
        if (!q.prepare(db, "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete "
                           "FROM pragma_foreign_key_list(?1) ORDER BY id, seq"))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        q.bind(1, table.name);
        int current = -1;
        while (q.row()) {
            const int id = sqlite3_column_int(q.stmt, 0);
            if (id != current) {
                RelationDef r;
                r.referencedTable = columnText(q.stmt, 1);
                r.cascadeUpdate = columnText(q.stmt, 4) == "CASCADE";
                r.cascadeDelete = columnText(q.stmt, 5) == "CASCADE";
                table.relations.push_back(std::move(r));
                current = id;
            }
            table.relations.back().fields.push_back(columnText(q.stmt, 2));
            if (sqlite3_column_type(q.stmt, 3) != SQLITE_NULL)
                table.relations.back().referencedFields.push_back(columnText(q.stmt, 3));
        }
    }
    return true;
}

bool Database::createTable(const TableDef& table, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (table.name.empty() || table.fields.empty()) return fail(error, jet::InvalidArgument);
    if (hasTable(table.name) || hasQuery(table.name)) return fail(error, jet::TableExists, table.name);
    const std::vector<std::string> key = table.primaryKey();
    std::string sql = "CREATE TABLE " + ident(table.name) + " (";
    bool first = true;
    bool keyInline = false;
    for (const FieldDef& f : table.fields) {
        std::string clause;
        const bool soleKey = key.size() == 1 && runtime::equalsNoCase(key.front(), f.name);
        if (!fieldClause(f, soleKey, clause, error)) return false;
        if (f.autoIncrement) keyInline = true;
        sql += (first ? "" : ", ") + clause;
        first = false;
    }
    if (!key.empty() && !keyInline) sql += ", PRIMARY KEY (" + nameList(key) + ")";
    for (const RelationDef& r : table.relations) {
        sql += ", FOREIGN KEY (" + nameList(r.fields) + ") REFERENCES " + ident(r.referencedTable);
        if (!r.referencedFields.empty()) sql += " (" + nameList(r.referencedFields) + ")";
        if (r.cascadeUpdate) sql += " ON UPDATE CASCADE";
        if (r.cascadeDelete) sql += " ON DELETE CASCADE";
    }
    sql += ")";
    Error ignored;
    if (!beginTrans(error)) return false;
    bool ok = m_connection->execNative(sql.c_str(), error);
    for (const IndexDef& index : table.indexes) {
        if (!ok) break;
        if (!index.primary) ok = createIndex(table.name, index, error);
    }
    for (const FieldDef& f : table.fields) {
        if (!ok) break;
        if (!f.description.empty()) ok = setFieldDescription(table.name, f.name, f.description, error);
    }
    if (!ok) {
        rollback(ignored);
        return false;
    }
    return commitTrans(error);
}

bool Database::createField(std::string_view table, const FieldDef& field, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    TableDef existing;
    if (!tableDef(table, existing, error)) return false;
    if (existing.field(field.name)) return fail(error, jet::ObjectExists, field.name);
    std::string clause;
    if (!fieldClause(field, false, clause, error)) return false;
    const std::string sql = "ALTER TABLE " + ident(existing.name) + " ADD COLUMN " + clause;
    if (!m_connection->execNative(sql.c_str(), error)) return false;
    if (!field.description.empty()) return setFieldDescription(existing.name, field.name, field.description, error);
    return true;
}

bool Database::createIndex(std::string_view table, const IndexDef& index, Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (index.primary) return fail(error, jet::NotSupported);  // only with the table
    if (index.name.empty() || index.fields.empty()) return fail(error, jet::InvalidArgument);
    const std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                            ident(index.name) + " ON " + ident(table) + " (" + nameList(index.fields) + ")";
    if (!m_connection->execNative(sql.c_str(), error)) {
        if (error.number == jet::TableExists) fail(error, jet::ObjectExists, index.name);
        return false;
    }
    return true;
}

bool Database::fieldProperty(std::string_view table, std::string_view field, std::string_view property,
                             std::string& value, Error& error)
{
    value.clear();
    TableDef def;
    if (!tableDef(table, def, error)) return false;
    const FieldDef* f = def.field(field);
    if (!f) return fail(error, jet::ItemNotFound, field);
    if (runtime::equalsNoCase(property, "Description")) value = f->description;
    else if (runtime::equalsNoCase(property, "DefaultValue")) value = f->defaultValue;
    else if (runtime::equalsNoCase(property, "Name")) value = f->name;
    else if (runtime::equalsNoCase(property, "Type")) value = std::to_string(static_cast<int>(f->type));
    else if (runtime::equalsNoCase(property, "Size")) value = std::to_string(f->size);
    else if (runtime::equalsNoCase(property, "Required")) value = f->required ? "True" : "False";
    else return fail(error, jet::ItemNotFound, property);
    return true;
}

bool Database::setFieldDescription(std::string_view table, std::string_view field,
                                   std::string_view description, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (!m_connection->execNative(
            "CREATE TABLE IF NOT EXISTS MSysFieldProperties (TABLE_NAME VARCHAR(64) COLLATE NOCASE NOT NULL, "
            "FIELD_NAME VARCHAR(64) COLLATE NOCASE NOT NULL, PROPERTY VARCHAR(64) COLLATE NOCASE NOT NULL, "
            "VALUE LONGTEXT COLLATE NOCASE, PRIMARY KEY (TABLE_NAME, FIELD_NAME, PROPERTY))",
            error))
        return false;
    Query q;
    if (!q.prepare(m_connection->db,
                   "INSERT OR REPLACE INTO MSysFieldProperties (TABLE_NAME, FIELD_NAME, PROPERTY, VALUE) "
                   "VALUES (?1, ?2, 'Description', ?3)"))
        return m_connection->failFromSqlite(error, SQLITE_ERROR);
    q.bind(1, table);
    q.bind(2, field);
    q.bind(3, description);
    if (sqlite3_step(q.stmt) != SQLITE_DONE) return m_connection->failFromSqlite(error, SQLITE_ERROR);
    return true;
}

}  // namespace db
