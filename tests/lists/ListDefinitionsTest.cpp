/*
 * Definition rows go in as raw SQL values and are read back through colLeerDefinicion, so the
 * checks cover the way from a DefGListas row to the clsControlLista a caller gets. A failed read
 * returns null and shows a message box, for which the test must have an answer ready. The last
 * test needs no database: it maps alignment letters to numbers.
 */
#include "lists/ListDefinitions.h"

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "support/TestEnvironment.h"

namespace {

using lists::ListDefinitions;

class ListDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override { database = liststest::makeDatabase(3); }
    // The values are pasted in as SQL text in the table's column order, so the caller quotes its
    // own texts. A failing ASSERT leaves only this helper; the test that called it goes on.
    void addRow(const std::string& values)
    {
        db::Error error;
        ASSERT_TRUE(database->executeNative("INSERT INTO DefGListas VALUES (" + values + ")", error)) << error.description;
    }
    std::shared_ptr<db::Database> database;
    runtime::Collection keys;
};

TEST_F(ListDefinitionsTest, ReadsTheColumnsOfAListInPositionOrder)
{
    // Position 2 is inserted before position 1, so plain insertion order would put B first and
    // fail the test.
    addRow("'OTRA', 2, 'B', 'T', 'NE', ' X', -5, 'd', 'Be', NULL, 0");
    addRow("'OTRA', 1, 'A', 'T', 'STR', 'x', 4, 'I', 'A cas', 'A eus', 900");
    addRow("'OTRA', 3, '  ', 'T', 'STR', '', NULL, 'C', 'Sin', 'Gabe', -1");
    addRow("'OTRA', 4, '', 'T', 'STR', '', 0, 'C', 'Sin2', 'Gabe2', 10");
    auto definitions = ListDefinitions::colLeerDefinicion(database.get(), "otra", "DefGListas", "EUS", keys);
    ASSERT_TRUE(definitions);
    ASSERT_EQ(definitions->count(), 4);
    const clsControlLista* a = ListDefinitions::at(definitions.get(), 1);
    const clsControlLista* b = ListDefinitions::at(definitions.get(), 2);
    EXPECT_EQ(a->strOrigenDato(), "A");
    EXPECT_TRUE(a->booEsClave());  // a small x marks a key too
    EXPECT_EQ(a->strEtiqueta(), "A eus");
    EXPECT_EQ(a->intMaxLong(), 4);
    EXPECT_FALSE(b->booEsClave());  // " X" does not
    EXPECT_EQ(b->intMaxLong(), 0);
    EXPECT_EQ(b->strEtiqueta(), "");
    EXPECT_EQ(b->strAlineacion(), "d");
    // Entries are found by their dgOrigenDato. The two blank ones do not clash with each other,
    // hence the count of four.
    EXPECT_TRUE(definitions->contains("B"));
    EXPECT_EQ(ListDefinitions::at(definitions.get(), 3)->lngAncho(), -1);
    EXPECT_EQ(keys.count(), 1);
}

TEST_F(ListDefinitionsTest, FailuresAreShownAndGiveNoDefinitions)
{
    // The same dgOrigenDato twice makes the whole list fail, rather than losing its second row.
    addRow("'DOBLE', 1, 'A', 'T', 'STR', '', 1, 'I', 'A', 'A', 10");
    addRow("'DOBLE', 2, 'A', 'T', 'STR', '', 1, 'I', 'A', 'A', 10");
    addRow("'MALA', 1, 'A', 'T', 'STR', '', 1, 'I', 'A', 'A', 'ancho'");
    struct Case {
        const char* list;
        const char* table;
    } cases[] = {{"NINGUNA", "DefGListas"}, {"DOBLE", "DefGListas"}, {"MALA", "DefGListas"},
                 {"LST_PRUEBA", "NoHay]; DROP TABLE DefGListas; --"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(ListDefinitions::colLeerDefinicion(database.get(), c.list, c.table, "CAS", keys));
        EXPECT_EQ(testsupport::ui().boxes().back().title, "");
    }
    EXPECT_TRUE(database->hasTable("DefGListas"));
}

TEST(ListAlignment, LettersToListAlignment)
{
    EXPECT_EQ(lists::lngAlinearColumna("I"), 0);
    EXPECT_EQ(lists::lngAlinearColumna("D"), 1);
    EXPECT_EQ(lists::lngAlinearColumna("C"), 2);
    // The small d does not align right: it falls to 2, as the empty text does.
    EXPECT_EQ(lists::lngAlinearColumna("d"), 2);
    EXPECT_EQ(lists::lngAlinearColumna(""), 2);
}

}  // namespace
