// Recordsets over a prepared statement. A snapshot copies every row into
// Variants when it opens and then moves freely; a forward-only recordset
// converts the current row's values only when they are read.
#include "platform/db/Recordset.h"

#include <bit>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/ValueConversion.h"
#include "runtime/TextCase.h"

namespace db {

// Presents the rows of one prepared statement through a cursor made of m_position, m_eof and
// m_bof. openOn takes a shared statement handle and either has readAll copy the result into m_rows
// and reset the statement, or has fetchNext step to the first row and keeps the handle marked in
// use until close(). The moves change the cursor, and the readers test it through hasRow, checkRow
// or hasFields before they take a value from m_rows or from the statement's current row. The
// readers of several fields at once work on forward-only recordsets alone and return false
// otherwise, so their callers need another way for snapshots.
Recordset::Recordset() = default;
Recordset::~Recordset() { close(); }
Recordset::Recordset(Recordset&& other) noexcept { *this = std::move(other); }

// Closes this recordset first, which frees its own statement for others, then takes over the
// cursor as it stands. The source is left closed and without a handle, so its destructor does not
// reset the statement that now belongs here.
Recordset& Recordset::operator=(Recordset&& other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::move(other.m_handle);
        m_type = other.m_type;
        m_names = std::move(other.m_names);
        m_types = std::move(other.m_types);
        m_rows = std::move(other.m_rows);
        m_rowCount = other.m_rowCount;
        m_position = other.m_position;
        m_eof = other.m_eof;
        m_bof = other.m_bof;
        m_open = other.m_open;
        other.m_open = false;
        other.m_eof = other.m_bof = true;
        other.m_position = -1;
        other.m_rowCount = 0;
    }
    return *this;
}

// The handle is shared, so its statement is tested too: m_open alone does not show that there is
// still one to read.
bool Recordset::isOpen() const { return m_open && m_handle && m_handle->stmt.get(); }

void Recordset::close()
{
    if (m_handle) {
        // Only a forward-only recordset sets inUse. A snapshot finished with the statement when it
        // opened, and another recordset may be stepping it by now, so closing the snapshot must
        // leave both the statement and the mark alone.
        if (m_type == RecordsetType::ForwardOnly && m_handle->inUse) {
            if (m_handle->stmt.get()) sqlite3_reset(m_handle->stmt.get());
            m_handle->inUse = false;
        }
        m_handle.reset();
    }
    m_names.clear();
    m_types.clear();
    m_rows.clear();
    m_rowCount = 0;
    m_position = -1;
    m_eof = m_bof = true;
    m_open = false;
}

// The handle comes by value, so it outlives the close() below even when this recordset held it
// already; that close also clears the mark which would otherwise refuse the same handle. Each
// failure leaves the recordset closed.
bool Recordset::openOn(std::shared_ptr<detail::StatementHandle> handle, RecordsetType type, Error& error)
{
    close();
    if (!handle || !handle->stmt.get()) return fail(error, jet::ObjectClosed);
    // A text bound by view is only for the next execute.
    if (handle->inUse || !handle->views.empty()) return fail(error, jet::InvalidOperation);
    handle->unbindViewsOfLastRun();
    sqlite3_stmt* stmt = handle->stmt.get();
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0) return fail(error, jet::InvalidOperation);  // an action statement
    // Starts from the first row whatever an earlier run left behind; a reset keeps the bound
    // parameters.
    sqlite3_reset(stmt);
    m_handle = std::move(handle);
    m_type = type;
    m_names.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        m_names.emplace_back(name ? name : "");
        // SQLite gives null for a column that is an expression, such as count(*), so its type is
        // that of an empty declaration.
        const char* declared = sqlite3_column_decltype(stmt, i);
        m_types.push_back(fieldTypeOfDeclared(declared ? declared : ""));
    }
    m_open = true;
    if (type == RecordsetType::Snapshot) {
        if (!readAll(error)) {
            close();
            return false;
        }
        return true;
    }
    // Marked before the first step, so that a failing step goes through close(), which resets the
    // statement and clears the mark.
    m_handle->inUse = true;
    m_rowCount = 0;
    if (!fetchNext(error)) {
        close();
        return false;
    }
    // With no rows both flags are set; otherwise both are clear and the first row is current.
    m_bof = m_eof;
    return true;
}

