// The previous year's user database: found through the installed program or
// chosen by the user, taken only when it is a user database, and offered for
// take-over into the work folder's user database.

#include "app/EjercicioAnterior.h"

#include "InstallationFixture.h"
#include "app/clsObtenerBdAnterior.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <fstream>

namespace fs = std::filesystem;
using platform::vb::No;
using platform::vb::OK;
using platform::vb::Yes;

namespace installtest {
namespace {

// Two tests compare this with the whole message, so the accents and each CR LF must match the
// program's text byte for byte.
constexpr const char* kPregunta =
    "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
    "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?";

// Builds last year's side of the scene on top of the base fixture. A test places files and queued
// answers, calls RecuperarDatosEjercicioAnterior, and then reads what the scripted dialogs
// recorded.
class PreviousYearTest : public InstallationTest {
protected:
    // The previous year's program installed in its own folder, registered in
    // XUQ.INI, its INI naming a network folder when given.
    fs::path installPrevious(const std::string& networkFolder = {})
    {
        const fs::path folder = testsupport::tempRoot() / "Programa 2013";
        fs::create_directories(folder);
        // An ofstream creates no folders and reports nothing when it cannot open, so without this
        // the registration would be lost silently.
        fs::create_directories(testsupport::settingsFolder());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. The registered executable is never created; the tests expect its folder to
        // lead to the database.
        std::ofstream(testsupport::settingsFolder() / "XUQ.INI")
            << "[PROGRAMAS DE AYUDA]\r\nKQ34013=" << (folder / "TQ340_2013.exe").string() << "\r\n";
        // With an empty argument no program INI exists, so the first test also covers an
        // installation without one.
        if (!networkFolder.empty())
            std::ofstream(folder / "TQ340_2013.INI")
                << "[Instalacion]\r\nTipoInstalacion=red\r\nCarpetaRed=" << networkFolder << "\r\n";
        return folder;
    }
    // The template is copied under whatever name the test gives, which supplies the layout of a
    // user database. copy_file throws when the target exists, so a path can be used once per test.
    static void userDatabase(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        fs::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", path);
    }
    // Third part of each expected take-over entry: the work folder's own user database.
    std::string destination() const { return (install / "TQ340W14.MDB").string(); }
};

TEST_F(PreviousYearTest, TheInstalledProgramsDatabaseIsOfferedForTakeOver)
{
    const fs::path folder = installPrevious();
    userDatabase(folder / "TQ340W13.MDB");
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("E", install.string());
    // Comparing the whole vector also proves that the take-over was offered exactly once. The
    // leading E is the language argument passed through.
    EXPECT_EQ(dialogs->takeOvers,
              std::vector<std::string>{"E|" + (folder / "TQ340W13.MDB").string() + "|" + destination()});
}

TEST_F(PreviousYearTest, ANetworkInstallationIsLookedForInItsNetworkFolder)
{
    // The program folder gets no database here, so a match can come only from the CarpetaRed entry
    // of its INI.
    const fs::path network = testsupport::tempRoot() / "Red 2013";
    installPrevious(network.string());
    userDatabase(network / "TQ340W13.MDB");
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("C", install.string());
    EXPECT_EQ(dialogs->takeOvers,
              std::vector<std::string>{"C|" + (network / "TQ340W13.MDB").string() + "|" + destination()});
}

TEST_F(PreviousYearTest, WithoutAnInstallationTheUserIsAskedAndMayChooseTheFile)
{
    // The lower-case name must reach the take-over exactly as chosen.
    const fs::path chosen = testsupport::tempRoot() / "copia" / "tq340w13.mdb";
    userDatabase(chosen);
    testsupport::ui().answerMessage(Yes);
    dialogs->databases = {chosen.string()};
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("C", install.string());
    EXPECT_EQ(testsupport::ui().messageTexts(), std::vector<std::string>{kPregunta});
    // ScriptedDialogs notes the path it receives before overwriting it with the answer, so this is
    // the program's proposal and not the user's choice.
    EXPECT_EQ(dialogs->proposed, std::vector<std::string>{"/XUQ/MOD_340/2013/TQ340W13.MDB"});
    EXPECT_EQ(dialogs->takeOvers, std::vector<std::string>{"C|" + chosen.string() + "|" + destination()});
}

TEST_F(PreviousYearTest, AFileThatIsNoUserDatabaseIsNeverTakenOver)
{
    const fs::path folder = installPrevious();
    // Registered, but its database is a text file; then the user picks a
    // database of another layout.
    std::ofstream(folder / "TQ340W13.MDB") << "not a database";
    // This file has the expected name but a foreign layout, so it must be refused for its
    // contents.
    const fs::path other = testsupport::tempRoot() / "otra" / "TQ340W13.MDB";
    fs::create_directories(other.parent_path());
    {
        // The block ends the database object's life before the code under test opens the same
        // file.
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(other.string(), error));
        ASSERT_TRUE(database.executeNative("CREATE TABLE PERSONAS (NIF TEXT);", error));
    }
    testsupport::ui().answerMessage(OK);   // the text file cannot be opened
    testsupport::ui().answerMessage(Yes);  // try anyway
    testsupport::ui().answerMessage(OK);   // the chosen one is not a user database
    dialogs->databases = {other.string()};
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("C", install.string());
    const auto& boxes = testsupport::ui().boxes();
    // Fatal, because the lines below index the three boxes.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Es BD anterior");
    EXPECT_EQ(boxes[1].text, kPregunta);
    EXPECT_EQ(boxes[2].text, "La base de datos escogida no corresponde al programa del ejercicio anterior");
    EXPECT_TRUE(dialogs->takeOvers.empty());
}

TEST_F(PreviousYearTest, NoToTheQuestionOrNoQuestionAtAllFindsNothing)
{
    // The queue of databases is empty, so a chooser opened after this No would itself fail the
    // test.
    testsupport::ui().answerMessage(No);
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("C", install.string());
    EXPECT_TRUE(dialogs->takeOvers.empty());

    // The second half calls the finder directly, without RecuperarDatosEjercicioAnterior, to reach
    // the mode that skips the question.
    clsObtenerBdAnterior finder;
    finder.strBaseDatosEscritura = "TQ340W13.MDB";
    finder.colCodigos = {"KQ34013"};
    finder.booOmitirPregunta = true;
    // A value other than empty, so that the check below shows the failed search clears it.
    std::string found = "x";
    EXPECT_FALSE(finder.booObtenerBdEjAnterior(found));
    EXPECT_EQ(found, "");
    // The call empties the list of codes, so a finder used again needs them filled in again.
    EXPECT_TRUE(finder.colCodigos.empty());
}

TEST_F(PreviousYearTest, ATakeOverThatFailsReturnsToTheStart)
{
    const fs::path folder = installPrevious();
    userDatabase(folder / "TQ340W13.MDB");
    // The scripted take-over records the call before returning false, hence one entry below
    // despite the failure.
    dialogs->takeOverResult = false;
    TQ340_MAIN::RecuperarDatosEjercicioAnterior("C", install.string());
    EXPECT_EQ(dialogs->takeOvers.size(), 1u);  // and we are still here
}

}  // namespace
}  // namespace installtest
