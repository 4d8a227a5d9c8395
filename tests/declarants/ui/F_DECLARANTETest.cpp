// The declarant entry form driven as a user drives it: a new declarant and a
// stored one, the duplicate warning, a refused validation, the contact
// options, the NIF boxes' normal form, Enter, and the question on Esc.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DeclarantFormsFixture.h"
#include "base/ui/ctlTextBox.h"
#include "declarants/clsDeclarante.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "platform/UserInterface.h"

namespace declarantstest {
namespace {

// Drives F_DECLARANTE through its own widgets and checks the boxes, the result flags and the rows
// left in the database. open() shows the form, empty or loaded with a stored declarant, and fill()
// types in a box and then leaves it, so what the form does on leaving runs too. cmd_Click is
// called directly, 0 to accept and 1 to cancel. Where a message box is expected, its answer is
// queued before the action that raises it.
class EntryForm : public DeclarantFormsTest {
protected:
    // The form for a new declarant (no data) or the stored one of that NIF.
    std::unique_ptr<F_DECLARANTE> open(const std::string& nif = "")
    {
        auto form = std::make_unique<F_DECLARANTE>();
        form->strIdioma = "C";
        if (!nif.empty()) {
            // EXPECT, because gtest's ASSERT macros need a function that returns void. The data is
            // loaded before show(), so the form comes up with it.
            EXPECT_TRUE(declarants::clsDeclarante().booCargar(*form->Datos, nif));
        }
        show(*form);
        return form;
    }
    ctlTextBox* box(F_DECLARANTE& form, int index) { return control<ctlTextBox>(form, "txt", index); }
    // Keys and focus belong to the inner line edit; text and enabled state are read from the
    // ctlTextBox around it.
    QLineEdit* editor(F_DECLARANTE& form, int index) { return box(form, index)->innerBox(); }
    void fill(F_DECLARANTE& form, int index, const QString& text)
    {
        // Emptied first, so that the typed text replaces a stored or copied one instead of joining
        // it.
        box(form, index)->setText("");
        type(editor(form, index), text);
        leave(editor(form, index));
    }
};

TEST_F(EntryForm, ANewDeclarantIsInsertedWithItsNameCleanedOfQuotes)
{
    auto form = open();
    EXPECT_TRUE(box(*form, 0)->Enabled());
    fill(*form, 0, "12345678z");
    EXPECT_EQ(box(*form, 0)->Text(), "12345678Z");
    fill(*form, 1, QString::fromUtf8("O'NEIL \"GARCIA\" JUAN"));
    click(control(*form, "Opt", 1));
    // The phone comes after the option, since a change of option empties box 4.
    fill(*form, 4, "944123456");
    form->cmd_Click(0);

    EXPECT_TRUE(form->booAceptar);
    ASSERT_TRUE(form->DatosGrabados);
    EXPECT_EQ(value(*form->DatosGrabados, "DECLARANTE", "NIF"), "12345678Z");
    EXPECT_FALSE(form->booActivo);
    const auto stored = declarants();
    ASSERT_EQ(stored.size(), 1u);
    // The screen keeps the official file's characters: no quotes.
    EXPECT_EQ(stored[0], "12345678Z|ONEIL GARCIA JUAN");
    // The contact's name was not typed: with Opt 1 it comes from box 1, already without quotes.
    EXPECT_EQ(rows("SELECT TIPO_CON, NOM_CONTACTO, TEL_CONTACTO FROM DECLARANTES"),
              std::vector<std::string>{"D|ONEIL GARCIA JUAN|944123456"});
}

TEST_F(EntryForm, AStoredDeclarantKeepsItsNifAndIsUpdated)
{
    store("B12345674", "TALLERES ARDENA SL");
    // Leaves a row without TIPO_CON whose contact is not the declarant; the form must still come
    // up with Opt 2 checked.
    execute("UPDATE DECLARANTES SET TIPO_CON = NULL, NOM_CONTACTO = 'PEREZ LOPEZ ANA' WHERE NIF = 'B12345674'");
    auto form = open("B12345674");
    EXPECT_FALSE(box(*form, 0)->Enabled());
    EXPECT_EQ(box(*form, 1)->Text(), "TALLERES ARDENA SL");
    EXPECT_TRUE(control<QRadioButton>(*form, "Opt", 2)->isChecked());
    fill(*form, 1, "TALLERES ARDENA SA");
    form->cmd_Click(0);

    EXPECT_TRUE(form->booAceptar);
    // A single row with the new name shows an update in place, not a second insert.
    EXPECT_EQ(declarants(), std::vector<std::string>{"B12345674|TALLERES ARDENA SA"});
}

TEST_F(EntryForm, ANifAlreadyStoredIsRefusedAndTheFormStaysOpen)
{
    store("12345678Z", "GARCIA LOPEZ JUAN");
    auto form = open();
    fill(*form, 0, "12345678Z");
    fill(*form, 1, "OTRO NOMBRE DISTINTO");
    click(control(*form, "Opt", 1));
    fill(*form, 4, "944123456");
    testsupport::ui().answerMessage(platform::vb::OK);
    form->cmd_Click(0);

    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Ya existe un declarante con el mismo NIF.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "AVISO: Alta de declarante");
    // A refusal leaves no saved data behind and keeps the typed text, so the user can correct the
    // NIF alone.
    EXPECT_FALSE(form->booAceptar);
    EXPECT_FALSE(form->DatosGrabados);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box(*form, 1)->Text(), "OTRO NOMBRE DISTINTO");
    EXPECT_EQ(declarants(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ JUAN"});
}

TEST_F(EntryForm, AnInvalidDeclarantShowsTheFirstErrorAndTakesTheFocusToItsBox)
{
    auto form = open();
    // 12345678 leaves remainder 14 when divided by 23, which calls for the letter Z.
    fill(*form, 0, "12345678A");  // wrong check letter
    fill(*form, 1, "GARCIA LOPEZ JUAN");
    click(control(*form, "Opt", 1));
    fill(*form, 4, "944123456");
    testsupport::ui().answerMessage(platform::vb::OK);
    form->cmd_Click(0);

    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
    // Box 4 was the last one typed in, so it is the refusal that moved the focus here.
    EXPECT_TRUE(editor(*form, 0)->hasFocus());
    EXPECT_FALSE(form->booAceptar);
    EXPECT_TRUE(declarants().empty());
}

TEST_F(EntryForm, TheContactOptionsFillAndEmptyTheContactBoxes)
{
    auto form = open();
    fill(*form, 1, "GARCIA LOPEZ JUAN");
    click(control(*form, "Opt", 2));
    fill(*form, 3, "PEREZ ANA");
    fill(*form, 4, "944123456");

    // Box 3 goes from PEREZ ANA to the name in box 1, and the phone is lost although it was just
    // typed; it has to be entered again after the change.
    click(control(*form, "Opt", 1));
    EXPECT_EQ(box(*form, 3)->Text(), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(box(*form, 4)->Text(), "");
    // A contact name typed over the declarant's gives way to it on leaving.
    fill(*form, 3, "OTRA PERSONA");
    EXPECT_EQ(box(*form, 3)->Text(), "GARCIA LOPEZ JUAN");

    fill(*form, 4, "944123456");
    click(control(*form, "Opt", 2));
    EXPECT_EQ(box(*form, 3)->Text(), "");
    EXPECT_EQ(box(*form, 4)->Text(), "");
}

// A new company is not left on "Es el Declarante", which its validation
// refuses; a person keeps it.
TEST_F(EntryForm, ACompanysNifTurnsANewDeclarantToAnotherContactPerson)
{
    struct Case {
        const char* nif;
        int option;
    } cases[] = {{"B12345674", 2}, {"12345678Z", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nif);
        auto form = open();
        ASSERT_TRUE(control<QRadioButton>(*form, "Opt", 1)->isChecked());
        // The name goes in before the NIF so that Opt 1 has something to copy: the person's NIF
        // leaves it in box 3, the company's moves to Opt 2 and empties the box.
        fill(*form, 1, "TALLERES ARDENA SL");
        fill(*form, 0, c.nif);
        EXPECT_TRUE(control<QRadioButton>(*form, "Opt", c.option)->isChecked());
        EXPECT_EQ(box(*form, 3)->Text(), c.option == 1 ? "TALLERES ARDENA SL" : "");
    }
}

TEST_F(EntryForm, TheNifBoxesTakeTheirNormalFormOnLeaving)
{
    struct Case {
        int box;
        const char* typed;
        const char* shown;
    };
    // Digits are padded with zeros to eight, or to seven after a leading X, and letters become
    // capitals: "x123l" gives X, 0000123, L. The letter is neither added nor corrected: "123"
    // stays without one, and 01234567X is kept although 1234567 calls for L. An empty box stays
    // empty.
    const Case cases[] = {{0, "1234567x", "01234567X"}, {2, "1234567x", "01234567X"}, {0, "x123l", "X0000123L"},
                          {2, "123", "00000123"},        {0, "", ""}};
    auto form = open();
    for (const Case& c : cases) {
        fill(*form, c.box, c.typed);
        EXPECT_EQ(box(*form, c.box)->Text(), c.shown) << c.typed;
    }
}

TEST_F(EntryForm, EnterMovesToTheNextControlAndTypesNothing)
{
    auto form = open();
    type(editor(*form, 1), "GARCIA");
    QTest::keyClick(editor(*form, 1), Qt::Key_Return);
    EXPECT_TRUE(editor(*form, 2)->hasFocus());
    EXPECT_EQ(box(*form, 1)->Text(), "GARCIA");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EntryForm, CancelAsksOnlyAboutAChangeStillInItsBox)
{
    auto form = open();
    form->cmd_Click(1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(form->booActivo);
    EXPECT_FALSE(form->booAceptar);

    // Esc in a changed box: No leaves without saving; Cancel stays.
    for (int answer : {platform::vb::Cancel, platform::vb::No}) {
        testsupport::ui().clear();
        auto again = open();
        // The name is typed but the box is not left, so the change is still pending when Esc
        // arrives.
        type(editor(*again, 1), "GARCIA LOPEZ JUAN");
        testsupport::ui().answerMessage(answer);
        QTest::keyClick(editor(*again, 1), Qt::Key_Escape);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, "Se han modificado los datos. ¿Desea guardar los cambios?");
        EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::YesNoCancel | platform::vb::Question);
        EXPECT_EQ(again->booActivo, answer == platform::vb::Cancel);
    }
    EXPECT_TRUE(declarants().empty());
}

TEST_F(EntryForm, YesToTheQuestionSavesAsAcceptDoes)
{
    auto form = open();
    fill(*form, 0, "12345678Z");
    click(control(*form, "Opt", 1));
    fill(*form, 4, "944123456");
    // Typed last and not left, so Esc finds a pending change; the row below shows that this text
    // is saved too.
    type(editor(*form, 1), "GARCIA LOPEZ JUAN");
    testsupport::ui().answerMessage(platform::vb::Yes);
    QTest::keyClick(editor(*form, 1), Qt::Key_Escape);

    EXPECT_TRUE(form->booAceptar);
    EXPECT_EQ(declarants(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ JUAN"});
}

}  // namespace
}  // namespace declarantstest
