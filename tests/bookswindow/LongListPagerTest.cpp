// The paged list over a numbered table, driven as the books window drives it:
// pages that fit the list's height, the scroll bar's 30000 steps, moves row
// by row below 100 records and jumps beyond, refreshes that keep the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InvoicesFixture.h"
#include "bookswindow/LongListPager.h"
#include "support/TestEnvironment.h"

namespace {

// The widgets as the platform has them: setting the scroll bar's value
// raises its change event, which the host passes back to the list.
class FakeDisplay : public bookswindow::LongListDisplay {
public:
    bookswindow::LongListPager* pager = nullptr;
    // Ten rows of 200 twips and a row and a half below them: an eleventh row
    // would fit, but less than two row heights remain below the tenth.
    float alto = 100 + 200 * 10 + 300;
    float altoFila = 200;
    std::int32_t min = 0, max = 0, value = 0;
    bool enabled = false;
    int pumps = 0;

    float fltAltoLista() const override { return alto; }
    float fltAltoFila() const override { return altoFila; }
    float fltAltoCabecera() const override { return 0; }
    void PaginaCambiada() override {}
    void SeleccionCambiada(bool) override {}
    void RangoScroll(std::int32_t a, std::int32_t b, bool on) override
    {
        min = a;
        max = b;
        enabled = on;
        value = std::clamp(value, a, b);
    }
    void ValorScroll(std::int32_t v) override
    {
        if (v == value) return;
        value = v;
        pager->event_SvChange();
    }
    std::int32_t lngValorScroll() const override { return value; }
    void ProcesarEventos() override { ++pumps; }
    void PunteroEspera(bool) override {}
};

class RecordingController : public bookswindow::LongListController {
public:
    int dataCalls = 0;
    std::vector<std::string> progress, positions;
    runtime::CollectionPtr colDataRequest(runtime::Collection& campos) override
    {
        ++dataCalls;
        auto cells = runtime::Collection::create();
        runtime::Variant number;
        campos.item("COM_NUM_REGISTRO", number);
        cells->add(number);
        cells->add(std::string());
        return cells;
    }
    std::string strIconoRequest(runtime::Collection&, std::int32_t&, std::string&) override { return "CORRECTO"; }
    void MensajeProceso(const std::string& text) override { progress.push_back(text); }
    void MensajePosicion(const std::string& text) override { positions.push_back(text); }
};

class LongListPagerTest : public ::testing::Test {
protected:
    void open(std::int32_t rows, const std::string& order = "COM_NUM_REGISTRO")
    {
        bookswindowtest::makeNumberedTable(database, "libro.db", rows);
        display.pager = &pager;
        pager.AgregarCampoSelect("COM_NOMBRE");
        pager.Iniciar("LV1", &database, "LIBRO", "COM_NUM_REGISTRO", &controller, order);
        pager.Actualizar(false);
    }
    // Record numbers of the page's rows, top to bottom.
    std::vector<std::int32_t> page() const
    {
        std::vector<std::int32_t> out;
        for (const bookswindow::PageRow& row : pager.Filas()) out.push_back(std::stoi(row.strClave.substr(2)));
        return out;
    }
    std::int32_t selected() const
    {
        const std::int32_t i = pager.lngFilaSeleccionada();
        return i == 0 ? 0 : std::stoi(pager.Filas()[static_cast<std::size_t>(i - 1)].strClave.substr(2));
    }
    void key(std::int32_t code)
    {
        std::int32_t k = code;
        pager.event_LvKeyDown(k);
        EXPECT_EQ(k, 0);
    }
    static std::vector<std::int32_t> range(std::int32_t first, std::int32_t last)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t n = first; n <= last; ++n) out.push_back(n);
        return out;
    }

    db::Database database;
    FakeDisplay display;
    bookswindow::LongListPager pager{display};
    RecordingController controller;
};

TEST_F(LongListPagerTest, FirstPageFitsTheHeightAndAsksTheControllerForItsRowsOnly)
{
    open(1000);
    // Room for eleven rows, but the page is full once less than two row heights remain.
    EXPECT_EQ(page(), range(1, 10));
    EXPECT_EQ(controller.dataCalls, 10);
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(pager.booActivo());
    EXPECT_EQ(pager.lngPosicionActual(), 9);  // the reading stands on the last row shown
    EXPECT_EQ(controller.positions.back(), "1 / 1.000");
    EXPECT_EQ(pager.strCamposSelect(), "COM_NUM_REGISTRO, [COM_NOMBRE]");
    ASSERT_NE(pager.colDatosSeleccionados(), nullptr);
    EXPECT_EQ(pager.Filas().front().strIcono, "CORRECTO");
}

TEST_F(LongListPagerTest, ShortTableFillsWhatItHasAndStandsOnItsLastRecord)
{
    display.alto = 100 + 200 * 20;
    open(5);
    EXPECT_EQ(page(), range(1, 5));
    EXPECT_EQ(pager.lngPosicionActual(), 4);
    EXPECT_EQ(display.max, 5);
}

