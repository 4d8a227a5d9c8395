// The rows of a query, read as the engine's recordsets are read: a snapshot
// holds every row from the moment it opens (and can move anywhere), a
// forward-only recordset steps the statement and keeps only the current row.
// Fields by position from 0 or by name (case-insensitive); values as runtime
// Variants, typed by the column's declared type (Definitions.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Definitions.h"
#include "platform/db/JetError.h"
#include "runtime/Variant.h"

namespace db {

namespace detail {
struct StatementHandle;
}

enum class RecordsetType {
    Snapshot,     // all rows read at open; MoveFirst/Last/Previous, AbsolutePosition
    ForwardOnly,  // one row at a time; only MoveNext
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    RecordsetType type() const { return m_type; }
    // Closes the recordset; a forward-only one gives its statement back
    // (reset, bindings kept) so that it can be bound and opened again.
    void close();

    // ---- position -------------------------------------------------------
    // At open the recordset stands on its first row, or at EOF (and BOF)
    // when it has none.
    bool isEOF() const { return m_eof; }
    bool isBOF() const { return m_bof; }
    // A snapshot: every row. Forward-only: the rows reached so far (all of
    // them once at EOF), as the engine counts.
    std::int32_t recordCount() const;
    // 0-based position of the current row; -1 at EOF/BOF.
    std::int32_t absolutePosition() const;

    // MoveNext at EOF fails with 3021. A forward-only recordset refuses every
    // other move with 3251.
    bool moveNext(Error& error);
    bool movePrevious(Error& error);
    bool moveFirst(Error& error);
    bool moveLast(Error& error);
    // Moves `rows` from the current row (snapshot).
    bool move(std::int32_t rows, Error& error);
    // Snapshot: goes to a 0-based position; 3001 outside 0..count-1.
    bool setAbsolutePosition(std::int32_t position, Error& error);
    // Runs the query again (same bindings) and stands on its first row.
    bool requery(Error& error);

    // ---- fields ---------------------------------------------------------
    int fieldCount() const { return static_cast<int>(m_names.size()); }
    // Column name as the statement gives it (alias, or the column's own).
    const std::string& fieldName(int index) const;
    // Position of the named field (case-insensitive), or -1.
    int fieldIndex(std::string_view name) const;
    FieldType fieldType(int index) const;
    const std::vector<std::string>& fieldNames() const { return m_names; }

