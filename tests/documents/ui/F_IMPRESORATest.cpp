// The letters' print options dialog: what it proposes the first time and
// from XUQ.INI, how its boxes take what is typed, and what Aceptar checks
// and remembers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "DocumentFormsFixture.h"
#include "base/B_Utilidades_Comun.h"
#include "base/ui/PrinterList.h"
#include "documents/ui/F_IMPRESORA.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace documentstest {
namespace {

// Drives the letters' print options dialog under a fixed clock and a made-up list of printers, so
// that the date, the file name and the printer it proposes are known beforehand. The tests open it
// without blocking, type or set texts, and press Aceptar by calling Cmd_Click(0). They then read
// booAceptarPulsado, strValorParametro, the recorded message boxes and, through ini(), what was
// written to XUQ.INI. The answer to a message box has to be given before the click that raises it.
std::string ini(const char* key)
{
    return B_Utilidades_Comun::strLeerIni("($WINDIR)", "XUQ.INI", "OPCIONES IMPRESION", key, "<none>");
}

// Replaces the clock and the list of printers for the length of one test. TearDown puts both back
// before the base fixture's own TearDown, so that later tests do not meet them.
class PrintDialog : public DocumentFormsTest {
protected:
    void SetUp() override
    {
        DocumentFormsTest::SetUp();
        runtime::Date moment;
        ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 10, 0, 0, moment));
        // The clock handed back is kept for TearDown. The fixed moment, 5 March 2014 at 10:00:00,
        // is what the tests below expect in dates and in the PDF's name.
        previous = platform::installClock(std::make_unique<platform::FixedClock>(moment));
        baseui::setPrintersForTesting({"OFICINA", "PLANTA 2"}, "PLANTA 2");
    }
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        platform::installClock(std::move(previous));
        DocumentFormsTest::TearDown();
    }
    // The language and booAdministracion are set before the dialog is shown. Calling this again
    // destroys the dialog before and starts with a new one.
    void open(const std::string& language)
    {
        dialog = std::make_unique<documentsui::F_IMPRESORA>();
        dialog->strIdioma = language;
        dialog->booAdministracion = false;
        dialog->setModal(false);
        show(*dialog);
    }
    std::unique_ptr<platform::Clock> previous;
    std::unique_ptr<documentsui::F_IMPRESORA> dialog;
};

TEST_F(PrintDialog, TheFirstUseProposesTodayOneCopyAndTheDefaultPrinter)
{
    open("C");
    EXPECT_EQ(dialog->txt(0)->text().toStdString(), "");
    EXPECT_EQ(dialog->txt(1)->text().toStdString(), "1");
    EXPECT_EQ(dialog->txt(3)->text().toStdString(), "05/03/2014");
    EXPECT_EQ(dialog->cboImpresoras()->currentText().toStdString(), "PLANTA 2");
    EXPECT_FALSE(dialog->txt(2)->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->Lbl(1)->text().toStdString(), "Copias");
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Opciones de impresión");
}

