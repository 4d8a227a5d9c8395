// The reinvestment boxes: a data box brings its year's label and
// coefficient right after it, once per page.
#include <gtest/gtest.h>

#include "xmlformat/clsGenDatRein.h"

namespace {

std::vector<std::string> box(const std::string& code) { return {"<CODIGO>" + code + "</CODIGO>", "<VALOR>5</VALOR>"}; }

TEST(GenDatRein, ADataBoxOfModel220BringsItsYearLabelAndCoefficientNineLinesEach)
{
    xmlformat::clsGenDatRein generator;
    generator.strModelo = "220";
    std::vector<std::string> added;
    generator.ControlDatosReinvesion(box("1816"), added);
    const std::vector<std::string> expected = {
        "   <PARTIDA>",  "      <CODIGO>1814</CODIGO>", "      <DESGLOSE>0</DESGLOSE>", "      <SECUENCIA>0</SECUENCIA>",
        "      <VALOR>Hasta 31-12-1983</VALOR>", "      <TIPO>TXT</TIPO>", "      <PX>0</PX>", "      <PY>0</PY>",
        "   </PARTIDA>", "   <PARTIDA>", "      <CODIGO>1817</CODIGO>", "      <DESGLOSE>0</DESGLOSE>",
        "      <SECUENCIA>0</SECUENCIA>", "      <VALOR>2.391</VALOR>", "      <TIPO>PCT</TIPO>", "      <PX>0</PX>",
        "      <PY>0</PY>", "   </PARTIDA>"};
    EXPECT_EQ(added, expected);
}

TEST(GenDatRein, OtherModelsHaveNoBreakdownLineAndAYearIsAddedOncePerPage)
{
    xmlformat::clsGenDatRein generator;
    generator.strModelo = "340";
    std::vector<std::string> added;
    generator.ControlDatosReinvesion({"<codigo> 01993 </codigo>"}, added);
    ASSERT_EQ(added.size(), 16u);
    EXPECT_EQ(added[1], "      <CODIGO>1988</CODIGO>");
    EXPECT_EQ(added[3], "      <VALOR>2012</VALOR>");
    EXPECT_EQ(added[11], "      <VALOR>1.000</VALOR>");
    added.clear();
    generator.ControlDatosReinvesion(box("1990"), added);
    EXPECT_TRUE(added.empty());
    generator.ClearRegistroPagina();
    generator.ControlDatosReinvesion(box("1990"), added);
    EXPECT_EQ(added.size(), 16u);
}

// The table is shared by every generator; what a page has had is each one's own.
TEST(GenDatRein, GeneratorsOfTwoFilesKeepTheirPagesApart)
{
    xmlformat::clsGenDatRein first;
    std::vector<std::string> added;
    first.ControlDatosReinvesion(box("1990"), added);
    ASSERT_EQ(added.size(), 16u);
    xmlformat::clsGenDatRein second;
    std::vector<std::string> again;
    second.ControlDatosReinvesion(box("1990"), again);
    EXPECT_EQ(again, added);
    added.clear();
    first.ControlDatosReinvesion(box("1990"), added);
    EXPECT_TRUE(added.empty());
}

TEST(GenDatRein, BoxesOutsideTheDataBoxesAddNothing)
{
    for (const char* code : {"1813", "1994", "1814", "1817", "abc", ""}) {
        xmlformat::clsGenDatRein generator;
        std::vector<std::string> added;
        generator.ControlDatosReinvesion(box(code), added);
        EXPECT_TRUE(added.empty()) << code;
    }
    xmlformat::clsGenDatRein generator;
    std::vector<std::string> added;
    // Judged by its last code line.
    generator.ControlDatosReinvesion({"<CODIGO>1815</CODIGO>", "<CODIGO>77</CODIGO>"}, added);
    EXPECT_TRUE(added.empty());
}

}  // namespace
