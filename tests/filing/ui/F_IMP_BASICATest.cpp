// The printer and copies dialog over a stand-in list of printers.
#include "filing/ui/F_IMP_BASICA.h"

#include "base/ui/PrinterList.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testsupport::ui;

class PrinterDialog : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        baseui::setPrintersForTesting({"Oficina", "Planta 2"}, "Planta 2");
    }
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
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
    const char* refused[] = {"", "0", "00", "A"};
    runModal(dialog, [&] {
        EXPECT_EQ(text(control(dialog, "Cmd", 1)), "&Ezeztatu");
        for (const char* typed : refused) {
            control<QLineEdit>(dialog, "txt", 1)->setText(typed);
            ui().answerMessage(platform::vb::OK);
            click(control(dialog, "Cmd", 0));
            EXPECT_TRUE(dialog.isVisible()) << typed;
        }
        control<QLineEdit>(dialog, "txt", 1)->setText("-1");
        click(control(dialog, "Cmd", 0));
    });
    ASSERT_EQ(ui().boxes().size(), 4u);
    EXPECT_EQ(ui().boxes()[0].text, "0 aldaki inprimatzeko eskatu duzu");
    EXPECT_EQ(ui().boxes()[0].title, "Aitorpenen hautapena");
    EXPECT_TRUE(dialog.booAceptarPulsado);
    EXPECT_EQ(dialog.lngCopias, -1);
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
