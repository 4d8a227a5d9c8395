// The online-filing question's settings: defaults without a file, flags read
// trimmed in any case, the language, the caller's texts, the page opened
// through the desktop seam and the answer remembered.
#include "filing/ConexionNubaro.h"

#include "base/B_API.h"
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests write this file and the question reads it back, so both sides must name the same path.
std::string iniFile() { return (testsupport::tempRoot() / "NUBARO.INI").string(); }

class ConexionNubaro : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A file left by an earlier test would override the defaults; removing one that does not
        // exist is no error.
        std::filesystem::remove(iniFile());
        // The opener captures this fixture, so TearDown must uninstall it before the fixture is
        // destroyed. Returning true reports the page as opened.
        B_API::installDesktopOpener([this](const std::string& target, std::string&) {
            opened.push_back(target);
            return true;
        });
    }
    void TearDown() override { B_API::installDesktopOpener(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(ConexionNubaro, WithoutAFileTheQuestionIsAskedWithItsBuiltInTexts)
{
    // The arguments are the language, the question, the text of the tick, the notice and the file;
    // an empty text selects the built-in one.
    const auto question = filing::NubaroQuestion::read("", "", "", "", iniFile());
    EXPECT_TRUE(question.booMostrar);
    EXPECT_TRUE(question.booMostrarCheck);
    EXPECT_EQ(question.strIdioma, "C");
    EXPECT_EQ(question.strCheck, "No volver a preguntar.");
    EXPECT_EQ(question.strBotonSi(), "&Sí");
    EXPECT_EQ(question.strPagina(), filing::NubaroLoginPageCas);
    // False means the tick was not set, so the question stays on and "S" is written. The default
    // "?" would show up if nothing had been written.
    question.RecordarRespuesta(false);
    EXPECT_EQ(platform::IniFile::readString(iniFile(), "Nubaro", "Mostrar", "?"), "S");
    EXPECT_TRUE(opened.empty());
}

TEST_F(ConexionNubaro, LanguageAndFlagsAreReadTrimmedInAnyCase)
{
    struct Case {
        const char* language;
        const char* mostrar;
        const char* mostrarCheck;
        bool basque, ask, showCheck;
    };
    // Only "s", trimmed and in any case, switches a flag on: "si" in the last row counts as no.
    // Likewise "X" is not Basque.
    const Case cases[] = {
        {" e ", "S", "n", true, true, false}, {"E", " s ", "N", true, true, false},
        {"c", "n", "S", false, false, true},  {"X", "no", "si", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.mostrar + "/" + c.mostrarCheck);
        platform::IniFile::writeString(iniFile(), "Nubaro", "Mostrar", c.mostrar);
        // Section and key are spelt here in another case than for Mostrar, and the value is still
        // found.
        platform::IniFile::writeString(iniFile(), "nubaro", "MOSTRARCHECK", c.mostrarCheck);
        const auto question = filing::NubaroQuestion::read(c.language, "", "", "", iniFile());
        EXPECT_EQ(!question.booCastellano(), c.basque);
        EXPECT_EQ(question.booMostrar, c.ask);
        EXPECT_EQ(question.booMostrarCheck, c.showCheck);
        EXPECT_EQ(question.strBotonNo(), c.basque ? "&Ez" : "&No");
    }
}

TEST_F(ConexionNubaro, YesOpensTheConfiguredPageOfTheLanguageAndTheTickSwitchesTheQuestionOff)
{
    // Both pages are configured, so the language alone decides which one opens. The blank in the
    // address must reach the opener unchanged.
    platform::IniFile::writeString(iniFile(), "Nubaro", "WWWCas", "https://ejemplo.test/acceso con blanco");
    platform::IniFile::writeString(iniFile(), "Nubaro", "WWWEus", "https://ejemplo.test/sarbidea");
    filing::NubaroQuestion::read("C", "", "", "", iniFile()).AbrirPagina();
    const auto basque = filing::NubaroQuestion::read("E", "Galdera", "Ez galdetu", "Oharra", iniFile());
    basque.AbrirPagina();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ejemplo.test/acceso con blanco", "https://ejemplo.test/sarbidea"}));
    EXPECT_EQ(basque.strPregunta, "Galdera");
    EXPECT_EQ(basque.strAviso, "Oharra");

    // True is the tick: the next reading of the same file finds the question switched off.
    basque.RecordarRespuesta(true);
    EXPECT_FALSE(filing::NubaroQuestion::read("E", "", "", "", iniFile()).booMostrar);
}

}  // namespace
