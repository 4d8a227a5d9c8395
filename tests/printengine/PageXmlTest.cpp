// Pages in the common format: the lines of a page, what is handed over and
// the conversion of values by box type.
#include "printengine/B_FUN_IMAGEN.h"

#include "printengine/clsFicFC_XML.h"
#include "support/CommonFormatRecorder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace printengine;
using testsupport::ui;

// Box i gets code i and stands at (100 * i, 200), so three boxes lie at x 100, 200 and 300 with
// the same Y, value and box type. Their list arguments stay empty, which makes them plain boxes
// that are written straight into the page.
PaginaAlmacenada pageWith(int boxes, const std::string& special = "", const std::string& boxType = "TX",
                          const std::string& value = "v")
{
    PaginaAlmacenada page = B_FUN_IMAGEN::colNuevaPagina();
    B_FUN_IMAGEN::strPropiedadPagina(page, "ID_PAG_FTO_COMUN", "01");
    B_FUN_IMAGEN::strPropiedadPagina(page, "ESPECIAL", special);
    for (int i = 1; i <= boxes; ++i)
        B_FUN_IMAGEN::AgregarCampo(page, 100 * i, 200, value, "TXT", "1", std::to_string(i), 0, boxType, "", "", "", "",
                                   0, "");
    return page;
}

// Having nothing to write is no failure: the call still returns true, and just the recorder shows
// that no page arrived.
TEST(PageXml, PageWithoutBoxesIsNotHandedOver)
{
    CommonFormatRecorder xml;
    PaginaAlmacenada page = pageWith(0);
    ASSERT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(page, xml, nullptr));
    EXPECT_TRUE(xml.paginas.empty());
}

TEST(PageXml, WritesTheLinesOfEachBox)
{
    CommonFormatRecorder xml;
    PaginaAlmacenada page = pageWith(1, "", "TX", "A&B");
    ASSERT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(page, xml, nullptr));
    ASSERT_EQ(xml.paginas.size(), 1u);
    // One box gives eight lines between the opening and closing page lines, ten in all; the line
    // counts in the other tests build on this layout. The ampersand arrives escaped.
    EXPECT_EQ(xml.paginas[0], (std::vector<std::string>{
                                  "   <PAGINA NUM='01'>", "   <PARTIDA>", "      <CODIGO>1</CODIGO>",
                                  "      <SECUENCIA>0</SECUENCIA>", "      <VALOR>A&amp;B</VALOR>",
                                  "      <TIPO>TXT</TIPO>", "      <PX>100</PX>", "      <PY>200</PY>",
                                  "   </PARTIDA>", "   </PAGINA>"}));
}

TEST(PageXml, BarcodePagesOfModel220NeedMoreThanTwentyLines)
{
    // With two boxes the call succeeds but the page is held back; with three it goes through. Its
    // 29 lines are three more than the plain layout would give, 2 + 3 * 8 = 26, so this kind of
    // page carries extra lines.
    for (auto [boxes, handed] : {std::pair{2, false}, {3, true}}) {
        CommonFormatRecorder xml;
        xml.modelo = "220";
        PaginaAlmacenada page = pageWith(boxes, "BARRA");
        ASSERT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(page, xml, nullptr));
        EXPECT_EQ(xml.paginas.size(), handed ? 1u : 0u) << boxes;
        if (handed) {
            EXPECT_EQ(xml.paginas[0].size(), 29u);
        }
    }
}

TEST(PageXml, DateOfNineCharactersFailsThePage)
{
    CommonFormatRecorder xml;
    PaginaAlmacenada page = pageWith(1, "", "FE", "31/12/201");
    // The answer is queued before the call, because the failing conversion puts up a message box
    // while it runs.
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(B_FUN_IMAGEN::booEscribirPaginaXML(page, xml, nullptr));
    EXPECT_TRUE(xml.paginas.empty());
    EXPECT_EQ(ui().boxes().at(0).text, "Error al generar partida XML: Valor incorrecto en partida tipo fecha.\r\n\r\n"
                                       "Valor: 31/12/201\r\n\r\nTipo:  FE");
}

TEST(PageXml, ValuesAreConvertedByBoxType)
{
    struct Case {
        std::string code;
        std::string value;
        std::string type;
        std::string converted;
    };
    // IM drops both separators, while PR and N3 keep the decimals behind a point. A date ends as
    // year, month, day whether or not it came with slashes, and an empty one stays empty without
    // failing. EP removes inner blanks too; MR trims the ends.
    const Case cases[] = {
        {"IM", "1.234,56", "IMP", "123456"}, {"PR", "21,5", "PCT", "21.5"},   {"FE", "31/12/2014", "FEC", "20141231"},
        {"FE", "31122014", "FEC", "20141231"}, {"FE", "", "FEC", ""},         {"N0", " 1.000 ", "ENT", "1000"},
        {"EP", "A B C", "TXT", "ABC"},       {"TX", "A&B<C>D", "TXT", "A&amp;B&lt;C&gt;D"},       {"MR", " X ", "MAR", "X"},       {"N3", "1.000,125", "DEC", "1000.125"},
    };
    for (const Case& c : cases) {
        // Fresh strings for each case keep an earlier result from passing as the current one.
        std::string type, converted;
        ASSERT_TRUE(B_FUN_IMAGEN::booConversionValorTipoXML(c.code, c.value, type, converted)) << c.code;
        EXPECT_EQ(type, c.type) << c.code;
        EXPECT_EQ(converted, c.converted) << c.code << " " << c.value;
    }
    ui().answerMessage(platform::vb::OK);
    std::string type, converted;
    EXPECT_FALSE(B_FUN_IMAGEN::booConversionValorTipoXML("ZZ", "1", type, converted));
}

TEST(PageXml, GroupedListLinesGoToTheCollectorWithOneBookmark)
{
    CommonFormatRecorder xml;
    PaginaAlmacenada page = pageWith(1);
    // Both fields share list L1 and the number 2 and differ in sequence and Y, so they fall under
    // one bookmark, L1_2.
    for (int i = 0; i < 2; ++i)
        B_FUN_IMAGEN::AgregarCampo(page, 100, 300 + i, "x", "TXT", "1", "9", i, "TX", "S", "L1", "DETALLE", "", 2, "");
    // A grouped field without the list mark gives nothing at all.
    B_FUN_IMAGEN::AgregarCampo(page, 100, 400, "x", "TXT", "1", "9", 0, "TX", "", "L2", "DETALLE", "", 0, "");
    ASSERT_TRUE(B_FUN_IMAGEN::booEscribirPaginaXML(page, xml, nullptr));
    ASSERT_EQ(xml.paginas.size(), 1u);
    const auto& lines = xml.paginas[0];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ">>>LIST-BOOKMARK<<<L1_2"), 1);
    // The opening line, eight lines for the plain box, one bookmark and the closing line make 11.
    // The two marked fields become two entries in listas instead of lines of the page.
    EXPECT_EQ(lines.size(), 1u + 8u + 1u + 1u);
    EXPECT_EQ(xml.listas.size(), 2u);
}

}  // namespace
