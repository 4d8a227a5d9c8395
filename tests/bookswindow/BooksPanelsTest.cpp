// The books window's panels without widgets: columns per book, the cells of
// a row, the state cache's trimming, where a paste goes and what it leaves in
// the book, the kept row count and the record count of internet filing.
#include <gtest/gtest.h>

#include "books/clsLibroFacturas.h"
#include "bookswindow/BooksPanels.h"
#include "bookswindow/InvoicesFixture.h"
#include "bookswindow/LongListSource.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace {

using bookswindow::colCeldas;
using bookswindow::columnasApartado;

// The fields are passed as text and looked up in the finished row by position. Cell positions
// count from 1 while the column list counts from 0: cell 5 belongs to columns[4], and cell 19 to
// columns[18].
std::string cell(std::int32_t panel, const std::vector<std::pair<std::string, std::string>>& fields, int column)
{
    runtime::Collection data;
    for (const auto& [name, value] : fields) data.add(runtime::Variant(value), name);
    const runtime::CollectionPtr cells = colCeldas(panel, data);
    std::string text;
    cells->find(column)->toString(text);
    return text;
}

TEST(BooksPanels, EachBookHasItsColumnsInOrder)
{
    // Panels 5, 6 and 7 repeat the counts of 1, 2 and 3, and panel 4 has no such partner.
    const std::pair<int, std::size_t> counts[] = {{1, 29}, {2, 22}, {3, 21}, {4, 22}, {5, 29}, {6, 22}, {7, 21}};
    for (const auto& [panel, count] : counts) {
        SCOPED_TRACE(panel);
        const auto columns = columnasApartado(panel);
        EXPECT_EQ(columns.size(), count);
        EXPECT_EQ(columns[0].strTitulo, "");
        // The first column has no title and no width, so it takes a position without being
        // visible. Leaving it out would shift every cell by one.
        EXPECT_EQ(columns[0].lngAncho, 0);
        EXPECT_EQ(columns[1].strTitulo, "Núm.");
        EXPECT_EQ(columns[1].lngAlineacion, 1);
        EXPECT_EQ(columns[4].strCampos, "COM_NIF, COM_NUM_ID");
        // The cells of a row match the columns one for one.
        runtime::Collection data;
        // The row holds nothing but its number. Absent fields still have to produce their cells,
        // or later values would slip under the wrong headings.
        data.add(runtime::Variant("1"), "COM_NUM_REGISTRO");
        EXPECT_EQ(static_cast<std::size_t>(colCeldas(panel, data)->count()), count);
    }
    EXPECT_EQ(columnasApartado(1)[18].strCampos, "EXP_INTERVALO_INICIO, EXP_INTERVALO_FIN");
    EXPECT_EQ(columnasApartado(1)[19].strCampos, "EXP_ID_RECTIFICADA");
}

