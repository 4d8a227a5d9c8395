// Bulk storing and reading of the invoice records of one book, for the
// imports, pastes and generations that handle whole books: the INSERT of the
// book table is prepared once from the book's connection and bound per record,
// and rows are read forward-only into the same instances, so a record costs no
// statement text, no preparation and no new collection. Dates are turned
// between "DD-MM-YYYY" and "YYYYMMDD" as clsFactura turns them; the caller
// runs the whole batch in one transaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace books {

class UsedProperties;

class BookRecordStore {
public:
    // Prepares the INSERT of the book's table (its IGIC twin when asked).
    bool booPreparar(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC, db::Error& p_error);
    // Inserts the record held in the record data (LF_COM and the book object).
    bool booInsertar(const runtime::Collection& p_colDatos, db::Error& p_error);
    // Opens every row of the book table in record-number order, forward-only.
    bool booAbrirLectura(db::Recordset& p_rs, db::Error& p_error);
    // From here on, until the next booPreparar, the rows' texts and dates are
    // read only for the properties `p_Leidas` has: every other one is
    // selected as NULL, so that SQLite neither decodes nor hands it over, and
    // is never put, so its property keeps what its instance holds. Numbers
    // and flags are read always: one its property does not take fails the
    // row, whoever reads it. Only a caller that knows every property it and
    // its steps read may leave the others out.
    void readTextsOnlyFor(const UsedProperties& p_Leidas);
    // The highest record number of the table (0 when it is empty), found
    // through its key without reading the rows: a bound on their count that
    // a reader may make room for.
    bool highestRecordNumber(std::int64_t& p_lngNumero, db::Error& p_error);
    // The lowest and highest record numbers, where booAbrirLectura's rows are
    // those of its ranges of record numbers one after the other: the number
    // is the table's one key, never NULL, and both ends are whole numbers
    // (the highest below the largest). False otherwise, or when it is empty.
    bool recordNumberRange(std::int64_t& p_lngMenor, std::int64_t& p_lngMayor, db::Error& p_error);
    // booAbrirLectura's rows of one range of record numbers, on p_Dtb (this
    // store's database, or one opened beside it): its parameters are the
    // range's first number and the number after its last.
    bool prepareRangeReading(db::Database& p_Dtb, db::Statement& p_Consulta, db::Error& p_error) const;
    // Copies the current row into the record data's instances, replacing
    // their values in place.
    bool booLeer(const db::Recordset& p_rs, runtime::Collection& p_colDatos, db::Error& p_error);
    std::size_t columnas() const { return m_columns.size(); }
    // The book's table or the first of its columns that the file lacks:
    // false, with the table's name and the column's ("" when the table
    // itself is missing), when the prepared columns cannot all be read.
    bool booEstructuraUtilizable(std::string& p_strTabla, std::string& p_strColumna, db::Error& p_error);
    const std::string& strTabla() const { return m_table; }

    // A stored value that cannot be taken as its property's value: not a
    // text of well-formed characters, not a number or a date in a column of
    // one, NULL where the property always has a value, or a book letter
    // outside the books' list. `stored` is what the file holds, escaped.
    struct UnreadableValue {
        std::string object;
        std::string property;
        std::string stored;
    };

    // One stored row, column by column: as booLeer reads it before it goes
    // into the instances, or as booInsertar takes it from them before it is
    // bound. Rows often cross to another thread, so a row is kept small and
    // in few places: a short cell per column holding its number, the texts
    // one after the other in one buffer, and an insert's values of other
    // kinds in a side list. Its memory is kept from row to row.
    class Row {
    public:
        // The cell of a column of whole numbers holds this one instead.
        void setWhole(std::size_t p_field, std::int32_t p_value);
        // Ask for the row's memory ahead of its use, so that a thread other
        // than the one that wrote it does not wait for it line by line: the
        // row itself, then (once that is at hand) its cells and texts.
        void prefetchHeader() const;
        void prefetchContents() const;
        // Some value of the row cannot be read (see UnreadableValue): such a
        // row is told by unreadableValues and never put into instances.
        bool hasUnreadable() const { return m_unreadable; }
        // Rows change hands by exchanging their memory, member by member.
        friend void swap(Row& p_Una, Row& p_Otra) noexcept
        {
            std::swap(p_Una.m_unreadable, p_Otra.m_unreadable);
            std::swap(p_Una.m_refused, p_Otra.m_refused);
            p_Una.m_cells.swap(p_Otra.m_cells);
            p_Una.m_texts.swap(p_Otra.m_texts);
            p_Una.m_values.swap(p_Otra.m_values);
            p_Una.m_scratch.swap(p_Otra.m_scratch);
        }