// Runs the statement to its end and stores the values row after row in one vector: with 3 columns,
// row 2, column 1 is at 2 * 3 + 1 = 7. The readers of a snapshot use the same sum, so each row
// must add exactly one value per column.
bool Recordset::readAll(Error& error)
{
    sqlite3_stmt* stmt = m_handle->stmt.get();
    const int columns = fieldCount();
    m_rows.clear();
    std::int32_t rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            m_rows.push_back(detail::columnVariant(stmt, i, m_types[static_cast<std::size_t>(i)]));
        ++rows;
    }
    if (rc != SQLITE_DONE) {
        // The error is taken before the reset, while the connection still reports the failed step.
        m_handle->connection->failFromSqlite(error, rc, &m_handle->translated);
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3_reset(stmt);  // bindings stay for a requery
    m_rowCount = rows;
    setPosition(rows > 0 ? 0 : -1);
    // setPosition(0) has already cleared both flags when there are rows; an empty result is at
    // both ends at once.
    m_bof = m_eof = rows == 0;
    return true;
}

// Steps a forward-only recordset by one row. Reaching the end is a success with m_eof set, and
// m_rowCount then holds the total. m_bof is left to the callers, since opening and moving need
// different values.
bool Recordset::fetchNext(Error& error)
{
    const int rc = sqlite3_step(m_handle->stmt.get());
    if (rc == SQLITE_ROW) {
        ++m_rowCount;
        ++m_position;
        m_eof = false;
        return true;
    }
    m_eof = true;
    m_position = -1;
    if (rc == SQLITE_DONE) return true;
    return m_handle->connection->failFromSqlite(error, rc, &m_handle->translated);
}

// Derives both flags from a snapshot's position. A position of -1 sets both, so a move to before
// the first row of a snapshot that has rows sets the fields itself instead of calling this.
void Recordset::setPosition(std::int32_t position)
{
    m_position = position;
    m_eof = position < 0 || position >= m_rowCount;
    m_bof = position < 0;
}

// For a forward-only recordset this is the number of rows stepped to so far: 3 on the third row,
// however many follow.
std::int32_t Recordset::recordCount() const { return m_rowCount; }

std::int32_t Recordset::absolutePosition() const { return m_eof || m_bof ? -1 : m_position; }

// Moving off the last row succeeds and sets m_eof; one more move fails with NoCurrentRecord. From
// before the first row of a snapshot, position -1 becomes 0.
bool Recordset::moveNext(Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_eof) return fail(error, jet::NoCurrentRecord);
    m_bof = false;
    if (m_type == RecordsetType::ForwardOnly) return fetchNext(error);
    if (m_position + 1 >= m_rowCount) {
        // One past the last row, so with 3 rows the position is 3 and not -1, which stands for the
        // other end.
        m_position = m_rowCount;
        m_eof = true;
        return true;
    }
    ++m_position;
    return true;
}

bool Recordset::movePrevious(Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_type == RecordsetType::ForwardOnly) return fail(error, jet::NotSupported);
    if (m_bof) return fail(error, jet::NoCurrentRecord);
    // From past the end the step back lands on the last row. An empty snapshot has m_bof set and
    // has failed above.
    if (m_eof && m_rowCount > 0) {
        setPosition(m_rowCount - 1);
        return true;
    }
    if (m_position <= 0) {
        // Leaving the first row backwards is a success, as leaving the last one forwards is. m_eof
        // stays clear, so moveNext can return to row 0.
        m_position = -1;
        m_bof = true;
        return true;
    }
    --m_position;
    return true;
}

bool Recordset::moveFirst(Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_type == RecordsetType::ForwardOnly) return fail(error, jet::NotSupported);
    // An empty snapshot has no first row to go to, so this is an error rather than a move to the
    // end; moveLast does the same.
    if (m_rowCount == 0) return fail(error, jet::NoCurrentRecord);
    setPosition(0);
    return true;
}

