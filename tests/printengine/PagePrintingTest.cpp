// Pages put on the printer: whether a page comes out, listing pages, and a
// page whose lists overflow onto copies of it or onto annex pages.
#include "PrintFixture.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace printengine;
using printtest::DefinitionDatabase;
using printtest::texts;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;
using testsupport::ui;

// A processor in printer mode on a recorder, over the test's definitions.
struct Printing {
    DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    std::shared_ptr<RecordingSurface> printer = printtest::printerRecorder();

    // Makes the document alone. Each test adds its pages, lists and fields to defs and then calls
    // start().
    Printing() { defs.document("340"); }
    // Kept out of the constructor because ASSERT_TRUE needs a function that returns void. If the
    // processor does not start, this returns before the surface is installed and the mode set.
    void start()
    {
        // The recorder only names the blank form; it must exist.
        printtest::writeBytes(defs.imageFolder() + "/P_CAS.WMF", "");
        ASSERT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
        installPrinterSurface(printer);
        // Mode 2 sends the pages to the installed surface, and there is no file document to go
        // with it.
        pi.EstablecerModo(2, nullptr);
    }
    // The surface is shared by the whole program and would otherwise stay installed for the next
    // test.
    ~Printing() { installPrinterSurface(nullptr); }

    // The values drawn, trimmed, page by page (a page ends at its advance).
    std::vector<std::vector<std::string>> pages() const
    {
        // Starts with one open sheet, to take the texts that come before the first advance.
        std::vector<std::vector<std::string>> sheets(1);
        for (const std::string& operation : printer->operations) {
            if (operation == "page") {
                sheets.emplace_back();
                continue;
            }
            if (operation.rfind("text ", 0) != 0) continue;
            // Skips X and Y to reach the value, which may hold blanks itself. In "text 1000 2010
            // v1" the search from 5 finds the blank at 9, the next one is at 14, and the value
            // starts at 15.
            const std::size_t second = operation.find(' ', operation.find(' ', 5) + 1);
            sheets.back().push_back(runtime::trim(operation.substr(second + 1)));
        }
        // Each advance opens a sheet, so one is left over: three advances make four. With nothing
        // printed the first sheet goes and the result is empty.
        sheets.pop_back();  // after the last advance
        return sheets;
    }
};

// The numbers as texts with both ends included, to compare with the lines of linesOf.
std::vector<std::string> numbers(int from, int to)
{
    std::vector<std::string> values;
    for (int i = from; i <= to; ++i) values.push_back(std::to_string(i));
    return values;
}

// Takes a by value, so the caller's list is not changed.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lines numbered from 1, with their text under K_1 for the box whose counter is 1. The prefix
// tells the lines of different sublists apart.
CollectionPtr linesOf(int count, const std::string& prefix = "")
{
    auto lines = Collection::create();
    for (int i = 1; i <= count; ++i) lines->add(Variant(texts({{"K_1", prefix + std::to_string(i)}})));
    return lines;
}

// The shape in which the engine takes a list: its lines under DATOS and its totals under TOTALES.
// The default argument is evaluated on each call, so entries without totals do not share a
// collection.
CollectionPtr entry(CollectionPtr lines, CollectionPtr totals = Collection::create())
{
    auto item = Collection::create();
    item->add(Variant(std::move(lines)), "DATOS");
    item->add(Variant(std::move(totals)), "TOTALES");
    return item;
}