TEST(BooksPanels, CellsShowStoredValuesInScreenForm)
{
    struct Case {
        int panel;
        std::vector<std::pair<std::string, std::string>> fields;
        int column;
        std::string shown;
    };
    // Rates and amounts of zero are shown blank. Cell 18 of panel 1 takes the record count when
    // the invoice count is 0, giving 5, and a dash when both are 0. An interval with only its end
    // shows that end. With COM_CLAVE_ID 1, cell 5 joins the NIF and the representative's with a
    // slash, or shows the one present; with 2 it shows COM_NUM_ID instead.
    const Case cases[] = {
        {1, {{"COM_TIPO_IMPOSITIVO", "21"}}, 12, "21,00%"},
        {1, {{"COM_TIPO_IMPOSITIVO", "0"}}, 12, ""},
        {1, {{"COM_BASE_IMPONIBLE", "1234.5"}}, 11, "1.234,50"},
        {1, {{"COM_BASE_IMPONIBLE", "0"}}, 11, ""},
        {1, {{"EXP_NUM_FACTURAS", "0"}, {"EXP_NUM_REGISTROS", "5"}}, 18, "5"},
        {1, {{"EXP_NUM_FACTURAS", "0"}, {"EXP_NUM_REGISTROS", "0"}}, 18, "-"},
        {1, {{"EXP_NUM_FACTURAS", "1"}, {"EXP_NUM_REGISTROS", "1"}}, 18, "1"},
        {1, {{"EXP_INTERVALO_FIN", "77"}}, 19, "77"},
        {1, {{"EXP_INTERVALO_INICIO", "3"}, {"EXP_INTERVALO_FIN", "9"}}, 19, "3-9"},
        {1, {{"COM_FECHA_EXPEDICION", "20140315"}}, 8, "15-03-2014"},
        {1, {{"COM_CLAVE_ID", "1"}, {"COM_NIF", "12345678Z"}, {"COM_NIF_REPRESENTANTE", "B1"}}, 5, "12345678Z/B1"},
        {1, {{"COM_CLAVE_ID", "1"}, {"COM_NIF_REPRESENTANTE", "B1"}}, 5, "B1"},
        {1, {{"COM_CLAVE_ID", "2"}, {"COM_NIF", "X"}, {"COM_NUM_ID", "FR123"}}, 5, "FR123"},
        {4, {{"OPI_PLAZO_OP", "030"}}, 19, "30"},
        {4, {{"OPI_PLAZO_OP", "000"}}, 19, ""},
        {4, {{"OPI_DIR_DOMICILIO", "Kale 1"}, {"OPI_DIR_CP", "48001"}}, 21, "Kale 1 48001"},
        {2, {{"REC_CUOTA_DEDUCIBLE", "10"}}, 14, "10,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The comparison is on the final text, so thousands point, decimal comma, percent sign and
        // the day-month-year order are part of what is checked.
        EXPECT_EQ(cell(c.panel, c.fields, c.column), c.shown);
    }
}

TEST(BooksPanels, StateCacheKeepsTheNewestThousandRowsOfEachBook)
{
    bookswindow::EstadosRegistros cache;
    for (int n = 1; n <= 1000; ++n) cache.Guardar(1, n, {"CORRECTO", 0, ""});
    cache.Guardar(2, 7, {"GRAVE", 2, "NIF_INCORRECTO"});
    cache.Guardar(1, 1, {"AVISO", 0, ""});  // stored again: now the newest
    // Storing row 1 again replaces its entry and does not add one, so the book stays at exactly
    // 1000 and nothing is trimmed yet.
    EXPECT_EQ(cache.lngEntradas(1), 1000u);
    cache.Guardar(1, 1001, {"CORRECTO", 0, ""});
    // Entry 1001 exceeds the limit and 25 are dropped at once: 1001 - 25 = 976. Row 1 had been
    // renewed, so the oldest ones are rows 2 to 26, and row 27 is the first of the old rows to
    // remain.
    EXPECT_EQ(cache.lngEntradas(1), 976u);
    bookswindow::EstadosRegistros::Estado state;
    EXPECT_FALSE(cache.booLeer(1, 2, state));   // among the 25 oldest
    EXPECT_FALSE(cache.booLeer(1, 26, state));
    EXPECT_TRUE(cache.booLeer(1, 27, state));
    ASSERT_TRUE(cache.booLeer(1, 1, state));
    EXPECT_EQ(state.strIcono, "AVISO");
    ASSERT_TRUE(cache.booLeer(2, 7, state));  // the other book untouched
    EXPECT_EQ(state.lngNumero, 2);
    EXPECT_EQ(state.strIcono2, "NIF_INCORRECTO");
    // One record can be forgotten on its own, whereas BorrarLibro empties the whole book.
    cache.BorrarRegistro(2, 7);
    EXPECT_FALSE(cache.booLeer(2, 7, state));
    cache.BorrarLibro(1);
    EXPECT_EQ(cache.lngEntradas(1), 0u);
}

TEST(BooksPanels, PasteGoesAfterTheSelectedRecord)
{
    struct Case {
        std::int32_t selected, highest, lowest;
        std::int32_t anchor, number, position;
    };
    // The new number is the anchor plus one, and the anchor is the selected record or, with none
    // selected, the highest. The position counts from the lowest number: 151 - 100 + 1 = 52. The
    // empty book needs its own case, because the same sum would give 1 - 0 + 1 = 2 instead of 1.
    const Case cases[] = {
        {5, 9, 1, 5, 6, 6},
        {150, 180, 100, 150, 151, 52},
        {0, 9, 1, 9, 10, 10},
        {0, 0, 0, 0, 1, 1},  // an empty book
    };
    for (const Case& c : cases) {
        const auto d = bookswindow::destinoPegado(c.selected, c.highest, c.lowest);
        EXPECT_EQ(d.lngAncla, c.anchor);
        EXPECT_EQ(d.lngNuevo, c.number);
        EXPECT_EQ(d.lngPosicion, c.position);
    }
}

class BookTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works on its own copy of the template, so its changes reach no other test.
        path = bookswindowtest::copyTemplate("libro.mdb");
        ASSERT_TRUE(book.booAbrir(path));
        for (int n = 1; n <= 9; ++n) insert(n, "NOMBRE " + std::to_string(n));
    }
    // The rectified-invoice text carries the number the row was created with. It still tells where
    // a row came from after records have been copied or renumbered.
    void insert(int n, const std::string& name)
    {
        db::Error error;
        ASSERT_TRUE(book.Dtb()->execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, "
                                        "COM_NIF, COM_NOMBRE, COM_ID_FACTURA, EXP_ID_RECTIFICADA) VALUES (" +
                                            std::to_string(n) + ", 'E', 1, '12345678Z', '" + name + "', 'F-" +
                                            std::to_string(n) + "', 'R-" + std::to_string(n) + "')",
                                        error))
            << error.description;
    }
    // Besides collecting the names, this checks that the numbers run 1, 2, 3 and so on without
    // gaps, so a faulty renumbering fails here even if the names are in the right order.
    std::vector<std::string> names()
    {
        db::Error error;
        db::Recordset rs;
        EXPECT_TRUE(book.Dtb()->openRecordset(
            "SELECT COM_NUM_REGISTRO, COM_NOMBRE FROM XUQTDAT_LF_EXP ORDER BY COM_NUM_REGISTRO", rs, error));
        std::vector<std::string> found;
        for (std::int64_t expected = 1; !rs.isEOF(); rs.moveNext(error), ++expected) {
            std::int64_t n = 0;
            rs.int64(0, n);
            EXPECT_EQ(n, expected);
            std::string name;
            rs.field(1).toString(name);
            found.push_back(name);
        }
        return found;
    }
    std::string path;
    books::clsLibroFacturas book;
};

