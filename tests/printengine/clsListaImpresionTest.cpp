// Printed lists: capacity, the flow of elements through the sublists, totals
// and the checks of the list data.
#include "printengine/clsListaImpresion.h"

#include "PrintFixture.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace printengine;
using printtest::DefinitionDatabase;
using printtest::texts;
using testsupport::ui;

// A page with a list L1 of ten lines per sublist: one detail field (counter
// 1 at 1000, 2000) and one total field (counter 2 at 5000, 2000).
struct ListPage {
    DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    std::shared_ptr<RecordingSurface> printer = printtest::printerRecorder();
    std::shared_ptr<clsListaImpresion> list;

    explicit ListPage(const std::string& subType, int subNumber = 2)
    {
        defs.document("340");
        defs.page({.code = "34001", .inicio = "S"});
        defs.list({.page = "34001", .code = "L1", .lines = 10, .step = 200, .subNumber = subNumber, .subStep = 3000,
                   .subType = subType});
        defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .length = 4, .list = "L1",
                    .listRole = "DETALLE"});
        defs.field({.page = "34001", .counter = 2, .px = 5000, .py = 2000, .length = 4, .list = "L1",
                    .listRole = "TOTAL"});
        EXPECT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
        list = pi.objPagina("34001")->objListaImpresion("L1");
        installPrinterSurface(printer);
        pi.EstablecerModo(2, nullptr);
    }
    ~ListPage() { installPrinterSurface(nullptr); }
};

runtime::CollectionPtr simpleData(int elements)
{
    auto data = runtime::Collection::create();
    auto rows = runtime::Collection::create();
    for (int i = 1; i <= elements; ++i) rows->add(runtime::Variant(texts({{"K_1", std::to_string(i)}})));
    data->add(runtime::Variant(rows), "DATOS");
    data->add(runtime::Variant(texts({{"K_2", "T"}})), "TOTALES");
    return data;
}

TEST(PrintedLists, CapacityIsSublistsTimesLines)
{
    ListPage page("SIMPLE");
    ASSERT_TRUE(page.list);
    EXPECT_EQ(page.list->lngCapacidad(), 30);
    EXPECT_EQ(page.list->lngIncrementoX(), 0);
    EXPECT_EQ(page.list->lngIncrementoY(), 200);
}

TEST(PrintedLists, SimpleListFlowsThroughItsSublistsWithTotalsInEach)
{
    ListPage page("SIMPLE");
    ASSERT_TRUE(page.list->booImprimir(page.pi, *simpleData(25)));
    std::vector<std::int32_t> perSublist(3, 0);
    std::vector<std::int32_t> totals;
    for (const auto& drawn : printtest::drawnValues(*page.printer)) {
        if (drawn.x == 5000) {
            totals.push_back(drawn.y);
            continue;
        }
        perSublist[static_cast<std::size_t>((drawn.y - 2000) / 3000)]++;
    }
    EXPECT_EQ(perSublist, (std::vector<std::int32_t>{10, 10, 5}));
    EXPECT_EQ(totals, (std::vector<std::int32_t>{2000, 5000, 8000}));
    // Element 21 is the first of the third sublist.
    EXPECT_EQ(printtest::drawnValues(*page.printer)[22].valor, "21  ");
    EXPECT_EQ(printtest::drawnValues(*page.printer)[22].y, 2000 + 6000);
}

TEST(PrintedLists, MoreElementsThanTheCapacityAreWarnedAndCut)
{
    ListPage page("SIMPLE");
    ui().answerMessage(platform::vb::OK);
    ASSERT_TRUE(page.list->booImprimir(page.pi, *simpleData(35)));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Página: 34001\r\nLista: L1\r\nTamaño (núm.elementos): 30\r\n"
                                    "Elementos solicitados para imprimir: 35\r\n"
                                    "Aviso: Solo se imprimirán los 30 primeros elementos.");
    EXPECT_EQ(printtest::drawnValues(*page.printer).size(), 30u + 3u);
}

TEST(PrintedLists, NoElementsPrintNothing)
{
    ListPage page("SIMPLE");
    ASSERT_TRUE(page.list->booImprimir(page.pi, *simpleData(0)));
    EXPECT_TRUE(printtest::drawnValues(*page.printer).empty());
}

TEST(PrintedLists, DetailSublistWithoutTotalsIsRefused)
{
    ListPage page("DETALLE", 1);
    auto data = runtime::Collection::create();
    auto first = simpleData(2);
    auto second = runtime::Collection::create();
    second->add(runtime::Variant(runtime::Collection::create()), "DATOS");
    data->add(runtime::Variant(first));
    data->add(runtime::Variant(second));
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(page.list->booImprimir(page.pi, *data));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "No se pasó la colección 'TOTALES' en la sublista '2'para imprimir la Lista 'L1' "
                                    "de la página '34001'.");
    EXPECT_TRUE(printtest::drawnValues(*page.printer).empty());
}

TEST(PrintedLists, DetailListPrintsEachSublistWithItsOwnTotals)
{
    ListPage page("DETALLE", 1);
    auto data = runtime::Collection::create();
    for (int i = 0; i < 3; ++i) data->add(runtime::Variant(simpleData(2)));
    ASSERT_TRUE(page.list->booImprimir(page.pi, *data));
    // Two sublists on the page: two elements and a total each.
    EXPECT_EQ(printtest::drawnValues(*page.printer).size(), 6u);
}

TEST(PrintedLists, MissingValueFailsItsElementOnly)
{
    ListPage page("SIMPLE");
    auto data = simpleData(3);
    runtime::Variant rows;
    ASSERT_TRUE(data->item("DATOS", rows));
    rows.collectionPtr()->replace(2, runtime::Variant(texts({{"K_9", "x"}})));
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(page.list->booImprimir(page.pi, *data));
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_EQ(ui().boxes()[1].text, "No se encontró el valor impresión de ...\r\nDocumento: 340\r\nPágina: 34001\r\n"
                                    "Lista: L1\r\nFila/Columna: 2\r\nContador: 1");
    EXPECT_EQ(printtest::drawnValues(*page.printer).size(), 3u);
}

}  // namespace
