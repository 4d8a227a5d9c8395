// The period manager over the shipped reference data (models 200 yearly,
// 303 quarterly, 340 monthly; the clock of the tests says 2014) and over
// reference databases changed for one case.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/clsInterfazAlmacDAO36.h"
#include "documents/DocumentsFixture.h"
#include "documents/clsGestorPeriodos.h"
#include "platform/db/Database.h"

namespace {

using documents::ListasCabecera;

// Three lists as a header form holds them; selections are recorded.
class Lists : public ListasCabecera {
public:
    // An entry pairs the text shown with a number, as the item data of a combo box does.
    struct Entry {
        std::string text;
        std::int32_t data;
    };
    // The selection is dropped along with the entries; otherwise chosen() could index into an
    // emptied list.
    void Limpiar(int list) override { entries[list].clear(), selected[list] = -1; }
    // Returns the zero-based position of the new entry, the same numbering that Seleccionar() and
    // the readers take.
    int lngAgregar(int list, const std::string& text, std::int32_t data) override
    {
        entries[list].push_back({text, data});
        return static_cast<int>(entries[list].size()) - 1;
    }
    int lngEntradas(int list) const override { return static_cast<int>(entries[list].size()); }
    std::string strTexto(int list, int at) const override { return entries[list].at(at).text; }
    std::int32_t lngDato(int list, int at) const override { return entries[list].at(at).data; }
    // The position is recorded without a check, and chosen() indexes with it directly, so it must
    // be -1 or that of an existing entry.
    void Seleccionar(int list, int at) override { selected[list] = at; }
    std::string chosen(int list) const { return selected[list] < 0 ? "" : entries[list][selected[list]].text; }

    // List 0 holds the concepts, 1 the years and 2 the periods.
    std::vector<Entry> entries[3];
    int selected[3] = {-1, -1, -1};
};

class PeriodsTest : public documentstest::DocumentsTest {
protected:
    // The manager belongs to the letter, so the reference is good only while that letter lives.
    documents::clsGestorPeriodos& periods() { return *letter->objPeriodo; }

