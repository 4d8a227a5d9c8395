// The formatted text box on a form, driven as a user drives it: typed keys
// are filtered, the text is cut on leaving, the focus colours, Change, and
// the members the screen manager sets by name.
#include "base/ui/ctlTextBox.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "base/ui/ControlNames.h"
#include "support/FormTest.h"

namespace {

// The form has two text boxes, "txt(0)" and "txt(1)", found by name and index as in a control
// array, and a button. The tests drive them through type and leave, since filtering happens key by
// key and cutting when the box is left.
class ctlTextBoxTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.resize(300, 120);
        for (int i = 0; i < 2; ++i) {
            auto* box = new ctlTextBox(&form);
            box->setObjectName(QStringLiteral("txt(%1)").arg(i));
            box->setGeometry(10, 10 + 30 * i, 200, 22);
            // A limit has to be set: a box without one is full after a single character, and the
            // typing tests would see just their first key.
            box->setLngMaxLength(20);
        }
        auto* button = new QPushButton(QStringLiteral("Aceptar"), &form);
        button->setObjectName(QStringLiteral("cmdAceptar"));
        button->setGeometry(10, 80, 80, 25);
        show(form);
    }
    ctlTextBox* box(int i) { return control<ctlTextBox>(form, "txt", i); }

    QWidget form;
};

// In the first row typing keeps all of "123456,789". Leaving cuts the decimals to two,
// "123456,78", which has 8 digits where 7 are allowed, so the leftmost goes: "23456,78". With 5
// digits and 1 decimal "1234.56" becomes "1234,5": the point serves as decimal mark and is
// rewritten as a comma once a cut is made. A minus passes when booSigno is set, and CODIGO lets
// digits alone through.
TEST_F(ctlTextBoxTest, AmountsAreFilteredAndCutOnLeaving)
{
    struct Case {
        const char* format;
        int digits, decimals;
        bool sign;
        const char* typed;
        const char* shown;  // after typing
        const char* left;   // after leaving
    };
    const Case cases[] = {
        {"IMPORTE", 7, 2, false, "123456,789", "123456,789", "23456,78"},
        {"IMPORTE", 7, 2, false, "-12,5", "12,5", "12,5"},
        {"IMPORTE", 7, 2, true, "-12,5-", "-12,5-", "-12,5-"},
        {"NUMERO", 10, 2, false, "1.234,56", "1.234,56", "1.234,56"},
        {"NUMERO", 5, 0, false, "12,34", "12,34", "12"},
        {"IMPORTE", 7, 2, false, "1234.56", "1234.56", "1234.56"},
        {"IMPORTE", 5, 1, false, "1234.56", "1234.56", "1234,5"},
        {"IMPORTE", 7, 2, false, "1a2b", "12", "12"},
        {"CODIGO", 7, 0, false, "12a,-3", "123", "123"},
    };
    for (const Case& c : cases) {
        ctlTextBox* field = box(0);
        // The box is reused for each row, so the last row's text goes before the new format and
        // limits are set.
        field->setText("");
        field->setStrFormato(c.format);
        field->lngNumeroMaximoDigitos = c.digits;
        field->lngDecimales = c.decimals;
        field->setBooSigno(c.sign);
        type(field, QString::fromUtf8(c.typed));
        // Read from the inner box before leaving, as that is when the cut changes the text.
        EXPECT_EQ(field->innerBox()->text().toStdString(), c.shown) << c.format << " " << c.typed;
        leave(field);
        EXPECT_EQ(field->Text(), c.left) << c.format << " " << c.typed;
    }
}

// Of the first text the marks and the accented vowels are dropped, while ñ, Ñ and both spaces
// stay.
TEST_F(ctlTextBoxTest, TextFieldsRefuseMarksAndAccentsAndMayTurnCapitals)
{
    ctlTextBox* field = box(0);
    type(field, QString::fromUtf8("a<b>[c]'d\"e|f*g#h áé ñÑ"));
    EXPECT_EQ(field->Text(), "abcdefgh  ñÑ");

    ctlTextBox* upper = box(1);
    upper->setBooMayusculas(true);
    // Turned off so that the flags for single kinds of character decide. With booAlfabeticos alone
    // set, the digits of "año 2014 á" are refused, and what passes is turned into capitals: "AÑO".
    upper->booCualquierCaracter = false;
    upper->booAlfabeticos = true;
    type(upper, QString::fromUtf8("año 2014 á"));
    EXPECT_EQ(upper->Text(), "AÑO");
}

TEST_F(ctlTextBoxTest, MaximumLengthNeverSetAdmitsOneCharacterOverTheSelection)
{
    ctlTextBox* field = box(0);
    // Zero means no length was set. The limit acts on typed keys: setText still puts in the five
    // letters of "viejo".
    field->setLngMaxLength(0);
    field->setText("viejo");
    leave(field);
    // Focus selects the whole text, so the first key replaces it; then the
    // field is full.
    type(field, QStringLiteral("xy"));
    EXPECT_EQ(field->Text(), "x");
}

