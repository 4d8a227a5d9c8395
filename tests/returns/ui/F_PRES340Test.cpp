// The window that files an official file from disk: its captions from the
// screen definition in both languages, the remembered file, and the checks
// before anything is handed over (a missing file, a name too long for an
// internet filing, the question answered No).
#include "returns/ui/F_PRES340.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FINI.h"
#include "books/BookServices.h"
#include "books/ReferenceServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/UserInterface.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"
#include "support/FormTest.h"

namespace {

namespace fs = std::filesystem;

// Runs the filing window against reference data loaded for each test. SetUp installs the book
// services and puts the screen manager and the reading database into the program's globals;
// TearDown takes them out again. The tests pass the file to the window through the INI key Fic of
// section F_PRES340, written before the window is built, queue the answers to its dialogs, and
// then check captions, recorded boxes and files on disk.
class Pres340Form : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bookstest::ReferenceServices loaded;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so it has to cope
        // with globals that were never set.
        ASSERT_TRUE(bookstest::loadReferenceServices(loaded));
        books::installBookServices(loaded.services);
        auto screens = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(screens->booCargarGestorPantallas(runtime::Variant(loaded.storage), 2014));
        TQ340_MAIN::globales().gobjGestorPantallas = screens;
        // The globals keep the storage in use after the local "loaded" goes out of scope.
        TQ340_MAIN::globales().gobjBDLectura = loaded.storage;
    }
    void TearDown() override
    {
        // The globals outlive the fixture; left in place, they would carry this test's screens and
        // database into the next one.
        TQ340_MAIN::globales().gobjGestorPantallas.reset();
        TQ340_MAIN::globales().gobjBDLectura.reset();
        books::installBookServices({});
        FormTest::TearDown();
    }
    // With OSTRELO_SHOW_SECONDS set, the window stays up that long (to be looked at).
    void linger(QWidget& form)
    {
        const char* seconds = std::getenv("OSTRELO_SHOW_SECONDS");
        if (!seconds) return;
        form.resize(1000, 620);
        // A text that is not a number reads as 0 with atoi, so the loop ends at once. With "5" it
        // handles events about every 50 ms for five seconds, which keeps the window painted and
        // responsive.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
        while (std::chrono::steady_clock::now() < until) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::string file(const std::string& name, const std::string& content)
    {
        const std::string path = (testsupport::tempRoot() / name).string();
        // The unnamed stream is closed at the end of this statement, so the content is on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
};

TEST_F(Pres340Form, CaptionsInBothLanguagesAndTheRememberedFile)
{
    const std::string chosen = file("DATOS_2014_A.txt", std::string(500, 'A'));
    QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), "F_PRES340", "Fic", chosen);
    for (const char* language : {"C", "E"}) {
        // Set before the window is built, since the captions are taken in the language current at
        // that time.
        books::bookServices().idioma = language;
        F_PRES340 form;
        show(form);
        const bool basque = std::string(language) == "E";
        EXPECT_EQ(control<QLabel>(form, "lbl", 3)->text().toStdString(),
                  basque ? "Aurkezteko inprimakiak/euskarriak lortzea"
                         : "Obtención de impresos/soportes para su presentación");
        EXPECT_EQ(control<QLineEdit>(form, "txt", 0)->text().toStdString(), chosen);
        const std::string check = control<QCheckBox>(form, "chk", 0)->text().toStdString();
        EXPECT_NE(check.find("XUQERR.TXT )"), std::string::npos) << check;
        EXPECT_EQ(control<QLabel>(form, "lblCarpetaNubaro")->text().toStdString(),
                  (fs::path(testsupport::installFolder()) / "Nubaro").string());
        linger(form);
    }
    // The loop ends in Basque, and the language belongs to the shared services, not to the window.
    books::bookServices().idioma = "C";
}

// The main window's change of language puts the screen's captions on the
// window again, then asks the window's own handler by name.
TEST_F(Pres340Form, TheErrorsCopyIsStillNamedAfterAChangeOfLanguage)
{
    F_PRES340 form;
    show(form);
    const auto& screens = TQ340_MAIN::globales().gobjGestorPantallas;
    const clsDefinicionPantalla* definition = screens->definicion(F_PRES340::kPantalla);
    ASSERT_NE(definition, nullptr);
    // This puts the plain caption of the definition back on the check box, without the path of the
    // errors copy that the window had added.
    ASSERT_TRUE(screensui::booInicializarPantalla(*definition, &form, "E", false));
    // The call by name returns false if the window has no invokable method with this signature.
    // The direct connection runs it before returning, so the caption can be read straight away.
    ASSERT_TRUE(QMetaObject::invokeMethod(&form, "CambiarIdioma", Qt::DirectConnection, Q_ARG(QString, "E")));
    const std::string copy = (fs::path(testsupport::installFolder()) / "XUQERR.TXT").string();
    EXPECT_EQ(control<QCheckBox>(form, "chk", 0)->text().toStdString(),
              "Akats larriak bakarrik erakutsi akatsen zerrendan. (Zerrendaren kopia: " + copy + " )");
}

TEST_F(Pres340Form, TheFileChoiceStartsInTheInstallationFolder)
{
    F_PRES340 form;
    show(form);
    // No value stands for a cancelled choice; the box is still recorded, with the folder it
    // started in.
    testsupport::ui().answerFile(std::nullopt);
    form.cmd_Click(0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].initialFolder, testsupport::installFolder().string());
}

TEST_F(Pres340Form, NothingIsHandedOverBeforeTheChecksAndTheQuestion)
{
    F_PRES340 form;
    show(form);
    // No such file.
    testsupport::ui().answerMessage(platform::vb::OK);
    // Index 1 is the paper filing and 2 the internet one; the missing file is reported before any
    // question.
    form.cmd_Click(1);
    EXPECT_EQ(testsupport::ui().boxes().back().text.rfind("No se encuentra el archivo indicado", 0), 0u);

    // Seventeen characters are too long for an internet filing.
    const std::string longName = file("ABCDEFGH_IJKLMNOPQ.txt", std::string(1000, 'A'));
    QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), "F_PRES340", "Fic", longName);
    // A second window is needed to pick up the file just remembered; the first one was already
    // showing.
    F_PRES340 second;
    show(second);
    testsupport::ui().answerMessage(platform::vb::OK);
    second.cmd_Click(2);
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "El nombre del fichero de entrada es demasiado largo, la longitud máxima permitida es 16");
    // A paper filing asks first; No stops it before any conversion.
    testsupport::ui().answerMessage(platform::vb::No);
    // The same file that the internet filing refused gets as far as the question here, so the
    // limit on the name does not hold for paper.
    second.cmd_Click(1);
    EXPECT_NE(testsupport::ui().boxes().back().text.find("impreso"), std::string::npos);
    EXPECT_FALSE(fs::exists(testsupport::tempRoot() / "~XUQ_ABCDEFGH_IJKLMNOPQ.txt"));
}

}  // namespace
