// Database design and statement builders of QLG_BAS: a database's tables and
// fields read into a plain design collection, and the INSERT and DELETE texts
// of one table built from it and a collection of value texts. The statements
// are returned as texts; running them is the caller's business.
#include <string>
#include <vector>

#include "base/QLG_BAS.h"
#include "base/QLG_STR.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/JetSqlDate.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace QLG_BAS {
namespace {

// Describes a database as nested collections and composes statement texts from that description.
// Under each table name lies a record whose "CAMPOS" holds one record per field; fieldRecord makes
// these with "CLAVE" false, and readTable corrects the flag from the primary index. The INSERT and
// DELETE builders walk the field records in design order, look up each value by "NOMBRE" and leave
// the form of the literal to fieldLiteral. The design therefore has to exist before a builder is
// called, and the item names written by fieldRecord must match those the builders read.
constexpr const char* kTituloDefinicion = "colDAO_DefinicionBD";

// What is known of one field type: code is the number kept as "TIPO", name the text for
// "DESCRIPCION_TIPO", and delimited tells whether its values are written as quoted texts.
struct TypeEntry {
    int code;
    const char* name;
    bool delimited;
};

// Codes need not be contiguous, since the lookup compares them one by one; 13 and 14, for example,
// have no entry. The date types 8, 22 and 23 are marked delimited because fieldLiteral writes
// their values as quoted texts.
constexpr TypeEntry kTypes[] = {
    {1, "Boolean", false},  {2, "Byte", false},         {3, "Integer", false},     {4, "Long", false},
    {5, "Currency", false}, {6, "Single", false},       {7, "Double", false},      {8, "Date / Time", true},
    {9, "Binary", false},   {10, "Text", true},         {11, "Long binary", false}, {12, "Memo", true},
    {15, "Guid", false},    {16, "Big Integer", false}, {17, "VarBinary", true},   {18, "Char", true},
    {19, "Numeric", false}, {20, "Decimal", false},     {21, "Float", false},      {22, "Time", true},
    {23, "TimeStamp", true},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// code is not listed.
const TypeEntry* typeEntry(int code)
{
    for (const TypeEntry& entry : kTypes)
        if (entry.code == code) return &entry;
    return nullptr;
}

// Raises a failed add instead of returning it, so callers must be inside a guarded step.
void add(runtime::Collection& record, runtime::Variant value, const char* key)
{
    runtime::Error error;
    platform::check(record.add(std::move(value), key, &error), error);
}

runtime::CollectionPtr fieldRecord(const db::FieldDef& field)
{
    const auto code = static_cast<std::int16_t>(field.type);
    runtime::CollectionPtr record = runtime::Collection::create();
    add(*record, runtime::Variant(field.name), "NOMBRE");
    add(*record, runtime::Variant(strDAO_FieldPropiedad(field, "Description")), "DESCRIPCION");
    add(*record, runtime::Variant(code), "TIPO");
    // For a type that is not listed this call shows a box, once for each such field of the
    // database.
    add(*record, runtime::Variant(strDAO_DescripcionTipo(code)), "DESCRIPCION_TIPO");
    add(*record, runtime::Variant(db::fieldSizeOf(field.type, field.size)), "TAMAÑO");
    add(*record, runtime::Variant(strDAO_DelimitadorTipo(code)), "DELIMITADOR_TIPO");
    // Only a starting value: whether the field is a key is known from the table's indexes, which
    // readTable goes through after all the fields are in place.
    add(*record, runtime::Variant(false), "CLAVE");
    // A text default is stored with its double quotes; the design holds it bare.
    const std::string defaultValue =
        QLG_STR::strSustituirCaracter(strDAO_FieldPropiedad(field, "DefaultValue"), "\"", " ");
    // The quotes were turned into blanks, so trimming leaves the bare text: "ES" in quotes becomes
    // ES. Quotes inside the default become blanks that stay.
    add(*record, runtime::Variant(runtime::trim(defaultValue)), "VALOR_DEFECTO");
    add(*record, runtime::Variant(field.required), "OBLIGATORIO");
    add(*record, runtime::Variant("N"), "OCULTO");
    add(*record, runtime::Variant(""), "LISTA");
    add(*record, runtime::Variant(""), "TIPO_LISTA");
    return record;
}

// Reads one table in separately guarded steps, so a field that fails is shown and the next ones
// are still read. failed is only ever set here, never cleared, so one failure anywhere decides the
// result of colDAO_DefinicionBD.
void readTable(db::Database& database, const std::string& name, runtime::Collection& design, bool& failed)
{
    db::TableDef table;
    runtime::CollectionPtr fields = runtime::Collection::create();
    runtime::CollectionPtr record = runtime::Collection::create();
    auto step = [&](auto&& work) {
        if (!platform::guarded(kTituloDefinicion, work)) failed = true;
    };
    step([&] {
        db::Error error;
        if (!database.tableDef(name, table, error)) platform::raiseFailure(error);
        add(*record, runtime::Variant(name), "NOMBRE");
        // The field list is still empty at this point and is filled by the steps below, so the
        // record must refer to this same collection and not to a copy.
        add(*record, runtime::Variant(fields), "CAMPOS");
    });
    for (const db::FieldDef& field : table.fields) {
        step([&] {
            runtime::Error error;
            // Keyed by field name, because the index step below finds the fields by the names the
            // index lists.
            platform::check(fields->add(runtime::Variant(fieldRecord(field)), field.name, &error), error);
        });
    }
    step([&] {
        for (const db::IndexDef& index : table.indexes) {
            if (!index.primary) continue;
            for (const std::string& keyField : index.fields) {
                runtime::Variant item;
                runtime::Error error;
                platform::check(fields->item(keyField, item, &error), error);
                // This local hides the function fieldRecord within the loop. It has to point at
                // the record held in the list, since the change below is made through it.
                runtime::Collection* fieldRecord = item.collectionPtr();
                if (!fieldRecord) platform::raiseFailure(runtime::err::TypeMismatch);
                // The old flag is removed first because the new one goes in under the same key.
                // "CLAVE" thereby loses its original place in the record, so read these items by
                // key, not by position.
                platform::check(fieldRecord->remove("CLAVE", &error), error);
                add(*fieldRecord, runtime::Variant(true), "CLAVE");
            }
            break;  // only the first primary index counts
        }
    });
    // Runs even if an earlier step failed; the incomplete record does no harm because the caller
    // then discards the whole design.
    step([&] {
        runtime::Error error;
        platform::check(design.add(runtime::Variant(record), name, &error), error);
    });
}

// Finds a table's record, or shows a box and gives null, on which both builders return "" without
// a second message. The pointer leads into the design and is valid only as long as that is.
const runtime::Collection* tableDesign(const runtime::Collection& design, const std::string& table)
{
    const runtime::Variant* item = design.find(table);
    const runtime::Collection* record = item ? item->collectionPtr() : nullptr;
    if (!record) {
        platform::MsgBox(runtime::systemText("base.noTableDefinition", {table}), platform::vb::Information, "");
        return nullptr;
    }
    return record;
}

std::string textItem(const runtime::Collection& record, const char* key)
{
    std::string text;
    // Only a missing item or one that is not a plain value fails. An empty text is accepted, which
    // matters for "DELIMITADOR_TIPO", where "" is the normal value for numbers.
    if (!booObtenerItem(record, key, text)) platform::raiseFailure(runtime::err::InvalidCall);
    return text;
}

// Gives a reference into the table's record, with no copy made. A record without a "CAMPOS"
// collection raises a failure, so this too belongs inside a guarded step.
const runtime::Collection& fieldsOf(const runtime::Collection& tableRecord)
{
    const runtime::Variant* fields = tableRecord.find("CAMPOS");
    if (!fields || !fields->collectionPtr()) platform::raiseFailure(runtime::err::InvalidCall);
    return *fields->collectionPtr();
}

// The literal of a field's value. A date comes in its value text, day first;
// the database keeps and compares dates as "YYYY-MM-DD[ HH:MM:SS]", so a value
// that reads as a date is written in that form (still a quoted text), and a
// copied row lands as the same date and a DELETE finds it.
std::string fieldLiteral(const runtime::Collection& field, const std::string& value)
{
    const std::string delimiter = textItem(field, "DELIMITADOR_TIPO");
    std::int32_t code = 0;
    const runtime::Variant* tipo = field.find("TIPO");
    // A design without a readable "TIPO" is not an error here: the field is simply treated as not
    // being a date.
    const bool isDate = tipo && tipo->toLong(code) &&
                        (code == static_cast<int>(db::FieldType::Date) || code == 22 || code == 23);
    std::string stored;
    // "05/03/2024" is stored as 2024-03-05 and comes out between double quotes. A value that does
    // not read as a date falls through to the line below and is written as it stands.
    if (isDate && db::jetDateLiteralToSqlite(runtime::trim(value), stored)) return strValorLiteralSQL(stored, delimiter);
    return strValorLiteralSQL(value, delimiter);
}

void reportMissing(const std::string& field)
{
    platform::MsgBox(runtime::systemText("base.fieldValueMissing", {field}), platform::vb::Information, "");
}

}  // namespace

runtime::CollectionPtr colDAO_DefinicionBD(const std::string& p_strRuta, const std::string& /*p_strConexion*/,
                                           db::Database* p_Dtb)
{
    runtime::CollectionPtr design = runtime::Collection::create();
    bool failed = false;
    db::Database own;
    db::Database* database = p_Dtb;
    // With an open database given, the path is not used and own is never opened, so the close
    // further down leaves the caller's database alone.
    if (!database) {
        failed = !platform::guarded(kTituloDefinicion, [&] {
            db::Error error;
            db::OpenOptions options;
            options.readOnly = true;
            if (!own.open(p_strRuta, options, error)) platform::raiseFailure(error);
        });
        database = &own;
    }
    if (!failed) {
        std::vector<std::string> names;
        failed = !platform::guarded(kTituloDefinicion, [&] {
            db::Error error;
            if (!database->tableNames(names, error)) platform::raiseFailure(error);
        });
        for (const std::string& name : names) {
            // Compared in capitals, so "MSysObjects" is skipped however it is written; so is any
            // other table whose name starts with these four letters.
            if (runtime::trimUpper(name).rfind("MSYS", 0) == 0) continue;
            readTable(*database, name, *design, failed);
        }
    }
    own.close();
    // A design with gaps would give statements that lack columns or keys, so one failed step
    // discards everything read.
    if (failed) return nullptr;
    return design;
}

std::string strDAO_GenerarINSERT(const runtime::Collection& p_colDefinicionBD, const std::string& p_strTabla,
                                 const runtime::Collection& p_colValores, bool p_booExigirValores)
{
    const runtime::Collection* table = tableDesign(p_colDefinicionBD, p_strTabla);
    if (!table) return {};
    std::string result;
    platform::guarded("strDAO_GenerarINSERT", [&] {
        std::string names;
        std::string values;
        bool refused = false;
        for (const runtime::Variant& item : fieldsOf(*table)) {
            const runtime::Collection* field = item.collectionPtr();
            if (!field) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string name = textItem(*field, "NOMBRE");
            if (!names.empty()) names += ",";
            names += db::quoteSqlName(name);
            std::string value;
            // The lookup stands first because it also fills value: a missing item leaves it empty,
            // and unless values are demanded the column then gets NULL. An item that is present
            // but empty is not missing and becomes NULL as well.
            if (!booObtenerItem(p_colValores, name, value) && p_booExigirValores) {
                reportMissing(name);
                refused = true;
                // Goes on to the other fields so that each missing value is reported in the same
                // run. The two lists no longer match from here on, which is why refused keeps them
                // from being used.
                continue;
            }
            if (!values.empty()) values += ",";
            // A text field with value X1 and a Long field with 2024 give the list "X1",2024 in the
            // same order as the column names.
            values += fieldLiteral(*field, value);
        }
        if (!refused)
            result = "INSERT INTO " + db::quoteSqlName(p_strTabla) + " (" + names + ") VALUES (" + values + ")";
    });
    return result;
}

std::string strDAO_GenerarDELETE(const runtime::Collection& p_colDefinicionBD, const std::string& p_strTabla,
                                 const runtime::Collection& p_colValores, bool p_booExigirValores,
                                 const runtime::Collection* p_colClaves)
{
    const runtime::Collection* table = tableDesign(p_colDefinicionBD, p_strTabla);
    if (!table) return {};
    std::string result;
    platform::guarded("strDAO_GenerarDELETE", [&] {
        const runtime::Collection& fields = fieldsOf(*table);
        runtime::Collection designKeys;
        if (!p_colClaves) {
            for (const runtime::Variant& item : fields) {
                const runtime::Collection* field = item.collectionPtr();
                if (!field) platform::raiseFailure(runtime::err::TypeMismatch);
                const runtime::Variant* clave = field->find("CLAVE");
                bool isKey = false;
                // Both the conversion and the flag must hold, so an item that cannot be read as a
                // Boolean leaves the field out of the keys.
                if (clave && clave->tryGetBoolean(isKey) && isKey) {
                    const std::string name = textItem(*field, "NOMBRE");
                    runtime::Error error;
                    platform::check(designKeys.add(runtime::Variant(name), name, &error), error);
                }
            }
        }
        // A list from the caller replaces the design's primary key entirely; the two are never
        // combined.
        const runtime::Collection& keys = p_colClaves ? *p_colClaves : designKeys;

        std::string condition;
        for (const runtime::Variant& item : fields) {
            const runtime::Collection* field = item.collectionPtr();
            if (!field) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string name = textItem(*field, "NOMBRE");
            std::string value;
            if (!booObtenerItem(p_colValores, name, value) && p_booExigirValores) reportMissing(name);
            // Membership is tested by item key, so a caller's list has to hold plain values keyed
            // by field name. designKeys stores each name under itself for this reason.
            if (!booExisteItem(keys, name)) continue;
            // Comparisons follow the order of the fields in the design, not that of the key list.
            // Two key fields give two comparisons with one " AND " between them.
            if (!condition.empty()) condition += " AND ";
            condition += db::quoteSqlName(name) + "=" + fieldLiteral(*field, value);
        }
        result = "DELETE FROM " + db::quoteSqlName(p_strTabla) + " WHERE " + condition;
    });
    return result;
}

// Always gives a text: an unlisted code such as 13 shows a box and comes back as
// "Desconocido(13)", so reading the design goes on.
std::string strDAO_DescripcionTipo(std::int16_t p_intTipo)
{
    if (const TypeEntry* entry = typeEntry(p_intTipo)) return entry->name;
    const std::string code = std::to_string(p_intTipo);
    platform::MsgBox(runtime::systemText("base.unknownDatabaseType", {code}), platform::vb::Information, "");
    return "Desconocido(" + code + ")";
}

std::string strDAO_DelimitadorTipo(std::int16_t p_intTipo)
{
    const TypeEntry* entry = typeEntry(p_intTipo);
    // The single quote is a request for a text literal, which strValorLiteralSQL writes between
    // double quotes. Unlisted types get "" without a box, so their values are bare only when they
    // are numbers or Booleans.
    return entry && entry->delimited ? "'" : "";
}

std::string strDAO_FieldPropiedad(const db::FieldDef& p_Field, const std::string& p_strPropiedad)
{
    // The field's properties in the engine's order; "Description" exists only
    // when one was set.
    const std::vector<std::pair<const char*, std::string>> properties = {
        {"Name", p_Field.name},
        {"Type", std::to_string(static_cast<int>(p_Field.type))},
        {"Size", std::to_string(db::fieldSizeOf(p_Field.type, p_Field.size))},
        {"DefaultValue", p_Field.defaultValue},
        {"Required", p_Field.required ? "True" : "False"},
        {"Description", p_Field.description},
    };
    // Both sides are compared in capitals and the wanted name is trimmed, so " size " finds
    // "Size". An unset description and an unknown property both come back as "".
    const std::string wanted = runtime::trimUpper(p_strPropiedad);
    for (const auto& [name, value] : properties)
        if (runtime::toUpper(name) == wanted) return value;
    return {};
}

bool booObtenerItem(const runtime::Collection& p_col, const std::string& p_strClave, std::string& p_strValor)
{
    // Cleared before the lookup, so a variable reused from field to field never keeps the previous
    // value when an item is missing.
    p_strValor.clear();
    const runtime::Variant* item = p_col.find(p_strClave);
    if (!item || item->isObject()) return false;
    return item->toString(p_strValor);
}

// Follows booObtenerItem, so an item that holds a collection or other object counts as absent even
// though its key is there.
bool booExisteItem(const runtime::Collection& p_col, const std::string& p_strClave)
{
    std::string ignored;
    return booObtenerItem(p_col, p_strClave, ignored);
}

}  // namespace QLG_BAS