bool Recordset::moveLast(Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_type == RecordsetType::ForwardOnly) return fail(error, jet::NotSupported);
    if (m_rowCount == 0) return fail(error, jet::NoCurrentRecord);
    setPosition(m_rowCount - 1);
    return true;
}

// The two types differ past the end. On the last of 3 rows, move(5) puts a snapshot at the end and
// succeeds, while a forward-only recordset reaches the end with its first step and fails on the
// second.
bool Recordset::move(std::int32_t rows, Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_type == RecordsetType::ForwardOnly) {
        if (rows < 0) return fail(error, jet::NotSupported);
        for (std::int32_t i = 0; i < rows; ++i)
            if (!moveNext(error)) return false;
        return true;
    }
    // A move by nothing succeeds even without a current row, so this test comes before the next
    // one.
    if (rows == 0) return true;
    if (m_eof || m_bof) return fail(error, jet::NoCurrentRecord);
    // Added in 64 bits: the position plus a large count could overflow 32.
    const std::int64_t target = static_cast<std::int64_t>(m_position) + rows;
    if (target < 0) {
        m_position = -1;
        m_bof = true;
        m_eof = m_rowCount == 0;
    } else if (target >= m_rowCount) {
        m_position = m_rowCount;
        m_eof = true;
    } else {
        setPosition(static_cast<std::int32_t>(target));
    }
    return true;
}

bool Recordset::setAbsolutePosition(std::int32_t position, Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (m_type == RecordsetType::ForwardOnly) return fail(error, jet::NotSupported);
    // Positions count from 0 and must name a row: with 3 rows 0 to 2 are accepted, and the end, 3,
    // is not.
    if (position < 0 || position >= m_rowCount) return fail(error, jet::InvalidArgument);
    setPosition(position);
    return true;
}

// Runs the statement again with the parameters it still has bound. A snapshot's rows are replaced,
// and a forward-only recordset counts its rows from the start again.
bool Recordset::requery(Error& error)
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    sqlite3_reset(m_handle->stmt.get());
    if (m_type == RecordsetType::Snapshot) return readAll(error);
    m_rowCount = 0;
    m_position = -1;
    if (!fetchNext(error)) return false;
    m_bof = m_eof;
    return true;
}

const std::string& Recordset::fieldName(int index) const
{
    // The result is a reference, so an index out of range needs an empty string that outlives the
    // call.
    static const std::string none;
    return index >= 0 && index < fieldCount() ? m_names[static_cast<std::size_t>(index)] : none;
}

// Compares without regard to case from the left, so of two columns with the same name the first is
// found. Each call scans the names: a loop over many rows does better to keep the index.
int Recordset::fieldIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (runtime::equalsNoCase(m_names[i], name)) return static_cast<int>(i);
    return -1;
}

FieldType Recordset::fieldType(int index) const
{
    return index >= 0 && index < fieldCount() ? m_types[static_cast<std::size_t>(index)] : FieldType::None;
}

// Inline: a reader of a row asks it for every column.
inline bool Recordset::hasRow(int index) const
{
    // The same conditions as checkRow, for readers that report only true or false. The short
    // circuit matters to them: they touch the statement or m_rows only after this has passed.
    return isOpen() && index >= 0 && index < fieldCount() && !m_eof && !m_bof;
}

// The order decides which error is given: a closed recordset before a wrong index, and a wrong
// index before a missing row.
bool Recordset::checkRow(int index, Error& error) const
{
    if (!isOpen()) return fail(error, jet::ObjectClosed);
    if (index < 0 || index >= fieldCount()) return fail(error, jet::ItemNotFound);
    if (m_eof || m_bof) return fail(error, jet::NoCurrentRecord);
    return true;
}

