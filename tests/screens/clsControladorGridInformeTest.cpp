// The text report of a grid's rows against a golden file written by hand
// (titles centred, a column widened by its longest cell, a hidden column left
// out, an amount right-aligned, a zero shown blank, totals), and the heading block alone when
// there are no rows.
#include "screens/clsControladorGrid.h"

#include <fstream>
#include <sstream>

#include "GridFixture.h"
#include "runtime/Currency.h"

namespace {

using gridtest::GridFixture;

class GridReport : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid.AddColumna(1, 1000, 1);
        grid.AddColumna(2, 3000, 1);
        grid.AddColumna(3, 1500, 7);
        grid.AddColumna(4, 0, 7);
        initialise();
    }
    void row(const char* nif, const char* nombre, std::int64_t cents, std::int32_t secuencia)
    {
        auto instance = runtime::Collection::create();
        ASSERT_TRUE(dictionary->booCrearObjeto("LST", *instance));
        ASSERT_TRUE(dictionary->AsignarValor("LST", "NIF", runtime::Variant(nif), *instance));
        ASSERT_TRUE(dictionary->AsignarValor("LST", "NOMBRE", runtime::Variant(nombre), *instance));
        ASSERT_TRUE(dictionary->AsignarValor(
            "LST", "IMPORTE", runtime::Variant(runtime::Currency::fromRaw(cents * 100)), *instance));
        ASSERT_TRUE(dictionary->AsignarValor("LST", "SECUENCIA", runtime::Variant(secuencia), *instance));
        rows.add(runtime::Variant(instance));
    }
    static std::string joined(const std::vector<listing::Line>& lines)
    {
        std::string text;
        for (const listing::Line& line : lines) text += std::string(line.bold ? "B|" : " |") + line.text + "\n";
        return text;
    }
    runtime::Collection rows;
};

TEST_F(GridReport, PrintsTitlesHeadingsNumberedRowsAndTotals)
{
    row("11111111H", "Ana Pérez", 123450, 1);
    row("22222222J", "Ibarra y Lasa, S.L.", 123456789050, 2);  // wider than the dictionary's 12
    row("O'HARA", "Eñaut", -1025, 3);
    row("44444444A", "Zubia", 0, 4);
    runtime::Collection totals;
    totals.add(runtime::Variant("importe "));
    totals.add(runtime::Variant("SECUENCIA"));  // totalled, but its column is hidden

    const auto lines = grid.LineasInforme("Lista de cartas", "4 cartas", view, rows, "LST", "C", totals);
    std::ifstream golden(OSTRELO_SOURCE_DIR "/tests/screens/golden/informe_grid.txt", std::ios::binary);
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(joined(lines), expected.str());
}

TEST_F(GridReport, WithoutRowsPrintsTheHeadingBlockAloneInTheLanguage)
{
    runtime::Collection totals;
    totals.add(runtime::Variant("IMPORTE"));
    const auto lines = grid.LineasInforme("", "Ignorado", view, rows, "LST", "E", totals);
    const std::string heading = "     " + std::string(" IFZ") + std::string(6, ' ') + " Izena" + std::string(15, ' ') +
                                " " + "  Zenbatekoa";
    const std::string rule(heading.size() - 5 + 10, '-');
    EXPECT_EQ(joined(lines), "B|" + rule + "\nB|" + heading + "\nB|" + rule + "\nB|\n");
}

TEST_F(GridReport, CutsHeadingsToTheirColumnAndPrintsABlankTitle)
{
    view.widths[3] = 800;  // the sequence shows now, five digits wide
    for (int k = 1; k <= 3; ++k) row("X", "Y", 0, k);
    const auto lines = grid.LineasInforme("   ", "", view, rows, "LST", "C", runtime::Collection());
    // Rule, blank, title, blank, headings, rule, blank, three rows; no totals asked.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2].text, std::string(lines[0].text.size(), ' '));
    const std::string& heading = lines[4].text;
    EXPECT_EQ(heading.substr(heading.size() - 6), " Secue");
    EXPECT_EQ(lines[7].text.substr(0, 7), "   1. X");
    EXPECT_EQ(lines[9].text.substr(lines[9].text.size() - 6), "     3");
    EXPECT_FALSE(lines[9].bold);
}

}  // namespace
