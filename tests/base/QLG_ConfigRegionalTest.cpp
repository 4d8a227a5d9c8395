// The start-up check of the decimal symbol.
#include "base/QLG_ConfigRegional.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BaseTestSupport.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/UserInterface.h"

namespace {

TEST(QLG_ConfigRegional, AcceptsACommaOrAPoint)
{
    for (const char* symbol : {",", ".", ",,"}) EXPECT_TRUE(QLG_ConfigRegional::isAcceptableDecimalSymbol(symbol)) << symbol;
    // The program's own forms pass, so the start-up goes on.
    QLG_ConfigRegional::ComprobarConfiguracionRegional();
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST(QLG_ConfigRegional, RefusesAnyOtherSymbolAndSaysWhich)
{
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_ConfigRegional::isAcceptableDecimalSymbol(";"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.title, "Ardenako Kontseilua");
    EXPECT_EQ(box.style & 0xF0, platform::vb::Critical);
    EXPECT_EQ(box.text,
              "Revise la Configuración Regional de su equipo en el Panel de Control.\r\n"
              "\r\n"
              "  Configuración incorrecta del símbolo separador de decimales.\r\n"
              "  Separador   utilizado: ';'\r\n"
              "  Separadores admitidos: ',' ó '.'");
}

// The death-test child gets no per-test set-up (gtest sends it no events), so
// it installs its own scripted interface, which writes each box to stderr for
// the parent to check: a child that crashed before the box shows none.
class BoxesToStderr : public platform::ScriptedUserInterface {
public:
    BoxesToStderr()
        : ScriptedUserInterface([](const std::string& what) { std::fprintf(stderr, "unexpected box: %s\n", what.c_str()); })
    {
    }

    int messageBox(const platform::MessageBoxRequest& request) override
    {
        const int answer = ScriptedUserInterface::messageBox(request);
        std::fprintf(stderr, "box \"%s\" style %d answered %d: %s\n", request.title.c_str(), request.style, answer,
                     request.text.c_str());
        return answer;
    }
};

TEST(QLG_ConfigRegional, EndsTheProgramWhenRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using ::testing::HasSubstr;
    EXPECT_EXIT(
        {
            auto scripted = std::make_unique<BoxesToStderr>();
            scripted->answerMessage(platform::vb::OK);
            platform::installUserInterface(std::move(scripted));
            QLG_ConfigRegional::ComprobarConfiguracionRegional(";");
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(HasSubstr("box \"Ardenako Kontseilua\" style 16 answered 1: Revise la Configuración Regional"),
                         HasSubstr("Separador   utilizado: ';'"), ::testing::Not(HasSubstr("unexpected box"))));
}

}  // namespace