TEST(PagePrinting, WhetherAPageComesOut)
{
    struct Case {
        const char* what;
        std::string pageVital;
        std::string fieldVital;
        std::string value;
        bool always;
        int listLines;  // -1: the page has no list
        bool prints;
    };
    const Case cases[] = {
        {"not vital, values in non-vital boxes", "N", "N", "abc", false, -1, false},
        {"the same, always asked", "N", "N", "abc", true, -1, true},
        {"vital page", "S", "N", "", false, -1, true},
        {"vital box holding blanks", "N", "S", "   ", false, -1, false},
        {"vital box with a value", "N", "S", "x", false, -1, true},
        {"list with an empty DATOS", "N", "N", "", false, 0, false},
        {"list with one line", "N", "N", "", false, 1, true},
    };
    // A fresh printer and database for each case, so no page or operation is carried over from the
    // one before.
    for (const Case& c : cases) {
        Printing p;
        p.defs.page({.code = "34001", .inicio = "S", .vital = c.pageVital});
        p.defs.field({.page = "34001", .counter = 5, .px = 100, .py = 100, .vital = c.fieldVital});
        if (c.listLines >= 0) {
            p.defs.list({.page = "34001", .code = "L1"});
            p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "L1", .listRole = "DETALLE"});
        }
        p.start();
        // The box with counter 5 takes its value from the key K_5.
        auto data = texts({{"K_5", c.value}});
        auto lists = Collection::create();
        if (c.listLines >= 0) lists->add(Variant(entry(linesOf(c.listLines))), "L1");
        // Starts as the opposite of what is expected, so the check fails if the call leaves the
        // flag untouched.
        bool printed = !c.prints;
        p.pi.MAC_ImprimirPagina(*data, "34001", c.always, lists.get(), &printed);
        EXPECT_EQ(printed, c.prints) << c.what;
        // The flag and the paper have to agree: a page that comes out is advanced once, and one
        // that does not leaves no advance.
        EXPECT_EQ(p.printer->only("page").size(), c.prints ? 1u : 0u) << c.what;
    }
}

TEST(PagePrinting, ListWithoutDataIsReportedAndNothingPrintsEvenWhenAlwaysAsked)
{
    Printing p;
    p.defs.page({.code = "34001", .inicio = "S"});
    p.defs.list({.page = "34001", .code = "L1"});
    p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "L1", .listRole = "DETALLE"});
    p.start();
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    bool printed = true;
    // The page has a list but no lists are passed. That differs from an empty DATOS, which is no
    // error: here a box names the page and the list, and asking for the page to print in any case
    // does not help.
    p.pi.MAC_ImprimirPagina(*texts({}), "34001", true, nullptr, &printed);
    EXPECT_FALSE(printed);
    EXPECT_TRUE(p.printer->only("page").empty());
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Página: 34001\r\nLista: L1\r\nError: No se encuentran los datos de impresión.");
}

TEST(PagePrinting, ListingPageTakesAtMostItsRowsFromTheFront)
{
    struct Case {
        int rows;
        int max;
        int drawn;
        int left;
    };
    for (const Case c : {Case{45, 20, 20, 25}, Case{5, 20, 5, 0}, Case{5, 0, 0, 5}}) {
        Printing p;
        p.defs.page({.code = "34001", .inicio = "S"});
        p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .tabla = "S"});
        p.start();
        CollectionPtr rows = linesOf(c.rows);
        // Called on the page itself, so a single page is printed. The rows drawn are taken out of
        // the caller's collection: 45 rows with room for 20 leave 25, and with room for 0 nothing
        // is drawn or removed.
        p.pi.objPagina("34001")->ImprimirListado(p.pi, *texts({}), *rows, c.max, 200);
        EXPECT_EQ(static_cast<int>(p.printer->only("text").size()), c.drawn) << c.rows << " by " << c.max;
        EXPECT_EQ(rows->count(), c.left) << c.rows << " by " << c.max;
        // begin() can be read when something is left. After 20 rows the first one left has to be
        // 21, which shows that they were taken from the front and in order.
        if (c.left > 0 && c.drawn > 0) {
            std::string first;
            EXPECT_TRUE((*rows->begin()).collectionPtr()->find("K_1")->toString(first));
            EXPECT_EQ(first, std::to_string(c.drawn + 1));
        }
    }
}

