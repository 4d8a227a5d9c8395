// The return summary: the stored amount texts on screen, the record counts,
// fields a book does not sum, the exact totals, and a summary that does not
// fit the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <QLabel>
#include <QTreeWidget>

#include "books/clsGestorLibros.h"
#include "returns/ui/F_RESUMEN_DEC.h"
#include "returns/ui/ResumenImportes.h"
#include "returns/ui/ReturnsFormsFixture.h"
#include "returns/ui/ReturnsScreens.h"

namespace returnsuitest {
namespace {

TEST(ResumenImportes, StoredTextsReadAsTheScreenShowsThem)
{
    struct Case {
        const char* stored;
        const char* shown;
        long long hundredths;
    };
    const Case cases[] = {
        {"1234.5", "1.234,50", 123450},   {"1234,5", "1.234,50", 123450},   {"1234,50", "1.234,50", 123450},
        {"12.349", "12,34", 1234},         // cut, never rounded
        {"-7", "-7,00", -700},             {"+7", "7,00", 700},               {"  42  ", "42,00", 4200},
        {"1.234,56", "1,23", 123},         // grouping is not understood: the first separator starts the decimals
        {"0", "", 0},                      {"", "", 0},                       {"0.00", "", 0},
        {"-0.004", "", 0},                 {"7-", "7,00", 700},               // a sign only counts first
        {"1234567890123.4", "1.234.567.890.123,40", 123456789012340},
        {"1.5E3", "1.500,00", 150000},     // the exponent form is read whole
        {".5", "0,50", 50},
    };
    for (const Case& c : cases) {
        returnsui::Centesimas value = 99;
        EXPECT_EQ(returnsui::strImporteDecimalPantalla(c.stored, value), c.shown) << c.stored;
        EXPECT_EQ(static_cast<long long>(value), c.hundredths) << c.stored;
    }
}

TEST(ResumenImportes, FormatsGroupThousands)
{
    EXPECT_EQ(returnsui::strFormatoEntero(0), "0");
    EXPECT_EQ(returnsui::strFormatoEntero(1234567), "1.234.567");
    EXPECT_EQ(returnsui::strFormatoImporte(5), "0,05");
    EXPECT_EQ(returnsui::strFormatoImporte(-123456), "-1.234,56");
    // Beyond what currency holds: the totals of a large return still add up.
    const returnsui::Centesimas big = static_cast<returnsui::Centesimas>(999999999999999999LL) * 1000;
    EXPECT_EQ(returnsui::strFormatoImporte(big), "9.999.999.999.999.999.990,00");
}

class SummaryWindowTest : public ReturnsFormsTest {
protected:
    // A summary as the book database gives it, every book with the same
    // fields; values by book key and field, counts by book key.
    runtime::CollectionPtr summary(const std::map<std::string, std::map<std::string, std::string>>& sums,
                                   const std::map<std::string, int>& counts, const std::string& skip = "")
    {
        auto out = runtime::Collection::create();
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *catalogue) {
            std::string key;
            item.collectionPtr()->find("KEY")->toString(key);
            if (key == skip) continue;
            std::string object;
            item.collectionPtr()->find("OBJETO")->toString(object);
            auto fields = runtime::Collection::create();
            auto book = runtime::Collection::create();
            for (const char* field : kFields) {
                const bool enabled = std::string(field).rfind("COM_", 0) == 0 ||
                                     (std::string(field) == "EXP_RECARGO_EQ_CUOTA" && object == "LF_EXP") ||
                                     (std::string(field) == "REC_CUOTA_DEDUCIBLE" && object == "LF_REC") ||
                                     (std::string(field).rfind("BIN_", 0) == 0 && object == "LF_BIN");
                auto f = runtime::Collection::create();
                f->add(runtime::Variant(std::string(field)), "CAMPO");
                f->add(runtime::Variant(enabled), "ENABLED");
                fields->add(runtime::Variant(f), field);
                std::string sum = "0";
                if (auto b = sums.find(key); b != sums.end())
                    if (auto s = b->second.find(field); s != b->second.end()) sum = s->second;
                book->add(runtime::Variant(enabled ? sum : std::string("0")), field);
            }
            const auto count = counts.find(key);
            book->add(runtime::Variant::makeLong(count == counts.end() ? 0 : count->second), "NUM_REGISTROS");
            book->add(runtime::Variant(fields), "DEFINICION");
            out->add(runtime::Variant(book), key);
        }
        return out;
    }
    // The cells of the list, row by row, joined with "|".
    static std::vector<std::string> cells(const QTreeWidget& list)
    {
        std::vector<std::string> out;
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            std::string line;
            for (int c = 0; c < list.columnCount(); ++c)
                line += (c ? "|" : "") + list.topLevelItem(r)->text(c).trimmed().toStdString();
            out.push_back(line);
        }
        return out;
    }
    static constexpr const char* kFields[] = {"COM_BASE_IMPONIBLE", "COM_CUOTA_IMPUESTO", "COM_IMPORTE_TOTAL_FACTURA",
                                              "COM_BASE_IMPONIBLE_COSTE", "EXP_RECARGO_EQ_CUOTA", "REC_CUOTA_DEDUCIBLE",
                                              "BIN_REGUL_ANUAL", "BIN_REGUL_DEDUCCION"};
};

