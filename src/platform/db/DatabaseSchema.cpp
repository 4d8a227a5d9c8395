// Table, field and index definitions: read from SQLite's schema pragmas and
// the field-properties table, written as CREATE TABLE / ALTER TABLE / CREATE
// INDEX. Names always travel as quoted identifiers or bound values.
#include "platform/db/Database.h"

#include <algorithm>

#include "platform/db/Connection.h"
#include "runtime/TextCase.h"

namespace db {

namespace {

// The schema reads: one statement with its single parameter bound, true
// when both worked.
bool prepareWith(detail::SqliteStatement& q, sqlite3* db, const char* sql, std::string_view parameter)
{
    return q.prepare(db, sql) == SQLITE_OK && q.bindText(1, parameter) == SQLITE_OK;
}

// SQLite reads the engine's bracketed names as names too; a "]" inside one is
// the single thing it cannot read there, and the engine never allows it in a
// name either.
bool validName(std::string_view name, Error& error)
{
    // An empty name is refused as well. Other characters are left to quoteSqlName.
    if (name.empty() || name.find(']') != std::string_view::npos) return fail(error, jet::InvalidArgument, name);
    return true;
}

// SQLite's default text ('N', 0, ('N')) in the engine's form ("N", 0).
std::string jetDefault(std::string text)
{
    while (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    // A quoted text is rewritten between double quotes: 'O''Brien' becomes "O'Brien", and 'a"b'
    // becomes "a""b".
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        std::string out = "\"";
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            // Of a doubled single quote only the second is copied. The bound i + 2 < size keeps
            // the closing quote from being taken as half of a pair.
            if (text[i] == '\'' && i + 2 < text.size() && text[i + 1] == '\'') ++i;
            if (text[i] == '"') out += '"';
            out += text[i];
        }
        return out + "\"";
    }
    // Numbers and other expressions are the same in both forms and pass unchanged.
    return text;
}

// The engine's default text as a SQLite DEFAULT clause, through the one
// translation so that "N" and #1/1/2014# read as literals.
bool sqliteDefault(const std::string& jet, std::string& out, Error& error)
{
    // The translator works on statements, so the default is dressed as a SELECT and the word is
    // cut off again below.
    TranslatedSql translated;
    if (!translateJetSql("SELECT " + jet, translated, error)) return false;
    // A default must stand by itself: a name that the translator takes for a parameter, or a
    // reference to another database file, cannot be part of a column definition.
    if (!translated.parameterNames.empty() || !translated.attachedFiles.empty())
        return fail(error, jet::SyntaxError, jet);
    // Position 7 is the first character after "SELECT ", so this relies on the translation keeping
    // that prefix as it is. SELECT 'N' gives DEFAULT ('N'). SQLite requires the parentheses around
    // any default that is more than a plain literal, and jetDefault strips them when reading back.
    out = " DEFAULT (" + translated.sql.substr(7) + ")";
    return true;
}

// Builds the definition of one column for CREATE TABLE or ADD COLUMN. `soleKey` says that this
// field alone is the primary key. After a failure `out` may hold a partial clause.
bool fieldClause(const FieldDef& f, bool soleKey, std::string& out, Error& error)
{
    if (!validName(f.name, error)) return false;
    out = quoteSqlName(f.name) + " ";
    if (f.autoIncrement) {
        // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY column, which makes that
        // column the whole key, so a counter in a composite key or of another type is refused.
        if (!soleKey || f.type != FieldType::Long) return fail(error, jet::InvalidArgument, f.name);
        out += "INTEGER PRIMARY KEY AUTOINCREMENT";
        // Returns here, so size, required and default value of a counter field are not written.
        return true;
    }
    out += declaredTypeOf(f.type, f.size);
    // The collation belongs to the column, so comparisons, and indexes made on it later, also
    // ignore case.
    if (f.type == FieldType::Text || f.type == FieldType::Memo) out += " COLLATE NOCASE";
    if (f.required) out += " NOT NULL";
    if (!f.defaultValue.empty()) {
        std::string clause;
        if (!sqliteDefault(f.defaultValue, clause, error)) return false;
        out += clause;
    }
    return true;
}

// Joins the names, each checked and quoted, with commas for key, index and reference lists. An
// empty list succeeds with empty text.
bool nameList(const std::vector<std::string>& names, std::string& out, Error& error)
{
    out.clear();
    for (const std::string& n : names) {
        if (!validName(n, error)) return false;
        if (!out.empty()) out += ", ";
        out += quoteSqlName(n);
    }
    return true;
}

}  // namespace

