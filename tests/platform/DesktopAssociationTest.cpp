// Which program the desktop associates with a document, from hand-written
// MIME and association files in the test's own XDG folders.
#include "platform/DesktopAssociation.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::AssociationAnswer;

// Builds a small XDG tree on disk and asks findAssociatedProgram which desktop entry opens a
// document. The answer takes two steps: the file name gives a MIME type through the weighted
// patterns, and the type gives a program through the user's list and then the system's cache. The
// fixture points the XDG variables at its own folders and writes the tables before each test, so
// the lookups have to come after SetUp. Each document is created just before it is looked up.
void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the lookup reads them.
    std::ofstream(path, std::ios::binary) << text;
}

class DesktopAssociation : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::tempRoot() / "xdg";
        // Home first, then the system folder: both are searched.
        setenv("XDG_DATA_HOME", (root / "home-data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root / "sys-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "home-config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "sys-config").c_str(), 1);
        // Each line is weight, type, pattern and an optional flag. datos.tar.gz fits both *.tar.gz
        // and *.gz, and weight 80 wins over 50. NOTA.TXT fits *.txt at 40 and the case-bound *.TXT
        // at 60, so it gets the special type, while nota.txt fits the first alone.
        writeText(root / "sys-data/mime/globs2",
                  "# comment\n50:text/html:*.html\n50:text/html:*.htm\n40:text/plain:*.txt\n"
                  "60:application/x-special:*.TXT:cs\n55:application/pdf:*.pdf\n50:text/x-c:*.c\n"
                  "80:application/x-gz:*.tar.gz\n50:application/gzip:*.gz\n");
        writeText(root / "sys-data/applications/lector.desktop", "[Desktop Entry]\nName=Lector\n");
        writeText(root / "sys-data/applications/navegador.desktop", "[Desktop Entry]\nName=Navegador\n");
        // The one entry in the home folder; guia.pdf is found only if that folder is searched too.
        // No entry is written for falta.desktop, which the lists below name.
        writeText(root / "home-data/applications/propio.desktop", "[Desktop Entry]\nName=Propio\n");
        // Programs stand in order of preference. For text/plain the first has no entry on disk, so
        // the second is taken.
        writeText(root / "sys-data/applications/mimeinfo.cache",
                  "[MIME Cache]\ntext/html=navegador.desktop;\ntext/plain=falta.desktop;lector.desktop;\n"
                  "application/x-gz=lector.desktop;\n");
        // The user's choice comes before the system's cache.
        writeText(root / "home-config/mimeapps.list", "[Default Applications]\napplication/pdf=propio.desktop\n"
                                                      "[Added Associations]\ntext/html=falta.desktop;\n");
        docs = root / "docs";
        fs::create_directories(docs);
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            unsetenv(name);
    }
    std::string document(const std::string& name)
    {
        // The content plays no part in the expected types, which follow from the name, but the
        // file must exist or the answer would be FileNotFound.
        writeText(docs / name, "x");
        return (docs / name).string();
    }
    fs::path root;
    fs::path docs;
};

TEST_F(DesktopAssociation, FindsTheTypeAndItsProgram)
{
    struct Case {
        const char* name;
        AssociationAnswer answer;
        // The type is reported even when no program is found for it; it is empty only when no
        // pattern fits the name.
        const char* type;
        const char* program;  // file name of the desktop entry
    } cases[] = {
        {"AYUDA_C.HTML", AssociationAnswer::Found, "text/html", "navegador.desktop"},  // globs ignore case
        {"nota.txt", AssociationAnswer::Found, "text/plain", "lector.desktop"},        // a missing entry is passed over
        {"NOTA.TXT", AssociationAnswer::NoAssociation, "application/x-special", ""},   // "cs": this case only
        {"guia.pdf", AssociationAnswer::Found, "application/pdf", "propio.desktop"},   // the user's own list
        {"datos.tar.gz", AssociationAnswer::Found, "application/x-gz", "lector.desktop"},  // higher weight
        {"fuente.c", AssociationAnswer::NoAssociation, "text/x-c", ""},               // a type nobody opens
        {"sin_extension", AssociationAnswer::NoAssociation, "", ""},
    };
    for (const Case& c : cases) {
        // For the HTML row the user's list adds a program without an entry, so the search has to
        // go on to the system's cache to reach navegador.desktop.
        const platform::Association found = platform::findAssociatedProgram(document(c.name));
        EXPECT_EQ(found.answer, c.answer) << c.name;
        EXPECT_EQ(found.mimeType, c.type) << c.name;
        // The application is compared by file name alone. An empty one gives an empty file name,
        // which is what the rows without a program expect.
        EXPECT_EQ(fs::path(found.application).filename().string(), c.program) << c.name;
    }
}

TEST_F(DesktopAssociation, AMissingDocumentIsNotFound)
{
    EXPECT_EQ(platform::findAssociatedProgram((docs / "falta.pdf").string()).answer, AssociationAnswer::FileNotFound);
    EXPECT_EQ(platform::findAssociatedProgram("").answer, AssociationAnswer::FileNotFound);
    // A folder is no document.
    EXPECT_EQ(platform::findAssociatedProgram(docs.string()).answer, AssociationAnswer::FileNotFound);
}

}  // namespace
