// The main windows of the letters: at first only the first section, the list
// and the exit can be used; a cancelled section enables nothing; an appeal's
// accepted identification enables its texts, the suspension and printing; a
// letter chosen from the list enables every section.
#include <QComboBox>
#include <QPushButton>

#include "DocumentFormsFixture.h"
#include "documents/ui/F_LISTA.h"
#include "documents/ui/FormCabecera.h"
#include "documents/ui/VentanaCarta.h"
#include "platform/UserInterface.h"

namespace documentstest {
namespace {

// Each test opens a main window on the fixture's letter, clicks a button, drives the form that
// appears and compares which buttons are enabled afterwards. This helper reads the buttons from 0
// up into a list, so one comparison covers the whole row. The handler for a form is registered
// before the click that opens it, and the checks run once the click has returned. booAlta is read
// alongside: it is true at first and false once a letter is chosen or an identification accepted.
std::vector<bool> enabled(const documentsui::VentanaCarta& window, int buttons)
{
    std::vector<bool> result;
    for (int i = 0; i < buttons; ++i) result.push_back(window.cmd(i)->isEnabled());
    return result;
}

class ReplyWindow : public DocumentFormsTest {
protected:
    void SetUp() override
    {
        DocumentFormsTest::SetUp();
        window = std::make_unique<documentsui::F_REQUER>();
        // The window works on the fixture's own letter, so a test can follow a choice in both
        // objects.
        window->Inicializar(*letter, nullptr, nullptr, "C", "340");
        window->setModal(false);
        show(*window);
    }
    std::unique_ptr<documentsui::F_REQUER> window;
};

TEST_F(ReplyWindow, OnlyTheFirstSectionTheListPrintAndExitAreEnabledAtFirst)
{
    // Sections 0-3, print 4, exit 5, list 6.
    EXPECT_EQ(enabled(*window, 7), (std::vector<bool>{true, false, false, false, false, true, true}));
    EXPECT_TRUE(window->booAlta());
}

TEST_F(ReplyWindow, ACancelledHeaderEnablesNothing)
{
    // Button 1 of the header form cancels it, as button 0 accepts it in the appeal test.
    whenShown<documentsui::FormCabecera>([](documentsui::FormCabecera& form) { form.cmd_Click(1); });
    window->cmd_Click(0);
    EXPECT_EQ(enabled(*window, 7), (std::vector<bool>{true, false, false, false, false, true, true}));
    EXPECT_TRUE(window->booAlta());
}

TEST_F(ReplyWindow, ALetterChosenFromTheListEnablesEverySection)
{
    storeReply(7, "B48123459", "ZUBIA SL");
    whenShown<documentsui::F_LISTA>([](documentsui::F_LISTA& list) { list.grdLista_DblClick(); });
    window->cmd_Click(6);
    EXPECT_EQ(window->lngSecuencia, 7);
    EXPECT_FALSE(window->booAlta());
    // The number chosen in the list reaches the window and also the letter that the sections work
    // on.
    EXPECT_EQ(letter->lngSecuencia, 7);
    EXPECT_EQ(enabled(*window, 7), (std::vector<bool>(7, true)));
}

TEST_F(ReplyWindow, TheListLeftWithoutAChoiceEnablesNothing)
{
    // A letter is stored so that the list has something to offer; the number stays 0 because the
    // list was left, not because it was empty.
    storeReply(7, "B48123459", "ZUBIA SL");
    whenShown<documentsui::F_LISTA>([](documentsui::F_LISTA& list) { list.cmd_Click(3); });
    window->cmd_Click(6);
    EXPECT_EQ(window->lngSecuencia, 0);
    EXPECT_TRUE(window->booAlta());
    EXPECT_EQ(enabled(*window, 7), (std::vector<bool>{true, false, false, false, false, true, true}));
}

// The appeal window has one section more than the reply window, so its print, exit and list
// buttons each stand one place further on.
class AppealWindow : public AppealFormsTest {
protected:
    void SetUp() override
    {
        AppealFormsTest::SetUp();
        window = std::make_unique<documentsui::F_RECURSO>();
        window->Inicializar(*letter, nullptr, nullptr, "C", "340");
        window->setModal(false);
        show(*window);
    }
    std::unique_ptr<documentsui::F_RECURSO> window;
};

TEST_F(AppealWindow, AnAcceptedIdentificationEnablesTheTextsTheSuspensionAndPrinting)
{
    // Sections 0-4, print 5, exit 6, list 7.
    EXPECT_EQ(enabled(*window, 8), (std::vector<bool>{true, false, false, false, false, false, true, true}));
    // The persons are the first section; the identification follows.
    window->cmd(1)->setEnabled(true);
    whenShown<documentsui::FormCabecera>([this](documentsui::FormCabecera& form) {
        type(control(form, "txt", 1), "L-1");
        click(control(form, "chk", 0));
        form.cmd_Click(0);
        // A form that is still visible refused the data. The failure does not stop the handler, so
        // the form can be cancelled and the click that opened it can return.
        if (form.isVisible()) {
            ADD_FAILURE() << "the identification was not accepted";
            form.cmd_Click(1);
        }
    });
    window->cmd_Click(1);
    EXPECT_FALSE(window->booAlta());
    EXPECT_EQ(enabled(*window, 8), (std::vector<bool>(8, true)));
}

}  // namespace
}  // namespace documentstest