    private:
        friend class BookRecordStore;
        struct Cell {
            std::int64_t number = 0;  // a whole number, an amount (as amountForm says), or a flag
            std::uint32_t textAt = 0;  // the text's place and size in m_texts
            std::uint32_t textSize = 0;
            bool read = true;   // a text that could be read
            bool valid = true;  // a value its property takes
            // A value that cannot be read: its text holds the stored bytes.
            bool unreadable = false;
            // What an insert stores: NULL, the text, a whole number, an
            // amount or a flag held in `number`, or another value (in m_values).
            enum class Stored : std::uint8_t { Null, Text, Whole, Amount, Flag, Value } stored = Stored::Null;
            // A read amount as the recordset gave it: made into the amount
            // where the row is put, on the putting thread.
            db::Recordset::AmountForm amountForm = db::Recordset::AmountForm::Raw;
        };
        std::string_view text(const Cell& cell) const { return std::string_view(m_texts).substr(cell.textAt, cell.textSize); }
        void setText(Cell& cell, std::string_view text);

        std::vector<Cell> m_cells;
        std::string m_texts;
        std::vector<runtime::Variant> m_values;  // an insert's other values, column by column
        std::string m_scratch;                   // a text on its way into m_texts
        bool m_unreadable = false;
        bool m_refused = false;  // a number or flag its property does not take: putRow fails on it
    };
    // The values of one stored record of the prepared book that cannot be
    // read (none when the record is not there), as the generation finds them.
    bool booValoresIlegibles(std::int32_t p_lngNumRegistro, std::vector<UnreadableValue>& p_Valores,
                             db::Error& p_error);
    // The values of a row that cannot be read, in column order, and the
    // record number it holds.
    void unreadableValues(const Row& p_Fila, std::vector<UnreadableValue>& p_Valores) const;
    std::int32_t recordNumber(const Row& p_Fila) const;
    // booLeer in two halves. readRow reads the current row and touches no
    // instance, so that it may run on another thread than putRow, which puts
    // the row into the instances as booLeer does, with the same failures.
    void readRow(const db::Recordset& p_rs, Row& p_Fila) const;
    bool putRow(const Row& p_Fila, runtime::Collection& p_colDatos, db::Error& p_error);
    // Where putRow found a row's values, kept from row to row: each column's
    // place and each instance's. The two instances a whole row went into are
    // held, so that no other takes their place; while a row goes into the
    // same two, and neither has gained or lost an item since (keyChanges()),
    // each column is put at its place without its key being compared again.
    // When the columns fill both instances item for item, each instance's
    // items are also listed with their columns, so that a row goes into them
    // in one pass over their items.
    struct PutPlaces {
        std::vector<std::int32_t> columns;
        std::int32_t instances[2] = {0, 0};
        runtime::CollectionPtr held[2];
        std::uint64_t keyChanges[2] = {0, 0};
        std::uint64_t layout = 0;  // the store's preparation they were found for (0: none)
        struct Item {
            std::int32_t field = -1;  // the row's column that fills the item
            std::uint8_t memory = 0;  // its Memory
            bool unread = false;      // that column is not read: the item keeps its value
        };
        std::vector<Item> items[2];
        bool itemForItem = false;
    };
    // The same with the places kept by the caller, so that threads of their
    // own may put rows at once.
    bool putRow(const Row& p_Fila, runtime::Collection& p_colDatos, db::Error& p_error, PutPlaces& p_Lugares) const;
    // booInsertar in two halves, likewise: takeRow takes the record's values
    // as the insert stores them, failing as booInsertar fails for a missing
    // one; insertRow binds and runs them. takeRow touches no statement, and
    // insertRow no instance, so each may run on a thread of its own.
    bool takeRow(const runtime::Collection& p_colDatos, Row& p_Fila, db::Error& p_error);
    bool insertRow(const Row& p_Fila, db::Error& p_error);
    // The pages the inserts changed, held in the database's cache, written
    // to its file now (Database::writeCachedPages).
    bool writeCachedPages(db::Error& p_error);

