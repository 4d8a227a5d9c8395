/*
 * Column definitions are read from the fixture's table, rows of values are made by hand, and
 * lineasImpresion turns both into text lines. One test compares the whole printout with a golden
 * file, the other picks out single lines where titles and totals are absent. The fitting of texts
 * and the grouping of numbers are then tested by themselves.
 */
#include "lists/ListPrintout.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "lists/ListDefinitions.h"

namespace {

using lists::strAjustar;

// Definitions of a printout, from rows of the fixture's definition table.
class ListPrintoutTest : public ::testing::Test {
protected:
    // No people are needed, only the definition table, so the database is made with 0 rows. OCULTO
    // has width 0, which keeps it out of the printed heading, yet the rows below still carry a
    // value in its place.
    void SetUp() override
    {
        database = liststest::makeDatabase(0);
        db::Error error;
        ASSERT_TRUE(database->executeNative(
            "INSERT INTO DefGListas VALUES"
            " ('IMP', 1, 'NIF', 'T', 'STR', 'X', 9, 'I', 'NIF', 'IFZ', 1200),"
            " ('IMP', 2, 'NOMBRE', 'T', 'STR', '', 6, 'I', 'Nombre', 'Izena', 3000),"
            " ('IMP', 3, 'OCULTO', 'T', 'STR', '', 3, 'I', 'Oculto', 'Ezkutua', 0),"
            " ('IMP', 4, 'IMPORTE', 'T', 'IMP', '', 5, 'D', 'Importe', 'Zenbatekoa', 1400),"
            " ('IMP', 5, 'PORC', 'T', 'PR1', '', 4, 'C', 'Porc', 'Ehun', 500);",
            error));
        definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "IMP", "DefGListas", "CAS", keys);
        ASSERT_TRUE(definitions);
        columns = lists::ListDefinitions::all(definitions.get());
    }
    static runtime::CollectionPtr row(std::initializer_list<runtime::Variant> values)
    {
        auto r = runtime::Collection::create();
        for (const runtime::Variant& v : values) r->add(v);
        return r;
    }
    // The last line gets a newline too, so the golden file has to end with one.
    static std::string joined(const std::vector<listing::Line>& lines)
    {
        std::string text;
        for (const listing::Line& line : lines) text += line.text + "\n";
        return text;
    }

    std::shared_ptr<db::Database> database;
    // The columns vector holds bare pointers obtained from this collection, so the collection is
    // kept for as long as they are used.
    runtime::CollectionPtr definitions;
    runtime::Collection keys;
    std::vector<const clsControlLista*> columns;
};

TEST_F(ListPrintoutTest, TitleBlockRowsAndTotalsAsTheGoldenFile)
{
    lists::AjustesImpresion settings;
    settings.strTitulo = "Lista de prueba";
    settings.strSubTitulo = " Sub ";
    settings.strTituloModelo = "340";
    settings.colTotales = runtime::Collection::create();
    // Blanks and small letters are deliberate input here: the column itself is called IMPORTE.
    settings.colTotales->add(runtime::Variant(" importe "));
    settings.strEtiquetaFecha = "Fecha";
    settings.strEtiquetaHora = "Hora";
    settings.strEtiquetaModelo = "Modelo";
    // Date and hour are fixed texts, since the current time would make the golden file differ on
    // every run.
    settings.strFecha = "17/12/2026";
    settings.strHora = "03:04:05";
    const std::vector<runtime::CollectionPtr> rows = {
        row({"12345678Z", "Ana", "x", 1234.5, 21.0}),
        row({"B1111111", "Bernardo Largo", "y", runtime::Variant::makeNull(), 7.5}),
    };
    // Items count from 1, so this reads the NIF and marks the second row, B1111111. A non-text
    // value is passed over, but front() needs a text that is not empty.
    const auto mark = [](runtime::Collection& r, std::string& m) {
        runtime::Variant nif;
        r.item(1, nif);
        if (nif.stringPtr() && nif.stringPtr()->front() == 'B') m = "*";
    };
    const auto lines = lists::lineasImpresion(columns, rows, settings, mark);
    // Read in binary so that line ends are compared as stored. If the file cannot be opened the
    // expected text stays empty and the comparison fails.
    std::ifstream golden(std::string(OSTRELO_SOURCE_DIR) + "/tests/lists/golden/printout_title_totals.txt",
                         std::ios::binary);
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(joined(lines), expected.str());
    // This must be an ASSERT, because the lines up to index 14 are read next.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_FALSE(lines[10].bold);
    EXPECT_TRUE(lines[14].bold);
}

TEST_F(ListPrintoutTest, NoTitleNoTotalsAndLongRowNumbersKeptWhole)
{
    lists::AjustesImpresion settings;
    settings.strSubTitulo = "ignored without a title";
    std::vector<runtime::CollectionPtr> rows;
    // The last of 10,000 rows is the first whose number has five digits. Numbers are padded to
    // four, so it pushes its line one place to the right instead of losing a digit.
    for (int i = 0; i < 10000; ++i) rows.push_back(row({"N", "A", "", "", ""}));
    const auto lines = lists::lineasImpresion(columns, rows, settings);
    ASSERT_EQ(lines.size(), 4u + rows.size());
    EXPECT_EQ(lines[1].text, "      NIF       Nombre Impor Porc");
    EXPECT_EQ(lines[3].text, "");
    EXPECT_EQ(lines[4].text.substr(0, 8), "   1.  N");
    EXPECT_EQ(lines.back().text.substr(0, 9), "10000.  N");
}

TEST(ListPrintoutFitting, FitsTextsToExactlyTheWidth)
{
    // Alignment 0 is left, 1 right and 2 centre, with blanks trimmed first. An odd spare blank
    // goes to the right: "ab" in 5 leaves 3, one before and two after. Texts too long keep their
    // beginning, even when aligned right.
    struct Case {
        const char* text;
        std::int32_t alignment, width;
        const char* fitted;
    } cases[] = {{"ab", 2, 5, " ab  "}, {" abc ", 1, 5, "  abc"}, {"abc defg", 0, 4, "abc "},
                 {"", 0, 0, ""},        {"abcdef", 1, 3, "abc"},  {"x", 0, 3, "x  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strAjustar(c.text, c.alignment, c.width), c.fitted);
    }
    EXPECT_EQ(lists::strNumeroAgrupado(1234.5, 2), "1.234,50");
    EXPECT_EQ(lists::strNumeroAgrupado(0, 2), "0,00");
    // With no decimals the comma still stays.
    EXPECT_EQ(lists::strNumeroAgrupado(12, 0), "12,");
}

}  // namespace