TEST_F(BookTableTest, APasteInsertsTheWholeRecordAfterTheAnchor)
{
    const runtime::CollectionPtr copied = bookswindow::colRegistroCompleto(*book.Dtb(), "XUQTDAT_LF_EXP", 3);
    ASSERT_TRUE(copied);
    copied->remove("COM_NUM_REGISTRO");
    // The copy gets the number it will have in the book, which is the one destinoPegado works out
    // for record 5: 5 + 1 = 6.
    copied->add(runtime::Variant::makeLong(6), "COM_NUM_REGISTRO");
    const auto destination = bookswindow::destinoPegado(5, 9, 1);
    // Records 6 to 9 have to move to 7 to 10 before number 6 is free. The 9 passed here is the
    // highest number in use before the paste.
    ASSERT_TRUE(bookswindow::booPegarRegistro(*book.Dtb(), *book.colDiseñoBD(), "XUQTDAT_LF_EXP", 9, destination,
                                              *copied));
    EXPECT_EQ(names(), (std::vector<std::string>{"NOMBRE 1", "NOMBRE 2", "NOMBRE 3", "NOMBRE 4", "NOMBRE 5",
                                                 "NOMBRE 3", "NOMBRE 6", "NOMBRE 7", "NOMBRE 8", "NOMBRE 9"}));
    // Columns no panel shows travel with the record.
    const runtime::CollectionPtr pasted = bookswindow::colRegistroCompleto(*book.Dtb(), "XUQTDAT_LF_EXP", 6);
    ASSERT_TRUE(pasted);
    std::string rectified;
    pasted->find("EXP_ID_RECTIFICADA")->toString(rectified);
    // R-3 shows that the row was copied from record 3. The old record 6, now number 7, would carry
    // R-6.
    EXPECT_EQ(rectified, "R-3");
}