// A snapshot hands out the value it converted when it opened; a forward-only recordset converts
// the column again at each call.
bool Recordset::value(int index, runtime::Variant& out, Error& error) const
{
    if (!checkRow(index, error)) return false;
    if (m_type == RecordsetType::Snapshot)
        out = m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)];
    else
        out = detail::columnVariant(m_handle->stmt.get(), index, m_types[static_cast<std::size_t>(index)]);
    return true;
}

bool Recordset::value(std::string_view name, runtime::Variant& out, Error& error) const
{
    const int index = fieldIndex(name);
    // close() drops the names, so a closed recordset reports ItemNotFound here, where the overload
    // by index reports ObjectClosed.
    if (index < 0) return fail(error, jet::ItemNotFound);
    return value(index, out, error);
}

// A failed read also gives Null, so the caller cannot tell a missing row or a wrong index from a
// stored Null; value() can.
runtime::Variant Recordset::field(int index) const
{
    runtime::Variant out = runtime::Variant::makeNull();
    Error ignored;
    value(index, out, ignored);
    return out;
}

runtime::Variant Recordset::field(std::string_view name) const
{
    runtime::Variant out = runtime::Variant::makeNull();
    Error ignored;
    value(name, out, ignored);
    return out;
}

bool Recordset::isNull(int index) const
{
    // Without a row, or with an index out of range, the field counts as null.
    if (!hasRow(index)) return true;
    if (m_type == RecordsetType::Snapshot)
        return m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)].isNull();
    return sqlite3_column_type(m_handle->stmt.get(), index) == SQLITE_NULL;
}

bool Recordset::text(int index, std::string& out) const
{
    if (!hasRow(index)) return false;
    if (m_type == RecordsetType::Snapshot) {
        const runtime::Variant& v =
            m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)];
        // A Null in a snapshot reads as an empty text and succeeds; isNull tells the two apart.
        if (v.isNull()) {
            out.clear();
            return true;
        }
        return v.toString(out);
    }
    out.assign(detail::SqliteStatement::columnText(m_handle->stmt.get(), index));
    return true;
}

bool Recordset::appendText(int index, std::string& out) const
{
    if (!hasRow(index)) return false;
    if (m_type == RecordsetType::Snapshot) {
        // text() replaces what its target holds, so the value goes through a string of its own
        // before it is appended.
        std::string text;
        if (!this->text(index, text)) return false;
        out += text;
        return true;
    }
    out.append(detail::SqliteStatement::columnText(m_handle->stmt.get(), index));
    return true;
}

// Refuses a snapshot, so the caller must fall back on text(). The view points at the statement's
// current row: use it before the next move, requery or close.
bool Recordset::textView(int index, std::string_view& out) const
{
    if (m_type != RecordsetType::ForwardOnly || !hasRow(index)) return false;
    out = detail::SqliteStatement::columnText(m_handle->stmt.get(), index);
    return true;
}

// The one check for the readers of several fields, whose loops then use the indexes unchecked.
// Field 0 exists in an open recordset, as openOn refuses a statement without columns, so hasRow(0)
// tests just the row.
bool Recordset::hasFields(const int* indexes, std::size_t count) const
{
    if (m_type != RecordsetType::ForwardOnly || !hasRow(0)) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (indexes[i] < 0 || indexes[i] >= fieldCount()) return false;
    return true;
}

bool Recordset::appendTexts(const int* indexes, std::size_t count, std::string& out, std::uint32_t* ends) const
{
    if (!hasFields(indexes, count)) return false;
    sqlite3_stmt* const stmt = m_handle->stmt.get();
    for (std::size_t i = 0; i < count; ++i) {
        out.append(detail::SqliteStatement::columnText(stmt, indexes[i]));
        // Each end is an offset in the whole of `out`, with what it held before: "ab" followed by
        // the texts "x", "" and "yz" gives 3, 3 and 5. A text starts where the one before it ends.
        ends[i] = static_cast<std::uint32_t>(out.size());
    }
    return true;
}

bool Recordset::textViews(const int* indexes, std::size_t count, std::string_view* out) const
{
    if (!hasFields(indexes, count)) return false;
    sqlite3_stmt* const stmt = m_handle->stmt.get();
    for (std::size_t i = 0; i < count; ++i) out[i] = detail::SqliteStatement::columnText(stmt, indexes[i]);
    return true;
}

