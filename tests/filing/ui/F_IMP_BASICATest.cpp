// The printer and copies dialog over a stand-in list of printers.
#include "filing/ui/F_IMP_BASICA.h"

#include "base/ui/PrinterList.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testsupport::ui;

// Works a modal printer dialog over a fixed printer list and checks the public fields it leaves
// behind. Each test hands runModal a lambda that uses the controls while the dialog is up, and
// reads the result fields after runModal returns. SetUp installs two printers with "Planta 2" as
// the current one, and a test may replace that list before the dialog opens.
class PrinterDialog : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        baseui::setPrintersForTesting({"Oficina", "Planta 2"}, "Planta 2");
    }
    void TearDown() override
    {
        // The printer list is global and would outlive the fixture, so it is cleared here to keep
        // it out of later tests.
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
    // Constructed with the fixture, ahead of SetUp, so these tests hold only if the dialog reads
    // the printer list when it opens.
    F_IMP_BASICA dialog;
};

TEST_F(PrinterDialog, AcceptsTheCurrentPrinterAndTheCopiesTyped)
{
    runModal(dialog, [&] {
        EXPECT_EQ(control<QComboBox>(dialog, "cboImpresoras")->currentText(), "Planta 2");
        EXPECT_EQ(text(control(dialog, "txt", 1)), "1");
        EXPECT_EQ(control<QLineEdit>(dialog, "txt", 1)->maxLength(), 2);
        control<QLineEdit>(dialog, "txt", 1)->setText("12");
        click(control(dialog, "Cmd", 0));
    });
    EXPECT_TRUE(dialog.booAceptarPulsado);
    EXPECT_EQ(dialog.lngCopias, 12);
    EXPECT_EQ(dialog.strImpresora, "Planta 2");
    EXPECT_EQ(dialog.windowTitle(), "Selección de declaraciones");
}

TEST_F(PrinterDialog, RefusesNoCopiesAndSpeaksBasque)
{
    dialog.strIdioma = "E";
    // A negative count is no copies: refused, with the box showing the 0 the message names.
    const std::pair<const char*, const char*> refused[] = {{"", ""}, {"0", "0"}, {"00", "00"}, {"A", "A"}, {"-1", "0"}};
    runModal(dialog, [&] {
        EXPECT_EQ(text(control(dialog, "Cmd", 1)), "&Ezeztatu");
        for (const auto& [typed, shown] : refused) {
            control<QLineEdit>(dialog, "txt", 1)->setText(typed);
            // The answer is given before the click because the refusal box comes up inside it.
            ui().answerMessage(platform::vb::OK);
            click(control(dialog, "Cmd", 0));
            EXPECT_TRUE(dialog.isVisible()) << typed;
            EXPECT_EQ(text(control(dialog, "txt", 1)), shown) << typed;
        }
        control<QLineEdit>(dialog, "txt", 1)->setText("2");
        click(control(dialog, "Cmd", 0));
    });
    // One box per refused entry: five bad values give five boxes, and the accepted "2" adds none.
    ASSERT_EQ(ui().boxes().size(), 5u);
    EXPECT_EQ(ui().boxes()[0].text, "0 aldaki inprimatzeko eskatu duzu");
    EXPECT_EQ(ui().boxes()[4].text, "0 aldaki inprimatzeko eskatu duzu");
    EXPECT_EQ(ui().boxes()[0].title, "Aitorpenen hautapena");
    EXPECT_TRUE(dialog.booAceptarPulsado);
    EXPECT_EQ(dialog.lngCopias, 2);
}

TEST_F(PrinterDialog, WithoutPrintersOnlyCancelCloses)
{
    baseui::setPrintersForTesting({}, "");
    runModal(dialog, [&] {
        EXPECT_FALSE(control(dialog, "Cmd", 0)->isEnabled());
        click(control(dialog, "Cmd", 1));
    });
    EXPECT_FALSE(dialog.booAceptarPulsado);
}

}  // namespace