TEST_F(BookTableTest, TheKeptRowCountFollowsEveryChangeOfTheTable)
{
    const auto count = [&] {
        // The count starts at -1, a value no table can have, so a call that left it unset could
        // not pass for an empty table.
        std::int64_t rows = -1;
        db::Error error;
        EXPECT_TRUE(bookswindow::lngFilasTabla(*book.Dtb(), "XUQTDAT_LF_EXP", rows, error)) << error.description;
        return rows;
    };
    EXPECT_EQ(count(), 9);
    insert(10, "X");
    EXPECT_EQ(count(), 10);
    db::Error error;
    ASSERT_TRUE(book.Dtb()->execute("DELETE FROM XUQTDAT_LF_EXP WHERE COM_NUM_REGISTRO > 7", error));
    // Records 8, 9 and 10 go in one statement, so the count has to fall by three and not by one.
    EXPECT_EQ(count(), 7);
    // A rolled-back insert is not counted.
    ASSERT_TRUE(book.Dtb()->beginTrans(error));
    // The insert changes the kept count inside the transaction, and the rollback must take that
    // change back together with the row.
    insert(20, "Y");
    ASSERT_TRUE(book.Dtb()->rollback(error));
    EXPECT_EQ(count(), 7);
    // Writes made while the triggers were gone are counted again: dropping
    // them changed the schema.
    ASSERT_TRUE(book.Dtb()->executeNative("DROP TRIGGER [MSysRowCounts_XUQTDAT_LF_EXP_INS]", error));
    insert(8, "Z");
    insert(9, "Z");
    EXPECT_EQ(count(), 9);
    insert(10, "Z");
    // One more insert after the recount shows that the count goes on following the table from its
    // new starting value.
    EXPECT_EQ(count(), 10);
    ASSERT_TRUE(book.Dtb()->execute("DELETE FROM XUQTDAT_LF_EXP", error));
    EXPECT_EQ(count(), 0);
    std::int64_t rows = 0;
    // An unknown table is reported through the return value, so callers have to check it before
    // they use the count.
    EXPECT_FALSE(bookswindow::lngFilasTabla(*book.Dtb(), "NO_SUCH_TABLE", rows, error));
}

TEST(BooksPanels, InternetFilingCountsTheDeclarantRecordToo)
{
    // One count is given as text and the other as a Long, so the total has to cope with both forms
    // in a summary.
    const auto summary = [](std::int64_t records) {
        auto c = runtime::Collection::create();
        auto book = runtime::Collection::create();
        book->add(runtime::Variant(std::to_string(records)), "NUM_REGISTROS");
        c->add(runtime::Variant(book), "LF_EXP");
        auto other = runtime::Collection::create();
        other->add(runtime::Variant::makeLong(0), "NUM_REGISTROS");
        c->add(runtime::Variant(other), "LF_REC");
        return c;
    };
    // The total is 49999 + 0 + 1, where the last one is the declarant's own record.
    EXPECT_EQ(bookswindow::lngRegistrosDeclaracion(*summary(49999)), 50000);
    // A total equal to the limit is still accepted. With 50000 invoice records the declarant's
    // record makes 50001, which is the first total over it.
    EXPECT_FALSE(bookswindow::lngRegistrosDeclaracion(*summary(49999)) > bookswindow::LimiteRegistrosInternet);
    EXPECT_TRUE(bookswindow::lngRegistrosDeclaracion(*summary(50000)) > bookswindow::LimiteRegistrosInternet);
}

}  // namespace
