// One open database file, as the program's engine opened its databases:
// read-only or writable, shared or exclusive. Exclusive use is a lock on the
// file taken at open and held until close, so a second opener, in this or any
// other process, fails with 3356; a shared open takes a shared lock, so an
// exclusive opener is refused (3356 too, the number the program tests for a
// file in use) while anyone has the file. Statements are Jet SQL and go
// through the one translation (JetSql.h). Foreign keys are on; double-quoted
// identifiers are off; text columns made here compare without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Definitions.h"
#include "platform/db/JetError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "runtime/Variant.h"

struct sqlite3;

namespace db {

namespace detail {
struct Connection;
}

struct OpenOptions {
    bool exclusive = false;  // nobody else may open the file while we hold it
    bool readOnly = false;   // every write fails with 3027
};

// One named value for a parameter query.
struct ParameterValue {
    std::string name;
    runtime::Variant value;
};

class Database {
public:
    Database();
    ~Database();  // closes
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // ---- opening --------------------------------------------------------
    // Opens an existing file (a database already open here is closed first).
    // 3024 missing file, 3044 missing folder, 3356 in use (held exclusively by
    // another connection, or, for an exclusive open, open anywhere else), 3343
    // not a database, 3051 no permission.
    bool open(const std::string& path, const OpenOptions& options, Error& error);
    // Opens `reader` as a second connection on this database's file, for a
    // thread that reads beside whoever uses this one: read-only, covered by
    // this one's lock, seeing what this one has committed. While it is open
    // this one does not keep the file to itself between its reads (SQLite's
    // own lock would keep `reader` waiting); it does again once `reader`
    // closes. 3219 inside a transaction, whose changes `reader` would not
    // see, and, while this one holds the file exclusively, while a statement
    // of it is still reading, whose lock `reader` would wait on; 3024 for a
    // database without a file of its own.
    bool openBeside(Database& reader, Error& error);
    // Creates a new, empty database file and opens it shared and writable;
    // 3204 when the file exists.
    bool create(const std::string& path, Error& error);
    // Closes the file and releases its lock; statements and recordsets of
    // this connection stop working (3420). Closing twice does nothing.
    void close();
    bool isOpen() const;
    const std::string& path() const;
    bool isReadOnly() const;
    bool isExclusive() const;

    // ---- statements -----------------------------------------------------
    // Executes one Jet action statement, failing on error: a statement that
    // fails changes nothing. `rowsAffected` (when given) receives the rows it
    // changed. SELECT statements fail with 3065.
    bool execute(std::string_view jetSql, Error& error, std::int64_t* rowsAffected = nullptr);
    // Executes SQLite text as it stands (several statements allowed), for the
    // layer's own schema scripts; never give it outside values.
    bool executeNative(std::string_view sqliteSql, Error& error);
    // Translates and prepares a Jet statement for repeated binding and running.
    bool prepare(std::string_view jetSql, Statement& statement, Error& error);
    // Opens the rows of a Jet SELECT.
    bool openRecordset(std::string_view jetSql, Recordset& recordset, Error& error,
                       RecordsetType type = RecordsetType::Snapshot);
    // Opens the rows of a prepared SELECT with its current bindings. A
    // forward-only recordset holds the statement until it is closed.
    bool openRecordset(Statement& statement, Recordset& recordset, Error& error,
                       RecordsetType type = RecordsetType::Snapshot);
    // Rowid of the last row inserted on this connection.
    std::int64_t lastInsertRowId() const;
    // Writes the pages changed in the open transaction and held in this
    // connection's cache to the file now, without ending the transaction or
    // syncing: a long transaction then leaves its commit little to write.
    bool writeCachedPages(Error& error);

    // ---- transactions (nested ones are savepoints) ----------------------
    bool beginTrans(Error& error);
    bool commitTrans(Error& error);
    bool rollback(Error& error);
    int transactionDepth() const;

