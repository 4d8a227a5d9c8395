// The program's number and date forms are its own: the same texts come out
// under a machine locale whose decimal mark is a comma and whose grouping is
// a point (or the other way round), in the C library and in C++ streams.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "BaseTestSupport.h"
#include "base/FCC.h"
#include "base/QLG_FOR.h"
#include "base/QLG_STR.h"
#include "base/clsGestorVariables.h"

using basetest::cur;

namespace {

struct SwappedMarks : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class UnderAForeignLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldC = std::setlocale(LC_ALL, nullptr);
        // Whatever the machine offers with a decimal comma; the environment's
        // own locale (LC_ALL given to the test run) is tried last.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", ""}) {
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                commaInC = true;
                break;
            }
        }
        oldCpp = std::locale::global(std::locale(std::locale::classic(), new SwappedMarks));
    }
    void TearDown() override
    {
        std::locale::global(oldCpp);
        std::setlocale(LC_ALL, oldC.c_str());
    }
    std::string oldC;
    std::locale oldCpp;
    bool commaInC = false;
};

TEST_F(UnderAForeignLocale, ConversionsGiveTheSameTexts)
{
    if (!commaInC) std::cout << "[   NOTE   ] no C locale with a decimal comma here; C++ locale swapped only\n";
    EXPECT_EQ(FCC::curRedondear(cur("1234.565"), 2), cur("1234.57"));
    EXPECT_EQ(FCC::strCUR_PAN(cur("-1234.567"), true, 2, false), "-1.234,57");
    EXPECT_EQ(FCC::strCUR_BAS(cur("1234.5"), 2), "1234.50");
    EXPECT_EQ(FCC::curPAN_MEM("1.234,567", 2), cur("1234.57"));
    EXPECT_EQ(FCC::lngPAN_MEM(" 12.5 "), 12);
    EXPECT_EQ(FCC::lngPAN_MEM("1.234"), 1);
    EXPECT_EQ(FCC::lngBAS_MEM("13.5", 0), 14);
    EXPECT_EQ(FCC::strFEC_BAS("05/03/2014"), "2014-03-05");
    EXPECT_EQ(QLG_FOR::strFormalizarValorBaseDatos("1.234,56"), "1234.56");
    EXPECT_EQ(QLG_FOR::curBAS_VAL("1234.565", "E"), cur("1234.57"));
    EXPECT_EQ(QLG_FOR::strDoubleVAL_BAS(1234.567, 2), "1234.57");
    EXPECT_EQ(QLG_FOR::strDoubleVAL_PAN(1234.567, 2, true), "1.234,57");
    EXPECT_EQ(QLG_FOR::lngBAS_VAL(" 42 "), 42);
    EXPECT_EQ(QLG_STR::strJustificar("-45", QLG_STR::CampoNumerico, QLG_STR::AlineadoDerecha, 5), "00045");
    EXPECT_EQ(QLG_STR::strComponerFecha(5, 3, 2014), "05/03/2014");

    clsGestorVariables variables;
    ASSERT_TRUE(variables.booAgregarVariable("EJERCICIO", "2014"));
    EXPECT_EQ(variables.strReemplazarVariables("{$EJERCICIO-0.5$}"), "2013,5");
    EXPECT_EQ(basetest::boxCount(), 0u);
}

}  // namespace
