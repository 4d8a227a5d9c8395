// The return header dialog: a new return's empty screen, the electronic
// code's keys, the periods that follow the motive, validation with the focus
// on the field in error, saving, and Cancel.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/ReturnsFormsFixture.h"

namespace returnsuitest {
namespace {

// Drives the return header dialog through its own widgets and checks what it shows, what it hands
// back and what reaches the DECLARACIONES table. Each test sets booAlta and the declarant before
// show(dialog), and a modified return also gets its stored collection. Controls are found by array
// name and index: cmd 0 accepts and cmd 1 cancels, while cbo 0 to 3 are period, kind, year and
// motive. After Accept or Cancel the result is read from booAceptar and colDatosGrabados.
class HeaderDialogTest : public ReturnsFormsTest {
protected:
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // ASSERT_GE leaves only this helper, not the test that calls it: after a text that is not in
    // the box the test goes on with the old choice, so read the first failure first.
    static void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
};

TEST_F(HeaderDialogTest, ANewReturnOpensWithItsIdentifierAndNothingChosen)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    auto* id = control<QLineEdit>(dialog, "txt", 0);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->isReadOnly());
    EXPECT_EQ(id->text().left(10).toStdString(), "B95000001_");
    // Nine characters of NIF, an underscore, fourteen digits, an underscore and a three-digit
    // number make 9 + 1 + 14 + 1 + 3 = 28, the form seen in B95000001_20140101100000_001.
    EXPECT_EQ(id->text().size(), 28);
    EXPECT_TRUE(control<QLineEdit>(dialog, "txt", 1)->text().isEmpty());
    for (int combo = 0; combo < 4; ++combo) {
        EXPECT_EQ(dialog.cbo(combo)->currentIndex(), -1) << combo;
        EXPECT_GT(dialog.cbo(combo)->count(), 0) << combo;
    }
    EXPECT_EQ(items(dialog.cbo(3)), (QStringList{QString::fromUtf8("Inscrito en el registro de devolución mensual"),
                                                QString::fromUtf8("Presentación voluntaria"),
                                                QString::fromUtf8("Requerimiento de la Administración")}));
    EXPECT_EQ(text(control(dialog, "lbl", 5)), "Código electrónico autoliquidación IVA (*)");
}

TEST_F(HeaderDialogTest, TheElectronicCodeTakesCapitalsAndRefusesSigns)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    auto* code = control<QLineEdit>(dialog, "txt", 1);
    // Of all the signs typed only the hyphen gets through; the blank, the quotes, the slash and
    // the rest are dropped one by one while the letters and digits around them stay.
    type(code, "ab-1 '/\"x<>[]*{}&%\\$@#|;()9");
    EXPECT_EQ(code->text().toStdString(), "AB-1X9");
    // The field already holds six characters, so these eight would make 14; only the first three
    // fit.
    type(code, "ZZZZZZZZ");
    EXPECT_EQ(code->text().size(), 9) << "at most nine characters";
}

TEST_F(HeaderDialogTest, PeriodsFollowTheMotiveWhenThePeriodComboIsEntered)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    QComboBox* period = dialog.cbo(0);
    QComboBox* motive = dialog.cbo(3);
    // With no motive chosen the list holds the twelve months and five other periods, the quarters
    // among them.
    ASSERT_EQ(period->count(), 17);

    pick(period, QString::fromUtf8("1º trimestre"));
    motive->setCurrentIndex(0);  // the monthly-refund motive: months only
    // The period combo is refilled when it gains the focus, so the focus is put elsewhere first:
    // setFocus on a widget that already has it sends no focus event, and the old list would stay.
    motive->setFocus();
    period->setFocus();
    EXPECT_EQ(period->count(), 12);
    EXPECT_EQ(period->currentIndex(), -1) << "a quarter is no month";

    pick(period, "Marzo");
    motive->setFocus();
    motive->setCurrentIndex(1);
    period->setFocus();
    EXPECT_EQ(period->count(), 17);
    EXPECT_EQ(period->currentText().toStdString(), "Marzo");

    motive->setFocus();
    motive->setCurrentIndex(-1);  // no motive: the list is left as it is
    // Unlike the first quarter, this choice exists in the shorter list too, so shrinking from 17
    // entries to 12 must find it again and keep it.
    pick(period, "Marzo");
    motive->setFocus();
    motive->setCurrentIndex(0);
    period->setFocus();
    EXPECT_EQ(period->count(), 12);
    EXPECT_EQ(period->currentText().toStdString(), "Marzo") << "a month stays chosen";
}

