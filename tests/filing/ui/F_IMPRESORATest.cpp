// The print options dialog: its checks on Accept and what it remembers.
#include "filing/ui/F_IMPRESORA.h"

#include "filing/PrintOptions.h"
#include "base/ui/PrinterList.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"
#include "support/FormTest.h"

#include <QLineEdit>
#include <QRadioButton>

#include <fstream>

namespace {

using testsupport::ui;

// The dialog is built over a PrintOptions, which carries its settings in and the outcome back, and
// Accept also stores some of them in this INI file for the next showing. The tests fill the
// fields, queue an answer for each box they expect and click Accept or Cancel. Afterwards they
// compare the boxes shown, the options and the INI file. Both routes are covered, paper and
// internet file, each with and without a PDF.
std::string xuqIni() { return (testsupport::settingsFolder() / "XUQ.INI").string(); }

class PrintOptionsDialog : public testsupport::FormTest {
protected:
    // The default printer set here is what the tests find later as the stored and returned
    // "Oficina".
    void SetUp() override
    {
        FormTest::SetUp();
        baseui::setPrintersForTesting({"Oficina", "Planta 2"}, "Oficina");
    }
    // The list of printers is shared by the whole program, so it is cleared before the next test.
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
    // Puts in the place and the two numbers of copies. setText() does not move the focus, so a
    // test that wants the place tidied must call leave() itself.
    void fill(QDialog& dialog, const QString& place, const QString& taxpayer, const QString& administration)
    {
        control<QLineEdit>(dialog, "txt", 0)->setText(place);
        control<QLineEdit>(dialog, "txt", 1)->setText(taxpayer);
        control<QLineEdit>(dialog, "txt", 2)->setText(administration);
    }
    // Accept answered No to its question, which keeps the dialog up, then Yes.
    void declineThenAccept(QDialog& dialog)
    {
        // Queues a single answer before each click, so it suits an Accept that asks exactly one
        // question; the tests using it then expect two boxes.
        ui().answerMessage(platform::vb::No);
        click(control(dialog, "Cmd", 0));
        EXPECT_TRUE(dialog.isVisible());
        ui().answerMessage(platform::vb::Yes);
        click(control(dialog, "Cmd", 0));
    }
    // Built anew for each test along with the fixture. Within one test it is shared, so loops over
    // several dialogs must set again the members they change.
    filing::PrintOptions options{true};
};

TEST_F(PrintOptionsDialog, AcceptWritesTheSixRememberedOptions)
{
    F_IMPRESORA dialog(options);
    runModal(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Opciones de Impresión");
        fill(dialog, "  bilbo ", "2", "1");
        // Leaving the field trims it and turns it to upper case, so "  bilbo " becomes "BILBO",
        // which is also what gets stored.
        leave(control(dialog, "txt", 0));
        EXPECT_EQ(text(control(dialog, "txt", 0)), "BILBO");
        click(control(dialog, "Cmd", 0));
    });
    EXPECT_TRUE(options.booAceptarPulsado);
    // A key that was not written reads back as "?", so a missing entry cannot pass for one of
    // these values.
    const std::pair<const char*, const char*> stored[] = {{"Localidad", "BILBO"}, {"Interesado", "2"},
                                                          {"Administracion", "1"}, {"Impresora", "Oficina"},
                                                          {"OpcionPDF", ""},     {"AbrirPDF", "N"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(platform::IniFile::readString(xuqIni(), "OPCIONES IMPRESION", key, "?"), value) << key;
    // The same values can be asked for by parameter name once the dialog has accepted.
    EXPECT_EQ(options.strValorParametro("IMP"), "Oficina");
    EXPECT_EQ(options.strValorParametro("FICPDF"), "");
    EXPECT_TRUE(ui().boxes().empty());
}

// The user is told where the return's own file is kept, in the dialog's
// language; with no such file the line is not there and takes no room.
TEST_F(PrintOptionsDialog, TellsWhereTheReturnsFileIsKept)
{
    const std::string copy = "/home/ana/.local/share/Ostrelo/Generados/2014T01i12345678.TXT";
    for (const char* language : {"C", "E"}) {
        options.strIdioma = language;
        // Set on each turn, because the second half of the loop clears it.
        options.strCopiaDatos = copy;
        F_IMPRESORA dialog(options);
        // Taken while the dialog is up and kept outside the lambda, to compare with the dialog
        // that has no such line.
        int withLine = 0;
        runModal(dialog, [&] {
            QWidget* line = control(dialog, "lblCopiaDatos");
            // Leaves the lambda on null, before the pointer is used.
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->isVisible()) << language;
            EXPECT_EQ(text(line), runtime::systemTextIn(language, "filing.optionsDataCopy", {copy})) << language;
            EXPECT_NE(text(line).find(copy), std::string::npos) << language;
            withLine = dialog.height();
        });
        // Has to come before the second dialog is built, which is expected to be lower for lack of
        // the line.
        options.strCopiaDatos.clear();
        F_IMPRESORA without(options);
        runModal(without, [&] {
            EXPECT_FALSE(control(without, "lblCopiaDatos")->isVisible()) << language;
            EXPECT_LT(without.height(), withLine) << language;
        });
    }
    EXPECT_TRUE(ui().boxes().empty());
}

// Which return is filed stands above where its file is kept, as given; each
// line takes room only when it has something to tell.
TEST_F(PrintOptionsDialog, TellsWhichReturnItFiles)
{
    const std::string copy = "/home/ana/.local/share/Ostrelo/Generados/2014T01i12345678.TXT";
    // Ordered from two lines to none, so each dialog must be lower than the one before it. Another
    // row has to keep to that order.
    const struct {
        bool filed, kept;
    } rows[] = {{true, true}, {true, false}, {false, false}};
    for (const char* language : {"C", "E"}) {
        // The sentence is made here and handed over whole; the dialog must show it unchanged.
        const std::string filed = runtime::systemTextIn(
            language, "filing.optionsReturn", {"12345678Z_20140309170503_042", "12345678Z ANA ETXEBERRIA", "2014", "1T"});
        // Starts again for each language: 0 means there is no earlier dialog to compare with, so
        // the first row skips the height check.
        int previousHeight = 0;
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(language) + (row.filed ? " return" : "") + (row.kept ? " kept" : ""));
            options.strIdioma = language;
            // Both texts are assigned on every row, empty ones too, or the previous row's would
            // remain.
            options.strDeclaracion = row.filed ? filed : "";
            options.strCopiaDatos = row.kept ? copy : "";
            F_IMPRESORA dialog(options);
            runModal(dialog, [&] {
                QWidget* line = control(dialog, "lblDeclaracion");
                QWidget* kept = control(dialog, "lblCopiaDatos");
                ASSERT_TRUE(line && kept);
                EXPECT_EQ(line->isVisible(), row.filed);
                if (row.filed) {
                    EXPECT_EQ(text(line), filed);
                    EXPECT_LE(line->geometry().bottom(), dialog.height());
                }
                // The order can be checked just when both lines are there.
                if (row.filed && row.kept) {
                    EXPECT_LE(line->geometry().bottom(), kept->geometry().top());
                }
                if (previousHeight) {
                    EXPECT_LT(dialog.height(), previousHeight);
                }
                previousHeight = dialog.height();
            });
        }
    }
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(PrintOptionsDialog, RefusesNoCopiesAndAMissingPlace)
{
    F_IMPRESORA dialog(options);
    runModal(dialog, [&] {
        // The copies are valid here, so the missing place alone causes the first refusal.
        fill(dialog, "", "1", "1");
        ui().answerMessage(platform::vb::OK);
        click(control(dialog, "Cmd", 0));
        // Now the place is given and both numbers are 0, which leads to the second message.
        fill(dialog, "BILBO", "0", "0");
        ui().answerMessage(platform::vb::OK);
        click(control(dialog, "Cmd", 0));
        EXPECT_TRUE(dialog.isVisible());
        // Both refusals kept the dialog up; Cancel closes it so that the checks below can run.
        click(control(dialog, "Cmd", 1));
    });
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].text, "Falta dato obligatorio");
    EXPECT_EQ(ui().boxes()[1].text, "El número de copias no puede ser 0");
    EXPECT_EQ(ui().boxes()[1].title, "Opciones de Impresión");
    EXPECT_FALSE(options.booAceptarPulsado);
    // Neither a refused Accept nor Cancel writes anything: the INI file has no section at all.
    EXPECT_TRUE(platform::IniFile::readSections(xuqIni()).empty());
}