    // The current row's value. No current row: 3021; a position out of
    // range or an unknown name: 3265.
    bool value(int index, runtime::Variant& out, Error& error) const;
    bool value(std::string_view name, runtime::Variant& out, Error& error) const;
    // Same, with failures giving Null (for callers that already checked).
    runtime::Variant field(int index) const;
    runtime::Variant field(std::string_view name) const;
    // True when the current row's value is Null (also when there is no row).
    bool isNull(int index) const;
    // Fast typed reads of the current row, without a Variant: false when
    // there is no row or the index is out of range. Text of a Null is "".
    bool text(int index, std::string& out) const;
    // The same text appended to `out`, without a copy of its own.
    bool appendText(int index, std::string& out) const;
    // The same text of a forward-only recordset where it stands, valid until
    // the next move; false for a snapshot (and where text() is false).
    bool textView(int index, std::string_view& out) const;
    // The texts of `count` fields of a forward-only recordset's row, as
    // appendText gives them, appended to `out` one after the other:
    // `ends[i]` is the size of `out` once the i-th is appended. For a row
    // read field after field, without the checks of each call. False, with
    // nothing appended, for a snapshot or where appendText is false for any.
    bool appendTexts(const int* indexes, std::size_t count, std::string& out, std::uint32_t* ends) const;
    // textView of `count` fields at once, likewise: false, with nothing
    // viewed, where appendTexts is false.
    bool textViews(const int* indexes, std::size_t count, std::string_view* out) const;
    bool int64(int index, std::int64_t& out) const;
    bool real(int index, double& out) const;
    // The current row's value of a forward-only recordset as the text it is
    // stored as, when field() gives that text unchanged (stored as a text,
    // in any field but a date); false otherwise. Valid until the next move.
    bool storedText(int index, std::string_view& out) const;
    // How the current row's value is stored, and its bytes as stored when it
    // is a text or bytes (valid until the next move): what a reader tells a
    // value it cannot take from. No row gives Null.
    enum class Stored { Null, Whole, Real, Text, Bytes };
    Stored stored(int index, std::string_view* bytes = nullptr) const;
    // The value as field() gives it, converted to currency: a Null sets
    // `isNull` and leaves `out` as it is; false for a value that is no amount.
    // A stored amount of a currency field is read without a Variant.
    bool currency(int index, runtime::Currency& out, bool& isNull) const;
    // stored() and a typed read in one look at the value, for a reader that
    // takes a row column after column. storedWhole: how the value is stored,
    // and as int64() reads it when stored as a whole number (0 otherwise).
    // storedAmount: how it is stored, and for NULL or a number what currency()
    // gives (`taken` its answer; false for a text or bytes, never converted).
    Stored storedWhole(int index, std::int64_t& out) const;
    Stored storedAmount(int index, runtime::Currency& out, bool& taken) const;
    // The same for `count` fields of a forward-only recordset's row, each
    // answer at the field's place in the arrays: for a row read field after
    // field, without the checks of each call. An amount comes as its raw
    // value (Currency::raw), 0 for NULL and where it is not taken, except
    // the usual stored amount, which comes as it is stored (see AmountForm).
    // False, with nothing read, for a snapshot or where the single reads
    // would find no row or no field.
    bool storedWholes(const int* indexes, std::size_t count, Stored* kinds, std::int64_t* out) const;
    // How storedAmounts gives an amount: its raw value, or, for a whole
    // number or a double below 2^36 stored in a field of decimals or of
    // currency, that number (the double's bits), which always converts. The
    // reading thread then only copies it, and the conversion, the same as
    // storedAmount's, is left to whoever uses the amount (amountFrom).
    enum class AmountForm : std::uint8_t { Raw, Whole, Real };
    bool storedAmounts(const int* indexes, std::size_t count, Stored* kinds, std::int64_t* numbers,
                       AmountForm* forms, bool* taken) const;
    static runtime::Currency amountFrom(AmountForm form, std::int64_t number)
    {
        if (form == AmountForm::Raw) return runtime::Currency::fromRaw(number);
        if (form == AmountForm::Whole) return runtime::Currency::fromRaw(number * runtime::Currency::Scale);
        return realAmount(number);
    }

private:
    friend class Database;
    bool openOn(std::shared_ptr<detail::StatementHandle> handle, RecordsetType type,
                Error& error);
    bool fetchNext(Error& error);   // forward-only: step once
    bool readAll(Error& error);     // snapshot: read every row
    void setPosition(std::int32_t position);
    bool checkRow(int index, Error& error) const;
    // The same without the failure, for the typed reads that only answer
    // false: a row is read column after column.
    bool hasRow(int index) const;
    // A forward-only recordset's row and every one of the fields: what the
    // reads of many fields in one call check once.
    bool hasFields(const int* indexes, std::size_t count) const;
    // amountFrom of a double's bits.
    static runtime::Currency realAmount(std::int64_t bits);

    std::shared_ptr<detail::StatementHandle> m_handle;
    RecordsetType m_type = RecordsetType::Snapshot;
    std::vector<std::string> m_names;
    std::vector<FieldType> m_types;
    std::vector<runtime::Variant> m_rows;  // snapshot: rows * fields, row-major
    std::int32_t m_rowCount = 0;           // snapshot: rows; forward-only: rows reached
    std::int32_t m_position = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_open = false;
};

}  // namespace db
