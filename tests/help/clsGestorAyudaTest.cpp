// The help manager: which document it composes and where it hands it.
#include "help/clsGestorAyuda.h"

#include "base/B_API.h"
#include "platform/ComponentRegistry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using help::clsGestorAyuda;

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Puts recorders in place of the help browser and the desktop opener, so that a test sees where a
// document was sent without any window or program starting. A document for the browser lands in
// shown as "language|address", one for an associated program in opened.
class GestorAyuda : public ::testing::Test {
protected:
    void SetUp() override
    {
        help::installHelpBrowser([this](const std::string& idioma, const std::string& url) {
            shown.push_back(idioma + "|" + url);
        });
        B_API::installDesktopOpener([this](const std::string& target, std::string&) {
            opened.push_back(target);
            return true;
        });
        const fs::path xdg = testsupport::tempRoot() / "xdg";
        // The lookup of file types and programs is pointed at files written here, so the result
        // does not depend on what the machine has installed. The "none" folders are never created,
        // which keeps system-wide associations out.
        setenv("XDG_DATA_HOME", (xdg / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (xdg / "none").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (xdg / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (xdg / "none").c_str(), 1);
        // Plain text is a known type here, but the cache below names no program for it.
        // SaysWhyADocumentCannotOpen relies on that gap.
        writeText(xdg / "data/mime/globs2", "50:text/html:*.html\n50:application/pdf:*.pdf\n50:text/plain:*.txt\n");
        writeText(xdg / "data/applications/lector.desktop", "[Desktop Entry]\n");
        writeText(xdg / "data/applications/mimeinfo.cache",
                  "[MIME Cache]\ntext/html=lector.desktop;\napplication/pdf=lector.desktop;\n");
        folder = testsupport::tempRoot() / "ayuda";
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The recorders hold this fixture's address, so they must be taken out before it is
        // destroyed.
        help::installHelpBrowser({});
        B_API::installDesktopOpener({});
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            unsetenv(name);
    }
    std::vector<std::string> shown;
    std::vector<std::string> opened;
    fs::path folder;
};

TEST_F(GestorAyuda, ComposesTheDocumentPath)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* language;
        const char* type;
        const char* path;
    } cases[] = {
        {"/prog/_html", "Instrucciones", "C", "HTML", "/prog/_html/Instrucciones_C.HTML"},
        {" /prog/_HTML/ ", " NORMATIVA ", "E", "HTML", "/prog/_HTML/NORMATIVA_E.HTML"},
        {"", "X", "C", "PDF", "X_C.PDF"},  // no folder set: the name alone
    };
    // The parts join as folder/name_language.type. Blanks around folder and name are trimmed and a
    // final slash is not doubled: " /prog/_HTML/ " with " NORMATIVA " gives
    // "/prog/_HTML/NORMATIVA_E.HTML".
    for (const Case& c : cases)
        EXPECT_EQ(clsGestorAyuda::strRutaDocumento(c.folder, c.name, c.language, c.type), c.path) << c.name;
}

TEST_F(GestorAyuda, HtmlOpensInTheBrowserWindowWithTheAnchor)
{
    clsGestorAyuda gestor;
    // Ayuda takes the folder with the call, while MostrarAyuda uses the one in strRuta. Without a
    // type the document is HTML, and without an anchor the address still ends in "#".
    EXPECT_TRUE(gestor.Ayuda("/prog/_html", "Instrucciones", "C").isEmpty());
    gestor.strRuta = "/prog/_HTML";
    // HTM counts as a browser type too, and the anchor follows the hash.
    gestor.MostrarAyuda("NORMATIVA", "E", "art5", "HTM");
    // Before strRuta is set the document has no folder.
    clsGestorAyuda sinCarpeta;
    sinCarpeta.MostrarAyuda("X", "C");
    EXPECT_EQ(shown, (std::vector<std::string>{"C|/prog/_html/Instrucciones_C.HTML#", "E|/prog/_HTML/NORMATIVA_E.HTM#art5",
                                               "C|X_C.HTML#"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(GestorAyuda, OtherTypesGoToTheAssociatedProgramWithoutTheAnchor)
{
    // The files have to exist, because a missing one ends in a message instead of an opened
    // document.
    writeText(folder / "Guia_C.pdf", "%PDF");
    writeText(folder / "Guia_E.html", "<html></html>");
    clsGestorAyuda gestor;
    // The anchor "marca" must not show up in the address that is opened.
    gestor.Ayuda(folder.string(), "Guia", "C", "marca", "pdf");
    // Small letters are not the browser's type.
    gestor.Ayuda(folder.string(), "Guia", "E", "", "html");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + (folder / "Guia_C.pdf").string(),
                                                "file://" + (folder / "Guia_E.html").string()}));
}

TEST_F(GestorAyuda, SaysWhyADocumentCannotOpen)
{
    writeText(folder / "Notas_C.txt", "texto");
    clsGestorAyuda gestor;
    // Each of the two calls below ends in a message box, so both answers are set before the first
    // call.
    testsupport::ui().answerMessage(1);
    testsupport::ui().answerMessage(1);
    // This file exists, so the lack of a program is the reason reported. The PDF in the next call
    // has a program but no file, which gives the other message.
    gestor.Ayuda(folder.string(), "Notas", "C", "", "txt");  // a type nobody opens
    gestor.Ayuda(folder.string(), "Falta", "C", "", "PDF");
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "No hay ningún programa asociado a la extensión del archivo: " + (folder / "Notas_C.txt").string());
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "No se encuentra el archivo: " + (folder / "Falta_C.PDF").string());
    EXPECT_TRUE(opened.empty());
}

TEST_F(GestorAyuda, IsCreatedByItsClassName)
{
    // The class can be created by its name only after the components are registered.
    help::registerComponents();
    std::shared_ptr<clsGestorAyuda> created;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Helvan.clsGestorAyuda", created));
    EXPECT_TRUE(created->strRuta.empty());
}

}  // namespace