TEST_F(PrintDialog, InBasqueTheDateGoesYearFirstAndIsTypedSo)
{
    open("E");
    EXPECT_EQ(dialog->txt(3)->text().toStdString(), "2014/03/05");
    EXPECT_EQ(dialog->Cmd(1)->text().toStdString(), "Utzi");
    // A letter changes nothing in the box, and one Backspace then empties the whole date instead
    // of taking its last digit.
    type(dialog->txt(3), "x");
    EXPECT_EQ(dialog->txt(3)->text().toStdString(), "2014/03/05");
    QTest::keyClick(dialog->txt(3), Qt::Key_Backspace);
    EXPECT_EQ(dialog->txt(3)->text().toStdString(), "");
    // Only digits are typed and the box puts in the slashes. 2014 is no leap year, so 29 February
    // fills the box but is refused by Aceptar.
    type(dialog->txt(3), "20140229");
    EXPECT_EQ(dialog->txt(3)->text().toStdString(), "2014/02/29");
    type(dialog->txt(0), "bilbo");
    testsupport::ui().answerMessage(platform::vb::OK);
    dialog->Cmd_Click(0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Data ez da baliozkoa");
    EXPECT_FALSE(dialog->booAceptarPulsado());
    // A refused Aceptar stores nothing, not even the place, which had been filled in correctly.
    EXPECT_EQ(ini("Localidad"), "<none>");
    // Delete has to leave the box empty, or the eight digits that follow would not read
    // 2014/02/28.
    QTest::keyClick(dialog->txt(3), Qt::Key_Delete);
    type(dialog->txt(3), "20140228");
    dialog->Cmd_Click(0);
    EXPECT_TRUE(dialog->booAceptarPulsado());
    EXPECT_EQ(dialog->strValorParametro("FEC"), "2014/02/28");
    EXPECT_EQ(dialog->strValorParametro("LOC"), "BILBO");
}

// Whether the box has room for its whole text by the font's metrics: inside
// its frame and the two pixels it keeps at each side, the text, the cursor
// after it and the overhang its font's glyphs may have. A text any wider
// scrolls, its start or its end out of sight.
bool showsWhole(const QLineEdit& box)
{
    QStyleOptionFrame panel;
    // initFrom takes over the box's rectangle and state but not the width of its frame, which is
    // therefore set by hand; without it the frame would count as room for text.
    panel.initFrom(&box);
    panel.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    const int room =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box).marginsRemoved(box.textMargins()).width() -
        2 * 2;
    const QFontMetrics metrics = box.fontMetrics();
    // A negative bearing means that a glyph reaches beyond its own width. A bearing of -2 adds two
    // pixels, and one of 1 adds none.
    const int needed = metrics.horizontalAdvance(box.text()) + 1 + std::max(0, -metrics.minLeftBearing()) +
                       std::max(0, -metrics.minRightBearing());
    // Reports both widths and the text here, which the caller's check of the returned value cannot
    // do.
    EXPECT_GE(room, needed) << box.objectName().toStdString() << " \"" << box.text().toStdString() << "\"";
    return room >= needed;
}

// A whole date shows in its box in either order, the place's box still
// beside it within the frame.
TEST_F(PrintDialog, TheDateBoxHoldsAWholeDate)
{
    runtime::Date lastDay;
    ASSERT_TRUE(runtime::Date::fromParts(30, 12, 2026, 10, 0, 0, lastDay));
    // The clock handed back is the one from SetUp and may go; previous still holds the one that
    // TearDown has to restore.
    platform::installClock(std::make_unique<platform::FixedClock>(lastDay));
    const struct {
        const char* language;
        const char* date;
    } cases[] = {{"C", "30/12/2026"}, {"E", "2026/12/30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        open(c.language);
        QLineEdit& date = *dialog->txt(3);
        QLineEdit& place = *dialog->txt(0);
        ASSERT_EQ(date.text().toStdString(), c.date);
        EXPECT_TRUE(showsWhole(date));
        place.setText(QStringLiteral("VITORIA-GASTEIZ"));
        EXPECT_TRUE(showsWhole(place));
        // right() is the last pixel inside the box, so a date box at 10 that is 50 wide ends at 59
        // and the place may begin at 60.
        EXPECT_GT(place.x(), date.geometry().right());
        EXPECT_GE(dialog->Lbl(0)->x(), place.x());
        EXPECT_LE(place.geometry().right(), place.parentWidget()->width());
    }
}

TEST_F(PrintDialog, ACopyCountOfNoneLettersOrNothingBecomesOneWhenLeft)
{
    open("C");
    for (const char* typed : {"0", "AB", ""}) {
        // The box opens with a 1 in it; unless it is emptied first, the typed text would join that
        // 1.
        dialog->txt(1)->clear();
        type(dialog->txt(1), typed);
        leave(dialog->txt(1));
        EXPECT_EQ(dialog->txt(1)->text().toStdString(), "1") << typed;
    }
}

TEST_F(PrintDialog, AStoredPrinterNoLongerInstalledGivesWayToTheDefaultOnAceptar)
{
    // Written before the dialog opens, since it takes its proposals from there. VIEJA is not among
    // the printers of SetUp, so the default is shown, while the place stored beside it is kept.
    B_Utilidades_Comun::EscribirIni("($WINDIR)", "XUQ.INI", "OPCIONES IMPRESION", "Impresora", "VIEJA");
    B_Utilidades_Comun::EscribirIni("($WINDIR)", "XUQ.INI", "OPCIONES IMPRESION", "Localidad", "DONOSTIA");
    open("C");
    EXPECT_EQ(dialog->cboImpresoras()->currentText().toStdString(), "PLANTA 2");
    EXPECT_EQ(dialog->txt(0)->text().toStdString(), "DONOSTIA");
    dialog->Cmd_Click(0);
    ASSERT_TRUE(dialog->booAceptarPulsado());
    // Accepting replaces the stored name of the missing printer with the one that was shown.
    EXPECT_EQ(ini("Impresora"), "PLANTA 2");
    EXPECT_EQ(ini("Interesado"), "1");
    EXPECT_EQ(ini("Administracion"), "1");
    // The date is never remembered.
    EXPECT_EQ(ini("Fecha"), "<none>");
}

TEST_F(PrintDialog, AnEmptyPlaceOrNoCopiesKeepTheDialogOpen)
{
    B_Utilidades_Comun::EscribirIni("($WINDIR)", "XUQ.INI", "OPCIONES IMPRESION", "Administracion", "0");
    open("C");
    testsupport::ui().answerMessage(platform::vb::OK);
    dialog->Cmd_Click(0);
    type(dialog->txt(0), "tolosa");
    // Set directly and without leaving the box, which would turn the 0 into 1 before Aceptar could
    // see it.
    dialog->txt(1)->setText("0");
    testsupport::ui().answerMessage(platform::vb::OK);
    dialog->Cmd_Click(0);
    // One box for each click: the first stops at the empty place, the second gets past it and
    // stops at the copies.
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Falta una opción obligatoria");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Opciones de impresión");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Debe pedir al menos una copia");
    EXPECT_FALSE(dialog->booAceptarPulsado());
    EXPECT_EQ(ini("Localidad"), "<none>");
}

