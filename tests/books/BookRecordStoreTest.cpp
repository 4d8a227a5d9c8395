// Bulk storing and reading of a book's records: what the prepared path
// writes reads back the same through it and through clsFactura.
#include "BooksFixture.h"

#include "books/BookRecordStore.h"
#include "books/clsFactura.h"
#include "platform/db/ScopedTransaction.h"

#include <iterator>
#include <utility>

namespace {

using bookstest::cur;
using runtime::Variant;

class RecordStore : public bookstest::BooksTest {
protected:
    // A new book with the store's insert prepared for one of its tables.
    std::shared_ptr<books::clsLibroFacturas> preparedBook(books::BookRecordStore& store, const char* object, bool igic)
    {
        auto book = newBook();
        db::Error error;
        EXPECT_TRUE(book && store.booPreparar(*book->Dtb(), object, igic, error)) << error.description;
        return book && store.columnas() > 0 ? book : nullptr;
    }
    // The two columns the query reads, row after row, as each row of the
    // table expects them (null: NULL).
    template <class Rows, class Expected>
    void expectStored(db::Database& dtb, const char* sql, const Rows& rows, Expected expected)
    {
        db::Error error;
        db::Recordset rs;
        ASSERT_TRUE(dtb.openRecordset(sql, rs, error, db::RecordsetType::ForwardOnly)) << error.description;
        const auto stored = [&](int column, const char* want) {
            const Variant value = rs.field(column);
            return want ? value == Variant(want) : value.isNull();
        };
        std::size_t n = 0;
        for (; !rs.isEOF(); rs.moveNext(error), ++n) {
            ASSERT_LT(n, std::size(rows));
            const auto [first, second] = expected(rows[n]);
            EXPECT_TRUE(stored(0, first)) << n << " " << rs.field(0).debugText();
            EXPECT_TRUE(stored(1, second)) << n << " " << rs.field(1).debugText();
        }
        EXPECT_EQ(n, std::size(rows));
    }
};

TEST_F(RecordStore, RecordsWrittenInOneTransactionReadBackThroughBothPaths)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    books::BookRecordStore store;
    db::Error error;
    ASSERT_TRUE(store.booPreparar(*book->Dtb(), "LF_REC", true, error)) << error.description;
    EXPECT_EQ(store.columnas(), 34u);
    const auto data = record("S", 1);
    set(*data, "LF_COM", "COM_NOMBRE", Variant("L'Arbre"));
    set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("-1234.5")));
    set(*data, "LF_COM", "COM_FECHA_OPERACION", Variant("31-12-2014"));
    set(*data, "LF_REC", "REC_NUM_FACTURAS", Variant::makeLong(3));
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        for (std::int32_t n = 1; n <= 3; ++n) {
            set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(n));
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    EXPECT_EQ(book->lngCalcularMaximo("XUQTDAT_LF_REC_IGIC"), 3);

    const auto back = record("S", 0);
    db::Recordset rs;
    ASSERT_TRUE(store.booAbrirLectura(rs, error)) << error.description;
    int rows = 0;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        ASSERT_TRUE(store.booLeer(rs, *back, error)) << error.description;
        ++rows;
        EXPECT_EQ(get(*back, "LF_COM", "COM_NUM_REGISTRO"), Variant::makeLong(rows));
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(get(*back, "LF_COM", "COM_NOMBRE"), Variant("L'Arbre"));
    EXPECT_EQ(get(*back, "LF_COM", "COM_BASE_IMPONIBLE"), Variant(cur("-1234.5")));
    EXPECT_EQ(get(*back, "LF_COM", "COM_FECHA_OPERACION"), Variant("31-12-2014"));
    EXPECT_EQ(get(*back, "LF_REC", "REC_NUM_FACTURAS"), Variant::makeLong(3));

    runtime::Collection read;
    ASSERT_TRUE(books::clsFactura().booBAS_MEM("LF_REC", true, 2, *book->Dtb(), read));
    EXPECT_EQ(get(read, "LF_COM", "COM_FECHA_OPERACION"), Variant("31-12-2014"));
    EXPECT_EQ(get(read, "LF_COM", "COM_NOMBRE"), Variant("L'Arbre"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Each row stores its own texts: an empty text and a date that is none are
// stored as NULL, and record data whose instance holds its values in
// another order store the same, as do the same record data row after row,
// whether their values stand where they stood or an item was taken out and
// put back first, moving the others.
TEST_F(RecordStore, EachRowStoresItsOwnTexts)
{
    books::BookRecordStore store;
    const auto book = preparedBook(store, "LF_REC", false);
    ASSERT_NE(book, nullptr);
    db::Error error;
    enum class Data { New, Reversed, Same, SameMoved };  // SameMoved: COM_NOMBRE put first
    const struct {
        const char* name;
        const char* date;
        Data data;
        const char* storedName;  // null: NULL
        const char* storedDate;
    } rows[] = {
        {"ANA", "01-02-2014", Data::New, "ANA", "20140201"},
        {"", "", Data::Same, nullptr, nullptr},
        {"JON ETXEA", "2014", Data::Reversed, "JON ETXEA", nullptr},
        {"MIREN", "28-02-2014", Data::Same, "MIREN", "20140228"},
        {"IKER", "03-03-2014", Data::SameMoved, "IKER", "20140303"},
        {"", "04-03-2014", Data::Same, nullptr, "20140304"},
    };
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        std::int32_t n = 0;
        runtime::CollectionPtr data;
        for (const auto& row : rows) {
            ++n;
            if (row.data == Data::New || row.data == Data::Reversed) data = record("R", n);
            runtime::Collection& common = *data->find("LF_COM")->collectionPtr();
            if (row.data == Data::Reversed) {
                auto reversed = runtime::Collection::create();
                for (std::int32_t i = common.count(); i >= 1; --i) {
                    ASSERT_TRUE(reversed->add(*common.find(i), *common.keyAt(i)));
                }
                ASSERT_TRUE(data->replace("LF_COM", Variant(reversed)));
            } else if (row.data == Data::SameMoved) {
                const Variant name = *common.find("COM_NOMBRE");
                ASSERT_TRUE(common.remove("COM_NOMBRE"));
                ASSERT_TRUE(common.addBefore(1, name, "COM_NOMBRE"));
            }
            set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(n));
            set(*data, "LF_COM", "COM_NOMBRE", Variant(row.name));
            set(*data, "LF_COM", "COM_FECHA_OPERACION", Variant(row.date));
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    expectStored(*book->Dtb(), "SELECT COM_NOMBRE, COM_FECHA_OPERACION FROM XUQTDAT_LF_REC ORDER BY COM_NUM_REGISTRO",
                 rows, [](const auto& row) { return std::pair(row.storedName, row.storedDate); });
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The insert keeps the book letter bound from row to row while it stays the
// same: each row still stores its own letter, whether it repeats, comes back
// after an empty one (NULL), changes to another book's or to the same one
// written otherwise, while the texts beside it change with every row.
TEST_F(RecordStore, EachRowStoresItsOwnBookLetter)
{
    books::BookRecordStore store;
    const auto book = preparedBook(store, "LF_REC", false);
    ASSERT_NE(book, nullptr);
    db::Error error;
    const struct {
        const char* letter;  // empty: stored as NULL
        const char* name;
    } rows[] = {
        {"R", "ANA"}, {"R", "EVA"}, {"", "IKER"}, {"R", "JON"}, {"S", "MIREN"}, {"S", "ANE"},
        {"r", "ANDER"}, {" R", "ION"}, {"R", "ENEKO"}, {"R", "UXUE"}, {"", "AITOR"}, {"", "LEIRE"},
    };
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        const auto data = record("R", 1);
        std::int32_t n = 0;
        for (const auto& row : rows) {
            set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(++n));
            set(*data, "LF_COM", "COM_TIPO_LIBRO", Variant(row.letter));
            set(*data, "LF_COM", "COM_NOMBRE", Variant(row.name));
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    expectStored(*book->Dtb(), "SELECT COM_TIPO_LIBRO, COM_NOMBRE FROM XUQTDAT_LF_REC ORDER BY COM_NUM_REGISTRO", rows,
                 [](const auto& row) { return std::pair(*row.letter ? row.letter : nullptr, row.name); });
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The insert keeps a number bound from row to row while it stays the same:
// each row still stores its own numbers, whether a value repeats, comes back
// after an empty one, or has the same raw digits as the last but another
// kind (a whole number where an amount was).
TEST_F(RecordStore, EachRowStoresItsOwnNumbers)
{
    books::BookRecordStore store;
    const auto book = preparedBook(store, "LF_REC", false);
    ASSERT_NE(book, nullptr);
    db::Error error;
    const struct {
        Variant base;       // COM_BASE_IMPONIBLE, an amount
        Variant invoices;   // REC_NUM_FACTURAS, a whole number
        const char* storedBase;  // as SQLite gives it back; null: NULL
        const char* storedInvoices;
    } rows[] = {
        {Variant(cur("12.5")), Variant::makeLong(3), "12.5", "3"},
        {Variant(cur("12.5")), Variant::makeLong(3), "12.5", "3"},
        {Variant(cur("3")), Variant::makeLong(4), "3", "4"},
        {Variant::makeLong(30000), Variant::makeLong(4), "30000", "4"},
        {Variant(cur("3")), Variant(), "3", nullptr},
        {Variant(), Variant::makeLong(4), nullptr, "4"},
        {Variant(cur("3")), Variant::makeLong(4), "3", "4"},
        {Variant(cur("-0.01")), Variant::makeLong(0), "-0.01", "0"},
    };
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        std::int32_t n = 0;
        const auto data = record("R", 0);
        // Put into the instances as they stand, of whatever kind, as a caller may leave them.
        const auto put = [&](const char* object, const char* property, const Variant& value) {
            ASSERT_TRUE(data->find(object)->collectionPtr()->replace(property, value)) << property;
        };
        for (const auto& row : rows) {
            set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(++n));
            put("LF_COM", "COM_BASE_IMPONIBLE", row.base);
            put("LF_REC", "REC_NUM_FACTURAS", row.invoices);
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    expectStored(*book->Dtb(),
                 "SELECT CAST(COM_BASE_IMPONIBLE AS TEXT), CAST(REC_NUM_FACTURAS AS TEXT) FROM XUQTDAT_LF_REC ORDER BY "
                 "COM_NUM_REGISTRO",
                 rows, [](const auto& row) { return std::pair(row.storedBase, row.storedInvoices); });
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A store told which texts are read reads only those and every number: a
// text left out keeps what its instance holds, bytes there that are no
// characters make no row unreadable, and a number its property does not
// take still fails its row, wherever it stands.
TEST_F(RecordStore, ATextLeftUnreadKeepsWhatItsInstanceHolds)
{
    books::BookRecordStore store;
    const auto book = preparedBook(store, "LF_REC", false);
    ASSERT_NE(book, nullptr);
    const auto data = record("R", 1);
    set(*data, "LF_COM", "COM_NOMBRE", Variant("UNO"));
    set(*data, "LF_COM", "COM_NIF", Variant("B12345674"));
    set(*data, "LF_COM", "COM_FECHA_OPERACION", Variant("31-12-2014"));
    set(*data, "LF_REC", "REC_NUM_FACTURAS", Variant::makeLong(3));
    db::Error error;
    for (std::int32_t n = 1; n <= 3; ++n) {
        set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(n));
        ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
    }
    ASSERT_TRUE(book->Dtb()->executeNative(
        "UPDATE XUQTDAT_LF_REC SET COM_NIF = CAST(X'C328FF' AS TEXT), COM_NOMBRE = 'DOS' WHERE COM_NUM_REGISTRO = 2",
        error));
    ASSERT_TRUE(book->Dtb()->executeNative(
        "UPDATE XUQTDAT_LF_REC SET REC_NUM_FACTURAS = 'TRES' WHERE COM_NUM_REGISTRO = 3", error));

    books::UsedProperties read;
    read.add("LF_COM", "COM_NOMBRE");
    store.readTextsOnlyFor(read);
    const auto back = record("R", 0);
    set(*back, "LF_COM", "COM_NIF", Variant("KEPT"));
    set(*back, "LF_COM", "COM_FECHA_OPERACION", Variant("01-01-2014"));
    db::Recordset rs;
    ASSERT_TRUE(store.booAbrirLectura(rs, error)) << error.description;
    const char* names[] = {"UNO", "DOS"};
    for (int n = 1; n <= 2; ++n, rs.moveNext(error)) {
        SCOPED_TRACE(n);
        books::BookRecordStore::Row row;
        store.readRow(rs, row);
        EXPECT_FALSE(row.hasUnreadable());
        ASSERT_TRUE(store.booLeer(rs, *back, error)) << error.description;
        EXPECT_EQ(get(*back, "LF_COM", "COM_NUM_REGISTRO"), Variant::makeLong(n));
        EXPECT_EQ(get(*back, "LF_COM", "COM_NOMBRE"), Variant(names[n - 1]));
        EXPECT_EQ(get(*back, "LF_REC", "REC_NUM_FACTURAS"), Variant::makeLong(3));
        EXPECT_EQ(get(*back, "LF_COM", "COM_NIF"), Variant("KEPT"));
        EXPECT_EQ(get(*back, "LF_COM", "COM_FECHA_OPERACION"), Variant("01-01-2014"));
    }
    EXPECT_FALSE(store.booLeer(rs, *back, error));
    EXPECT_EQ(error.number, db::jet::InvalidArgument) << error.description;
}

}  // namespace
