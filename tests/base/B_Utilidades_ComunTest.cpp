// INI keys by folder and file name, Enter-as-Tab and the version caption.
#include "base/B_Utilidades_Comun.h"

#include "platform/Failure.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(B_Utilidades_Comun, BuildsIniPaths) {
    const std::string current = fs::current_path().string();
    const std::string settings = testsupport::settingsFolder().string();
    struct Case {
        std::string folder;
        std::string file;
        std::string expected;
    };
    // The folder mark is recognised in any case and with blanks around it, an empty folder means
    // the current one, and a slash at the end is not doubled.
    const Case cases[] = {
        {"($windir)", "X.INI", settings + "/X.INI"},
        {" ($WINDIR) ", "X.INI", settings + "/X.INI"},
        {"", "X.INI", current + "/X.INI"},
        {"C:/CONF", " X.INI ", "C:/CONF/X.INI"},
        {"C:/CONF/", "X.INI", "C:/CONF/X.INI"},
        {"/home/ana/Conf", "Listados.ini", "/home/ana/Conf/Listados.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B_Utilidades_Comun::strRutaFicheroIni(c.folder, c.file), c.expected) << c.folder;
    }
    EXPECT_EQ(B_Utilidades_Comun::strCarpetaWindows(), settings);
}

TEST(B_Utilidades_Comun, ReturnsBufferTexts) {
    EXPECT_EQ(B_Utilidades_Comun::strCadenaDevuelta("abcdef", 3), "abc");
    EXPECT_EQ(B_Utilidades_Comun::strCadenaDevuelta("abcdef", 0), "");
    EXPECT_EQ(B_Utilidades_Comun::strCadenaDevuelta("abcdef", -2), "");
    // In UTF-8 the ñ takes two bytes, so the four characters are five bytes; counting bytes would
    // give `ñan`.
    EXPECT_EQ(B_Utilidades_Comun::strCadenaDevuelta("ñandú", 4), "ñand");  // characters, not bytes
}

TEST(B_Utilidades_Comun, ReadsUpTo1023CharactersAndWritesThrough) {
    const std::string folder = testsupport::tempRoot().string();
    B_Utilidades_Comun::EscribirIni(folder, "Ostrelo.INI", "Opciones", "Idioma", "E");
    // Section and key are found whatever their case, here in a file written with other capitals.
    EXPECT_EQ(B_Utilidades_Comun::strLeerIni(folder, "Ostrelo.INI", "opciones", "IDIOMA", "C"), "E");
    // A missing key returns the default as given, with its leading blanks.
    EXPECT_EQ(B_Utilidades_Comun::strLeerIni(folder, "Ostrelo.INI", "Opciones", "Ninguna", "  C"), "  C");

    const std::string path = folder + "/Ostrelo.INI";
    // This call takes the full path where `EscribirIni` takes folder and name; both reach the same
    // file. All 1100 characters are sent, and the read below returns the first 1023.
    B_Utilidades_Comun::EscribirIniFichero(path, "Largo", "Valor", std::string(1100, 'z'));
    EXPECT_EQ(B_Utilidades_Comun::strLeerIni(folder, "Ostrelo.INI", "Largo", "Valor", ""), std::string(1023, 'z'));
}

TEST(B_Utilidades_Comun, RefusedWritesAreShownUnderTheirOwnNames) {
    const std::string folder = testsupport::tempRoot().string();
    // One answer for each of the two refused writes, queued before the boxes appear.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    // A line break in a value would spill into a new line of the file, and an equals sign in a key
    // would end the key early, so both are refused with a message and not with a failure to the
    // caller.
    B_Utilidades_Comun::EscribirIni(folder, "A.INI", "S", "K", "two\nlines");
    B_Utilidades_Comun::EscribirIniFichero(folder + "/A.INI", "S", "K=", "v");
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].style, platform::vb::Information);
}

TEST(B_Utilidades_Comun, TabAlwaysDropsTheKey) {
    int sent = 0;
    B_Utilidades_Comun::installTabSender([&] {
        ++sent;
        return true;
    });
    // 13 is the code of the Enter key. The call takes it by reference and sets it to 0, so that
    // the key is not handled again after the Tab.
    int key = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(sent, 1);

    // The return type has to be written out, since a body that only throws would be deduced as
    // void.
    B_Utilidades_Comun::installTabSender([]() -> bool { throw platform::Failure("sin ventana activa"); });
    testsupport::ui().answerMessage(platform::vb::OK);
    key = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    // The key is dropped even when sending fails. The failure stops inside the call and is shown
    // in a box that names the routine.
    EXPECT_EQ(key, 0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Error");
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "sin ventana activa\r\nen B_Utilidades_Comun.EnviarTecla_Tab.\r\n");
    // Takes out the throwing sender so that it does not reach later tests.
    B_Utilidades_Comun::installTabSender(nullptr);
}

TEST(B_Utilidades_Comun, PutsTheVersionInTheCaption) {
    std::string caption = "Datos";
    B_Utilidades_Comun::PonerVersionEnTitulo(caption, {1, 2, 0});
    // A third number of 0 is left out of the caption; any other, such as 7, is shown and marks the
    // version as a test one.
    EXPECT_EQ(caption, "Datos (v1.2)");
    caption = "Datos";
    B_Utilidades_Comun::PonerVersionEnTitulo(caption, {1, 2, 7});
    EXPECT_EQ(caption, "Datos (Test v1.2.7)");
    B_Utilidades_Comun::PonerVersionEnTitulo(caption, {1, 2, 7});
    // The version is added to whatever the caption holds, so a second call repeats it. Callers
    // should pass a caption that does not carry it yet.
    EXPECT_EQ(caption, "Datos (Test v1.2.7) (Test v1.2.7)");
}

}  // namespace
