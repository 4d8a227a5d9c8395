/*
 * Runs booMostrar against real files in the test's temporary tree and checks its result,
 * BooAceptar, the target folder and the message boxes. The fixture writes a source of a little
 * over 3 MiB, loads the messages from the reference database and points the copier at its own
 * message manager and progress sink. Write failures come from a replaced write function, and the
 * answer to a box is queued before the call that shows it. TearDown takes the replaced hooks out
 * again, as they are not members of the fixture.
 */
#include "printservices/clsFicherosSalida.h"

#include "PrintServicesFixture.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

using namespace printservicestest;
using printservices::clsFicherosSalida;
namespace fs = std::filesystem;
namespace vb = platform::vb;

namespace {

// Keeps the last text or percentage reported and lets a test play a cancelled run through
// booCancelado. percent starts at -1, outside 0 to 100, so an expected 100 must come from a
// report.
class Progress : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string& text) override { step = text; }
    void strProcesoGeneral(const std::string& text) override { general = text; }
    void curProgreso(runtime::Currency percent) override { this->percent = percent.toDouble(); }
    bool booCancelado() const override { return cancelled; }
    std::string step, general;
    double percent = -1;
    bool cancelled = false;
};

class FicherosSalida : public ::testing::Test {
protected:
    void SetUp() override
    {
        reference = referenceDatabase();
        // Later expectations compare with texts of this table, so a failed load ends SetUp and the
        // test body is not run.
        ASSERT_TRUE(messages.booCargarMensajes(reference.get(), "WV_MENSAJES"));
        target = testsupport::tempRoot() / "entrega";
        fs::create_directories(target);
        source = testsupport::tempRoot() / "montado.tmp";
        // 3145728 + 17 + 3 = 3145748 bytes, no multiple of 1024, and the different last letters
        // show up a copy that loses its end.
        content = std::string(3 * 1024 * 1024 + 17, 'z') + "fin";
        writeFile(source, content);
        // Both objects are declared before copier in the fixture, so they are destroyed after it
        // and the pointers stay valid.
        copier.GestorMensajes = &messages;
        copier.GestorProgreso = &progress;
        copier.strIdioma = "C";
        copier.strFicheroDisco = source.string();
        copier.strFicheroSalida = "SOPORTE";
    }
    void TearDown() override
    {
        // The test's own functions capture locals of the test body, which are gone by now; an
        // empty function replaces them.
        clsFicherosSalida::setWriteForTesting({});
        printservices::installFolderPicker({});
    }
    // The files of the target folder.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(target)) found.push_back(item.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::unique_ptr<db::Database> reference;
    printservices::clsGestorMensajes messages;
    Progress progress;
    clsFicherosSalida copier;
    fs::path target, source;
    std::string content;
};

TEST_F(FicherosSalida, TheFirstFreeNumberedNameIsTaken)
{
    writeFile(target / "SOPORTEE000001", "taken");
    // The third argument asks for a numbered name: strFicheroSalida, an E and six digits. 000001
    // exists, so 000002 is taken and written back to strFicheroSalida. With false, as in the next
    // test, the plain name is used.
    EXPECT_TRUE(copier.booMostrar(target.string(), nullptr, true));
    EXPECT_TRUE(copier.BooAceptar);
    EXPECT_EQ(copier.strFicheroSalida, "SOPORTEE000002");
    EXPECT_EQ(copier.strRutaSoporte, target.string());
    EXPECT_EQ(names(), (std::vector<std::string>{"SOPORTEE000001", "SOPORTEE000002"}));
    EXPECT_EQ(readFile(target / "SOPORTEE000002"), content);
    EXPECT_EQ(readFile(target / "SOPORTEE000001"), "taken");
    EXPECT_FALSE(fs::exists(source)) << "the assembled file is deleted once copied";
    EXPECT_EQ(progress.percent, 100);
    EXPECT_EQ(progress.step, messages.strMensaje("300", "MEN", "C"));
    EXPECT_EQ(progress.general, (target / "SOPORTEE000002").string());
}

TEST_F(FicherosSalida, AFileOfTheSameNameIsReplaced)
{
    writeFile(target / "SOPORTE", "old");
    EXPECT_TRUE(copier.booMostrar(target.string(), nullptr, false));
    EXPECT_EQ(names(), std::vector<std::string>{"SOPORTE"});
    EXPECT_EQ(readFile(target / "SOPORTE"), content);
}

TEST_F(FicherosSalida, CancelInThePickerCopiesNothing)
{
    int shown = 0;
    printservices::installFolderPicker([&](printservices::clsGestorMensajes* gestor, const std::string& idioma, std::string&) {
        ++shown;
        EXPECT_EQ(gestor, &messages);
        EXPECT_EQ(idioma, "C");
        return false;
    });
    // An empty folder makes the copier ask the picker. A cancelled pick is no failure: the call
    // returns true, and BooAceptar tells that nothing was copied.
    EXPECT_TRUE(copier.booMostrar("", nullptr, false));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(copier.BooAceptar);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(fs::exists(source));

    // The same copier runs again, which works because the cancelled pick left the source in place;
    // the path set here becomes the target folder.
    printservices::installFolderPicker([&](printservices::clsGestorMensajes*, const std::string&, std::string& path) {
        path = target.string();
        return true;
    });
    EXPECT_TRUE(copier.booMostrar("", nullptr, false));
    EXPECT_TRUE(copier.BooAceptar);
    EXPECT_EQ(names(), std::vector<std::string>{"SOPORTE"});
}

