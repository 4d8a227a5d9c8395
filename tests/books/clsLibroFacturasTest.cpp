// The open book database: design patches, version, deletion with renumbering,
// the record flags and the summary of a return.
#include "BooksFixture.h"

#include "books/clsGestorLibros.h"

namespace {

using bookstest::fillNumbered;
using bookstest::numbered;

class LibroFacturas : public bookstest::BooksTest {};

// booBorrar takes a whole row but finds its record by COM_NUM_REGISTRO, so a row with that single
// field is enough to delete.
runtime::Collection rowWithNumber(std::int32_t n)
{
    runtime::Collection row;
    row.add(runtime::Variant::makeLong(n), "COM_NUM_REGISTRO");
    return row;
}

TEST_F(LibroFacturas, DeletingRecordFiveOfEightMovesTheLaterOnesDown)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    fillNumbered(*book, "XUQTDAT_LF_EXP", 8);
    EXPECT_TRUE(book->booBorrar("XUQTDAT_LF_EXP", rowWithNumber(5)));
    // Each entry pairs the current number with the text given when the row was filled in. F6 now
    // has number 5 and F8 has number 7: the later rows moved down by one and kept their contents.
    EXPECT_EQ(numbered(*book, "XUQTDAT_LF_EXP"),
              (std::vector<std::string>{"1:F1", "2:F2", "3:F3", "4:F4", "5:F6", "6:F7", "7:F8"}));
    // Number 7 is now the last record, so this deletion has nothing to renumber and only lowers
    // the maximum to 6.
    EXPECT_TRUE(book->booBorrar("XUQTDAT_LF_EXP", rowWithNumber(7)));
    EXPECT_EQ(book->lngCalcularMaximo("XUQTDAT_LF_EXP"), 6);
    EXPECT_EQ(book->lngCalcularMinimo("XUQTDAT_LF_EXP"), 1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(LibroFacturas, FailureInTheRenumberingLeavesAllEight)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    fillNumbered(*book, "XUQTDAT_LF_REC", 8);
    db::Error error;
    // The trigger aborts the update as soon as a row takes the number -6. The renumbering passes
    // through negative numbers, so it is stopped after record 5 has been deleted.
    ASSERT_TRUE(book->Dtb()->executeNative("CREATE TRIGGER refuse AFTER UPDATE ON XUQTDAT_LF_REC "
                                           "WHEN NEW.COM_NUM_REGISTRO = -6 BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                           error));
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(book->booBorrar("XUQTDAT_LF_REC", rowWithNumber(5)));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    // Record 5 is back as well, which shows that the deletion and the renumbering succeed or fail
    // together.
    EXPECT_EQ(numbered(*book, "XUQTDAT_LF_REC"),
              (std::vector<std::string>{"1:F1", "2:F2", "3:F3", "4:F4", "5:F5", "6:F6", "7:F7", "8:F8"}));
}

TEST_F(LibroFacturas, DeletingWithoutARecordNumberOrOfAMissingRecordChangesNothing)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    fillNumbered(*book, "XUQTDAT_LF_BIN", 3);
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    // A row without a number and a number that does not exist are both errors, and each shows one
    // box. That is why two answers are queued.
    EXPECT_FALSE(book->booBorrar("XUQTDAT_LF_BIN", runtime::Collection()));
    EXPECT_FALSE(book->booBorrar("XUQTDAT_LF_BIN", rowWithNumber(9)));
    EXPECT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(numbered(*book, "XUQTDAT_LF_BIN"), (std::vector<std::string>{"1:F1", "2:F2", "3:F3"}));
}

TEST_F(LibroFacturas, RecordFlagsAreThoseOfTheNumberedRecord)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->booModificacion("INSERT INTO [XUQTDAT_LF_OPI] (COM_NUM_REGISTRO, COM_MODIFICADO_PAN, COM_SUPLIDOS) "
                                      "VALUES (1, 'S', 'N'), (2, 'X', 'S')"));
    EXPECT_EQ(book->strModificadoPan("XUQTDAT_LF_OPI", 1), "S");
    // The stored text is returned as it is, even when it is neither S nor N. A record that does
    // not exist gives an empty text and no error.
    EXPECT_EQ(book->strModificadoPan("XUQTDAT_LF_OPI", 2), "X");
    EXPECT_EQ(book->strModificadoPan("XUQTDAT_LF_OPI", 3), "");
    EXPECT_EQ(book->strFacturaSuplida("XUQTDAT_LF_OPI", 2), "S");
    EXPECT_EQ(book->strFacturaSuplida("XUQTDAT_LF_OPI", 7), "");
}

