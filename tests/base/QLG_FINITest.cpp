// INI keys by full path, the data folder of another program of the family
// through XUQ.INI, and the installation-origin mark.
#include "base/QLG_FINI.h"

#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an ofstream does not create them and would fail
// without a word, leaving the test to read a file that is not there.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string iniPath() { return (testsupport::tempRoot() / "prueba.ini").string(); }

TEST(QLG_FINI, ReadsTrimmedValuesCutTo255Characters) {
    const std::string long300(300, 'v');
    // The value of Bordes is 250 + 5 + 1 = 256 characters. The cut at 255 removes the final b, and
    // the trim then removes the five spaces, leaving 250. Trimming before cutting would leave
    // those spaces in the result.
    writeFile(iniPath(), "[Opciones]\r\nIdioma =   E  \r\nLargo=" + long300 + "\r\nBordes=" +
                             std::string(250, 'a') + "     b\r\n");
    struct Case {
        const char* key;
        const char* defaultValue;
        std::string expected;
    };
    const Case cases[] = {
        {"idioma", "", "E"},                          // keys without regard to case
        {"Ninguna", "  S  ", "S"},                    // default, trimmed
        {"Ninguna", "", ""},
        {"Largo", "", std::string(255, 'v')},
        {"Bordes", "", std::string(250, 'a')},        // cut at 255, then trimmed
    };
    for (const Case& c : cases) {
        // The section is asked for as OPCIONES and stands in the file as Opciones, so section
        // names ignore case as well.
        EXPECT_EQ(QLG_FINI::strLeerClaveIni(iniPath(), "OPCIONES", c.key, c.defaultValue), c.expected) << c.key;
    }
    // A file that does not exist gives the default and is not an error.
    EXPECT_EQ(QLG_FINI::strLeerClaveIni((testsupport::tempRoot() / "none.ini").string(), "A", "B", "def"), "def");
}

TEST(QLG_FINI, WritesCreateTheFileAndRefusedWritesAreShown) {
    QLG_FINI::EscribirClaveIni(iniPath(), "Instalacion", "TipoInstalacion", "LOCAL");
    EXPECT_EQ(QLG_FINI::strLeerClaveIni(iniPath(), "Instalacion", "TipoInstalacion", ""), "LOCAL");

    // A value that would break the file's lines is refused, and the user is told.
    testsupport::ui().answerMessage(platform::vb::OK);
    // Written as it is, this value would end its line and open a section [X]. The refusal must
    // also leave the earlier LOCAL in place, which the last check reads back.
    QLG_FINI::EscribirClaveIni(iniPath(), "Instalacion", "TipoInstalacion", "RED\r\n[X]");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::OKOnly);
    EXPECT_EQ(QLG_FINI::strLeerClaveIni(iniPath(), "Instalacion", "TipoInstalacion", ""), "LOCAL");
}

// Sets up XUQ.INI, which maps a program code to the path of its executable. The working folder is
// then derived from that path and from the INI file beside the executable.
class CarpetaTrabajo : public ::testing::Test {
protected:
    fs::path programFolder() const { return testsupport::tempRoot() / "otros" / "Tq339"; }
    // Rewrites the whole XUQ.INI, so only the program of the last call is listed.
    void list(const std::string& code, const std::string& path) {
        writeFile(testsupport::settingsFolder() / "XUQ.INI", "[PROGRAMAS DE AYUDA]\r\n" + code + "=" + path + "\r\n");
    }
};

TEST_F(CarpetaTrabajo, IsEmptyForAProgramThatIsNotListed) {
    list("TQ339", (programFolder() / "Tq339.exe").string());
    EXPECT_EQ(QLG_FINI::strCarpetaTrabajoPrograma("TQ338", "Tq338.ini"), "");
    // Without XUQ.INI no program is listed, and the answer is the same empty text as for an
    // unknown code.
    fs::remove(testsupport::settingsFolder() / "XUQ.INI");
    EXPECT_EQ(QLG_FINI::strCarpetaTrabajoPrograma("TQ339", "Tq339.ini"), "");
}

TEST_F(CarpetaTrabajo, IsTheProgramsFolderForALocalInstallation) {
    list("TQ339", (programFolder() / "Tq339.exe").string());
    const std::string expected = programFolder().string() + "/";
    // The code is found in lower case too. The answer is the executable's folder with a "/" at the
    // end, given even though the folder has not been created yet.
    EXPECT_EQ(QLG_FINI::strCarpetaTrabajoPrograma("tq339", "Tq339.ini"), expected);  // no INI: local
    // CarpetaRed is filled in to show that it is ignored while the type is LOCAL.
    writeFile(programFolder() / "Tq339.ini", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/srv/red\r\n");
    EXPECT_EQ(QLG_FINI::strCarpetaTrabajoPrograma("TQ339", "Tq339.ini"), expected);
}

TEST_F(CarpetaTrabajo, IsTheNetworkFolderForANetworkInstallationInAnyCase) {
    list("TQ339", (programFolder() / "Tq339.exe").string());
    // Both values carry spaces around them, and the type is in lower case. The network folder
    // comes back trimmed, with its inner space kept and with no "/" added, unlike the local
    // folder.
    writeFile(programFolder() / "Tq339.ini", "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=  /srv/Red Comun  \r\n");
    EXPECT_EQ(QLG_FINI::strCarpetaTrabajoPrograma("TQ339", "Tq339.ini"), "/srv/Red Comun");
}

TEST(QLG_FINI, CopiesTheOriginMarkOrIWhenInstalIniIsMissing) {
    const std::string target = (testsupport::tempRoot() / "PARAM.INI").string();
    QLG_FINI::GrabarMarcaOrigenPrograma(target);
    EXPECT_EQ(platform::IniFile::readString(target, "Parametros", "TIPO_ORIGEN", ""), "I");

    // The mark is read from the section Opciones and written under Parametros. The second call
    // replaces the "I" left by the first.
    writeFile(testsupport::installFolder() / "Instal.ini", "[Opciones]\r\nTIPO_ORIGEN=D\r\n");
    QLG_FINI::GrabarMarcaOrigenPrograma(target);
    EXPECT_EQ(platform::IniFile::readString(target, "Parametros", "TIPO_ORIGEN", ""), "D");
}

}  // namespace