// Gives a view only where the file stores text: a number is refused rather than turned into text,
// and a Date field is refused whatever it holds.
bool Recordset::storedText(int index, std::string_view& out) const
{
    if (m_type != RecordsetType::ForwardOnly || !hasRow(index)) return false;
    if (m_types[static_cast<std::size_t>(index)] == FieldType::Date) return false;
    sqlite3_value* value = sqlite3_column_value(m_handle->stmt.get(), index);
    if (sqlite3_value_type(value) != SQLITE_TEXT) return false;
    out = detail::SqliteStatement::valueText(value);
    return true;
}

// Tells how a value is stored, with its bytes if asked. For numbers `bytes` depends on the type of
// recordset: a forward-only one gives the number's text, a snapshot leaves it empty.
Recordset::Stored Recordset::stored(int index, std::string_view* bytes) const
{
    if (bytes) *bytes = {};
    if (!hasRow(index)) return Stored::Null;
    if (m_type == RecordsetType::Snapshot) {
        // A snapshot holds values, not their storage: a text stays a text.
        const runtime::Variant& v =
            m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)];
        if (v.isNull() || v.isEmpty()) return Stored::Null;
        if (const std::string* text = v.stringPtr()) {
            if (bytes) *bytes = *text;
            return Stored::Text;
        }
        std::int32_t whole = 0;
        // Whole or Real goes by whether the Variant yields a 32-bit number, not by what the file
        // stored.
        return v.tryGetLong(whole) ? Stored::Whole : Stored::Real;
    }
    sqlite3_value* value = sqlite3_column_value(m_handle->stmt.get(), index);
    // Asked before the value is read as text or blob, since such a read may convert it and change
    // the type SQLite reports.
    const int kind = sqlite3_value_type(value);
    if (kind == SQLITE_NULL) return Stored::Null;
    if (bytes) {
        // Read as a blob: the bytes as they are, a text's not made valid.
        const void* data = kind == SQLITE_BLOB || kind == SQLITE_TEXT ? sqlite3_value_blob(value) : nullptr;
        // Numbers come out as text below, and so does an empty blob, for which SQLite returns a
        // null pointer.
        if (data)
            *bytes = {static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_value_bytes(value))};
        else
            *bytes = detail::SqliteStatement::valueText(value);
    }
    switch (kind) {
    case SQLITE_INTEGER: return Stored::Whole;
    case SQLITE_FLOAT: return Stored::Real;
    case SQLITE_TEXT: return Stored::Text;
    default: return Stored::Bytes;
    }
}

namespace {

// Below 2^36 a whole number is a double exactly, and fromDouble gives it as
// fromWhole does.
constexpr std::int64_t kExactWholes = std::int64_t{1} << 36;

// Currency is left out, and the callers test for it separately: a large whole number is converted
// differently for it.
bool withDecimals(FieldType type)
{
    return type == FieldType::Decimal || type == FieldType::Double || type == FieldType::Single;
}

// The amount columnVariant makes of a stored number of a field of a numeric
// type with decimals or of currency, converted as toCurrency converts it:
// false, with `out` not to be used, where the Variant's way is to be taken
// (any other type, and an amount out of range).
bool storedNumberAsCurrency(sqlite3_value* value, int kind, FieldType type, runtime::Currency& out)
{
    const bool decimals = withDecimals(type);
    if (!decimals && type != FieldType::Currency) return false;
    if (kind == SQLITE_FLOAT) return runtime::Currency::fromDouble(sqlite3_value_double(value), out);
    if (kind != SQLITE_INTEGER) return false;
    const std::int64_t whole = sqlite3_value_int64(value);
    // From 2^36 (68,719,476,736) on, the two ways may differ, so a field with decimals takes the
    // number through a double there, while a Currency field takes fromWhole at each size.
    if (decimals && (whole <= -kExactWholes || whole >= kExactWholes))
        return runtime::Currency::fromDouble(static_cast<double>(whole), out);
    return runtime::Currency::fromWhole(whole, out);
}

// Recordset::storedWhole of a forward-only recordset's field, from its value.
Recordset::Stored wholeOf(sqlite3_value* value, std::int64_t& out)
{
    using Stored = Recordset::Stored;
    // Only a stored integer sets `out`: a stored 5.0 is reported as Real with `out` at 0.
    out = 0;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return Stored::Null;
    case SQLITE_INTEGER: out = sqlite3_value_int64(value); return Stored::Whole;
    case SQLITE_FLOAT: return Stored::Real;
    case SQLITE_TEXT: return Stored::Text;
    default: return Stored::Bytes;
    }
}

