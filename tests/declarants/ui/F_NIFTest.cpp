// The new-NIF dialog: what the box accepts and shows, the checks of Accept in
// their order with their messages, a change with the declarant's returns
// renamed, and Cancel.
#include <QLineEdit>
#include <QPushButton>

#include "DeclarantFormsFixture.h"
#include "declarants/clsModNifPrivada.h"
#include "declarants/ui/F_NIF.h"
#include "platform/UserInterface.h"

namespace declarantstest {
namespace {

// Drives the dialog that changes a declarant's NIF through its real controls and checks what it
// shows, what it hands back and what ends up stored. SetUp opens a dialog for the declarant
// 11111111H over the user database. The tests then type into the box, or call accept() for the
// whole round of typing, leaving and pressing Accept. Outcomes are read from the recorded message
// boxes, from booModificado and strNif, and from the rows and return files.
class NifDialog : public DeclarantFormsTest {
protected:
    void SetUp() override
    {
        DeclarantFormsTest::SetUp();
        owner = std::make_unique<declarants::clsModNifPrivada>("C");
        owner->strBaseDatos = userDatabase.string();
        dialog = std::make_unique<F_NIF>(*owner);
        dialog->strNif = "11111111H";
        dialog->strTabla = "DECLARANTES";
        dialog->strCampo = "NIF";
        dialog->strMensajeDup = "CLS 42";
        dialog->strMensajeProhibido = "CLS 44";
        // The test itself has to go on typing and clicking while the dialog is open, so it is
        // shown non-modal.
        dialog->setModal(false);
        show(*dialog);
        box = control<QLineEdit>(*dialog, "txt", 0);
    }
    // Types the NIF into the emptied box, leaves it and presses Accept.
    void accept(const QString& nif)
    {
        // Without this, text left by an earlier attempt would stay in front of the new NIF and use
        // up the nine characters the box takes.
        box->clear();
        type(box, nif);
        leave(box);
        dialog->Cmd_Click(0);
    }
    // The dialog is built on a reference to the owner, so the owner is declared first and
    // destroyed last.
    std::unique_ptr<declarants::clsModNifPrivada> owner;
    std::unique_ptr<F_NIF> dialog;
    QLineEdit* box = nullptr;
};

TEST_F(NifDialog, TheBoxTakesCapitalsAndNineCharactersAndFormatsOnLeaving)
{
    EXPECT_EQ(box->text(), "");
    type(box, "b 1");
    EXPECT_EQ(box->text(), "B 1");
    box->clear();
    type(box, "1234567890");
    EXPECT_EQ(box->text(), "123456789");
    box->clear();
    // Eight characters are padded on the left with a zero when the box is left: 1234567x is typed
    // as 1234567X and becomes 01234567X.
    type(box, "1234567x");
    leave(box);
    EXPECT_EQ(box->text(), "01234567X");
}

TEST_F(NifDialog, EnterMovesFromTheBoxToAccept)
{
    type(box, "22222222J");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(control(*dialog, "Cmd", 0)->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(NifDialog, AcceptRefusesWithTheMessageOfTheFirstCheckThatFails)
{
    store("11111111H", "GARCIA LOPEZ JUAN");
    store("12345678Z", "PEREZ ANA");
    // Both forbidden NIFs have a correct control character, so only the list can refuse them. The
    // one added with an empty message falls back to strMensajeProhibido; the other shows its own
    // text.
    dialog->booAgregarNif("00000000T", "");
    dialog->booAgregarNif("B12345674", "Ese NIF está reservado.");
    struct Case {
        const char* typed;
        const char* message;
    };
    // Each NIF is meant to fail at one check. 12345678A has the wrong letter, since 12345678 mod
    // 23 is 14, which gives Z; 12345678Z is well formed but already stored.
    const Case cases[] = {
        {"11111111H", "El NIF indicado es igual al actual. No se ha modificado el NIF."},
        {"00000000T", "CLS 44"},
        {"B12345674", "Ese NIF está reservado."},
        {"12345678A", "El NIF indicado no es correcto."},
        {"12345678Z", "El NIF indicado ya corresponde a otro declarante."},
    };
    for (const Case& c : cases) {
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        accept(c.typed);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.typed;
        EXPECT_EQ(testsupport::ui().boxes()[0].text, c.message);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Modificar NIF");
        EXPECT_TRUE(dialog->isVisible()) << c.typed;
        EXPECT_TRUE(box->hasFocus());
        // After a refusal the whole text is selected, so the next typing replaces it.
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_FALSE(dialog->booModificado);
        EXPECT_EQ(dialog->strNif, "");
    }
    EXPECT_EQ(declarants(), (std::vector<std::string>{"11111111H|GARCIA LOPEZ JUAN", "12345678Z|PEREZ ANA"}));

    dialog->Cmd_Click(1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->booModificado);
    EXPECT_EQ(dialog->strNif, "");
}

TEST_F(NifDialog, ASuccessfulChangeRenamesTheReturnsAndTheirFiles)
{
    store("11111111H", "GARCIA LOPEZ JUAN");
    // The identifier starts with the NIF. The change replaces that prefix in the row and in the
    // file name and keeps the rest, _20140301101010_001.
    addReturn("11111111H", "11111111H_20140301101010_001");
    accept("22222222j");

    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->booModificado);
    EXPECT_EQ(dialog->strNif, "22222222J");
    EXPECT_EQ(declarants(), std::vector<std::string>{"22222222J|GARCIA LOPEZ JUAN"});
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO, NIF FROM DECLARACIONES"),
              std::vector<std::string>{"22222222J_20140301101010_001|22222222J"});
    EXPECT_TRUE(std::filesystem::exists(bookFile("22222222J_20140301101010_001")));
    EXPECT_FALSE(std::filesystem::exists(bookFile("11111111H_20140301101010_001")));
}

TEST_F(NifDialog, TheCaptionsFollowTheLanguage)
{
    F_NIF basque(*owner);
    // The language is set before the dialog is shown; the fixture's dialog, which sets none, has
    // Spanish captions.
    basque.strIdioma = "E";
    basque.setModal(false);
    show(basque);
    EXPECT_EQ(basque.windowTitle().toStdString(), "IFZa aldatu");
    EXPECT_EQ(text(control(basque, "Lbl", 1)), "Idatzi IFZ berria");
    EXPECT_EQ(text(control(*dialog, "Lbl", 1)), "Introduzca el nuevo NIF");
}

}  // namespace
}  // namespace declarantstest
