// Pages of the definition: their marks, lists and own fields.
#include "printengine/clsPaginaImpresion.h"

#include "PrintFixture.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace printengine;
using printtest::DefinitionDatabase;
using testsupport::ui;

const std::string kHead = "Documento: '340'.\r\nPágina: '34001'.\r\n";

TEST(PageMarks, PageGivesValuesToTheMarksOfItsDocument)
{
    struct Case {
        std::string marks;
        bool loads;
        std::string copia;
        std::string message;
    };
    const Case cases[] = {
        {"copia=si", true, "SI", ""},
        {"COPIA", true, "", ""},
        {"COPIA=", true, "", ""},
        {"COPIA=SI,", true, "SI", ""},
        {"COPIA=A=B", false, "", kHead + "Error de sintaxis en la marca: 'COPIA=A=B'."},
        {",COPIA=SI", false, "", kHead + "Marca no registrada: '."},
        {"OTRA=1", false, "", kHead + "Marca no registrada: OTRA=1'."},
    };
    for (const Case& c : cases) {
        DefinitionDatabase defs;
        defs.document("340", "COPIA, EJEMPLAR");
        defs.page({.code = "34001", .marks = c.marks, .inicio = "S"});
        ClsProcesadorImpresion pi;
        ui().clear();
        if (!c.loads) {
            ui().answerMessage(platform::vb::OK);
            ui().answerMessage(platform::vb::OK);
        }
        ASSERT_EQ(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0), c.loads)
            << c.marks;
        if (!c.loads) {
            ASSERT_GE(ui().boxes().size(), 1u);
            EXPECT_EQ(ui().boxes()[0].text, c.message) << c.marks;
            continue;
        }
        auto page = pi.objPagina("34001");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->strMarca("copia"), c.copia) << c.marks;
        EXPECT_EQ(page->strMarca("EJEMPLAR"), "") << c.marks;
    }
}

TEST(PageMarks, UnknownMarkIsReportedAndWriteKeepsTheValueAsGiven)
{
    DefinitionDatabase defs;
    defs.document("340", "COPIA");
    defs.page({.code = "34001", .inicio = "S"});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
    auto page = pi.objPagina("34001");
    page->strMarca("COPIA", " si ");
    EXPECT_EQ(page->strMarca("COPIA"), " si ");
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(page->strMarca("OTRA"), "");
    EXPECT_EQ(ui().boxes().at(0).text, "No se encuentra la marca 'OTRA' en la página '34001'.");
}

TEST(PageLists, ListIsFoundByItsCodeInAnyCase)
{
    DefinitionDatabase defs;
    defs.document("340");
    defs.page({.code = "34001", .inicio = "S"});
    defs.list({.page = "34001", .code = "L1"});
    defs.field({.page = "34001", .counter = 1, .px = 100, .py = 100, .list = "L1", .listRole = "DETALLE"});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
    auto page = pi.objPagina("34001");
    ASSERT_TRUE(page->objListaImpresion("l1"));
    EXPECT_TRUE(page->colListas()->contains("K_L1"));
    // A list's field is not a field of the page itself.
    EXPECT_EQ(pi.lngNumCampos("34001"), 0);
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(page->objListaImpresion(" l2"));
    EXPECT_EQ(ui().boxes().at(0).text, "No se encuentra la lista de impresión ' l2' en la página '34001'.");
}

TEST(PageFields, ComeTopToBottomThenLeftToRightAndNeedTheirBox)
{
    DefinitionDatabase defs;
    defs.document("340");
    defs.page({.code = "34001", .inicio = "S"});
    defs.field({.page = "34001", .counter = 3, .px = 500, .py = 200});
    defs.field({.page = "34001", .counter = 1, .px = 900, .py = 100});
    defs.field({.page = "34001", .counter = 2, .px = 100, .py = 200});
    // A field whose box is missing from the master.
    defs.exec("INSERT INTO WV_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, CONTADORPARTIDA, PX, PY, NUM, TIPO) "
              "VALUES ('340', '34001', 77, 1, 1, 5, 'T')");
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
    auto page = pi.objPagina("34001");
    EXPECT_EQ(page->strPropiedadesCampos(pi, 1), "\t900\t100\t1\tS");
    EXPECT_EQ(page->strPropiedadesCampos(pi, 2), "\t100\t200\t2\tS");
    EXPECT_EQ(page->strPropiedadesCampos(pi, 3), "\t500\t200\t3\tS");
    EXPECT_EQ(page->strPropiedadesCampos(pi, 4), "");
    EXPECT_EQ(page->strPropiedadesCampos(pi, 0), "");
}

}  // namespace
