// The pick lists: entries shown in the language, sorting by code or by
// description, accepting and cancelling, an empty list, and the band of
// the extended form.
#include "screens/ui/F_LISTA.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "support/FormTest.h"

namespace {

// Builds the shape the form reads: a list of entries in the order given, each a collection keyed
// by CODIGO, DES_CAS and DES_EUS.
runtime::CollectionPtr entries(std::initializer_list<std::array<const char*, 3>> rows)
{
    auto list = runtime::Collection::create();
    for (const auto& row : rows) {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(row[0]), "CODIGO");
        entry->add(runtime::Variant(row[1]), "DES_CAS");
        entry->add(runtime::Variant(row[2]), "DES_EUS");
        list->add(runtime::Variant(entry));
    }
    return list;
}

class PickLists : public testsupport::FormTest {
protected:
    // The codes tell the sortings apart: compared as texts, 10 would stay before 2 and 3, while as
    // numbers it goes last. By description Alemania comes first, by number Francia.
    runtime::CollectionPtr countries =
        entries({{"10", "Portugal", "Portugal"}, {"2", "Francia", "Frantzia"}, {"3", "Alemania", "Alemania"}});
    std::string cell(QTableWidget* grid, int row, int column) { return grid->item(row, column)->text().toStdString(); }
};

TEST_F(PickLists, SortsAndReturnsTheHighlightedCodeAndDescription)
{
    F_LISTA list;
    list.Lista = countries;
    list.strTitulo = "Países";
    // The checks run while the form is open, and the results are read once it has closed.
    runModal(list, [&] {
        auto* grid = control<QTableWidget>(list, "grdLista");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(list.windowTitle(), " Países");
        EXPECT_EQ(text(control(list, "cmd", 0)), "&Aceptar");
        EXPECT_EQ(text(control(list, "opt", 1)), "Ordenar por descripción");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(cell(grid, 0, 0), "10");  // first in the order of the list
        click(control(list, "opt", 1));
        EXPECT_EQ(cell(grid, 0, 1), "Alemania");
        EXPECT_EQ(cell(grid, 2, 1), "Portugal");
        click(control(list, "opt", 0));
        EXPECT_EQ(cell(grid, 0, 0), "2");  // codes compare as numbers
        EXPECT_EQ(cell(grid, 2, 0), "10");
        // Sorted by number the rows are 2, 3, 10, so row 1 is code 3, Alemania: the result has to
        // follow the sorted grid, not the order of the list.
        grid->selectRow(1);
        grid->setCurrentCell(1, 1);
        click(control(list, "cmd", 0));
    });
    EXPECT_TRUE(list.booAceptar);
    EXPECT_EQ(list.strCodigo, "3");
    EXPECT_EQ(list.strDescripcion, "Alemania");
    // The caller's list keeps its entries after sorting and accepting.
    EXPECT_EQ(countries->count(), 3);
}