// Focus trims nothing further here: the text read, the remembered value and the selection are all
// "abc" without the padding.
TEST_F(ctlTextBoxTest, FocusSelectsAndColoursAndRemembersTheText)
{
    ctlTextBox* field = box(0);
    field->setText("  abc  ");
    EXPECT_EQ(field->Text(), "abc");
    field->Enfocar();
    EXPECT_EQ(field->strValorGotFocus, "abc");
    EXPECT_EQ(field->innerBox()->selectedText(), QStringLiteral("abc"));
    // Focus turns the box blue with white text; leaving gives back white with black text and drops
    // the selection.
    EXPECT_EQ(field->innerBox()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(field->innerBox()->palette().color(QPalette::Text), QColor(255, 255, 255));
    leave(field);
    EXPECT_FALSE(field->innerBox()->hasSelectedText());
    EXPECT_EQ(field->innerBox()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(field->innerBox()->palette().color(QPalette::Text), QColor(0, 0, 0));
}

// A window closed while one of its boxes holds the focus: the box goes
// without calling back into itself or its form half destroyed.
TEST_F(ctlTextBoxTest, AFocusedBoxIsDestroyedQuietly)
{
    ctlTextBox* field = box(0);
    field->Enfocar();
    // An ASSERT, because deleting a box without the focus would prove nothing: Qt takes the focus
    // away while it destroys the widget, and that is the moment LostFocus must stay silent.
    ASSERT_TRUE(field->innerBox()->hasFocus());
    int left = 0;
    QObject::connect(field, &ctlTextBox::LostFocus, [&left] { ++left; });
    delete field;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(baseui::findControl(&form, "txt", 0), nullptr);
}

// Counts one change for setText, one for each of the four keys, 1 + 4 = 5, and a sixth when
// leaving cuts "2345" to its last three digits, "345".
TEST_F(ctlTextBoxTest, ChangeIsRaisedForTypingSettingAndTheCut)
{
    ctlTextBox* field = box(0);
    field->setStrFormato("NUMERO");
    field->lngNumeroMaximoDigitos = 3;
    int changes = 0;
    // Connected after the format and the digits are set, so the count starts from the first
    // setText.
    QObject::connect(field, &ctlTextBox::Change, [&] { ++changes; });
    field->setText("1");
    EXPECT_EQ(changes, 1);
    type(field, QStringLiteral("2345"));
    EXPECT_EQ(changes, 5);  // the first key replaced the selected text
    leave(field);
    EXPECT_EQ(field->Text(), "345");
    EXPECT_EQ(changes, 6);
}

TEST_F(ctlTextBoxTest, MembersSetByNameAsTheScreenManagerDoes)
{
    ctlTextBox* field = box(0);
    // setProperty returns false for a name the class doesn't declare and would then just add a
    // dynamic property, so the result is checked. The value is trimmed and put in capitals.
    ASSERT_TRUE(field->setProperty("strFormato", QStringLiteral("importe ")));
    EXPECT_EQ(field->strFormato(), "IMPORTE");
    field->setProperty("strFormato", QStringLiteral("FECHA2"));
    // A format name that isn't known falls back to "TEXTO" instead of keeping the former
    // "IMPORTE".
    EXPECT_EQ(field->strFormato(), "TEXTO");
    ASSERT_TRUE(field->setProperty("lngNumeroMaximoDigitos", 9));
    ASSERT_TRUE(field->setProperty("booDigitos", true));
    ASSERT_TRUE(field->setProperty("strOtrosCaracteres", QStringLiteral("/")));
    EXPECT_EQ(field->lngNumeroMaximoDigitos, 9);
    EXPECT_TRUE(field->booDigitos);
    EXPECT_EQ(field->strOtrosCaracteres, "/");
    field->setProperty("strCodigo", QStringLiteral(" x1 "));
    EXPECT_EQ(field->strCodigo(), "X1");
    // The numeric view of the code rounds, so "12.7" gives 13, and a code that doesn't start as a
    // number, "A12", gives 0.
    field->setStrCodigo("12.7");
    EXPECT_EQ(field->lngCodigo(), 13);
    field->setStrCodigo("A12");
    EXPECT_EQ(field->lngCodigo(), 0);
    field->setProperty("intAlineacion", 1);
    EXPECT_TRUE(field->innerBox()->alignment() & Qt::AlignRight);

    // The colour has red in its lowest byte, then green, then blue: 0x0000FFFF is full red and
    // green. Disabling the box then overwrites it with white, in the stored value as well as on
    // screen.
    field->setLngBackColor(0x0000FFFF);  // yellow
    field->setProperty("Enabled", false);
    EXPECT_FALSE(field->Enabled());
    EXPECT_EQ(field->innerBox()->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(field->lngBackColor(), 0x00FFFFFF);
}

TEST_F(ctlTextBoxTest, EnterPressesTheDefaultButtonAndNeverReachesTheBox)
{
    // A dialog of its own, because in Qt it is QDialog that has Enter press the default button;
    // the fixture's plain QWidget doesn't.
    QDialog dialog;
    auto* field = new ctlTextBox(&dialog);
    field->setObjectName(QStringLiteral("txt(0)"));
    field->setGeometry(10, 10, 200, 22);
    field->setLngMaxLength(20);
    auto* accept = new QPushButton(QStringLiteral("Aceptar"), &dialog);
    accept->setObjectName(QStringLiteral("cmdAceptar"));
    accept->setGeometry(10, 40, 80, 25);
    accept->setDefault(true);
    int pressed = 0;
    QObject::connect(accept, &QPushButton::clicked, [&] { ++pressed; });
    show(dialog);
    type(field, QStringLiteral("ab"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers at once and doesn't take ownership, so the event may live on the stack.
    // One click and a text still "ab" show that the key went to the button and left no carriage
    // return behind.
    QApplication::sendEvent(field->innerBox(), &enter);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(field->innerBox()->text(), QStringLiteral("ab"));
}

}  // namespace
