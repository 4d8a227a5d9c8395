// Values in and out of SQLite. Storage follows the engine's kinds: Booleans
// as -1/0, amounts as numbers (whole ones as integers), dates as their
// 'YYYY-MM-DD[ HH:MM:SS]' text. Reading picks the Variant kind from the
// column's declared type, falling back on what SQLite actually holds.
#include "platform/db/ValueConversion.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/db/JetSqlDate.h"
#include "platform/db/SqliteStatement.h"
#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/SystemTexts.h"

namespace db::detail {

namespace {

// Counterpart for code that has only the raw statement: the connection is found through it, and
// its message is read at once, before another call can replace it.
bool bindResult(sqlite3_stmt* stmt, int rc, Error& error)
{
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_RANGE) return fail(error, jet::ItemNotFound);
    return fail(error, jetNumberForSqlite(rc), {}, rc, sqlite3_errmsg(sqlite3_db_handle(stmt)));
}

// Whole numbers keep the Long kind as far as it reaches: 2147483647 stays a Long, 2147483648
// becomes the Double 2147483648.0.
runtime::Variant longOrDouble(std::int64_t v)
{
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return runtime::Variant(static_cast<std::int32_t>(v));
    return runtime::Variant(static_cast<double>(v));
}

// Fifteen significant digits hide the binary rounding of a double: the sum of 0.1 and 0.2 gives
// "0.3", where seventeen digits would give "0.30000000000000004". Large values turn to an
// exponent, 1e20 to "1e+20".
std::string realText(double d)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

}  // namespace

// The switch has settled the kind before each tryGet, so their answers are not looked at. Kinds
// that cannot be stored leave the switch by break and reach the type mismatch at the end; every
// other case returns on its own.
bool bindVariant(sqlite3_stmt* stmt, int position, const runtime::Variant& value, Error& error)
{
    using runtime::VariantKind;
    switch (value.kind()) {
    case VariantKind::Empty:
    case VariantKind::Null: return bindResult(stmt, sqlite3_bind_null(stmt, position), error);
    case VariantKind::Integer: {
        std::int16_t v = 0;
        value.tryGetInteger(v);
        return bindResult(stmt, sqlite3_bind_int64(stmt, position, v), error);
    }
    case VariantKind::Long: {
        std::int32_t v = 0;
        value.tryGetLong(v);
        return bindResult(stmt, sqlite3_bind_int64(stmt, position, v), error);
    }
    case VariantKind::Currency: {
        runtime::Currency c;
        value.tryGetCurrency(c);
        return bindCurrency(stmt, position, c, error);
    }
    case VariantKind::Double: {
        double d = 0;
        value.tryGetDouble(d);
        return bindResult(stmt, sqlite3_bind_double(stmt, position, d), error);
    }
    case VariantKind::Date: {
        runtime::Date d;
        value.tryGetDate(d);
        const std::string text = storedDateText(d);
        // The text is a local of this block, while SQLite reads it only when the statement steps.
        // SQLITE_TRANSIENT makes SQLite take its own copy in time.
        return bindResult(stmt,
                          sqlite3_bind_text(stmt, position, text.data(), static_cast<int>(text.size()),
                                            SQLITE_TRANSIENT),
                          error);
    }
    case VariantKind::String: {
        const std::string* s = value.stringPtr();
        return bindResult(stmt,
                          sqlite3_bind_text(stmt, position, s->data(), static_cast<int>(s->size()),
                                            SQLITE_TRANSIENT),
                          error);
    }
    case VariantKind::Boolean: {
        bool b = false;
        value.tryGetBoolean(b);
        return bindBoolean(stmt, position, b, error);
    }
    case VariantKind::Object:
    case VariantKind::Collection: break;
    }
    // No SQLite call was made, so the parameter keeps what it held before. Code and detail are
    // cleared because the caller's Error may still carry those of an earlier failure.
    error.number = 13;
    error.description = runtime::systemText("db.typeMismatch");
    error.sqliteCode = 0;
    error.detail.clear();
    return false;
}

