// Engine field types from and to SQLite declared types. Text types are
// written as VARCHAR(n) / LONGTEXT so that SQLite gives them text affinity
// (a code "007" stays "007"); the other names keep the engine's type visible.
#include "platform/db/Definitions.h"

#include <cctype>
#include <cstdlib>

#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace db {

namespace {

// The search is case-sensitive, so callers pass text that is already in upper case, and it accepts
// the word anywhere in the name.
bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

// Upper-cases the name, splits off the size in brackets, then picks the first rule that fits.
// "varchar(40)" becomes "VARCHAR" with 40 set aside, matches "CHAR", gives Text, and fieldSizeOf
// turns the 40 into the field size.
FieldType fieldTypeOfDeclared(std::string_view declaredType, std::int32_t* size)
{
    std::string u = runtime::toUpper(declaredType);
    std::int32_t declaredSize = 0;
    const std::size_t paren = u.find('(');
    if (paren != std::string::npos) {
        // atoi stops at the first character that is not a digit, so "(10,2)" yields 10 and "()"
        // yields 0.
        declaredSize = static_cast<std::int32_t>(std::atoi(u.c_str() + paren + 1));
        u.erase(paren);
    }
    while (!u.empty() && u.back() == ' ') u.pop_back();
    // The order of the tests matters, because the substring tests are broad. "SMALLINT" and
    // "BIGINT" must be tried before "INT", and "LONGTEXT" and "LONGCHAR" before "TEXT" and "CHAR";
    // otherwise they would read as Long and Text.
    FieldType type;
    if (u.empty()) type = FieldType::None;
    else if (has(u, "BOOL") || u == "BIT" || u == "YESNO" || u == "LOGICAL") type = FieldType::Boolean;
    else if (u == "BYTE" || u == "TINYINT") type = FieldType::Byte;
    else if (u == "SMALLINT" || u == "SHORT" || u == "INTEGER2") type = FieldType::Integer;
    else if (u == "BIGINT" || u == "INT64") type = FieldType::BigInt;
    else if (has(u, "INT") || u == "LONG" || u == "COUNTER" || u == "AUTOINCREMENT") type = FieldType::Long;
    else if (u == "CURRENCY" || u == "MONEY") type = FieldType::Currency;
    else if (u == "SINGLE") type = FieldType::Single;
    else if (has(u, "DOUB") || has(u, "FLOA") || has(u, "REAL")) type = FieldType::Double;
    else if (has(u, "DATE") || has(u, "TIME")) type = FieldType::Date;
    else if (u == "LONGTEXT" || u == "MEMO" || u == "CLOB" || u == "NOTE" || u == "LONGCHAR") type = FieldType::Memo;
    else if (has(u, "CHAR") || has(u, "TEXT") || has(u, "CLOB")) type = FieldType::Text;
    else if (has(u, "BLOB") || has(u, "BINARY") || u == "OLEOBJECT" || u == "IMAGE") type = FieldType::LongBinary;
    else if (u == "GUID") type = FieldType::Guid;
    else if (u == "DECIMAL" || u == "NUMERIC") type = FieldType::Decimal;
    else type = FieldType::Double;  // SQLite's numeric affinity
    if (size) *size = fieldSizeOf(type, declaredSize);
    return type;
}

std::int32_t fieldSizeOf(FieldType type, std::int32_t declaredSize)
{
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long:
    case FieldType::Single: return 4;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::BigInt: return 8;
    // A size of zero or less means none was declared, so a plain "TEXT" column gets 255.
    case FieldType::Text: return declaredSize > 0 ? declaredSize : 255;
    case FieldType::Guid: return 16;
    case FieldType::Decimal: return 16;
    default: return 0;
    }
}

// Names written here are read back by fieldTypeOfDeclared, so change the two together. Binary is
// the exception to the round trip: it is written as BLOB, which reads back as LongBinary.
std::string declaredTypeOf(FieldType type, std::int32_t size)
{
    switch (type) {
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::Byte: return "BYTE";
    case FieldType::Integer: return "SMALLINT";
    case FieldType::Long: return "INTEGER";
    case FieldType::Currency: return "CURRENCY";
    case FieldType::Single: return "SINGLE";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Date: return "DATETIME";
    case FieldType::Text: return "VARCHAR(" + std::to_string(size > 0 ? size : 255) + ")";
    case FieldType::Memo: return "LONGTEXT";
    case FieldType::Binary:
    case FieldType::LongBinary: return "BLOB";
    case FieldType::Guid: return "GUID";
    case FieldType::BigInt: return "BIGINT";
    case FieldType::Decimal: return "DECIMAL";
    case FieldType::None: return "";
    }
    // Reached when the value is no enumerator, for example a number cast to FieldType. The switch
    // has no default, which lets a compiler warn about an enumerator without a case.
    return "";
}

std::vector<std::string> TableDef::primaryKey() const
{
    for (const IndexDef& index : indexes)
        if (index.primary) return index.fields;
    return {};
}

// Points into `fields`: adding or removing fields, or the end of the TableDef, can leave the
// pointer dangling.
const FieldDef* TableDef::field(std::string_view name) const
{
    for (const FieldDef& f : fields)
        if (runtime::equalsNoCase(f.name, name)) return &f;
    return nullptr;
}

}  // namespace db