TEST_F(PrintOptionsDialog, AnInternetFileThatExistsIsAskedAbout)
{
    const std::string file = (testsupport::tempRoot() / "2014T01i12345678.340").string();
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // dialog looks for it.
    std::ofstream(file) << "x";
    // Turns the dialog to the internet file, with another title; the path goes in under "FIN" and
    // appears in txtFichero. No place or copies are filled in on this route.
    options.booImpresion = false;
    options.strIdioma = "E";
    options.strValorParametro("FIN", file);
    F_IMPRESORA dialog(options);
    runModal(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
        EXPECT_EQ(text(control(dialog, "txtFichero")), file);
        declineThenAccept(dialog);
    });
    // The same question comes twice, once for the No and once for the Yes.
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].text, "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?\r\n\r\n" + file);
    EXPECT_TRUE(options.booAceptarPulsado);
}

// The internet file and the PDF both there: one question each, in the order
// they are checked, each followed by the path it asks about, so that the
// user knows which answer is for which file. A No keeps the dialog up and
// asks nothing more.
TEST_F(PrintOptionsDialog, BothFilesThereAreEachAskedAboutByTheirPath)
{
    const std::string internet = (testsupport::tempRoot() / "2014T01i12345678.340").string();
    const std::string pdf = (testsupport::tempRoot() / "Inprimaketak" / "2014T01i12345678_340.PDF").string();
    // The folder must be there before the PDF can be written into it; on the second turn it
    // already exists, which is no error.
    std::filesystem::create_directories(testsupport::tempRoot() / "Inprimaketak");
    std::ofstream(internet) << "x";
    std::ofstream(pdf) << "%PDF-1.4";
    const struct {
        const char* language;
        const char* question;
    } rows[] = {{"C", "El Fichero ya existe ¿Desea sobreescribirlo?"},
                {"E", "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        // Boxes from the previous language would otherwise add to the four counted below.
        ui().clear();
        filing::PrintOptions routed{true};
        routed.booImpresion = false;
        routed.strIdioma = row.language;
        routed.strFicPDF = pdf;
        routed.strValorParametro("FIN", internet);
        F_IMPRESORA dialog(routed);
        runModal(dialog, [&] {
            // Selects PDF output, without which the existing PDF would not matter to Accept.
            click(control(dialog, "optOpcionImp", 1));
            // No to the second question: the first is asked again, then both.
            ui().answerMessage(platform::vb::Yes);
            // The answers are used up in order: Yes goes to the internet file, No to the PDF. The
            // Yes is not remembered, so the second Accept needs two answers again.
            ui().answerMessage(platform::vb::No);
            click(control(dialog, "Cmd", 0));
            EXPECT_TRUE(dialog.isVisible());
            ui().answerMessage(platform::vb::Yes);
            ui().answerMessage(platform::vb::Yes);
            click(control(dialog, "Cmd", 0));
        });
        const std::string title = dialog.windowTitle().toStdString();
        // The first Accept asks about internet and pdf, the second about the same two, which makes
        // four boxes in this order.
        const std::string asked[] = {internet, pdf, internet, pdf};
        ASSERT_EQ(ui().boxes().size(), std::size(asked));
        for (std::size_t i = 0; i < std::size(asked); ++i) {
            EXPECT_EQ(ui().boxes()[i].text, std::string(row.question) + "\r\n\r\n" + asked[i]) << i;
            EXPECT_EQ(ui().boxes()[i].title, title) << i;
        }
        EXPECT_TRUE(routed.booAceptarPulsado);
    }
}

TEST_F(PrintOptionsDialog, PdfOutputMakesItsFolderAndReturnsItsName)
{
    // The test does not create the folder Inprimaketak; Accept has to, as the last check shows.
    const std::string pdf = (testsupport::tempRoot() / "Inprimaketak" / "2014T01i12345678_340.PDF").string();
    options.strFicPDF = pdf;
    F_IMPRESORA dialog(options);
    runModal(dialog, [&] {
        fill(dialog, "BILBO", "1", "1");
        click(control(dialog, "optOpcionImp", 1));
        EXPECT_EQ(text(control(dialog, "txtFicPDF")), pdf);
        click(control(dialog, "Cmd", 0));
    });
    EXPECT_TRUE(options.booAceptarPulsado);
    // "X" marks the PDF as chosen, and "FICPDF" then gives its path, where the paper test above
    // gets an empty one.
    EXPECT_EQ(options.strValorParametro("OPCPDF"), "X");
    EXPECT_EQ(options.strValorParametro("FICPDF"), pdf);
    EXPECT_TRUE(std::filesystem::is_directory(testsupport::tempRoot() / "Inprimaketak"));
}

TEST_F(PrintOptionsDialog, APdfThatExistsIsAskedAboutOnBothRoutes)
{
    const struct {
        bool paper;
        const char* language;
        const char* question;
    } rows[] = {{true, "C", "El Fichero ya existe ¿Desea sobreescribirlo?"},
                {false, "E", "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        ui().clear();
        const std::string pdf = (testsupport::tempRoot() / "2014T01i12345678_340.PDF").string();
        std::ofstream(pdf) << "%PDF-1.4";
        filing::PrintOptions routed{true};
        // The flag picks the route: the first row prints on paper in Castilian, the second makes
        // the internet file in Basque. The PDF question must come on both.
        routed.booImpresion = row.paper;
        routed.strIdioma = row.language;
        routed.strFicPDF = pdf;
        // This internet file is not created, so the PDF is the one file asked about and the count
        // stays at two boxes.
        if (!row.paper) routed.strValorParametro("FIN", (testsupport::tempRoot() / "new.340").string());
        F_IMPRESORA dialog(routed);
        runModal(dialog, [&] {
            // Paper output needs a place and copies before Accept gets as far as the PDF question.
            if (row.paper) fill(dialog, "BILBO", "1", "1");
            click(control(dialog, "optOpcionImp", 1));
            declineThenAccept(dialog);
        });
        ASSERT_EQ(ui().boxes().size(), 2u);
        EXPECT_EQ(ui().boxes()[0].text, std::string(row.question) + "\r\n\r\n" + pdf);
        EXPECT_TRUE(routed.booAceptarPulsado);
        EXPECT_EQ(routed.strValorParametro("FICPDF"), pdf);
    }
}

TEST_F(PrintOptionsDialog, ASecondShowingRemembersTheLastAccept)
{
    {
        // The inner block destroys the first dialog before the second is built.
        F_IMPRESORA dialog(options);
        runModal(dialog, [&] {
            fill(dialog, "DONOSTIA", "3", "2");
            click(control(dialog, "Cmd", 0));
        });
    }
    // A fresh PrintOptions knows nothing of the first showing, so "DONOSTIA" and the 3 copies can
    // reach the second dialog just through what Accept stored.
    filing::PrintOptions next(true);
    F_IMPRESORA again(next);
    runModal(again, [&] {
        EXPECT_EQ(text(control(again, "txt", 0)), "DONOSTIA");
        EXPECT_EQ(text(control(again, "txt", 1)), "3");
        EXPECT_EQ(text(control(again, "txt", 3)).size(), 10u);  // today, DD/MM/YYYY
        click(control(again, "Cmd", 1));
    });
}

}  // namespace