// Recordset::storedAmount of a forward-only recordset's field, from its value
// and the field's type.
Recordset::Stored amountOf(const Recordset& rs, int index, sqlite3_value* value, FieldType type,
                           runtime::Currency& out, bool& taken)
{
    using Stored = Recordset::Stored;
    // `taken` says whether the amount is settled. A null is taken though `out` is not written;
    // text and blobs are left to the caller.
    taken = false;
    const int kind = sqlite3_value_type(value);
    switch (kind) {
    case SQLITE_NULL: taken = true; return Stored::Null;
    case SQLITE_TEXT: return Stored::Text;
    case SQLITE_BLOB: return Stored::Bytes;
    default: break;
    }
    bool isNull = false;
    // The direct conversion comes first. Where it declines, currency() goes on to the Variant, and
    // if that fails too `taken` stays false while the kind is still reported.
    taken = storedNumberAsCurrency(value, kind, type, out) || rs.currency(index, out, isNull);
    return kind == SQLITE_INTEGER ? Stored::Whole : Stored::Real;
}

}  // namespace

// Stored numbers of the amount types skip the Variant. Text, other field types, amounts out of
// range and snapshots go through field(). When isNull is set, `out` is not written.
bool Recordset::currency(int index, runtime::Currency& out, bool& isNull) const
{
    isNull = false;
    if (m_type == RecordsetType::ForwardOnly && hasRow(index)) {
        sqlite3_value* value = sqlite3_column_value(m_handle->stmt.get(), index);
        const int kind = sqlite3_value_type(value);
        if (kind == SQLITE_NULL) {
            isNull = true;
            return true;
        }
        if (storedNumberAsCurrency(value, kind, m_types[static_cast<std::size_t>(index)], out)) return true;
    }
    const runtime::Variant stored = field(index);
    // field() gives Null without a row as well, so that case returns true with isNull set.
    if (stored.isNull()) {
        isNull = true;
        return true;
    }
    return stored.toCurrency(out);
}

Recordset::Stored Recordset::storedWhole(int index, std::int64_t& out) const
{
    out = 0;
    // Snapshots come this way, and so does a forward-only recordset without a row, which gives
    // Null and 0.
    if (m_type != RecordsetType::ForwardOnly || !hasRow(index)) {
        const Stored kind = stored(index);
        if (kind == Stored::Whole) int64(index, out);
        return kind;
    }
    return wholeOf(sqlite3_column_value(m_handle->stmt.get(), index), out);
}

Recordset::Stored Recordset::storedAmount(int index, runtime::Currency& out, bool& taken) const
{
    if (m_type != RecordsetType::ForwardOnly || !hasRow(index)) {
        taken = false;
        bool isNull = false;
        const Stored kind = stored(index);
        // Keeps to the rule of amountOf: currency() succeeds for a null, so it counts as taken,
        // while text and blobs do not.
        if (kind != Stored::Text && kind != Stored::Bytes) taken = currency(index, out, isNull);
        return kind;
    }
    sqlite3_value* value = sqlite3_column_value(m_handle->stmt.get(), index);
    return amountOf(*this, index, value, m_types[static_cast<std::size_t>(index)], out, taken);
}