// A list opens on the field's current code, in either form, compared as the
// codes are (trimmed, any case); an unknown or empty code opens on the first.
TEST_F(PickLists, OpensOnTheCurrentCode)
{
    const struct {
        bool extended;
        const char* current;
        int row;
        const char* accepted;
    } cases[] = {{false, "3", 2, "3"},
                 {true, " t021000 ", 1, "T021000"},
                 {false, "99", 0, "T000000"},
                 {false, "", 0, "T000000"}};
    const runtime::CollectionPtr rates =
        entries({{"T000000", "0,00 %", "0,00 %"}, {"T021000", "21,00 %", "21,00 %"}, {"3", "x", "x"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        std::unique_ptr<F_LISTA> list = c.extended ? std::make_unique<F_LISTA_EXTENDIDA>() : std::make_unique<F_LISTA>();
        list->Lista = rates;
        list->currentCode = c.current;
        runModal(*list, [&] {
            EXPECT_EQ(control<QTableWidget>(*list, "grdLista")->currentRow(), c.row);
            // Accepting at once returns the code as the list writes it: ' t021000 ' opens on row 1
            // and gives T021000.
            click(control(*list, "cmd", 0));
        });
        EXPECT_EQ(list->strCodigo, c.accepted);
    }
}

TEST_F(PickLists, BasqueTextsAndCancelling)
{
    // Only a capital E brings the Basque texts; with a small e the form opens in Castilian.
    for (const char* language : {"E", "e"}) {
        F_LISTA list;
        list.Lista = countries;
        list.strIdioma = language;
        // A blank option text counts as not given and brings the standard one; a text with content
        // is shown as it stands, blanks included.
        list.strDescripcionOption1 = "   ";
        list.strDescripcionOption2 = " Izena ";
        // Each pass takes the other value: without ordering the option button is hidden, though
        // its text is still set.
        list.booOrdenable = std::string(language) == "E";
        runModal(list, [&] {
            const bool basque = std::string(language) == "E";
            EXPECT_EQ(text(control(list, "cmd", 1)), basque ? "&Utzi" : "&Cancelar");
            EXPECT_EQ(text(control(list, "opt", 0)), basque ? "Ordenatu kodearen arabera" : "Ordenar por código");
            EXPECT_EQ(text(control(list, "opt", 1)), " Izena ");
            EXPECT_EQ(control(list, "opt", 0)->isVisible(), basque);
            EXPECT_EQ(control<QTableWidget>(list, "grdLista")->item(1, 1)->text(), basque ? "Frantzia" : "Francia");
            click(control(list, "cmd", 1));
        });
        EXPECT_FALSE(list.booAceptar);
        EXPECT_EQ(list.strCodigo, "");
    }
}

TEST_F(PickLists, AnEmptyListCannotBeAccepted)
{
    F_LISTA list;
    runModal(list, [&] {
        // The grid has one row even without entries, so the row count does not tell an empty list;
        // the disabled button and grid do.
        EXPECT_EQ(control<QTableWidget>(list, "grdLista")->rowCount(), 1);
        EXPECT_FALSE(control(list, "cmd", 0)->isEnabled());
        EXPECT_FALSE(control(list, "grdLista")->isEnabled());
    });
    EXPECT_FALSE(list.booAceptar);
    EXPECT_EQ(list.strDescripcion, "");
}

TEST_F(PickLists, TheExtendedFormShowsTheWholeDescriptionAndStretches)
{
    F_LISTA_EXTENDIDA list;
    list.Lista = entries({{"A", "Una operación con una descripción muy larga que no cabe en la columna de la rejilla",
                           "Deskribapen oso luzea duen eragiketa bat"},
                          {"B", "Otra", "Beste bat"}});
    // The sizes are in twips, 15 to a pixel: 15000 gives the width of 1000 checked below.
    list.lngAncho = 15000;
    list.lngAlto = 7000;
    runModal(list, [&] {
        auto* grid = control<QTableWidget>(list, "grdLista");
        auto* band = control<QLabel>(list, "lblDescripcion");
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->text().left(13), "Una operación");
        EXPECT_GT(grid->columnWidth(1), 3500 / 15);  // widened to the upper-case text
        grid->selectRow(1);
        // The band follows the selected row at once, without a click.
        EXPECT_EQ(band->text(), "Otra");
        EXPECT_EQ(list.width(), 1000);
        // 12405 / 15 is 827 pixels, which the grid has to exceed because it stretches with the
        // form.
        EXPECT_GT(grid->width(), 12405 / 15);
        // Clicking the band shows the whole description in a message, so the answer is set first.
        testsupport::ui().answerMessage(platform::vb::OK);
        click(band);
        EXPECT_EQ(testsupport::ui().boxes().back().text, "Otra");
        const QPoint where = grid->visualItemRect(grid->item(1, 0)).center();
        // The double click accepts by itself: the accept button is not pressed in this test, yet
        // booAceptar is true and the code is B.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, where);
    });
    EXPECT_TRUE(list.booAceptar);
    EXPECT_EQ(list.strCodigo, "B");
}

}  // namespace
