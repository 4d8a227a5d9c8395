// Opening documents with the desktop's associated program.
#include "base/B_API.h"

#include "runtime/SystemTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Replaces the desktop's opener with one that notes each target and reports success, so these
// tests start no program and see exactly what would have been handed over.
class Opening : public ::testing::Test {
protected:
    void SetUp() override {
        B_API::installDesktopOpener([this](const std::string& target, std::string&) {
            handed.push_back(target);
            return true;
        });
    }
    // The installed function holds a pointer to this fixture, so it must be taken out before the
    // fixture is destroyed.
    void TearDown() override { B_API::installDesktopOpener(nullptr); }
    std::vector<std::string> handed;
};

TEST_F(Opening, HandsTheDocumentAsOneArgumentWhateverItsBlanks) {
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("C:/MIS DATOS/A.PDF"));
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("C:/DATOS/A.PDF"));
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("https://example.org/ayuda?x=1&y=2"));
    EXPECT_EQ(handed, (std::vector<std::string>{"C:/MIS DATOS/A.PDF", "C:/DATOS/A.PDF",
                                                "https://example.org/ayuda?x=1&y=2"}));
}

TEST_F(Opening, TakesARelativeDocumentInsideTheFolderAndNeverAsAnOption) {
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("A.PDF", "", "/home/ana/Listados"));
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("--help"));
    // The folder is put in front of a relative name. Without a folder, `--help` becomes
    // `./--help`, which a program reads as a file and not as an option.
    EXPECT_EQ(handed, (std::vector<std::string>{"/home/ana/Listados/A.PDF", "./--help"}));
}

TEST(B_API, ReturnsTrueEvenWhenNoProgramIsAssociated) {
    // A stand-in opener that fails to find a program: its result is not examined.
    const std::string bin = (testsupport::tempRoot() / "bin").string();
    std::filesystem::create_directories(bin);
    const std::string script = bin + "/xdg-open";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nexit 3\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Copied into a string, because the pointer from `getenv` may no longer be valid after
    // `setenv`.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The path now holds this folder alone, so an `xdg-open` installed on the machine cannot be
    // found. The script still runs, as it names its shell by full path.
    setenv("PATH", bin.c_str(), 1);
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado("/tmp/none.pdf"));

    // No opener at all: the request cannot be handed over.
    std::filesystem::remove(script);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(B_API::booAbrirConProgramaAsociado("/tmp/none.pdf"));
    // Put back before the ASSERT below, which could otherwise end the test with the path still
    // changed.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Abrir con programa asociado");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);
    // Said in the program's words, naming the document and what is missing.
    EXPECT_EQ(testsupport::ui().boxes()[0].text, runtime::systemText("base.noDesktopOpener", {"/tmp/none.pdf"}));
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("xdg-open"), std::string::npos);
}

}  // namespace