TEST_F(LongListPagerTest, EmptyTableLeavesTheScrollBarDisabledAndSendsNoPosition)
{
    open(0);
    EXPECT_TRUE(page().empty());
    EXPECT_FALSE(display.enabled);
    EXPECT_TRUE(pager.booActivo());
    EXPECT_TRUE(controller.positions.empty());
    std::int32_t k = 40;
    pager.event_LvKeyDown(k);
    EXPECT_EQ(k, 40);  // no row: the key is left to the control
}

TEST_F(LongListPagerTest, ScrollBarStepsAreCappedAt30000AndScaledBeyond)
{
    struct Case {
        std::int32_t rows, target, value;
    } cases[] = {{30000, 30000, 30000}, {30001, 30001, 30000}, {30001, 15000, 15000}, {30001, 29999, 29998}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        db::Database fresh;
        bookswindowtest::makeNumberedTable(fresh, "t" + std::to_string(c.rows) + "_" + std::to_string(c.target), c.rows);
        FakeDisplay shown;
        bookswindow::LongListPager list(shown);
        shown.pager = &list;
        list.Iniciar("LV1", &fresh, "LIBRO", "COM_NUM_REGISTRO", &controller, "COM_NUM_REGISTRO");
        list.Actualizar(false);
        EXPECT_EQ(shown.max, 30000);
        list.SeleccionarElementoAbsoluto(c.target);
        EXPECT_EQ(shown.value, c.value);
        const std::int32_t sel = list.lngFilaSeleccionada();
        ASSERT_GT(sel, 0);
        // Scaling back from the value may land on a neighbouring record.
        EXPECT_NEAR(list.Filas()[static_cast<std::size_t>(sel - 1)].lngTag + 1, c.target, 1);
    }
}

TEST_F(LongListPagerTest, ArrowAndPageKeysAtTheEdges)
{
    open(25);
    for (int i = 0; i < 9; ++i) key(40);
    EXPECT_EQ(selected(), 10);
    key(40);  // Down on the last row scrolls one row
    EXPECT_EQ(page(), range(2, 11));
    EXPECT_EQ(selected(), 11);
    EXPECT_EQ(pager.lngFilaSeleccionada(), 10);

    key(34);  // Page Down
    EXPECT_EQ(page(), range(12, 21));
    key(34);  // stops at the last record, the same line selected
    EXPECT_EQ(page(), range(16, 25));
    EXPECT_EQ(selected(), 25);
    key(34);
    EXPECT_EQ(page(), range(16, 25));
    EXPECT_EQ(selected(), 25);
    key(40);  // Down on the last record only keeps the last row
    EXPECT_EQ(selected(), 25);
    EXPECT_EQ(display.value, 25);

    key(33);  // Page Up
    EXPECT_EQ(page(), range(6, 15));
    EXPECT_EQ(selected(), 6);
    key(33);  // the first page refills from the first record
    EXPECT_EQ(page(), range(1, 10));
    EXPECT_EQ(selected(), 1);
    key(38);  // Up on the first record
    EXPECT_EQ(page(), range(1, 10));
    EXPECT_EQ(selected(), 1);
}

TEST_F(LongListPagerTest, APageThatReachesTheLastRecordEndsThereFull)
{
    open(1000);
    pager.SeleccionarElementoAbsoluto(1000);  // |>>: a full page ending at the last row
    EXPECT_EQ(page(), range(991, 1000));
    EXPECT_EQ(selected(), 1000);
    EXPECT_EQ(pager.lngPosicionActual(), 999);
    EXPECT_EQ(display.value, 1000);

    key(33);  // Page Up then moves a whole page
    EXPECT_EQ(page(), range(981, 990));
    EXPECT_EQ(selected(), 981);

    pager.SeleccionarElementoAbsoluto(500);
    pager.SeleccionarElementoAbsoluto(996);  // a jump near the end selects its target
    EXPECT_EQ(page(), range(991, 1000));
    EXPECT_EQ(selected(), 996);

    display.alto = 100 + 200 * 12 + 300;  // a taller window at the end takes rows from above
    pager.event_FormResize();
    EXPECT_EQ(page(), range(989, 1000));
    EXPECT_EQ(selected(), 996);
}

TEST_F(LongListPagerTest, RequeryOfAShortBookKeepsEveryRowOnThePage)
{
    // After saving, the window queries again from the selected record: the
    // rows above it stay on the page while the table fits.
    open(3);
    key(40);
    ASSERT_EQ(selected(), 2);
    pager.Actualizar(true);
    EXPECT_EQ(page(), range(1, 3));

    db::Database fresh;
    bookswindowtest::makeNumberedTable(fresh, "doce.db", 12);
    FakeDisplay shown;
    bookswindow::LongListPager list(shown);
    shown.pager = &list;
    list.Iniciar("LV1", &fresh, "LIBRO", "COM_NUM_REGISTRO", &controller, "COM_NUM_REGISTRO");
    list.Actualizar(false);
    list.SeleccionarElementoAbsoluto(6);
    list.Actualizar(true);
    ASSERT_EQ(list.Filas().size(), 10u);
    EXPECT_EQ(list.Filas().front().lngTag, 2);
    EXPECT_EQ(list.Filas().back().lngTag, 11);
}