TEST(PagePrinting, ListingOverSeveralPages)
{
    for (const auto& [rows, expected] :
         std::vector<std::pair<int, std::vector<std::size_t>>>{{45, {20, 20, 5}}, {40, {20, 20}}, {0, {}}}) {
        Printing p;
        p.defs.page({.code = "34001", .inicio = "S"});
        p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .tabla = "S"});
        p.start();
        CollectionPtr listing = linesOf(rows);
        // Goes on printing pages until the collection is empty: 45 rows at 20 a page give 20, 20
        // and 5. Exactly 40 rows give two pages without an empty third, and no rows give no page
        // at all.
        p.pi.MAC_ImprimirListado(*texts({}), *listing, "34001", 20, "Listado");
        std::vector<std::size_t> sizes;
        for (const auto& sheet : p.pages()) sizes.push_back(sheet.size());
        EXPECT_EQ(sizes, expected) << rows;
        // The caller's rows are used up, so a listing to be printed twice needs its collection
        // built again.
        EXPECT_EQ(listing->count(), 0);
    }
}

// A main page 34001 with a simple list L1 (detail box 1) of the given room,
// carried onto the annex page 34002 when it has one.
struct SimpleAnnexes : Printing {
    // capacity is the number of lines on the main page and annexLines the number on each annex
    // page. Without annexPage the list has an empty annex code. start() comes last, after the
    // definitions.
    SimpleAnnexes(int capacity, int annexLines, bool annexPage)
    {
        defs.page({.code = "34001", .inicio = "S"});
        defs.page({.code = "34002", .order = 2, .anexo = "A"});
        defs.list({.page = "34001", .code = "L1", .lines = capacity, .annexPage = annexPage ? "34002" : "",
                   .annexLines = annexLines});
        defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "L1", .listRole = "DETALLE"});
        start();
    }
};

TEST(PageWithAnnexes, SimpleListOverflowsOntoItsAnnexPages)
{
    struct Case {
        int lines;
        std::vector<std::vector<std::string>> pages;
    };
    // With 10 lines on the main page and 20 on an annex page, 45 lines split into 10, 20 and 15.
    // Thirty fill the first annex page exactly and ten fill the main page, and neither case adds
    // an empty page.
    const Case cases[] = {
        {45, {numbers(1, 10), numbers(11, 30), numbers(31, 45)}},
        {30, {numbers(1, 10), numbers(11, 30)}},
        {10, {numbers(1, 10)}},
    };
    for (const Case& c : cases) {
        SimpleAnnexes p(10, 20, true);
        auto lists = Collection::create();
        lists->add(Variant(entry(linesOf(c.lines))), "L1");
        bool printed = false;
        EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({}), lists.get(), false, &printed)) << c.lines;
        EXPECT_EQ(p.pages(), c.pages) << c.lines;
        EXPECT_TRUE(printed);
    }
}

TEST(PageWithAnnexes, ListsWithoutAnnexPagesRepeatTheMainPage)
{
    Printing p;
    p.defs.page({.code = "34001", .inicio = "S"});
    p.defs.list({.page = "34001", .code = "L1", .lines = 10});
    p.defs.list({.page = "34001", .code = "L2", .lines = 5});
    p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "L1", .listRole = "DETALLE"});
    p.defs.field({.page = "34001", .counter = 2, .px = 6000, .py = 2000, .list = "L2", .listRole = "DETALLE"});
    p.start();
    auto lists = Collection::create();
    lists->add(Variant(entry(linesOf(25))), "L1");
    auto second = Collection::create();
    for (int i = 1; i <= 3; ++i) second->add(Variant(texts({{"K_2", "b" + std::to_string(i)}})));
    lists->add(Variant(entry(second)), "L2");
    // The longest list sets the number of pages: 25 lines at 10 a page need three, while the three
    // lines of L2 fit on the first. L2 draws nothing on the later copies; its lines are not
    // repeated.
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({}), lists.get(), false));
    const auto sheets = p.pages();
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0], joined(numbers(1, 10), {"b1", "b2", "b3"}));
    EXPECT_EQ(sheets[1], numbers(11, 20));
    EXPECT_EQ(sheets[2], numbers(21, 25));
}