// Without a queue on the machine the letter goes into a PDF file, proposed
// in the installation's prints folder; one already there is asked about.
TEST_F(PrintDialog, WithoutPrintersTheLetterGoesIntoAPdf)
{
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        // Drops the boxes recorded for the language before, so that the count of two further down
        // holds for each language.
        testsupport::ui().clear();
        baseui::setPrintersForTesting({}, "");
        open(language);
        EXPECT_TRUE(dialog->Cmd(0)->isEnabled());
        EXPECT_FALSE(dialog->optDestino(0)->isEnabled());
        EXPECT_TRUE(dialog->optDestino(1)->isChecked());
        EXPECT_EQ(dialog->optDestino(1)->text().toStdString(), std::string(language) == "E" ? "PDF fitxategia" : "Fichero PDF");
        const std::string pdf = dialog->txtFicPDF()->text().toStdString();
        // The name is made from the fixed clock, so the second dialog below proposes the same file
        // again.
        EXPECT_EQ(pdf, (std::filesystem::path(platform::installationFolder()) / "Inprimaketak" / "DOC_20140305_100000.PDF").string());
        dialog->txt(0)->setText(QStringLiteral("BILBAO"));
        dialog->Cmd_Click(0);
        EXPECT_TRUE(dialog->booAceptarPulsado());
        // No printer is named when the letter goes into a file.
        EXPECT_EQ(dialog->strValorParametro("IMP"), "");
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(pdf).parent_path()));

        // Accepting has already created the folder, so the file can be written there. From now on
        // the proposed name is taken and Aceptar has to ask.
        std::ofstream(pdf) << "%PDF-1.4";
        open(language);
        dialog->txt(0)->setText(QStringLiteral("BILBAO"));
        testsupport::ui().answerMessage(platform::vb::No);
        // After No the dialog is still not accepted, and the same one takes the second click,
        // answered with Yes.
        dialog->Cmd_Click(0);
        EXPECT_FALSE(dialog->booAceptarPulsado());
        testsupport::ui().answerMessage(platform::vb::Yes);
        dialog->Cmd_Click(0);
        EXPECT_TRUE(dialog->booAceptarPulsado());
        ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text, runtime::systemTextIn(language, "filing.optionsFileExists"));
        // Left in place, the file would raise the question at the first Aceptar of the next
        // language, where no answer is prepared.
        std::filesystem::remove(pdf);
    }
}

}  // namespace
}  // namespace documentstest