TEST_F(LongListPagerTest, MouseWheelScrollsThePageAndKeepsTheSelectedLine)
{
    open(1000);
    key(40);
    ASSERT_EQ(pager.lngFilaSeleccionada(), 2);
    pager.event_LvMouseWheel(3);
    EXPECT_EQ(page(), range(4, 13));
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(display.value, 5);
    pager.event_LvMouseWheel(-5);  // beyond the first record: the first page
    EXPECT_EQ(page(), range(1, 10));
    EXPECT_EQ(selected(), 2);

    pager.SeleccionarElementoAbsoluto(1000);
    pager.event_LvMouseWheel(3);  // nothing below the last record
    EXPECT_EQ(page(), range(991, 1000));
    EXPECT_EQ(selected(), 1000);
}

TEST_F(LongListPagerTest, NearTargetsScrollRowByRowFarOnesJump)
{
    open(1000);
    pager.SeleccionarElementoAbsoluto(100);  // 99 away: row by row, the target on the selected line
    EXPECT_EQ(page(), range(100, 109));
    EXPECT_EQ(selected(), 100);
    EXPECT_TRUE(controller.progress.empty() || controller.progress.back().empty());
    const auto jumpsBefore = std::count_if(controller.progress.begin(), controller.progress.end(),
                                           [](const std::string& t) { return !t.empty(); });
    EXPECT_EQ(jumpsBefore, 0);

    pager.SeleccionarElementoAbsoluto(200);  // 100 away: absolute position, first row selected
    EXPECT_EQ(page(), range(200, 209));
    EXPECT_EQ(selected(), 200);
    EXPECT_NE(std::find(controller.progress.begin(), controller.progress.end(), "Estableciendo posición 200"),
              controller.progress.end());

    pager.SeleccionarElementoAbsoluto(1001);  // beyond the table: the page stays
    EXPECT_EQ(page(), range(200, 209));
    pager.SeleccionarElementoAbsoluto(205);  // on the page: only selected
    EXPECT_EQ(page(), range(200, 209));
    EXPECT_EQ(selected(), 205);
}

TEST_F(LongListPagerTest, ResizeKeepsTheTopRecordAndTheSelectedLine)
{
    open(100);
    pager.SeleccionarElementoAbsoluto(50);
    for (int i = 0; i < 7; ++i) key(40);
    ASSERT_EQ(pager.lngFilaSeleccionada(), 8);
    const std::int32_t top = page().front();
    display.alto = 100 + 200 * 6;  // five rows now
    pager.event_FormResize();
    EXPECT_EQ(page(), range(top, top + 4));
    // Line 8 is beyond the page: it is not selected; the scroll bar's change
    // event then selects the record its new value stands for, on the page.
    EXPECT_LE(pager.lngFilaSeleccionada(), 5);
    display.alto = 100 + 200 * 12;
    pager.event_FormResize();
    EXPECT_EQ(page().front(), top);
}

TEST_F(LongListPagerTest, RequeryInAnotherOrderKeepsTheSelectedRecord)
{
    open(100);
    pager.SeleccionarElementoAbsoluto(40);
    ASSERT_EQ(selected(), 40);
    pager.setCampoOrdenacion("COM_NOMBRE DESC");
    pager.Actualizar(true);
    ASSERT_FALSE(page().empty());
    // Names are "NOMBRE 0".."NOMBRE 6"; record 40 has "NOMBRE 5", ties in record order.
    EXPECT_EQ(page().front(), 40);
    std::vector<std::int32_t> order;
    for (std::int32_t n = 1; n <= 100; ++n) order.push_back(n);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a % 7 > b % 7; });
    const auto at = std::find(order.begin(), order.end(), 40) - order.begin();
    EXPECT_EQ(pager.Filas().front().lngTag, at);
}

TEST_F(LongListPagerTest, AnOrderTextThatIsNoFieldListFailsWithoutRunningIt)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    open(10, "COM_NOMBRE; DROP TABLE LIBRO");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_TRUE(page().empty());
    EXPECT_FALSE(display.enabled);
    EXPECT_TRUE(database.hasTable("LIBRO"));
}

TEST_F(LongListPagerTest, SelectFieldAddedTwiceIsFetchedOnce)
{
    pager.AgregarCampoSelect("COM_NOMBRE");
    pager.AgregarCampoSelect(" com_nombre ");
    pager.AgregarCampoSelect("COM_NIF");
    bookswindowtest::makeNumberedTable(database, "libro.db", 3);
    display.pager = &pager;
    pager.Iniciar("LV1", &database, "LIBRO", "COM_NUM_REGISTRO", nullptr, "COM_NUM_REGISTRO");
    EXPECT_EQ(pager.strCamposSelect(), "COM_NUM_REGISTRO, [COM_NOMBRE], [COM_NIF]");
    pager.Actualizar(false);
    // Without a controller the cells are the record's own texts and the icon "0".
    ASSERT_EQ(pager.Filas().size(), 3u);
    EXPECT_EQ(pager.Filas()[0].colCeldas->count(), 3);
    EXPECT_EQ(pager.Filas()[0].strIcono, "0");
}

}  // namespace