TEST_F(FicherosSalida, ANoSpaceFailureOffersRetryAndCancelAndLeavesNothing)
{
    int calls = 0;
    // The first write reaches the disk and the second fails, so a part of the copy exists when the
    // error comes and has to be removed.
    clsFicherosSalida::setWriteForTesting([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls == 2) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    });
    testsupport::ui().answerMessage(vb::Cancel);
    EXPECT_FALSE(copier.booMostrar(target.string(), nullptr, false));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.text, messages.strMensaje("305", "MEN", "C") + ": " + target.string());
    EXPECT_EQ(box.title, "Generar Ficheros");
    EXPECT_EQ(box.style, vb::Critical + vb::RetryCancel);
    EXPECT_FALSE(copier.BooAceptar);
    EXPECT_TRUE(names().empty()) << "neither the copy nor a part of it is left";
    // Giving up after a failed copy deletes the source too, unlike a cancelled pick, which keeps
    // it.
    EXPECT_FALSE(fs::exists(source));
}

// The run was cancelled in the progress window (or by Ostrelo) while the
// copy failed: a Retry then ends the retries, and the cause stays told.
TEST_F(FicherosSalida, ACancelledRunEndsTheRetries)
{
    // With no write succeeding, an obeyed Retry would bring up a second box; the single box
    // counted below shows that the copier stopped.
    clsFicherosSalida::setWriteForTesting([&](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    progress.cancelled = true;
    testsupport::ui().answerMessage(vb::Retry);
    EXPECT_FALSE(copier.booMostrar(target.string(), nullptr, false));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_FALSE(copier.BooAceptar);
    EXPECT_EQ(copier.strFallo, messages.strMensaje("305", "MEN", "C") + ": " + target.string());
    EXPECT_TRUE(names().empty());
}

TEST_F(FicherosSalida, RetryRunsTheCopyAgain)
{
    int calls = 0;
    // EIO leads to message 306, where ENOSPC leads to 305. Later calls write for real, so the
    // second attempt succeeds.
    clsFicherosSalida::setWriteForTesting([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls == 1) {
            errno = EIO;
            return -1;
        }
        return ::write(fd, data, size);
    });
    testsupport::ui().answerMessage(vb::Retry);
    EXPECT_TRUE(copier.booMostrar(target.string(), nullptr, false));
    EXPECT_EQ(testsupport::ui().boxes().at(0).text, messages.strMensaje("306", "MEN", "C") + ": " + target.string());
    EXPECT_TRUE(copier.BooAceptar);
    EXPECT_EQ(copier.strFallo, "") << "a copy made at last has no cause to tell";
    EXPECT_EQ(readFile(target / "SOPORTE"), content);
}

TEST_F(FicherosSalida, ADriveLetterOrAMissingFolderIsAPathNotFound)
{
    // The single letter is taken as a drive, "a" becoming "A:", while the missing folder is kept
    // as given. Both end in message 307.
    for (const std::string& unit : {std::string("a"), (testsupport::tempRoot() / "missing").string()}) {
        // A failed run can delete the source, as the no-space test shows, so it is written again
        // for the second unit.
        writeFile(source, content);
        // Clearing the earlier boxes makes at(0) the box of this round.
        testsupport::ui().clear();
        testsupport::ui().answerMessage(vb::Cancel);
        EXPECT_FALSE(copier.booMostrar(unit, nullptr, false)) << unit;
        const std::string shown = unit == "a" ? "A:" : unit;
        EXPECT_EQ(copier.strRutaSoporte, shown);
        EXPECT_EQ(testsupport::ui().boxes().at(0).text, messages.strMensaje("307", "MEN", "C") + ": " + shown);
        EXPECT_FALSE(copier.BooAceptar);
    }
}

TEST_F(FicherosSalida, AMissingSourceOrNoFreeNameIsAFailureWithAMessage)
{
    fs::remove(source);
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(copier.booMostrar(target.string(), nullptr, false));
    EXPECT_EQ(testsupport::ui().boxes().at(0).text,
              "No se encuentra el fichero de soporte que se debe copiar: " + source.string());
    EXPECT_TRUE(names().empty());

    writeFile(source, content);
    // Numbers 1 to 4999 are occupied. The copier gives up there and names SOPORTEE004999 in its
    // message instead of going on to 005000.
    for (int n = 1; n <= 4999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "SOPORTEE%06d", n);
        writeFile(target / name, "");
    }
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(copier.booMostrar(target.string(), nullptr, true));
    // Index 1, because the box of the missing source is still at index 0.
    EXPECT_NE(testsupport::ui().boxes().at(1).text.find("SOPORTEE004999"), std::string::npos);
    EXPECT_EQ(names().size(), 4999u);
    EXPECT_TRUE(fs::exists(source)) << "nothing was copied, so the assembled file stays";
}

}  // namespace
