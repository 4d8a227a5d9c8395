/*
 * Feeds hand-written descriptor texts to the class that parses them and checks what it accepts,
 * which message it leaves for a fault, and how it presents versions and reports. The text goes
 * through a real file, since the parser takes a path. Where a test reads more than one text, the
 * object is replaced first so that nothing from the earlier one is carried over.
 */
#include "updates/clsActualizacion.h"

#include "UpdatesFixture.h"

namespace {

using updatestest::UpdatesFixture;

class clsActualizacionTest : public UpdatesFixture {
protected:
    bool read(const std::string& text)
    {
        const std::string path = (testsupport::tempRoot() / "desc.iav").string();
        updatestest::writeFile(path, text);
        return update.booCargarArchivoIAV(path);
    }
    clsActualizacion update;
};

// Two reports are enough to pass the check on their number, so the cases that use them reach the
// later checks on version and date.
const char* const kReports = "[INF/C]\r\nuno\r\n[INF/E]\r\nbat\r\n";

TEST_F(clsActualizacionTest, RefusesEachFaultWithItsMessage)
{
    // The message puts a space after the value it quotes: a missing CHECK gives ' ', and " 3401"
    // gives ' 3401 ', so the leading space counts and makes the value wrong. A version needs more
    // than a revision: 0.0.5 is refused. "abc" reads as 0 and a missing field as 0, hence 0.0.0.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Check incorrecto : ' '."},
        {"[CURRENT VERSION]\r\nCHECK= 3401\r\n", "Check incorrecto : ' 3401 '."},
        {"[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=2\r\nDATE=1\r\n[INF/C]\r\nuno\r\n",
         "Número de informes incorrecto: '1'."},
        {"[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=0\r\nAPPMINOR=0\r\nAPPREVISION=5\r\nDATE=1\r\n" +
             std::string(kReports),
         "Versión incorrecta: 0.0.5"},
        {"[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=abc\r\nAPPMINOR=0\r\nDATE=x\r\n" + std::string(kReports),
         "Versión incorrecta: 0.0.0"},
        {"[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=1\r\n" + std::string(kReports),
         "No se pudo recuperar el campo fecha."},
    };
    for (const auto& c : cases) {
        update = clsActualizacion();
        EXPECT_FALSE(read(c.text)) << c.message;
        EXPECT_EQ(update.strMensajeError, c.message);
    }
}

TEST_F(clsActualizacionTest, TwoReportsOfOneLanguageAreAnExecutionError)
{
    // "CAS" falls on the same language as "C", so the second section clashes with the first. Only
    // the start of the message is fixed, as the rest is the text of the error.
    EXPECT_FALSE(read("[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=1\r\nDATE=1\r\n[INF/C]\r\na\r\n[INF/CAS]\r\nb\r\n"));
    EXPECT_EQ(update.strMensajeError.rfind("Error de Ejecución: ", 0), 0u) << update.strMensajeError;
}

TEST_F(clsActualizacionTest, VersionTextsAndNumbers)
{
    // The single number is major * 10000 + minor * 100 + revision: 2.1.3 gives 20000 + 100 + 3 =
    // 20103, and 1.100 gives 10000 + 10000 = 20000. The text leaves out a revision of zero.
    const struct {
        int major, minor, revision;
        const char* number;
        std::int32_t unique;
    } cases[] = {{2, 1, 0, "2.1", 20100}, {2, 1, 3, "2.1.3", 20103}, {1, 100, 0, "1.100", 20000}};
    for (const auto& c : cases) {
        update = clsActualizacion();
        ASSERT_TRUE(read(descriptorText(c.major, c.minor, c.revision, "  ftp://h/a.exe  ", 10, "ABC")))
            << update.strMensajeError;
        EXPECT_EQ(update.strDescripcionVersion_Numero(), c.number);
        EXPECT_EQ(update.lngVersionUnica(), c.unique);
        EXPECT_EQ(update.strDescripcionVersion(), std::string("v") + c.number + " 15/01/2014");
        // Unlike CHECK, the address loses the spaces around it.
        EXPECT_EQ(update.strFile, "ftp://h/a.exe");
    }
}

TEST_F(clsActualizacionTest, ReportsByLanguageWithTheCastilianOneAsFallback)
{
    // Headings match in either case but must start the line: " [INF/X]", with a space before it,
    // is kept as a line of the Basque report, and so is the blank line.
    ASSERT_TRUE(read("[current version]\r\nCHECK=3401\r\nAPPMAJOR=1\r\nDATE=d\r\n[inf/e]\r\nbat\r\n\r\n"
                     " [INF/X]\r\n[INF/C]\r\nuno\r\n[INF/X]\r\nx\r\n"));
    EXPECT_EQ(update.colInforme("E"), (std::vector<std::string>{"bat", "", " [INF/X]"}));
    EXPECT_EQ(update.colInforme(" c "), (std::vector<std::string>{"uno"}));
    // An unknown language gets the "C" report; the last check shows that without a "C" report the
    // first one in the file is used.
    EXPECT_EQ(update.colInforme("Z"), (std::vector<std::string>{"uno"}));
    update = clsActualizacion();
    ASSERT_TRUE(read("[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=1\r\nDATE=d\r\n[INF/E]\r\nbat\r\n[INF/X]\r\nx\r\n"));
    EXPECT_EQ(update.colInforme("C"), (std::vector<std::string>{"bat"}));
}

TEST_F(clsActualizacionTest, MissingFileShowsABoxAndKeepsTheLastReason)
{
    // An earlier reason is set so that the test can tell "left alone" from "emptied": a file that
    // can't be read is reported in a box, not in this field.
    update.strMensajeError = "antes";
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(update.booCargarArchivoIAV((testsupport::tempRoot() / "no.iav").string()));
    EXPECT_EQ(update.strMensajeError, "antes");
    ASSERT_EQ(testsupport::ui().messageTexts().size(), 1u);
    EXPECT_NE(testsupport::ui().messageTexts()[0].find("no.iav"), std::string::npos);
}

}  // namespace