bool Database::tableNames(std::vector<std::string>& names, Error& error)
{
    error.clear();
    names.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    detail::SqliteStatement q;
    // The prefix is compared by substr because "_" is a wildcard in SQL's LIKE. Ordering by rowid
    // gives the order in which the entries were added to the schema.
    if (q.prepare(m_connection->db,
                  "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                  "ORDER BY rowid") != SQLITE_OK)
        return m_connection->failFromSqlite(error, SQLITE_ERROR);
    while (q.row()) names.push_back(q.text(0));
    return true;
}

// False also when the database is closed or the lookup cannot be prepared. Views do not count,
// since only entries of type 'table' are searched.
bool Database::hasTable(std::string_view name)
{
    if (!isOpen()) return false;
    detail::SqliteStatement q;
    return prepareWith(q, m_connection->db,
                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", name) &&
           q.row();
}

// Uses the connection without testing it, so callers check isOpen() first.
bool Database::storedTableName(std::string_view name, std::string& stored, Error& error)
{
    detail::SqliteStatement q;
    if (!prepareWith(q, m_connection->db,
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", name))
        return m_connection->failFromSqlite(error, SQLITE_ERROR);
    if (!q.row()) return fail(error, jet::ItemNotFound, name);
    stored = q.text(0);
    return true;
}

bool Database::tableDef(std::string_view name, TableDef& table, Error& error)
{
    error.clear();
    table = TableDef();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    sqlite3* db = m_connection->db;
    // From here on table.name holds the stored spelling, which the later reads need: some of them
    // compare the name exactly.
    if (!storedTableName(name, table.name, error)) return false;
    // The properties table is made when the first description is stored, so a database without
    // descriptions may lack it, and a query naming it could not be prepared.
    const bool hasProperties = hasTable(FieldPropertiesTable);
    // Position within the primary key, paired with the field name.
    std::vector<std::pair<int, std::string>> keyFields;
    {
        detail::SqliteStatement q;
        if (!prepareWith(q, db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)",
                         table.name))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        while (q.row()) {
            FieldDef f;
            f.name = q.text(0);
            const std::string declared = q.text(1);
            f.type = fieldTypeOfDeclared(declared, &f.size);
            // A declared type that is not recognised is reported as Double, so no field is left
            // without a type.
            if (f.type == FieldType::None) f.type = FieldType::Double;
            f.required = q.integer(2) != 0;
            if (!q.isNull(3)) f.defaultValue = jetDefault(q.text(3));
            // pk is 0 for a column outside the key, otherwise its place in the key counted from 1.
            const int pk = q.integer(4);
            if (pk > 0) keyFields.emplace_back(pk, f.name);
            table.fields.push_back(std::move(f));
        }
    }
    if (keyFields.size() == 1) {
        FieldDef* key = nullptr;
        for (FieldDef& f : table.fields)
            if (f.name == keyFields.front().second) key = &f;
        detail::SqliteStatement q;
        if (key && key->type == FieldType::Long &&
            prepareWith(q, db, "SELECT sql LIKE '*AUTOINCREMENT*' FROM sqlite_master WHERE name = ?1", table.name)) {
            if (q.row() && q.integer(0)) key->autoIncrement = true;
        }
    }
    if (hasProperties) {
        detail::SqliteStatement q;
        if (prepareWith(q, db,
                        "SELECT FIELD_NAME, VALUE FROM MSysFieldProperties WHERE TABLE_NAME = ?1 "
                        "AND PROPERTY = 'Description' COLLATE NOCASE",
                        table.name)) {
            while (q.row()) {
                const std::string fieldName = q.text(0);
                // Descriptions are matched to fields without regard to case; a row for a field the
                // table does not have is passed over.
                for (FieldDef& f : table.fields)
                    if (runtime::equalsNoCase(f.name, fieldName)) f.description = q.text(1);
            }
        }
    }
    if (!keyFields.empty()) {
        // Columns were read in table order, but the key has an order of its own. For columns A, B
        // and PRIMARY KEY (B, A) the pairs are (2, A), (1, B); sorting by the number gives B, A.
        std::sort(keyFields.begin(), keyFields.end());
        IndexDef primary;
        // The primary index is built from the key columns rather than taken from the index list,
        // because SQLite lists no index for an INTEGER PRIMARY KEY. It comes first in
        // table.indexes.
        primary.name = "PrimaryKey";
        primary.primary = primary.unique = true;
        for (const auto& k : keyFields) primary.fields.push_back(k.second);
        table.indexes.push_back(std::move(primary));
    }
    {
        detail::SqliteStatement q;
        // SQLite normally numbers the latest index 0, so descending seq gives the order in which
        // they were made.
        if (!prepareWith(q, db, "SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY seq DESC",
                         table.name))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        while (q.row()) {
            // The index SQLite makes for a primary key is already in the list as "PrimaryKey";
            // adding it again would show the key twice.
            if (q.text(2) == "pk") continue;
            IndexDef index;
            index.name = q.text(0);
            index.unique = q.integer(1) != 0;
            detail::SqliteStatement columns;
            if (prepareWith(columns, db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno", index.name)) {
                while (columns.row()) index.fields.push_back(columns.text(0));
            }
            table.indexes.push_back(std::move(index));
        }
    }
    {
        detail::SqliteStatement q;
        // There is one row for each column of a foreign key, and the rows of one key share an id.
        // The ordering keeps them together and in key order, which the grouping below depends on.
        if (!prepareWith(q, db,
                         "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete "
                         "FROM pragma_foreign_key_list(?1) ORDER BY id, seq",
                         table.name))
            return m_connection->failFromSqlite(error, SQLITE_ERROR);
        // Ids start at 0, so -1 makes the first row open a relation. Rows (0, A), (0, B), (1, C)
        // give two relations, one on A and B and one on C.
        int current = -1;
        while (q.row()) {
            const int id = q.integer(0);
            if (id != current) {
                RelationDef r;
                r.referencedTable = q.text(1);
                r.cascadeUpdate = q.text(4) == "CASCADE";
                r.cascadeDelete = q.text(5) == "CASCADE";
                table.relations.push_back(std::move(r));
                current = id;
            }
            table.relations.back().fields.push_back(q.text(2));
            // "to" is null when the key was declared without naming the referenced columns, which
            // means the other table's primary key. The list then stays empty, the same form for
            // which createTable writes no column list.
            if (!q.isNull(3))
                table.relations.back().referencedFields.push_back(q.text(3));
        }
    }
    return true;
}

bool Database::fieldNames(std::string_view name, std::vector<std::string>& names, Error& error)
{
    error.clear();
    names.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    std::string stored;
    if (!storedTableName(name, stored, error)) return false;
    detail::SqliteStatement q;
    if (!prepareWith(q, m_connection->db, "SELECT name FROM pragma_table_info(?1)", stored))
        return m_connection->failFromSqlite(error, SQLITE_ERROR);
    while (q.row()) names.push_back(q.text(0));
    return true;
}

// Builds and checks the whole CREATE TABLE text first, then runs it with its indexes and
// descriptions in one transaction. A bad name or default is thus refused before anything has been
// started that would need undoing.
bool Database::createTable(const TableDef& table, Error& error)
{
    error.clear();
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (table.name.empty() || table.fields.empty()) return fail(error, jet::InvalidArgument);
    // The name of a stored query counts as taken too, and gives the same error as a table.
    if (hasTable(table.name) || hasQuery(table.name)) return fail(error, jet::TableExists, table.name);
    const std::vector<std::string> key = table.primaryKey();
    if (!validName(table.name, error)) return false;
    std::string sql = "CREATE TABLE " + quoteSqlName(table.name) + " (";
    bool first = true;
    bool keyInline = false;
    for (const FieldDef& f : table.fields) {
        std::string clause;
        // Compared without case, since the key list may spell the field differently from its
        // definition.
        const bool soleKey = key.size() == 1 && runtime::equalsNoCase(key.front(), f.name);
        if (!fieldClause(f, soleKey, clause, error)) return false;
        // The counter's own clause already says PRIMARY KEY, and SQLite refuses a table with two
        // such clauses, so the separate one below is left out.
        if (f.autoIncrement) keyInline = true;
        sql += (first ? "" : ", ") + clause;
        first = false;
    }
    std::string names;
    if (!key.empty() && !keyInline) {
        if (!nameList(key, names, error)) return false;
        sql += ", PRIMARY KEY (" + names + ")";
    }
    for (const RelationDef& r : table.relations) {
        if (!nameList(r.fields, names, error) || !validName(r.referencedTable, error)) return false;
        sql += ", FOREIGN KEY (" + names + ") REFERENCES " + quoteSqlName(r.referencedTable);
        // Without a column list SQLite refers to the primary key of the other table.
        if (!r.referencedFields.empty()) {
            if (!nameList(r.referencedFields, names, error)) return false;
            sql += " (" + names + ")";
        }
        if (r.cascadeUpdate) sql += " ON UPDATE CASCADE";
        if (r.cascadeDelete) sql += " ON DELETE CASCADE";
    }
    sql += ")";
    // Takes the outcome of the rollback, so that `error` still tells the caller what went wrong
    // first.
    Error ignored;
    // Inside a transaction of the caller this is a savepoint, so a failure here undoes only this
    // table and leaves the caller's earlier changes alone.
    if (!beginTrans(error)) return false;
    bool ok = m_connection->execNative(sql.c_str(), error);
    for (const IndexDef& index : table.indexes) {
        if (!ok) break;
        // The primary index is already part of the CREATE TABLE text, and createIndex would refuse
        // it.
        if (!index.primary) ok = createIndex(table.name, index, error);
    }
    // Descriptions go in after the table exists but before the commit, so they are undone with it.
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
    // Serves twice: it finds the stored table name and gives the fields to test the new name
    // against.
    if (!tableDef(table, existing, error)) return false;
    if (existing.field(field.name)) return fail(error, jet::ObjectExists, field.name);
    std::string clause;
    // Passing false for the key refuses a counter field, as SQLite cannot add a primary key column
    // to an existing table. SQLite itself refuses a required field without a default when the
    // table already has rows.
    if (!fieldClause(field, false, clause, error)) return false;
    const std::string sql = "ALTER TABLE " + quoteSqlName(existing.name) + " ADD COLUMN " + clause;
    if (!m_connection->execNative(sql.c_str(), error)) return false;
    if (!field.description.empty()) return setFieldDescription(existing.name, field.name, field.description, error);
    return true;
}

// Index names are unique across the whole file in SQLite, not for each table, so two tables cannot
// both have an index of the same name. Whether the table and fields exist is left to SQLite to
// report.
bool Database::createIndex(std::string_view table, const IndexDef& index, Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (index.primary) return fail(error, jet::NotSupported);  // only with the table
    if (index.name.empty() || index.fields.empty()) return fail(error, jet::InvalidArgument);
    std::string fields;
    if (!validName(index.name, error) || !validName(table, error) || !nameList(index.fields, fields, error))
        return false;
    // A unique index follows the collation of its columns, so on a text field made here "abc" and
    // "ABC" clash. SQLite counts Nulls as distinct, so several rows may have Null in it.
    const std::string sql = std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                            quoteSqlName(index.name) + " ON " + quoteSqlName(table) + " (" + fields + ")";
    if (!m_connection->execNative(sql.c_str(), error)) {
        // A clash of names arrives with the number meant for tables; it is turned into the general
        // one, with the index's name.
        if (error.number == jet::TableExists) fail(error, jet::ObjectExists, index.name);
        return false;
    }
    return true;
}

// Reads the whole table definition for one value, so a caller that wants several properties does
// better with a single tableDef. That call also clears the error and refuses a closed database.
bool Database::fieldProperty(std::string_view table, std::string_view field, std::string_view property,
                             std::string& value, Error& error)
{
    value.clear();
    TableDef def;
    if (!tableDef(table, def, error)) return false;
    // Points into `def`, so it is valid only until this method returns.
    const FieldDef* f = def.field(field);
    if (!f) return fail(error, jet::ItemNotFound, field);
    // Besides the two documented properties, Name, Type, Size and Required are answered as text:
    // Type as the number of its FieldType, Required as True or False.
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
    // Runs at every call and does nothing once the table exists, so the first description stored
    // creates the table.
    if (!m_connection->execNative(
            "CREATE TABLE IF NOT EXISTS MSysFieldProperties (TABLE_NAME VARCHAR(64) COLLATE NOCASE NOT NULL, "
            "FIELD_NAME VARCHAR(64) COLLATE NOCASE NOT NULL, PROPERTY VARCHAR(64) COLLATE NOCASE NOT NULL, "
            "VALUE LONGTEXT COLLATE NOCASE, PRIMARY KEY (TABLE_NAME, FIELD_NAME, PROPERTY))",
            error))
        return false;
    detail::SqliteStatement q;
    // The key is table, field and property, all compared without case, so a second description
    // replaces the first even when the names are spelled in another case.
    int rc = q.prepare(m_connection->db,
                       "INSERT OR REPLACE INTO MSysFieldProperties (TABLE_NAME, FIELD_NAME, PROPERTY, VALUE) "
                       "VALUES (?1, ?2, 'Description', ?3)");
    // Neither name is looked up here; callers pass names of an existing table and field. tableDef
    // shows a description only where its field name matches a field.
    if (rc == SQLITE_OK) rc = q.bindText(1, table);
    if (rc == SQLITE_OK) rc = q.bindText(2, field);
    if (rc == SQLITE_OK) rc = q.bindText(3, description);
    if (rc == SQLITE_OK) rc = q.step();
    // Success is SQLITE_DONE, not SQLITE_OK, because the last step runs the INSERT to its end; the
    // result of an earlier failed step lands here as well.
    if (rc != SQLITE_DONE) return m_connection->failFromSqlite(error, rc);
    return true;
}

}  // namespace db
