// The grid controller over a connection: pages read as the grid asks, rows
// formatted by the item's screen, conditions and sort reaching the query only
// checked and quoted, the row of the selection values found again (also past
// the first page), the dependent controls, and the empty grid.
#include "screens/clsControladorGrid.h"

#include "GridFixture.h"
#include "runtime/SystemTexts.h"

namespace {

using gridtest::GridFixture;

class GridController : public GridFixture {};

TEST_F(GridController, ReadsThePagesTheGridAsksForAndFormatsTheirCells)
{
    fill(250);
    grid.AddColumna(4, 0, 7);
    grid.AddControlDependiente("cmd", 2);
    initialise();
    EXPECT_EQ(view.widths[3], 0);
    EXPECT_EQ(view.alignments[3], 7);

    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), clsControladorGrid::FilasPorPagina);
    EXPECT_TRUE(grid.booHayMasFilas());
    EXPECT_EQ(view.shows, 2) << "the headings once initialised, the rows once loaded";
    EXPECT_EQ(grid.lngFilaSeleccionada(), 1);
    EXPECT_TRUE(view.enabled("cmd", 2));
    EXPECT_EQ(cellText(0, 0), "N1");
    EXPECT_EQ(cellText(0, 1), "Nombre 1");
    EXPECT_EQ(cellText(0, 2), "1,50");
    EXPECT_EQ(cellText(0, 3), "1");
    EXPECT_EQ(grid.Encabezados(), (std::vector<std::string>{"NIF", "Nombre", "Importe", "Secuencia"}));

    EXPECT_EQ(grid.lngLeerPagina(), 100);
    EXPECT_EQ(grid.lngLeerPagina(), 50);
    EXPECT_FALSE(grid.booHayMasFilas());
    EXPECT_EQ(grid.lngLeerPagina(), 0);
    EXPECT_EQ(view.added, 250);
    EXPECT_EQ(grid.lngFilas(), 250);
    EXPECT_EQ(cellText(249, 2), "250,50");
    EXPECT_EQ(cellText(250, 0), "");

    // A thousands amount keeps its separator; Basque headings on a reload.
    grid.strIdioma = "E";
    db::Error error;
    ASSERT_TRUE(storage->Dtb->executeNative("UPDATE CARTAS SET IMPORTE = 1234567.5 WHERE SECUENCIA = 1", error));
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(cellText(0, 2), "1.234.567,50");
    EXPECT_EQ(grid.Encabezados().front(), "IFZ");
    EXPECT_EQ(grid.lngFilas(), 100) << "a reload starts again from the first page";
}

TEST_F(GridController, SortsByTheGivenColumnsInEitherDirection)
{
    fill(5);
    initialise();
    auto descending = runtime::Collection::create();
    auto item = runtime::Collection::create();
    item->add(runtime::Variant("SECUENCIA"), "CAMPO");
    item->add(runtime::Variant("DESC"), "TIPO_ORDEN");
    descending->add(runtime::Variant(item));
    grid.CargarGrid(*descending);
    ASSERT_EQ(grid.lngFilas(), 5);
    EXPECT_EQ(cellText(0, 3), "5");
    EXPECT_EQ(cellText(4, 3), "1");
}

TEST_F(GridController, ConditionsFilterWithQuotedValuesAndEmptyOnesFilterNothing)
{
    fill(20, "INSERT INTO CARTAS VALUES (100, 'O''HARA', 'Sean O''Hara', 3);");
    grid.AddCondicionConsulta("NIF", "=", runtime::Variant("O'HARA"));
    initialise();  // gives the condition its column
    grid.CargarGrid(*order({"SECUENCIA"}));
    ASSERT_EQ(grid.lngFilas(), 1);
    EXPECT_EQ(cellText(0, 1), "Sean O'Hara");

    // Conditions added later name their column; an empty value drops out.
    // Two conditions on one property both compare with the value given last,
    // since the values travel in one filter instance.
    grid.RemoveCondicionConsulta("NIF");
    grid.AddCondicionConsulta("NOMBRE", "=", runtime::Variant(""), "NOMBRE");
    grid.AddCondicionConsulta("SECUENCIA", ">", runtime::Variant(std::int32_t(10)), "SECUENCIA");
    grid.AddCondicionConsulta("SECUENCIA", "<>", runtime::Variant(std::int32_t(19)), "SECUENCIA");
    grid.CargarGrid(*order({"SECUENCIA"}));
    ASSERT_EQ(grid.lngFilas(), 2);
    EXPECT_EQ(cellText(0, 3), "20");
    EXPECT_EQ(cellText(1, 3), "100");

    // Only the first of the two conditions on SECUENCIA goes.
    grid.RemoveCondicionConsulta("SECUENCIA");
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), 20);
    grid.RemoveCondicionConsulta("secuencia");  // letter case counts: nothing goes
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), 20);
}