bool bindCurrency(sqlite3_stmt* stmt, int position, runtime::Currency value, Error& error)
{
    // An amount of 12 is stored as the integer 12, one of 12.5 as the double 12.5. columnVariant
    // takes both forms back to Currency when the field is declared so.
    if (value.fractionRaw() == 0) return bindResult(stmt, sqlite3_bind_int64(stmt, position, value.wholePart()), error);
    return bindResult(stmt, sqlite3_bind_double(stmt, position, value.toDouble()), error);
}

bool bindBoolean(sqlite3_stmt* stmt, int position, bool value, Error& error)
{
    return bindResult(stmt, sqlite3_bind_int64(stmt, position, value ? -1 : 0), error);
}

// Chooses first by how this row's value is stored, then by the declared type, since SQLite lets
// one column hold different storage classes. A value that does not fit its declared type comes
// back in a wider or plainer kind, so there is no failure to report. The storage class is asked
// for before any read, because a converting read may change it.
runtime::Variant columnVariant(sqlite3_stmt* stmt, int column, FieldType type)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return runtime::Variant::makeNull();
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_column_int64(stmt, column);
        switch (type) {
        // Any number but zero is True, so a stored 1 reads like the -1 that bindBoolean writes.
        case FieldType::Boolean: return runtime::Variant(v != 0);
        case FieldType::Byte:
        case FieldType::Integer:
            // Byte shares the 16-bit kind and is not held to 255: 300 comes back as an Integer,
            // 40000 as a Long.
            if (v >= INT16_MIN && v <= INT16_MAX) return runtime::Variant(static_cast<std::int16_t>(v));
            return longOrDouble(v);
        case FieldType::Currency: {
            runtime::Currency c;
            // A whole number too large for Currency is still given, as a Double.
            if (runtime::Currency::fromWhole(v, c)) return runtime::Variant(c);
            return runtime::Variant(static_cast<double>(v));
        }
        case FieldType::Single:
        case FieldType::Double:
        // A stored 3 becomes 3.0, so such a field gives the same kind whether SQLite holds the
        // number as an integer or a real.
        case FieldType::Decimal: return runtime::Variant(static_cast<double>(v));
        case FieldType::Date: {
            runtime::Date d;
            // A number in a date field is taken as a date serial; one that fromSerial refuses
            // stays a number.
            if (runtime::Date::fromSerial(static_cast<double>(v), d)) return runtime::Variant(d);
            return longOrDouble(v);
        }
        case FieldType::Text:
        case FieldType::Memo: return runtime::Variant(std::to_string(v));
        default: return longOrDouble(v);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, column);
        switch (type) {
        case FieldType::Currency: {
            runtime::Currency c;
            if (runtime::Currency::fromDouble(d, c)) return runtime::Variant(c);
            return runtime::Variant(d);
        }
        case FieldType::Date: {
            runtime::Date date;
            if (runtime::Date::fromSerial(d, date)) return runtime::Variant(date);
            return runtime::Variant(d);
        }
        case FieldType::Text:
        case FieldType::Memo: return runtime::Variant(realText(d));
        // Fields of whole numbers and Booleans land here too: a real 2.5 in one of them stays the
        // Double 2.5, neither rounded nor made True.
        default: return runtime::Variant(d);
        }
    }
    case SQLITE_TEXT: {
        const std::string_view view = SqliteStatement::columnText(stmt, column);
        // Only date fields have their text parsed. Text that is no stored date, and text in a
        // number field, comes back as a String as it stands.
        if (type == FieldType::Date) {
            runtime::Date d;
            if (parseStoredDate(view, d)) return runtime::Variant(d);
        }
        return runtime::Variant(view);
    }
    default: {
        // SQLite gives a null pointer for a blob of no bytes, which becomes an empty String here.
        // The size is asked for after the pointer, so that it belongs to the blob form of the
        // value.
        const char* blob = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return runtime::Variant(std::string_view(blob ? blob : "", blob ? static_cast<std::size_t>(size) : 0));
    }
    }
}

}  // namespace db::detail