TEST(PageWithAnnexes, ListsMixingAnnexPagesAreRefused)
{
    Printing p;
    p.defs.page({.code = "34001", .inicio = "S"});
    p.defs.page({.code = "34002", .order = 2, .anexo = "A"});
    // L1 names an annex page and L2 does not, which is the mixture that gets refused.
    p.defs.list({.page = "34001", .code = "L1", .annexPage = "34002", .annexLines = 20});
    p.defs.list({.page = "34001", .code = "L2"});
    p.defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "L1", .listRole = "DETALLE"});
    p.defs.field({.page = "34001", .counter = 2, .px = 6000, .py = 2000, .list = "L2", .listRole = "DETALLE"});
    p.start();
    auto lists = Collection::create();
    lists->add(Variant(entry(linesOf(3))), "L1");
    lists->add(Variant(entry(linesOf(3))), "L2");
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({}), lists.get(), false));
    // The lists are checked before any printing, so the refusal leaves no half-printed set of
    // pages.
    EXPECT_TRUE(p.printer->only("page").empty());
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS "
                                    "DIFERENTES a la primera página.");
}

// A detail list D1 (box 1 a line, box 2 its total) of 8 lines a sublist and
// two sublists a page, whose overflow goes onto annex page 34002 thirty
// lines at a time; the annex page shows box 2 on its own at X 7000.
struct DetailAnnexes : Printing {
    DetailAnnexes()
    {
        defs.page({.code = "34001", .inicio = "S"});
        defs.page({.code = "34002", .order = 2, .anexo = "A"});
        // subNumber is 1 and yet two sublists come on a page, as the printed sheets show: it
        // counts those after the first.
        defs.list({.page = "34001", .code = "D1", .lines = 8, .annexPage = "34002", .subNumber = 1,
                   .subStep = 3000, .subType = "DETALLE", .annexLines = 30});
        defs.field({.page = "34001", .counter = 1, .px = 1000, .py = 2000, .list = "D1", .listRole = "DETALLE"});
        defs.field({.page = "34001", .counter = 2, .px = 4000, .py = 2000, .list = "D1", .listRole = "TOTAL"});
        // Has the same counter as the total's box on the main page, so a total put into the page
        // data under K_2 shows here.
        defs.field({.page = "34002", .counter = 2, .px = 7000, .py = 500});
        start();
    }
    // Five sublists: the first of 70 lines, the others of one line each.
    static CollectionPtr data()
    {
        auto sublists = Collection::create();
        // With two sublists a page, five need three prints of the main page. Only the first is
        // longer than its 8 lines, so it alone needs annex pages.
        for (int s = 1; s <= 5; ++s) {
            const std::string name = "s" + std::to_string(s) + "-";
            sublists->add(Variant(entry(linesOf(s == 1 ? 70 : 1, s == 1 ? "" : name),
                                        texts({{"K_2", "T" + std::to_string(s)}}))));
        }
        auto lists = Collection::create();
        // For a list of this kind the lists hold the sublists themselves under the code, not one
        // entry with DATOS and TOTALES.
        lists->add(Variant(sublists), "D1");
        return lists;
    }
};

TEST(PageWithAnnexes, DetailSublistsGoTwoAPageWithTheirOverflowOnAnnexPages)
{
    DetailAnnexes p;
    CollectionPtr lists = DetailAnnexes::data();
    auto mac = texts({{"K_9", "kept"}});
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *mac, lists.get(), false));
    const auto sheets = p.pages();
    // Sublist 1 has 70 - 8 = 62 lines left over, which at 30 a page take three annex pages of 30,
    // 30 and 2. With the three main prints that makes six.
    ASSERT_EQ(sheets.size(), 6u);
    // Main print 1: sublist 1's first 8 lines and total, sublist 2.
    EXPECT_EQ(sheets[0], joined(joined(numbers(1, 8), {"T1"}), {"s2-1", "T2"}));
    // Its annex pages: the sublist's total in the page's own box, then the lines.
    EXPECT_EQ(sheets[1], joined({"T1"}, numbers(9, 38)));
    // The annex pages follow the main print their sublist began on, before sublists 3 and 4 are
    // printed.
    EXPECT_EQ(sheets[2], joined({"T1"}, numbers(39, 68)));
    EXPECT_EQ(sheets[3], joined({"T1"}, numbers(69, 70)));
    EXPECT_EQ(sheets[4], (std::vector<std::string>{"s3-1", "T3", "s4-1", "T4"}));
    EXPECT_EQ(sheets[5], (std::vector<std::string>{"s5-1", "T5"}));
    // The page data is as it was: no total left in it.
    EXPECT_EQ(mac->count(), 1);
    EXPECT_FALSE(mac->contains("K_2"));
}