// Text that would change the statement if it were spliced in is refused or
// read as a plain value; every refusal shows the generator's box and leaves
// an empty grid with its dependent controls disabled.
TEST_F(GridController, ConditionsAndSortColumnsCannotChangeTheQuery)
{
    fill(3);
    grid.AddControlDependiente("cmd", 0);
    initialise();
    struct Case {
        const char* campo;
        const char* operador;
        const char* valor;
        const char* orden;
        std::string box;  // "" when the query runs and finds nothing
    };
    const Case cases[] = {
        {"NIF", "=", "' OR '1'='1", "SECUENCIA", ""},
        {"NIF", "= 'N1' OR 1=1 OR NIF =", "x", "SECUENCIA", runtime::systemText("data.badComparison",
                                                                               {"= 'N1' OR 1=1 OR NIF ="})},
        {"1=1 OR NIF", "=", "x", "SECUENCIA", runtime::systemText("data.noSuchField", {"1=1 OR NIF", "CARTAS"})},
        {"NIF", "=", "", "SECUENCIA; DROP TABLE CARTAS",
         runtime::systemText("data.noSuchField", {"SECUENCIA; DROP TABLE CARTAS", "CARTAS"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.operador + " " + c.valor + " / " + c.orden);
        grid.AddCondicionConsulta("NIF", c.operador, runtime::Variant(c.valor), c.campo);
        if (!c.box.empty()) testsupport::ui().answerMessage(platform::vb::OK);
        const std::size_t before = testsupport::ui().boxes().size();
        grid.CargarGrid(*order({c.orden}));
        EXPECT_EQ(grid.lngFilas(), 0);
        EXPECT_FALSE(view.enabled("cmd", 0));
        if (!c.box.empty()) {
            ASSERT_EQ(testsupport::ui().boxes().size(), before + 1);
            EXPECT_EQ(testsupport::ui().boxes().back().text, c.box);
        }
        grid.RemoveCondicionConsulta("NIF");
    }
    db::Error error;
    EXPECT_TRUE(storage->Dtb->hasTable("CARTAS"));
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), 3);
    EXPECT_TRUE(view.enabled("cmd", 0));
}

TEST_F(GridController, SelectsTheRowOfTheSelectionValuesAgainPastTheFirstPage)
{
    fill(400);
    // All four properties are mapped, so a loaded row holds them in the
    // connection's field order: IMPORTE, NIF, NOMBRE, SECUENCIA.
    grid.AddCampoSeleccion(4);
    grid.AddControlDependiente("cmd", 1);
    grid.AddControlDependiente("cmdMissing", -1);  // passed over without a box
    initialise();

    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(7)));
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilaSeleccionada(), 7);
    EXPECT_EQ(view.top, 0) << "the row is on screen already";

    grid.ValoresSeleccion_RESET();
    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(321)));
    grid.CargarGrid(*order({"SECUENCIA"}), true);
    EXPECT_EQ(grid.lngFilaSeleccionada(), 321);
    EXPECT_EQ(grid.lngFilas(), 400) << "read on to the page that holds it";
    EXPECT_EQ(view.top, 320);

    grid.ValoresSeleccion_RESET();
    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(5)));
    view.top = 0;
    grid.CargarGrid(*order({"SECUENCIA"}), false);
    EXPECT_EQ(grid.lngFilaSeleccionada(), 5);

    // No match, or values that do not pair with the positions: row 1.
    grid.ValoresSeleccion_RESET();
    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(9999)));
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilaSeleccionada(), 1);
    grid.ValoresSeleccion_ADD(runtime::Variant(std::int32_t(5)));
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilaSeleccionada(), 1);
    EXPECT_TRUE(view.enabled("cmd", 1));
}

TEST_F(GridController, AnEmptyResultShowsOneBlankRowAndDisablesTheDependentControls)
{
    fill(3);
    grid.AddControlDependiente("cmd", 0);
    grid.AddControlDependiente("cmd", 1);
    initialise();
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_TRUE(view.enabled("cmd", 0));

    grid.AddCondicionConsulta("NIF", "=", runtime::Variant("NADIE"), "NIF");
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), 0);
    EXPECT_TRUE(grid.booCargado());
    EXPECT_FALSE(grid.booHayMasFilas());
    EXPECT_EQ(grid.lngFilaSeleccionada(), 1);
    EXPECT_EQ(cellText(0, 0), "") << "none of the earlier rows is left";
    EXPECT_FALSE(view.enabled("cmd", 0));
    EXPECT_FALSE(view.enabled("cmd", 1));
}

TEST_F(GridController, AConditionWithAColumnAlreadyKeepsItAndSaysSo)
{
    fill(3);
    grid.AddCondicionConsulta("NIF", "=", runtime::Variant("N2"), "NIF");
    testsupport::ui().answerMessage(platform::vb::OK);
    initialise();
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Inicialización del Grid ...");
    grid.CargarGrid(*order({"SECUENCIA"}));
    EXPECT_EQ(grid.lngFilas(), 1);
}

}  // namespace
