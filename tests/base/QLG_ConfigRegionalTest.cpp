// The start-up check of the decimal symbol.
#include "base/QLG_ConfigRegional.h"

#include <gtest/gtest.h>

#include "BaseTestSupport.h"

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

TEST(QLG_ConfigRegional, EndsTheProgramWhenRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::ui().answerMessage(platform::vb::OK);
            QLG_ConfigRegional::ComprobarConfiguracionRegional(";");
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