TEST(PageWithAnnexes, TotalsOnAnnexPagesGiveTheBoxItsEarlierValueBack)
{
    DetailAnnexes p;
    // The caller's data already has a value under the total's key. It has to give way to T1 on the
    // annex pages and be there again afterwards.
    auto mac = texts({{"K_2", "before"}});
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *mac, DetailAnnexes::data().get(), false));
    std::string value;
    ASSERT_TRUE(mac->find("K_2"));
    EXPECT_TRUE(mac->find("K_2")->toString(value));
    EXPECT_EQ(value, "before");
    EXPECT_EQ(mac->count(), 1);
}

TEST(PageWithAnnexes, TheSameDataPrintsTheSamePagesTwice)
{
    DetailAnnexes p;
    CollectionPtr lists = DetailAnnexes::data();
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({}), lists.get(), false));
    const auto first = p.pages();
    // Without this, pages() would also return the sheets of the first print.
    p.printer->operations.clear();
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({}), lists.get(), false));
    EXPECT_EQ(p.pages(), first);
    // The caller's sublist keeps its 70 lines and gains nothing.
    const Collection* sublist = (*lists->find("D1")->collectionPtr()->begin()).collectionPtr();
    // Unlike a listing, whose rows are used up, the split into pages does not work on the caller's
    // lines, so the same lists can be printed again. No ANEXOS entry is left behind either.
    EXPECT_EQ(sublist->find("DATOS")->collectionPtr()->count(), 70);
    EXPECT_FALSE(sublist->contains("ANEXOS"));
}

TEST(PageWithAnnexes, PageWithoutListsPrintsOnceAndAnUnknownPageNotAtAll)
{
    Printing p;
    p.defs.page({.code = "34001", .inicio = "S"});
    p.defs.field({.page = "34001", .counter = 5, .px = 100, .py = 100});
    p.start();
    // A page without lists takes a null pointer for them.
    EXPECT_TRUE(p.pi.booImprimirPagina_y_Anexos("34001", *texts({{"K_5", "v"}}), nullptr, false));
    EXPECT_EQ(p.pages(), (std::vector<std::vector<std::string>>{{"v"}}));
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    // An unknown page gives false and a box, not an exception.
    EXPECT_FALSE(p.pi.booImprimirPagina_y_Anexos("99999", *texts({}), nullptr, false));
    EXPECT_EQ(ui().boxes().at(0).text, "No se pudo recuperar la página '99999'.");
}

TEST(PageWithAnnexes, ImprimirPaginaPutsTheTitleBackAfterAnUnknownPage)
{
    Printing p;
    p.defs.page({.code = "34001", .inicio = "S"});
    p.start();
    // The application title is shared state. ImprimirPagina gets "Etiquetas" as a title of its
    // own, and the earlier one has to be back even when the page cannot be printed.
    B_Impresion::strTituloAplicacion("Ostrelo");
    ui().clear();
    // The unknown page raises two boxes, so two answers are needed.
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    p.pi.ImprimirPagina(*texts({}), "nada", "Etiquetas");
    EXPECT_EQ(B_Impresion::strTituloAplicacion(), "Ostrelo");
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "Imprimir Documento");
    EXPECT_EQ(ui().boxes()[1].text, "No se encuentra la página cuyo código es 'nada'");
}

}  // namespace
