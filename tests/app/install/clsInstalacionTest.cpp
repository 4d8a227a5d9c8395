// The installation-file copier: folder macros, the numbered sections of the
// program INI, and destinations that are never overwritten.

#include "app/clsInstalacion.h"

#include "InstallationFixture.h"
#include "base/QLG_FIC.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace installtest {
namespace {

// Binary mode keeps line ends as they are on disk. A missing file reads as an empty string.
std::string content(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(InstallationTest, FolderMacrosAreResolvedAtTheStartOnlyAndPathsKeepTheirCase)
{
    clsInstalacion copier;
    const std::string settings = QLG_FIC::strDirectorioWindows();
    // The flag chooses what ($APPPATH) means: the program folder for a source, the install folder
    // for a destination. In the second case "($apppath) Carta.doc" becomes the install folder plus
    // "/Carta.doc": the macro matches in any case, the blank after it goes and a slash joins the
    // parts.
    const struct {
        const char* name;
        bool destination;
        std::string expected;
    } cases[] = {
        {" ($APPPATH)\\Plantillas\\Carta.doc ", false, program.string() + "/Plantillas/Carta.doc"},
        {"($apppath) Carta.doc", true, install.string() + "/Carta.doc"},
        {"($WinPath)\\XUQ.INI", false, settings + "/XUQ.INI"},
        {"($SYSPATH)/Lib.so", false, QLG_FIC::strDirectorioSystem() + "/Lib.so"},
        {"/datos/($APPPATH)/Mixto.Txt", false, "/datos/($APPPATH)/Mixto.Txt"},
        {"Sin Macro.txt", false, "Sin Macro.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A modifiable copy, since the call trims its argument in place; the last check of the
        // loop relies on that.
        std::string name = c.name;
        EXPECT_EQ(copier.strResolverFichero(name, c.destination), c.expected);
        EXPECT_EQ(name, runtime::trim(name));
    }
}

TEST_F(InstallationTest, InstallationFilesAreCopiedToMissingDestinationsOnly)
{
    // The source lies in the program folder and the existing destination in the install folder.
    // The INI below names both with the same macro, so the copy also proves that each side is
    // resolved separately.
    std::ofstream(program / "Nuevo.txt") << "nuevo";
    std::ofstream(install / "Existente.txt") << "mio";
    std::ofstream(install / "Ostrelo.INI") << "[Configuracion]\r\nArchivosInstalacion=2\r\n"
                                              "[ArchivosInstalacion1]\r\nNombreOrigen=($APPPATH)\\Nuevo.txt\r\n"
                                              "NombreDestino1=($APPPATH)\\Copia.txt\r\n"
                                              "NombreDestino2=($APPPATH)\\Existente.txt\r\n"
                                              "NombreDestino4=($APPPATH)\\Tras hueco.txt\r\n"
                                              "[ArchivosInstalacion2]\r\nNombreOrigen=($APPPATH)\\Falta.txt\r\n"
                                              "NombreDestino1=($APPPATH)\\Nunca.txt\r\n";
    clsInstalacion copier;
    // Neither a kept destination nor a missing source counts as a failure.
    EXPECT_TRUE(copier.booCompletarInstalacion(install.string(), "Ostrelo.INI"));
    EXPECT_EQ(content(install / "Copia.txt"), "nuevo");
    // The source holds "nuevo", so finding "mio" shows that the file was left untouched.
    EXPECT_EQ(content(install / "Existente.txt"), "mio");
    EXPECT_FALSE(fs::exists(install / "Tras hueco.txt"));  // the list ends at the first gap
    EXPECT_FALSE(fs::exists(install / "Nunca.txt"));       // a missing source is skipped silently
}

TEST_F(InstallationTest, ACountOfSectionsThatIsNoNumberFails)
{
    // The same copier serves both calls, so the INI written between them is what turns success
    // into failure.
    clsInstalacion copier;
    EXPECT_TRUE(copier.booCompletarInstalacion(install.string(), "Ostrelo.INI"));  // no file: nothing to copy
    // The value is a word and not digits, so no number of sections can be read from it.
    std::ofstream(install / "Ostrelo.INI") << "[Configuracion]\r\nArchivosInstalacion=dos\r\n";
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(copier.booCompletarInstalacion(install.string(), "Ostrelo.INI"));
    // The failure must be reported to the user as well as returned.
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Completar Instalación");
}

}  // namespace
}  // namespace installtest