    // takeRow with a copy of what the store knows of its columns, so that
    // another thread may take rows for it while the store is used here.
    class RowTaker;

private:
    enum class Memory { Text, Whole, Amount, Flag };
    struct Column {
        std::string object;
        std::string property;
        std::string name;  // the table's column
        std::size_t objectHash = 0;
        std::size_t propertyHash = 0;
        Memory memoryType = Memory::Text;
        int instance = 0;        // 0: LF_COM, 1: the book's object
        std::size_t source = 0;  // the record data's instance it is read from, in m_sources
        bool date = false;
        bool letter = false;     // the book letter, one of m_letters
        bool read = true;        // selected and put (see readTextsOnlyFor)
        std::int32_t hint = 0;   // the property's place in its instance
        // What the insert holds for the column: SQLite keeps a binding from
        // run to run, so a NULL or a value already there is not bound again
        // (a text bound by view is NULL for the next run unless bound again).
        enum class Bound { Unknown, Null, View, Copy, Number, Value } bound = Bound::Unknown;
        runtime::Variant value;  // the one bound, for Bound::Value
        // The text bound as a copy, for Bound::Copy: the book letter's, the
        // same from row to row in a book, is not bound again while it stays.
        std::string text;
        // The cell bound, for Bound::Number: a number is told by its kind
        // and raw value without being made into a Variant.
        Row::Cell::Stored numberKind = Row::Cell::Stored::Null;
        std::int64_t number = 0;
    };
    // An instance of the record data that columns are read from, by its
    // object's name, looked up once per record.
    struct Source {
        std::string object;
        std::size_t hash = 0;
    };
    static const runtime::Variant* value(const runtime::Collection& values, Column& column);
    // putRow's halves: a row it does not refuse put through the items listed
    // in the places, and any row put column by column.
    static void putValue(Memory p_Tipo, const Row& p_Fila, const Row::Cell& p_Celda, runtime::Variant& p_Valor);
    static void putItemForItem(const Row& p_Fila, runtime::Collection* const (&p_Instancias)[2],
                               const PutPlaces& p_Lugares);
    bool putByColumns(const Row& p_Fila, runtime::Collection* const (&p_Instancias)[2], bool p_booConocidos,
                      PutPlaces& p_Lugares, db::Error& p_error) const;
    void listItems(runtime::Collection* const (&p_Instancias)[2], PutPlaces& p_Lugares) const;
    void listByKind(const Column& p_Columna, int p_index);
    void clearKindLists();
    void makeSelect();
    // readRow's columns of each kind, asked of the recordset in one call
    // (one by one where it cannot answer so), and a date's or flag's own read.
    void readTexts(const db::Recordset& p_rs, Row& p_Fila) const;
    void readWholes(const db::Recordset& p_rs, Row& p_Fila) const;
    void readAmounts(const db::Recordset& p_rs, Row& p_Fila) const;
    void readDates(const db::Recordset& p_rs, Row& p_Fila) const;
    static void readDate(const db::Recordset& p_rs, int p_index, const std::string_view* p_Visto, Row& p_Fila,
                         Row::Cell& p_Celda);
    static void readFlag(const db::Recordset& p_rs, int p_index, Row& p_Fila, Row::Cell& p_Celda);
    static void keepStoredBytes(const db::Recordset& p_rs, int p_index, Row& p_Fila, Row::Cell& p_Celda);
    void checkText(const Column& p_Columna, bool p_booAscii, Row& p_Fila, Row::Cell& p_Celda) const;
    bool isBookLetter(std::string_view p_strTexto) const;
    // Where a take found a source's instance, kept from record to record.
    // Once every column of the instance was found at its hint, the instance
    // is remembered (without a hold on it: its owner may reuse an instance
    // nobody else holds); while a record's data hold it again and it has
    // gained or lost no item since (keyChanges()), its columns are taken at
    // their hints without their keys being compared again.
    struct TakePlaces {
        const runtime::Variant* item = nullptr;       // this record's instance, in its data
        const runtime::Collection* values = nullptr;  // the same
        std::int32_t position = 0;                    // its place in the record's data
        bool kept = false;     // this record's columns are at their hints
        bool atHints = false;  // every column was found at its hint in this record
        // The instance remembered: its address, and what tells it from
        // another one put at that address after it was freed.
        const runtime::Collection* seenAt = nullptr;
        std::weak_ptr<runtime::Collection> seen;
        std::uint64_t keyChanges = 0;
    };
    static void findSources(const std::vector<Source>& p_Origenes, std::vector<TakePlaces>& p_Lugares,
                            const runtime::Collection& p_colDatos);
    static bool takeInto(std::vector<Column>& p_Columnas, const std::vector<Source>& p_Origenes,
                         std::vector<TakePlaces>& p_Lugares, const runtime::Collection& p_colDatos, Row& p_Fila,
                         db::Error& p_error);

    db::Database* m_Dtb = nullptr;
    db::Statement m_insert;
    std::string m_select;
    std::string m_table;
    std::string m_letters;  // the books' letters, for the letter column
    int m_numberColumn = -1;  // COM_NUM_REGISTRO's
    std::string m_highest;
    std::vector<Column> m_columns;
    // The columns of plain texts (not dates), of whole numbers, of amounts
    // and of dates, each kind read in one call per row when they are few
    // enough for readRow's room; and the flags, read one by one.
    std::vector<int> m_textColumns;
    std::vector<int> m_letterColumns;  // those of the plain texts that hold the book letter
    std::vector<int> m_wholeColumns;
    std::vector<int> m_amountColumns;
    std::vector<int> m_dateColumns;
    std::vector<int> m_flagColumns;
    static constexpr std::size_t kColumnsAtOnce = 64;
    static constexpr std::size_t kTextRoom = 512;
    std::string m_objects[2];
    std::size_t m_objectHashes[2] = {0, 0};
    std::vector<Source> m_sources;
    std::vector<TakePlaces> m_taken;  // takeRow's
    Row m_row;  // booLeer's and booInsertar's
    PutPlaces m_putHints;  // putRow's places
    std::uint64_t m_layout = 0;  // this preparation, told apart from every other one
};

class BookRecordStore::RowTaker {
public:
    explicit RowTaker(const BookRecordStore& p_Almacen);
    bool take(const runtime::Collection& p_colDatos, Row& p_Fila, db::Error& p_error);
    // The one column of whole numbers that stores the property, or -1.
    int wholeColumn(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;

private:
    std::vector<Column> m_columns;
    std::vector<Source> m_sources;
    std::vector<TakePlaces> m_taken;
};

}  // namespace books
