// Table, field, index and query definitions of a database, in the terms of
// the engine the program was written for: type codes (1 Boolean ... 23
// TimeStamp), sizes, the field properties "Description" and "DefaultValue",
// the primary index. Read from SQLite's schema and the layer's catalogue
// tables; written by Database::createTable / createField / createIndex.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// The engine's field type codes.
enum class FieldType : int {
    None = 0,  // an expression column without a declared type
    Boolean = 1,
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,      // stored as text 'YYYY-MM-DD[ HH:MM:SS]'
    Binary = 9,
    Text = 10,     // sized text, COLLATE NOCASE
    LongBinary = 11,
    Memo = 12,     // long text, COLLATE NOCASE
    Guid = 15,
    BigInt = 16,
    Decimal = 20,
};

// The engine type of a SQLite declared type ("VARCHAR(40)" -> Text, size 40;
// "LONGTEXT" -> Memo; "CURRENCY" -> Currency; "DATETIME" -> Date; ...).
// Unknown declared types read as Text when SQLite gives them text affinity,
// else Double. An empty declared type gives None.
FieldType fieldTypeOfDeclared(std::string_view declaredType, std::int32_t* size = nullptr);
// The declared type the layer writes for a field type and size.
std::string declaredTypeOf(FieldType type, std::int32_t size);
// The engine's size of a field of that type (Text: the given size, default
// 255; Long 4, Double 8, Memo 0...).
std::int32_t fieldSizeOf(FieldType type, std::int32_t declaredSize);

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    std::int32_t size = 0;        // Text: characters (0 = 255); others: as fieldSizeOf
    bool required = false;        // NOT NULL
    bool autoIncrement = false;   // Long counter; only as the one-column primary key
    // Jet's "DefaultValue" property text: "N" (with its double quotes) for a
    // text, 0 for a number, empty for none.
    std::string defaultValue;
    std::string description;      // Jet's "Description" property
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool primary = false;
    bool unique = false;
};

// A foreign key of a table: its columns refer to `referencedTable`'s columns.
struct RelationDef {
    std::vector<std::string> fields;
    std::string referencedTable;
    std::vector<std::string> referencedFields;  // empty = that table's primary key
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;      // in the table's field order
    std::vector<IndexDef> indexes;     // the primary index first, when there is one
    std::vector<RelationDef> relations;
    // The fields of the primary index, in index order; empty when none.
    std::vector<std::string> primaryKey() const;
    // The field of that name (case-insensitive); null when absent.
    const FieldDef* field(std::string_view name) const;
};

// A stored query: its name and Jet text, which may start with a PARAMETERS
// declaration. Parameters are read from that declaration, in order.
struct QueryDef {
    std::string name;
    std::string sql;
    struct Parameter {
        std::string name;
        std::string type;  // as declared: "Text", "Long", "DateTime"...
    };
    std::vector<Parameter> parameters;
    // Columns of its result (for SELECT queries), in order.
    std::vector<std::string> fields;
};

// Names of the layer's catalogue tables, kept in every database that uses
// them. Their names begin with "MSys", as the engine's own system tables do,
// so that code which skips system tables skips them too.
//   MSysQueries (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL)
//       one row per stored query; SQL is the Jet text.
//   MSysFieldProperties (TABLE_NAME, FIELD_NAME, PROPERTY, VALUE), key
//       (TABLE_NAME, FIELD_NAME, PROPERTY), all text COLLATE NOCASE:
//       field properties SQLite has no place for ("Description").
// Reference data may create and fill them like any other table.
inline constexpr std::string_view QueriesTable = "MSysQueries";
inline constexpr std::string_view FieldPropertiesTable = "MSysFieldProperties";

}  // namespace db
