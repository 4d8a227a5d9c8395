// The list of stored letters: restricted to the calling window's taxpayer
// under both sorts, sorted by identifier and back by name with the chosen
// letter kept, a double click choosing as Modificar does, the Basque period
// column, the reply list wider for its number, and an empty list.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "DocumentFormsFixture.h"
#include "documents/ui/F_LISTA.h"
#include "screens/clsControladorGrid.h"

namespace documentstest {
namespace {

// Opens the list of stored letters over rows that the tests put in with storeReply, and checks
// what its grid shows and which letter it gives back. The letters have to be stored before open(),
// which makes a new list and shows it without blocking. shown() then reads the grid's model,
// choose() moves the current row and cmd_Click(1) switches between the two sorts. The number of
// the letter taken ends up in lngSecuencia, which stays 0 when there is none.
class StoredList : public DocumentFormsTest {
protected:
    void open(const std::string& nif, const std::string& language = "C", bool reply = true)
    {
        list = std::make_unique<documentsui::F_LISTA>();
        list->Inicializar(!reply, reply, false, nif, "Contestación a Requerimiento", language);
        list->setModal(false);
        show(*list);
    }
    // The rows as shown, the named columns joined with "|".
    std::vector<std::string> shown(std::initializer_list<int> columns)
    {
        std::vector<std::string> result;
        QAbstractItemModel* model = list->grdLista()->model();
        // A grid without a model counts as one without rows.
        for (int r = 0; model && r < model->rowCount(); ++r) {
            std::string line;
            for (int c : columns)
                line += (line.empty() ? "" : "|") + model->index(r, c).data().toString().toStdString();
            result.push_back(line);
        }
        return result;
    }
    void choose(int row)
    {
        list->grdLista()->setCurrentIndex(list->grdLista()->model()->index(row, 0));
        // Lets the events still waiting run, so that the list has taken note of the new row before
        // the test goes on.
        QApplication::processEvents();
    }
    std::unique_ptr<documentsui::F_LISTA> list;
};

TEST_F(StoredList, OnlyTheTaxpayersLettersUnderBothSorts)
{
    storeReply(1, "B48123459", "ZUBIA SL");
    // The other taxpayer's letter lies between these two, so a list without the restriction would
    // show three rows.
    storeReply(2, "A48000001", "ARRIETA SA");
    storeReply(3, "B48123459", "ZUBIA SL");
    open("B48123459");
    EXPECT_EQ(shown({0}), (std::vector<std::string>{"B48123459", "B48123459"}));
    choose(0);
    list->cmd_Click(1);
    EXPECT_EQ(list->strCampoOrden(), "NIF");
    EXPECT_EQ(shown({0}), (std::vector<std::string>{"B48123459", "B48123459"}));
}

TEST_F(StoredList, SortedByIdentifierAndBackByNameTheChosenLetterStays)
{
    // Names and identifiers run in opposite orders, so each sort turns the two rows round.
    storeReply(1, "B48123459", "ARRIETA SA");
    storeReply(2, "A48000001", "ZUBIA SL");
    open("");
    EXPECT_EQ(shown({0, 1}), (std::vector<std::string>{"B48123459|ARRIETA SA", "A48000001|ZUBIA SL"}));
    EXPECT_EQ(FormTest::text(control(*list, "cmd", 1)), "Ordenar por NIF");
    choose(1);
    list->cmd_Click(1);
    EXPECT_EQ(shown({0, 1}), (std::vector<std::string>{"A48000001|ZUBIA SL", "B48123459|ARRIETA SA"}));
    list->cmd_Click(1);
    EXPECT_EQ(list->strCampoOrden(), "NOMBRE");
    EXPECT_EQ(shown({0, 1}), (std::vector<std::string>{"B48123459|ARRIETA SA", "A48000001|ZUBIA SL"}));
    // Letter 2 went from the second row to the first and back. Had sorting put the choice back on
    // the first row, this would give letter 1.
    list->cmd_Click(2);
    EXPECT_EQ(list->lngSecuencia, 2);
}

TEST_F(StoredList, ADoubleClickChoosesAsModificarDoes)
{
    storeReply(5, "B48123459", "ZUBIA SL");
    open("");
    // The test chooses no row: the only letter is already the chosen one when the list opens.
    list->grdLista_DblClick();
    EXPECT_EQ(list->lngSecuencia, 5);
    EXPECT_EQ(list->result(), QDialog::Accepted);
}

TEST_F(StoredList, TheBasquePeriodColumnIsShownInstead)
{
    storeReply(5, "B48123459", "ZUBIA SL");
    open("", "E");
    QHeaderView* header = list->grdLista()->horizontalHeader();
    // Either way of hiding a column will do, the header's own flag or a width of zero.
    EXPECT_TRUE(header->isSectionHidden(4) || header->sectionSize(4) == 0);
    EXPECT_GT(header->sectionSize(5), 0);
    EXPECT_FALSE(header->isSectionHidden(5));
}

TEST_F(StoredList, TheReplyListIsWiderForItsNumber)
{
    open("", "C", true);
    // The width is noted as a number because the first list is destroyed before the second one
    // opens.
    const int reply = list->width();
    list.reset();
    open("", "C", false);
    EXPECT_GT(reply, list->width());
}

TEST_F(StoredList, AnEmptyListChoosesNothing)
{
    open("");
    EXPECT_EQ(list->Controlador().lngFilas(), 0);
    EXPECT_TRUE(control(*list, "cmd", 3)->isEnabled());
    for (int i : {0, 1, 2}) EXPECT_FALSE(control(*list, "cmd", i)->isEnabled()) << i;
    // Calling the handlers directly goes past the disabled buttons, so the handlers themselves
    // have to cope with a list without rows.
    list->grdLista_DblClick();
    list->cmd_Click(2);
    EXPECT_EQ(list->lngSecuencia, 0);
}

}  // namespace
}  // namespace documentstest