// The mouse as a new user holds it: a click opens the period list, a click
// on an item chooses it, also when entering the combo refilled the list.
TEST_F(HeaderDialogTest, APeriodIsChosenByAClickOnAnItemOfTheOpenList)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    QComboBox* period = dialog.cbo(0);
    QComboBox* motive = dialog.cbo(3);
    motive->setFocus();
    motive->setCurrentIndex(0);  // months only, filled as the period combo is entered
    click(period);
    QAbstractItemView* list = period->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    EXPECT_EQ(period->count(), 12);
    // The open list takes no release that comes as fast as a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Rows count from 0, so row 2 of the months-only list is March. The index is taken once the
    // list is open and refilled, because an index into the earlier rows would not hold.
    const QModelIndex march = list->model()->index(2, period->modelColumn());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(march).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(period->currentText().toStdString(), "Marzo");
    EXPECT_EQ(period->count(), 12);
}

TEST_F(HeaderDialogTest, CancelSavesNothing)
{
    // Escape and the Cancel button are two ways out that must leave the same nothing behind. Each
    // gets a fresh dialog; the table is looked at once, after both rounds.
    for (const bool viaEscape : {false, true}) {
        F_DECLARACION dialog;
        dialog.booAlta = true;
        dialog.colDeclarante = declarant();
        show(dialog);
        if (viaEscape) QTest::keyClick(&dialog, Qt::Key_Escape);
        else click(control(dialog, "cmd", 1));
        EXPECT_FALSE(dialog.booAceptar);
        EXPECT_FALSE(dialog.colDatosGrabados);
    }
    EXPECT_TRUE(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES").empty());
}

TEST_F(HeaderDialogTest, AModifiedReturnShowsItsValuesAndAStalePeriodAsNone)
{
    // No entry of the period box matches the code 0Z, so that box must stay at -1, while S and V
    // still find their texts in the other boxes.
    const runtime::CollectionPtr stored = header("B95000001_20140101100000_001", "0Z", "S", "V");
    F_DECLARACION dialog;
    dialog.booAlta = false;
    dialog.colDeclarante = declarant();
    dialog.colDeclaracion = stored;
    show(dialog);
    EXPECT_EQ(control<QLineEdit>(dialog, "txt", 0)->text().toStdString(), "B95000001_20140101100000_001");
    EXPECT_EQ(dialog.cbo(0)->currentIndex(), -1);
    EXPECT_EQ(dialog.cbo(1)->currentText().toStdString(), "Sustitutiva");
    EXPECT_EQ(dialog.cbo(2)->currentText().toStdString(), "2014");
    EXPECT_EQ(dialog.cbo(3)->currentText().toStdString(), "Presentación voluntaria");
    // The kind is changed before cancelling: a dialog that edited the caller's collection in place
    // would leave N there instead of S.
    pick(dialog.cbo(1), "Normal");
    click(control(dialog, "cmd", 1));
    EXPECT_EQ(value(stored, "DECLARACION", "TIPO"), "S") << "the caller's instance is never changed";
}

TEST_F(HeaderDialogTest, AcceptSavesAValidNewReturn)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    pick(dialog.cbo(3), QString::fromUtf8("Presentación voluntaria"));
    pick(dialog.cbo(2), "2014");
    pick(dialog.cbo(0), "Febrero");
    pick(dialog.cbo(1), "Normal");
    type(control(dialog, "txt", 1), "x12abcdef");
    // Read before Accept, so that the saved row is compared with the identifier the user saw on
    // the open dialog.
    const std::string id = control<QLineEdit>(dialog, "txt", 0)->text().toStdString();
    click(control(dialog, "cmd", 0));
    ASSERT_TRUE(dialog.booAceptar);
    ASSERT_TRUE(dialog.colDatosGrabados);
    EXPECT_EQ(value(dialog.colDatosGrabados, "DECLARACION", "IDENTIFICATIVO"), id);
    // The row holds codes, not the texts picked: Febrero is 02, Normal is N and Presentación
    // voluntaria is V. Nothing in the dialog was chosen for DESTINO, which starts as a hyphen, and
    // the code typed in small letters arrives in capitals.
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO, NIF, EJERCICIO, PERIODO, TIPO, MOTIVO, DESTINO, CODIGO_ELECTRONICO "
                   "FROM DECLARACIONES"),
              (std::vector<std::string>{id + "|B95000001|2014|02|N|V|-|X12ABCDEF"}));
}

TEST_F(HeaderDialogTest, AFindingIsShownAndItsFieldTakesTheFocus)
{
    F_DECLARACION dialog;
    dialog.booAlta = true;
    dialog.colDeclarante = declarant();
    show(dialog);
    // Everything but the motive.
    pick(dialog.cbo(2), "2014");
    pick(dialog.cbo(0), "Febrero");
    pick(dialog.cbo(1), "Normal");
    // The answer is queued before the click because the box is asked for while the click is still
    // being handled.
    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(dialog, "cmd", 0));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Declaración");
    EXPECT_TRUE(testsupport::ui().boxes()[0].style & platform::vb::Critical);
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.cbo(3));
    EXPECT_TRUE(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES").empty());
    // Cancel after the failed Accept still gives nothing.
    click(control(dialog, "cmd", 1));
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_FALSE(dialog.colDatosGrabados);
}

}  // namespace
}  // namespace returnsuitest