// `kinds` and `out` need room for `count` entries; when this returns false neither has been
// written.
bool Recordset::storedWholes(const int* indexes, std::size_t count, Stored* kinds, std::int64_t* out) const
{
    if (!hasFields(indexes, count)) return false;
    sqlite3_stmt* const stmt = m_handle->stmt.get();
    for (std::size_t i = 0; i < count; ++i) kinds[i] = wholeOf(sqlite3_column_value(stmt, indexes[i]), out[i]);
    return true;
}

// Below 2^36 storedNumberAsCurrency makes a whole number of either type
// fromWhole, and a double fromDouble, neither of which can fail there.
bool Recordset::storedAmounts(const int* indexes, std::size_t count, Stored* kinds, std::int64_t* numbers,
                              AmountForm* forms, bool* taken) const
{
    if (!hasFields(indexes, count)) return false;
    sqlite3_stmt* const stmt = m_handle->stmt.get();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = indexes[i];
        sqlite3_value* const value = sqlite3_column_value(stmt, index);
        const FieldType type = m_types[static_cast<std::size_t>(index)];
        const int kind = sqlite3_value_type(value);
        // Small numbers of the amount types are passed on unconverted, and `forms` says how to
        // read each entry of `numbers`: the integer itself, the bits of a double for realAmount,
        // or the raw value of a Currency.
        if (withDecimals(type) || type == FieldType::Currency) {
            if (kind == SQLITE_INTEGER) {
                const std::int64_t whole = sqlite3_value_int64(value);
                if (whole > -kExactWholes && whole < kExactWholes) {
                    kinds[i] = Stored::Whole;
                    numbers[i] = whole;
                    forms[i] = AmountForm::Whole;
                    taken[i] = true;
                    continue;
                }
            } else if (kind == SQLITE_FLOAT) {
                const double real = sqlite3_value_double(value);
                // An infinity fails this comparison and takes the slower way below, which can
                // report it as not taken.
                if (std::fabs(real) < static_cast<double>(kExactWholes)) {
                    kinds[i] = Stored::Real;
                    // The bits and not the value: a cast would make 1.5 into 1.
                    numbers[i] = std::bit_cast<std::int64_t>(real);
                    forms[i] = AmountForm::Real;
                    taken[i] = true;
                    continue;
                }
            }
        }
        runtime::Currency amount;
        kinds[i] = amountOf(*this, index, value, type, amount, taken[i]);
        // An entry that is null or not taken gets 0, so `numbers` holds no leftovers; `kinds` and
        // `taken` tell it from an amount of zero.
        numbers[i] = taken[i] && kinds[i] != Stored::Null ? amount.raw() : 0;
        forms[i] = AmountForm::Raw;
    }
    return true;
}

// Turns an entry of the form Real back into an amount. The result of fromDouble is not looked at,
// because storedAmounts gives that form only below 2^36; other bits must not be passed.
runtime::Currency Recordset::realAmount(std::int64_t bits)
{
    runtime::Currency amount;
    runtime::Currency::fromDouble(std::bit_cast<double>(bits), amount);
    return amount;
}

// A snapshot's value goes through a double and loses its fraction towards zero: 2.9 gives 2 and
// -2.9 gives -2.
bool Recordset::int64(int index, std::int64_t& out) const
{
    if (!hasRow(index)) return false;
    if (m_type == RecordsetType::Snapshot) {
        double d = 0;
        const runtime::Variant& v =
            m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)];
        if (!v.toDouble(d)) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    // SQLite converts what is stored: a null gives 0 and the text "12abc" gives 12, both with
    // true. Where that matters, ask isNull or storedWhole.
    out = sqlite3_column_int64(m_handle->stmt.get(), index);
    return true;
}

bool Recordset::real(int index, double& out) const
{
    if (!hasRow(index)) return false;
    if (m_type == RecordsetType::Snapshot)
        return m_rows[static_cast<std::size_t>(m_position) * m_names.size() + static_cast<std::size_t>(index)]
            .toDouble(out);
    // As in int64, SQLite makes 0 of a null, and the result is still true.
    out = sqlite3_column_double(m_handle->stmt.get(), index);
    return true;
}

}  // namespace db