    // A period manager over a copy of the reference database changed by the statements.
    documents::clsGestorPeriodos changed(const std::vector<std::string>& statements)
    {
        const auto copy = testsupport::tempRoot() / "reference.mdb";
        // Copying throws if the target exists, and the name is fixed, so a test that calls this
        // twice has to remove the file in between.
        std::filesystem::copy_file(testsupport::programFolder() / "TQ340R14.MDB", copy);
        {
            // The block ends this database object's life before the storage connects to the same
            // file.
            db::Database database;
            db::Error error;
            // These are EXPECT checks because ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(database.open(copy.string(), {}, error));
            for (const std::string& sql : statements) EXPECT_TRUE(database.execute(sql, error)) << sql;
        }
        data::clsInterfazAlmacDAO36 storage;
        EXPECT_TRUE(storage.booConectar(copy.string(), false, true, 2013));
        documents::clsGestorPeriodos manager;
        manager.Inicializar(storage, "C");
        return manager;
    }
};

TEST_F(PeriodsTest, TheConceptOfTheModelIsChosenWithTheCurrentYearAndTheGivenPeriod)
{
    Lists lists;
    periods().CargarListaConceptos(lists, "340", "C");
    ASSERT_EQ(lists.entries[0].size(), 3u);
    EXPECT_EQ(lists.selected[0], 1);
    // The position that the concept list selected leads back to the same model.
    EXPECT_EQ(periods().strObtenerModeloporIndice(1), "340");
    // No year asked for means the clock's year, 2014.
    periods().CargarListaEjercicios(lists, "", "340");
    EXPECT_EQ(lists.chosen(1), "2014");
    periods().CargarListaEjercicios(lists, "2013", "340");
    EXPECT_EQ(lists.chosen(1), "2013");
    // The period is matched against the number stored with an entry, not its position: "8" belongs
    // to the third entry, at position 2.
    periods().CargarListaPeriodos(lists, "8", "340", "2014");
    ASSERT_EQ(lists.entries[2].size(), 12u);
    EXPECT_EQ(lists.chosen(2), "Marzo");
    EXPECT_EQ(lists.entries[2][2].data, 8);
    // A period that no entry carries falls back to the first one.
    periods().CargarListaPeriodos(lists, "99", "340", "2014");
    EXPECT_EQ(lists.chosen(2), "Enero");
}

TEST_F(PeriodsTest, AYearlyModelHasTheWholeYearAloneAndItsLatestYearWhenNoneFits)
{
    Lists lists;
    // 1999 is not on offer for this model, so the choice falls on 2013, its latest year, and not
    // on the clock's 2014.
    periods().CargarListaEjercicios(lists, "1999", "200");
    EXPECT_EQ(lists.chosen(1), "2013");
    periods().CargarListaPeriodos(lists, "", "200", "2013");
    ASSERT_EQ(lists.entries[2].size(), 1u);
    EXPECT_EQ(lists.chosen(2), "Anual");
    periods().CargarListaPeriodos(lists, "", "303", "2014");
    EXPECT_EQ(lists.entries[2].size(), 4u);
}

TEST_F(PeriodsTest, StoredValuesAreSelectedAndOnlyTheConceptWithoutYearAndPeriod)
{
    Lists lists;
    periods().CargarListaConceptos(lists, "340", "C");
    periods().CargarListaEjercicios(lists, "", "303");
    periods().CargarListaPeriodos(lists, "", "303", "2014");
    // Position 1 is set by hand in both lists so that the next two calls show whether they move
    // it.
    lists.selected[1] = lists.selected[2] = 1;
    // The last argument limits the call to the concept: it moves from 340 at position 1 to 303 at
    // position 0, while year and period stay at 1.
    periods().MostrarValoresCombo(lists, "303", "2013", "2", true);
    EXPECT_EQ(lists.selected[0], 0);
    EXPECT_EQ(lists.selected[1], 1);
    // Now the stored year and period are selected too. Period "2" is found at position 0, again by
    // its number and not by its place.
    periods().MostrarValoresCombo(lists, "303", "2013", "2", false);
    EXPECT_EQ(lists.selected[1], 0);
    EXPECT_EQ(lists.selected[2], 0);
}

TEST_F(PeriodsTest, AConceptWrittenInBasqueReadsInCastilian)
{
    EXPECT_EQ(periods().strDescripcionConcepto("Sozietateen gaineko Zerga (200 eredua)", "C"),
              "Impuesto sobre Sociedades (modelo 200)");
    EXPECT_EQ(periods().strDescripcionConcepto("Nada", "E"), "");
    // The model is cut out of the surrounding words and blanks. The method is static, so it needs
    // no reference data.
    EXPECT_EQ(documents::clsGestorPeriodos::strObtenerModelo(" Modelo 340 "), "340");
}

TEST_F(PeriodsTest, APositionPastTheLastConceptIsToldAndGivesNoModel)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    // The three concepts lie at positions 0 to 2, which makes 3 the first position outside the
    // list.
    EXPECT_EQ(periods().strObtenerModeloporIndice(3), "");
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "");
}

TEST_F(PeriodsTest, ABodyWithNoRowOrTwoRowsIsEmpty)
{
    EXPECT_EQ(periods().strDescripcionOrgano("E"), "Ardenako Kontseiluaren Ogasun Saila");
    documents::clsGestorPeriodos none = changed({"DELETE FROM DA_ORGANO"});
    EXPECT_EQ(none.strDescripcionOrgano("C"), "");
    // changed() copies to the same name again and would throw if the first copy were still there.
    std::filesystem::remove(testsupport::tempRoot() / "reference.mdb");
    // With two rows there is no telling which body is meant, so neither name is given, not even
    // that of the first row.
    documents::clsGestorPeriodos two =
        changed({"INSERT INTO DA_ORGANO ([INDEX], ORG_CAS, ORG_EUS) VALUES (2, 'Otro', 'Beste')"});
    EXPECT_EQ(two.strDescripcionOrgano("C"), "");
    EXPECT_EQ(two.strDescripcionOrgano("E"), "");
}

}  // namespace
