// The print module's start against the stand-in: arguments without a shell,
// the wait that keeps serving the windows, the exit status and the log.
#include "filing/FicheroParametrosImpresion.h"
#include "filing/LanzarProceso.h"
#include "filing/clsGesPresentacion.h"

#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::ui;
namespace fs = std::filesystem;

// Reads the bytes unchanged, line ends included; a file that cannot be opened gives an empty
// string.
std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Windows that count the event rounds of a wait and, after a few, let the
// stand-in end by creating the file it waits for.
class CountingWindows : public filing::FilingWindows {
public:
    explicit CountingWindows(fs::path marker) : marker_(std::move(marker)) {}
    void processEvents() override
    {
        // Only the third round creates the marker. The stream is a temporary and closes at the end
        // of the statement, so the byte is written out by then.
        if (++rounds == 3) std::ofstream(marker_).put('x');
    }
    int rounds = 0;

private:
    fs::path marker_;
};

class PrintModuleLaunch : public ::testing::Test {
protected:
    // Parameter file in a folder with a blank in its name, as Windows paths often have.
    fs::path folder = testsupport::tempRoot() / "Mis datos";
    // The file name has a blank too, so splitting the command line at blanks would break the path
    // in two places.
    fs::path parameters = folder / "XUQ par.TMP";
    fs::path errors = folder / "XUQ err.TMP";
    fs::path received = folder / "args.txt";
    // Filled only by a test that installs its own windows; TearDown puts the earlier ones back in
    // that case.
    std::unique_ptr<filing::FilingWindows> previous;

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override
    {
        if (previous) filing::installFilingWindows(std::move(previous));
    }

    void prepare(const std::string& log, int exitStatus, bool waitForMarker)
    {
        const filing::FicheroParametrosImpresion file(parameters.string());
        file.Escribir("FICHEROERRORES", errors.string());
        std::ofstream(folder / "chosen.log", std::ios::binary) << log;
        platform::IniFile::writeString(parameters.string(), "StandIn", "Log", (folder / "chosen.log").string());
        platform::IniFile::writeString(parameters.string(), "StandIn", "Arguments", received.string());
        platform::IniFile::writeString(parameters.string(), "StandIn", "Exit", std::to_string(exitStatus));
        if (waitForMarker)
            platform::IniFile::writeString(parameters.string(), "StandIn", "WaitFor", (folder / "go").string());
    }

    // Only the program is quoted. The parameter path follows bare, blanks and all, because
    // everything after the program is one argument.
    std::string command() const { return "\"" + std::string(OSTRELO_STAND_IN) + "\" " + parameters.string(); }
};

TEST_F(PrintModuleLaunch, StartsTheModuleWithItsParameterFileAndReturnsItsStatusAndLog)
{
    prepare("GRV 0001 Error grave\r\n", 3, true);
    auto windows = std::make_unique<CountingWindows>(folder / "go");
    // installFilingWindows takes the windows over, so a plain pointer is kept to read the count;
    // they stay alive until TearDown replaces them.
    CountingWindows* counting = windows.get();
    previous = filing::installFilingWindows(std::move(windows));

    clsGesPresentacion manager;
    const runtime::Variant result = manager.booLlamarModuloImpresion(command());
    bool started = false;
    // The result is a Variant: first it must convert to a Boolean at all, then its value is
    // checked.
    ASSERT_TRUE(result.toBoolean(started));
    EXPECT_TRUE(started);
    EXPECT_EQ(manager.lngCodigoSalida(), 3);
    // The stand-in could only end because the wait kept processing events.
    EXPECT_GE(counting->rounds, 3);
    // A single line with the whole path shows that the blanks did not split the argument.
    EXPECT_EQ(contentOf(received), parameters.string() + "\n");
    // The log reaches the file named under FICHEROERRORES unchanged, with its CR LF.
    EXPECT_EQ(contentOf(errors), "GRV 0001 Error grave\r\n");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(PrintModuleLaunch, AMissingProgramIsOneBoxAndFalse)
{
    clsGesPresentacion manager;
    ui().answerMessage(platform::vb::OK);
    // Starts as true, so the false below must come from the call.
    bool started = true;
    ASSERT_TRUE(manager.booLlamarModuloImpresion("\"" + (folder / "VEXDIR" / "Prelmo").string() + "\" " +
                                                 parameters.string())
                    .toBoolean(started));
    EXPECT_FALSE(started);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_EQ(ui().boxes()[0].style, platform::vb::Information);
}

TEST_F(PrintModuleLaunch, ABlankCommandLineStartsNothing)
{
    std::int32_t status = 0;
    // A blank line counts as success although nothing runs; the status -1 replaces the 0 set above
    // and tells that there is no exit status.
    EXPECT_TRUE(filing::booLanzarProceso("   ", true, status));
    EXPECT_EQ(status, -1);
}

TEST_F(PrintModuleLaunch, NoWaitReturnsOnceStarted)
{
    prepare("", 0, false);
    std::int32_t status = 0;
    EXPECT_TRUE(filing::booLanzarProceso(command(), false, status));
    EXPECT_EQ(status, -1);
}

TEST(CommandLine, SplitsTheProgramFromItsOneArgument)
{
    // The program ends at its closing quote, or at the first blank when unquoted; the rest is one
    // argument. The ";" in the second row is therefore plain text, as no shell reads it. Without a
    // closing quote the whole line is the program.
    const struct {
        const char* line;
        const char* program;
        const char* argument;
    } cases[] = {
        {"\"/opt/Mi programa/Prelmo\" /tmp/a b.TMP", "/opt/Mi programa/Prelmo", "/tmp/a b.TMP"},
        {"/opt/Prelmo /tmp/x;rm -rf y", "/opt/Prelmo", "/tmp/x;rm -rf y"},
        {"  /opt/Prelmo  ", "/opt/Prelmo", ""},
        {"\"/opt/Prelmo", "/opt/Prelmo", ""},
    };
    for (const auto& c : cases) {
        const filing::CommandLine parts = filing::splitProgramAndArgument(c.line);
        EXPECT_EQ(parts.program, c.program) << c.line;
        EXPECT_EQ(parts.argument, c.argument) << c.line;
    }
}

TEST(ParameterFile, WritesItsKeysInTheSectionParametros)
{
    const std::string path = (testsupport::tempRoot() / "XUQPAR.TMP").string();
    const filing::FicheroParametrosImpresion file(path);
    // Each key gets its own name plus "!" as its value, so a value stored under the wrong key
    // would be noticed.
    for (const char* key : filing::FicheroParametrosImpresion::kClaves) file.Escribir(key, std::string(key) + "!");
    const std::vector<std::string> keys = platform::IniFile::readKeys(path, "Parametros");
    ASSERT_EQ(keys.size(), 18u);
    // The keys must come back in the order of kClaves, not just be present.
    for (std::size_t n = 0; n < keys.size(); ++n) EXPECT_EQ(keys[n], filing::FicheroParametrosImpresion::kClaves[n]);
    EXPECT_EQ(file.strLeer("IDIOMA"), "IDIOMA!");
}

}  // namespace
