// The viewer's print-selection dialog: its texts, the printers and the
// copies it accepts.
#include "viewer/ui/F_IMP_SEL.h"

#include "base/ui/PrinterList.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using viewerui::F_IMP_SEL;

// Fixes the printer list, so that the results do not depend on the machine. The default is the
// second printer: a dialog that merely took the first one would be noticed.
class ViewerPrintSelection : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        baseui::setPrintersForTesting({"Oficina", "Sala"}, "Sala");
    }
    // Undoes SetUp in reverse order, and also clears the list that a test has put in place of this
    // one.
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
};

TEST_F(ViewerPrintSelection, ShowsItsTextsInTheLanguage)
{
    // The texts stand in the order of the checks below: accept button, cancel button, copies label
    // and printer label.
    struct Case {
        const char* idioma;
        const char* textos[4];
    } cases[] = {
        {"C", {"Aceptar", "Cancelar", "Copias", "Seleccione la impresora en la que desea imprimir los datos"}},
        {"E", {"Onartu", "Utzi", "Kopiak", "Datuak inprimatzeko erabili nahi duzun inprimagailua aukeratu"}},
    };
    for (const Case& c : cases) {
        F_IMP_SEL dialogo;
        // Language and title are set before showing, when the dialog is expected to put them into
        // its controls.
        dialogo.strIdioma = c.idioma;
        dialogo.strTitulo = "Listado";
        show(dialogo);
        EXPECT_EQ(text(control(dialogo, "Cmd", 0)), c.textos[0]);
        EXPECT_EQ(text(control(dialogo, "Cmd", 1)), c.textos[1]);
        EXPECT_EQ(text(control(dialogo, "Lbl", 1)), c.textos[2]);
        EXPECT_EQ(text(control(dialogo, "Lbl", 0)), c.textos[3]);
        EXPECT_EQ(dialogo.windowTitle().toStdString(), "Listado");
        auto* lista = control<QComboBox>(dialogo, "cboImpresoras");
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->currentText().toStdString(), "Sala");
        EXPECT_EQ(text(control(dialogo, "txt", 1)), "1");
    }
}

// The message names 0: a negative count is shown as the 0 it is taken for.
TEST_F(ViewerPrintSelection, RefusesCopiesBelowOne)
{
    // "0" gives zero copies as it stands; "" and "ab" have no leading number and count as zero,
    // with the box left as typed. "-1" is the one case where the box is rewritten, to "0".
    const struct {
        const char* typed;
        const char* shown;  // in the box when the message comes
    } cases[] = {{"0", "0"}, {"", ""}, {"ab", "ab"}, {"-1", "0"}};
    for (const auto& c : cases) {
        const char* copias = c.typed;
        F_IMP_SEL dialogo;
        dialogo.strIdioma = "E";
        dialogo.strTitulo = "Listado";
        show(dialogo);
        auto* caja = control<QLineEdit>(dialogo, "txt", 1);
        ASSERT_NE(caja, nullptr);
        caja->setText(copias);
        // The refusal opens a message inside Cmd_Click, so its answer must be queued first.
        testsupport::ui().answerMessage(1);
        dialogo.Cmd_Click(0);
        // A refusal leaves the dialog open for another try, with booAceptarPulsado false and
        // lngCopias at 0.
        EXPECT_FALSE(dialogo.booAceptarPulsado) << copias;
        EXPECT_TRUE(dialogo.isVisible()) << copias;
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        // back() takes the newest box, whatever earlier rounds have left in the list.
        EXPECT_EQ(testsupport::ui().boxes().back().text, "0 aldaki inprimatzeko eskatu duzu");
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Listado");
        EXPECT_EQ(text(caja), c.shown) << copias;
        EXPECT_EQ(dialogo.lngCopias, 0) << copias;
    }
}

// Picks "Oficina", which is not the default, to show that the selection is read. The copies follow
// the leading digits: "2a" gives 2.
TEST_F(ViewerPrintSelection, AcceptsThePrinterAndTheLeadingNumber)
{
    F_IMP_SEL dialogo;
    show(dialogo);
    control<QComboBox>(dialogo, "cboImpresoras")->setCurrentIndex(0);
    control<QLineEdit>(dialogo, "txt", 1)->setText("2a");
    dialogo.Cmd_Click(0);
    EXPECT_TRUE(dialogo.booAceptarPulsado);
    EXPECT_EQ(dialogo.lngCopias, 2);
    EXPECT_EQ(dialogo.strImpresora, "Oficina");
    EXPECT_FALSE(dialogo.isVisible());

    F_IMP_SEL cancelado;
    show(cancelado);
    // A valid count, so that booAceptarPulsado stays false because of the cancel button and not
    // because of a refused number.
    control<QLineEdit>(cancelado, "txt", 1)->setText("3");
    cancelado.Cmd_Click(1);
    EXPECT_FALSE(cancelado.booAceptarPulsado);
}

// An empty list is handled before any click: the accept button is disabled, so no printer name can
// be asked of an empty combo box.
TEST_F(ViewerPrintSelection, WithoutPrintersOnlyCancelCloses)
{
    baseui::setPrintersForTesting({}, "");
    F_IMP_SEL dialogo;
    show(dialogo);
    EXPECT_FALSE(control(dialogo, "Cmd", 0)->isEnabled());
    EXPECT_EQ(control<QComboBox>(dialogo, "cboImpresoras")->count(), 0);
}

}  // namespace
