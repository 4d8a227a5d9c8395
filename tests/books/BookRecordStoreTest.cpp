// Bulk storing and reading of a book's records: what the prepared path
// writes reads back the same through it and through clsFactura.
#include "BooksFixture.h"

#include "books/BookRecordStore.h"
#include "books/clsFactura.h"
#include "platform/db/ScopedTransaction.h"

namespace {

using bookstest::cur;
using runtime::Variant;

class RecordStore : public bookstest::BooksTest {};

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
// another order store the same.
TEST_F(RecordStore, EachRowStoresItsOwnTexts)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    books::BookRecordStore store;
    db::Error error;
    ASSERT_TRUE(store.booPreparar(*book->Dtb(), "LF_REC", false, error)) << error.description;
    const struct {
        const char* name;
        const char* date;
        bool reversed;
        const char* storedName;  // null: NULL
        const char* storedDate;
    } rows[] = {
        {"ANA", "01-02-2014", false, "ANA", "20140201"},
        {"", "", false, nullptr, nullptr},
        {"JON ETXEA", "2014", true, "JON ETXEA", nullptr},
        {"MIREN", "28-02-2014", false, "MIREN", "20140228"},
    };
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        std::int32_t n = 0;
        for (const auto& row : rows) {
            auto data = record("R", ++n);
            if (row.reversed) {
                const runtime::Collection& common = *data->find("LF_COM")->collectionPtr();
                auto reversed = runtime::Collection::create();
                for (std::int32_t i = common.count(); i >= 1; --i) {
                    ASSERT_TRUE(reversed->add(*common.find(i), *common.keyAt(i)));
                }
                ASSERT_TRUE(data->replace("LF_COM", Variant(reversed)));
            }
            set(*data, "LF_COM", "COM_NOMBRE", Variant(row.name));
            set(*data, "LF_COM", "COM_FECHA_OPERACION", Variant(row.date));
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    db::Recordset rs;
    ASSERT_TRUE(book->Dtb()->openRecordset("SELECT COM_NOMBRE, COM_FECHA_OPERACION FROM XUQTDAT_LF_REC ORDER BY "
                                           "COM_NUM_REGISTRO",
                                           rs, error, db::RecordsetType::ForwardOnly));
    const auto stored = [&](int column, const char* want) {
        const Variant value = rs.field(column);
        return want ? value == Variant(want) : value.isNull();
    };
    std::size_t n = 0;
    for (; !rs.isEOF(); rs.moveNext(error), ++n) {
        ASSERT_LT(n, std::size(rows));
        EXPECT_TRUE(stored(0, rows[n].storedName)) << n << " " << rs.field(0).debugText();
        EXPECT_TRUE(stored(1, rows[n].storedDate)) << n << " " << rs.field(1).debugText();
    }
    EXPECT_EQ(n, std::size(rows));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