TEST_F(SummaryWindowTest, ListsCountsAndSumsByBookWithExactTotals)
{
    F_RESUMEN_DEC window;
    window.colDeclarante = declarant();
    window.colDeclaracion = header("B95000001_20140101120000_001", "1T");
    window.colDatosResumen = summary({{"LF_EXP", {{"COM_BASE_IMPONIBLE", "1000.5"}, {"EXP_RECARGO_EQ_CUOTA", "52"}}},
                                      {"LF_REC", {{"COM_BASE_IMPONIBLE", "-250.25"}, {"COM_CUOTA_IMPUESTO", "0"}}},
                                      {"LF_EXP_IGIC", {{"COM_BASE_IMPONIBLE", "0.009"}}}},
                                     {{"LF_EXP", 3}, {"LF_REC", 1200}});
    show(window);
    const std::vector<std::string> shown = cells(*window.lvResumen());
    ASSERT_EQ(shown.size(), 9u);
    ASSERT_EQ(window.lvResumen()->columnCount(), 9);
    EXPECT_EQ(window.lvResumen()->headerItem()->text(0).toStdString(), "Campo");
    EXPECT_EQ(window.lvResumen()->headerItem()->text(1).toStdString(), "Total");
    EXPECT_EQ(window.lvResumen()->headerItem()->text(2).toStdString(), "Libro registro de facturas expedidas");
    // Books in catalogue order: issued, received, investment goods,
    // intra-community, then the IGIC issued, received and investment goods.
    EXPECT_EQ(shown[0], "Número de registros|1.203|3|1.200|0|0|0|0|0");
    EXPECT_EQ(shown[1], "Base imponible|750,25|1.000,50|-250,25|||||");
    EXPECT_EQ(shown[2], "Cuota del impuesto||||||||");
    // The surcharge is summed by the issued books only; a field a book does
    // not sum shows "-" there and adds nothing.
    EXPECT_EQ(shown[5], "Cuota del recargo de equivalencia|52,00|52,00|-|-|-||-|-");
    EXPECT_EQ(shown[7], "Regularización anual de la deducción||-|-||-|-|-|");
    EXPECT_EQ(window.findChild<QLabel*>("lbl(4)")->text().toStdString(), "B95000001  ARRASATE IRUDIAK SL");
    EXPECT_EQ(window.findChild<QLabel*>("lbl(5)")->text().toStdString(),
              "2014 / Primer trimestre / Normal / B95000001_20140101120000_001");
}

TEST_F(SummaryWindowTest, ASummaryThatDoesNotFitTheCatalogueGivesNoRows)
{
    for (const bool missing : {true, false}) {
        F_RESUMEN_DEC window;
        window.colDeclarante = declarant();
        window.colDeclaracion = header("B95000001_20140101120000_001");
        window.colDatosResumen = missing ? nullptr : summary({}, {}, "LF_OPI");
        show(window);
        EXPECT_EQ(window.lvResumen()->topLevelItemCount(), 0) << missing;
        EXPECT_EQ(window.lvResumen()->columnCount(), 9) << missing;
    }
}

TEST_F(SummaryWindowTest, SavesTheListAsTextAndOpensIt)
{
    F_RESUMEN_DEC window;
    window.colDeclarante = declarant();
    window.colDeclaracion = header("B95000001_20140101120000_001", "01");
    window.colDatosResumen = summary({{"LF_EXP", {{"COM_BASE_IMPONIBLE", "10"}}}}, {{"LF_EXP", 1}});
    show(window);
    for (int i = 0; i < 2; ++i) window.cmdTXT_Click();  // the second save replaces the first
    const std::string file = returnsui::strFicheroListado();
    ASSERT_EQ(openedLinks().size(), 2u);
    EXPECT_EQ(openedLinks().back(), file);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string listing = text.str();
    EXPECT_NE(listing.find("          Declarante  : B95000001  ARRASATE IRUDIAK SL\r\n"), std::string::npos) << listing;
    // The file is in the Windows code page of the system's files.
    EXPECT_NE(listing.find("          Declaraci\xF3n:: 2014 / Enero / Normal / B95000001_20140101120000_001\r\n"),
              std::string::npos)
        << listing;
    // The count row: the field in 15 characters, every other cell in 22, right-aligned.
    EXPECT_NE(listing.find("          N\xFAmero de regis                      1                      1 "), std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("Listatu/Listado"), listing.rfind("Listatu/Listado"));
}

}  // namespace
}  // namespace returnsuitest