    // ---- stored queries (parameter queries) -----------------------------
    // Names of the stored queries, in name order.
    bool queryNames(std::vector<std::string>& names, Error& error);
    bool hasQuery(std::string_view name);
    // The definition with its parameters and (for a SELECT) result fields;
    // 3265 when there is no query of that name.
    bool queryDef(std::string_view name, QueryDef& query, Error& error);
    // Stores a query (Jet text, optionally starting with PARAMETERS); the text
    // must translate. 3012 when the name is taken by a query or table.
    bool createQueryDef(std::string_view name, std::string_view jetSql, Error& error);
    bool deleteQueryDef(std::string_view name, Error& error);
    // Prepares a stored query; bind its parameters by name.
    bool prepareQuery(std::string_view name, Statement& statement, Error& error);
    // Opens a stored SELECT query with the given parameter values. A
    // parameter the query does not have fails with 3265; one left unbound
    // reads as Null.
    bool openQuery(std::string_view name, const std::vector<ParameterValue>& parameters,
                   Recordset& recordset, Error& error,
                   RecordsetType type = RecordsetType::ForwardOnly);
    // Runs a stored action query with the given parameter values.
    bool executeQuery(std::string_view name, const std::vector<ParameterValue>& parameters,
                      Error& error, std::int64_t* rowsAffected = nullptr);

    // ---- table definitions ----------------------------------------------
    // Names of the tables in creation order, the layer's "MSys" catalogue
    // tables included (as the engine lists its system tables); SQLite's own
    // tables are never listed.
    bool tableNames(std::vector<std::string>& names, Error& error);
    bool hasTable(std::string_view name);
    // 3265 when there is no table of that name (case-insensitive).
    bool tableDef(std::string_view name, TableDef& table, Error& error);
    // The names of the table's fields, in order, as tableDef gives them,
    // without the rest of its definition (keys, indexes, relations); 3265
    // when there is no table of that name.
    bool fieldNames(std::string_view name, std::vector<std::string>& names, Error& error);
    // Creates the table with its fields, primary index, further indexes and
    // relations; text fields are COLLATE NOCASE; descriptions are stored.
    // 3010 when the table exists.
    bool createTable(const TableDef& table, Error& error);
    // Adds one field at the end of a table (ALTER TABLE ADD COLUMN).
    bool createField(std::string_view table, const FieldDef& field, Error& error);
    bool createIndex(std::string_view table, const IndexDef& index, Error& error);
    // A field's property "Description" or "DefaultValue" (as the engine
    // gives it: a text default in double quotes); empty text when the field
    // has none. 3265 for an unknown table, field or property.
    bool fieldProperty(std::string_view table, std::string_view field,
                       std::string_view property, std::string& value, Error& error);
    // Sets "Description" (the only property SQLite cannot keep in the schema).
    bool setFieldDescription(std::string_view table, std::string_view field,
                             std::string_view description, Error& error);

    // ---- whole contents --------------------------------------------------
    // Every table, index, query and row of this database replaced by those
    // of `source`, page by page, in one write transaction of its own: a
    // failure leaves this one as it was. Neither may be in a transaction.
    // 3027 when this one is read-only, 3219 inside a transaction.
    bool replaceContentsWith(Database& source, Error& error);
    // The schema as SQLite keeps it: each entry's kind, name, table and
    // text, in the order they were made; two files of the same design give
    // the same text.
    bool schemaText(std::string& text, Error& error);

private:
    friend class Recordset;
    bool prepareTranslated(std::string_view jetSql, Statement& statement, Error& error);
    // The name of the table as it is stored, found without regard to case;
    // 3265 when there is none.
    bool storedTableName(std::string_view name, std::string& stored, Error& error);
    std::shared_ptr<detail::Connection> m_connection;
};

// How every connection here is opened, for a raw SQLite connection that must
// be opened the same way (the benchmarks' baselines): the open flags, the
// library set-up before SQLite's first use, and the connection's settings.
int connectionOpenFlags(bool readOnly);
void configureLibrary();
void applyConnectionSettings(sqlite3* db);

}  // namespace db