TEST_F(LibroFacturas, OpeningAddsTheMissingColumnsOnce)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    const std::string path = book->strNombreBD();
    db::Error error;
    // The column is dropped from all eight tables, including XUQTDAT_LF_OPI_IGIC, which belongs to
    // no book of the catalogue but is patched like the others.
    for (const char* table : {"XUQTDAT_LF_REC", "XUQTDAT_LF_REC_IGIC", "XUQTDAT_LF_BIN", "XUQTDAT_LF_BIN_IGIC",
                              "XUQTDAT_LF_EXP", "XUQTDAT_LF_EXP_IGIC", "XUQTDAT_LF_OPI", "XUQTDAT_LF_OPI_IGIC"})
        ASSERT_TRUE(book->Dtb()->executeNative(std::string("ALTER TABLE ") + table + " DROP COLUMN COM_SUPLIDOS", error))
            << error.description;
    // The rows are inserted out of order on purpose: the version must be 3 although 2 was added
    // last.
    ASSERT_TRUE(book->Dtb()->executeNative("INSERT INTO T_VERSION (NUMERO) VALUES (3), (2)", error));
    book->Cerrar();
    // The first opening adds the column. The second finds it in place and must neither fail nor
    // add it again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(book->booAbrir(path));
        db::TableDef table;
        ASSERT_TRUE(book->Dtb()->tableDef("XUQTDAT_LF_OPI_IGIC", table, error));
        ASSERT_NE(table.field("COM_SUPLIDOS"), nullptr);
        EXPECT_EQ(table.field("COM_SUPLIDOS")->type, db::FieldType::Text);
        EXPECT_EQ(table.field("COM_SUPLIDOS")->size, 1);
        EXPECT_EQ(book->lngVersion(), 3);
        book->Cerrar();
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(LibroFacturas, SummaryOfANewReturn)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->booModificacion("INSERT INTO [XUQTDAT_LF_BIN] (COM_NUM_REGISTRO, COM_BASE_IMPONIBLE, BIN_REGUL_ANUAL, "
                                      "BIN_REGUL_DEDUCCION) VALUES (1, 100.25, 3.5, 1), (2, -0.25, 0, 2)"));
    const runtime::CollectionPtr summary = book->colResumenDeclaracion();
    ASSERT_NE(summary, nullptr);
    std::string keys;
    // keyAt counts from 1, so the loop runs up to and including count.
    for (std::int32_t i = 1; i <= summary->count(); ++i) keys += *summary->keyAt(i) + " ";
    EXPECT_EQ(keys, "LF_EXP LF_REC LF_BIN LF_OPI LF_EXP_IGIC LF_REC_IGIC LF_BIN_IGIC ");
    const auto item = [&](const char* book, const char* field) {
        std::string out;
        summary->find(book)->collectionPtr()->find(field)->toString(out);
        return out;
    };
    EXPECT_EQ(item("LF_EXP_IGIC", "NUM_REGISTROS"), "0");
    // For an IGIC book without rows, this field of its own table is empty, while the fields that
    // belong to other books read 0.
    EXPECT_EQ(item("LF_EXP_IGIC", "EXP_RECARGO_EQ_CUOTA"), "");
    EXPECT_EQ(item("LF_EXP_IGIC", "REC_CUOTA_DEDUCIBLE"), "0");
    EXPECT_EQ(item("LF_EXP_IGIC", "BIN_REGUL_ANUAL"), "0");
    EXPECT_EQ(item("LF_BIN", "NUM_REGISTROS"), "2");
    // The two rows add up to 100.25 - 0.25 = 100, so a negative amount lowers the total. The text
    // has no trailing decimals.
    EXPECT_EQ(item("LF_BIN", "COM_BASE_IMPONIBLE"), "100");
    // The sum 3.5 + 0 is shown with a decimal comma, so these texts are not ready for use in an
    // SQL statement.
    EXPECT_EQ(item("LF_BIN", "BIN_REGUL_ANUAL"), "3,5");
    EXPECT_EQ(item("LF_BIN", "BIN_REGUL_DEDUCCION"), "3");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

struct FailingWindow : books::ProgressReceiver {
    int calls = 0;
    void MensajeProceso(const std::string&) override
    {
        ++calls;
        // The exception stands for a window that fails while it is being told about progress. Such
        // a failure must not reach the database work.
        throw std::runtime_error("window gone");
    }
};

TEST_F(LibroFacturas, FailingWindowDoesNotStopTheStatementAndClosedBookDoesNothing)
{
    const auto book = newBook();
    ASSERT_NE(book, nullptr);
    auto window = std::make_shared<FailingWindow>();
    book->objControlador = window;
    EXPECT_TRUE(book->booModificacion("INSERT INTO [XUQTDAT_LF_EXP] (COM_NUM_REGISTRO) VALUES (1)"));
    // One statement sends two messages. The second still arrives after the first has thrown, so
    // the receiver is not dropped.
    EXPECT_EQ(window->calls, 2);
    book->Cerrar();
    // After Cerrar these calls return false, null or an empty text. No answer is queued for them,
    // because they show no box.
    EXPECT_FALSE(book->booModificacion("DELETE FROM [XUQTDAT_LF_EXP]"));
    EXPECT_FALSE(book->booBorrar("XUQTDAT_LF_EXP", rowWithNumber(1)));
    EXPECT_EQ(book->colResumenDeclaracion(), nullptr);
    EXPECT_EQ(book->strFacturaSuplida("XUQTDAT_LF_EXP", 1), "");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
