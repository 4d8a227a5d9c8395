// The text of a listing: paging with the header and the footer ranges, the
// clamped page length, the preview cut, the totals per tax rate and the text
// file compared byte for byte with a listing written by hand.
#include "ListingsFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "listings/ListingFile.h"
#include "listings/ListingWindow.h"
#include "runtime/Text.h"
#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"

namespace listingstest {
namespace {

using listings::clsListadoFacturas;

// The widths here (4, 40, 14, 7 and 12) fix the offsets the tests cut at. A body line opens with
// three blanks and has one blank between columns, so with Numero, Nombre and Base in that order
// they start at 3, 8 and 49; without Numero, Nombre starts at 3 and Base at 44. Changing a width
// moves each substr below.
const Column Numero{"NUM", 4, "LF_COM", "COM_NUM_REGISTRO", "D", "Nº", "Zk."};
const Column Nombre{"NOMBRE", 40, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"};
const Column Base{"BASE", 14, "LF_COM", "COM_BASE_IMPONIBLE", "D", "Base", "Oinarria"};
const Column Tipo{"TIPO", 7, "LF_COM", "COM_TIPO_IMPOSITIVO", "D", "Tipo", "Tasa"};
const Column Cuota{"CUOTA", 12, "LF_COM", "COM_CUOTA_IMPUESTO", "D", "Cuota", "Kuota"};

class ListingTextTest : public ListingsTest {
protected:
    // Runs a whole listing that must succeed without being stopped, and hands back its pages.
    // Tests of a stop or a failure call GenerarInforme themselves, as these expectations would
    // fail there.
    PageCapture produce(clsListadoFacturas& listing, bool preview = false)
    {
        PageCapture pages;
        // Starts as true so that the check below proves the call itself cleared it.
        bool stopped = true;
        EXPECT_TRUE(listing.GenerarInforme(book->Dtb(), false, preview, "B12345674 EMPRESA DE PRUEBA",
                                           "Primer trimestre", "Normal", pages, stopped));
        EXPECT_FALSE(stopped);
        return pages;
    }
};

// The footer: the separator with the range written so that six "-" end it.
std::string footer(std::size_t width, const std::string& range)
{
    // The width must be at least the range plus six, as the subtraction is unsigned. The range
    // brings its own leading "- " and closing blank: "- [1:75] " has 9 characters, so a width of
    // 69 gives 54 dashes, the range and 6 dashes.
    return std::string(width - range.size() - 6, '-') + range + "------";
}

// The body is 160 invoices, one separator and three totals, 164 lines. At 75 a page that makes 75,
// 75 and 14.
TEST_F(ListingTextTest, PagesOneHundredSixtyRecordsAndThreeRatesIntoThreePages)
{
    addNumberedInvoices(160, {"21", "10", "4"});
    auto loaded = catalogue({issuedListing({Numero, Nombre, Base, Tipo}, issuedRates())});
    clsListadoFacturas& listing = *loaded->colListados()[0];
    const std::size_t width = static_cast<std::size_t>(listing.lngAnchoLinea());
    const PageCapture pages = produce(listing);

    ASSERT_EQ(pages.pages.size(), 3u);
    const std::size_t bodies[] = {75, 75, 14};  // the last: 10 invoices, the separator, 3 totals
    // The ranges count records, not lines: the last page has 14 body lines but ends at record 160,
    // its tenth.
    const char* ranges[] = {"- [1:75] ", "- [76:150] ", "- [151:160] "};
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& page = pages.pages[p];
        // Seven header lines, two title lines, the body and one footer line; the body therefore
        // starts at index 9.
        ASSERT_EQ(page.size(), 7 + 2 + bodies[p] + 1) << "page " << p + 1;
        EXPECT_EQ(page[1], "        Listado ................. : FACTURAS EXPEDIDAS");
        EXPECT_EQ(page[5], "        Página .................. : " + std::to_string(p + 1) + " / 3");
        EXPECT_EQ(page.back(), footer(width, ranges[p]));
        // Measured in characters, not bytes, since a letter such as "ñ" takes two bytes in UTF-8
        // but one place on the line.
        for (std::size_t b = 9; b < 9 + bodies[p]; ++b) EXPECT_EQ(runtime::charCount(page[b]), width) << b;
    }
    // Ten invoices fill 9 to 18 on the last page, so the separator is at 19 and the totals at 20
    // to 22, in falling order of rate.
    EXPECT_EQ(pages.pages[2][9 + 10], std::string(width, '-'));
    EXPECT_NE(pages.pages[2][9 + 11].find("21,00%"), std::string::npos);
    // The blank before the 4 keeps a rate such as 14,00% from matching.
    EXPECT_NE(pages.pages[2][9 + 13].find(" 4,00%"), std::string::npos);
}

// The 75 invoices fill the first page exactly, which pushes the separator and both totals to a
// second page. With no record there, no range can be written, and the footer is the bare separator
// line.
TEST_F(ListingTextTest, TotalsAloneOnAPageHaveAPlainFooter)
{
    addNumberedInvoices(75, {"21", "10"});
    auto loaded = catalogue({issuedListing({Numero, Nombre, Tipo}, issuedRates())});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.pages[1].size(), 7u + 2 + 3 + 1);
    EXPECT_EQ(pages.pages[1].back(), loaded->colListados()[0]->strLineaSeparacion());
}

// The ten fixed lines of a page already exceed the five configured. The setting is kept as read,
// but the details per page are held at 1, so each page comes out with 11 lines and the paging
// still advances.
TEST_F(ListingTextTest, APageLengthWithoutRoomForTheBodyStillListsOneLinePerPage)
{
    // Written before the catalogue is made, so that the loaded object carries the 5 checked below.
    writeSettings("[Configuracion]\r\nLineasPagina=5\r\n");
    addNumberedInvoices(3, {"21"});
    auto loaded = catalogue({issuedListing({Numero, Nombre})});
    ASSERT_EQ(loaded->lngNumLineasPagina, 5);
    EXPECT_EQ(loaded->colListados()[0]->lngNumDetallesPagina(), 1);
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(pages.pages[p].size(), 7u + 2 + 1 + 1);
        EXPECT_EQ(pages.pages[p][5], "        Página .................. : " + std::to_string(p + 1) + " / 3");
    }
}

// Only 25 of the 40 records are listed, and the page count and footer follow that cut: "1 / 1" and
// [1:25]. The listing has a rate query, so the missing totals come from the preview and not from a
// lack of rates.
TEST_F(ListingTextTest, APreviewListsTheFirstRecordsWithoutTotals)
{
    addNumberedInvoices(40, {"21"});
    auto loaded = catalogue({issuedListing({Numero, Nombre, Tipo}, issuedRates())});
    const PageCapture pages = produce(*loaded->colListados()[0], true);
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.pages[0].size(), 7u + 2 + 25 + 1);
    EXPECT_EQ(pages.pages[0][5], "        Página .................. : 1 / 1");
    EXPECT_EQ(pages.pages[0].back(), footer(static_cast<std::size_t>(loaded->colListados()[0]->lngAnchoLinea()),
                                            "- [1:25] "));
}

// No page at all, not even a header, yet produce still expects true and no stop: an empty listing
// is no failure.
TEST_F(ListingTextTest, AnEmptyBookWithoutRatesProducesNothing)
{
    auto loaded = catalogue({issuedListing({Numero, Nombre, Tipo}, issuedRates())});
    EXPECT_TRUE(produce(*loaded->colListados()[0]).pages.empty());
}

// The label's 27 characters and the rate, right-aligned in ten, take 37 of the 40 in Nombre; three
// blanks of filling and the one between columns make up the 41 compared. Base then starts at 44
// and Cuota at 67, holding the sums 100 + 50 and 21 + 10,50.
TEST_F(ListingTextTest, TotalsLabelCarriesTheRateInItsOwnTenCharacters)
{
    addInvoices({{"UNO", "100", "21", "21"}, {"DOS", "50", "21", "10.5"}});
    auto loaded = catalogue({issuedListing({Nombre, Base, Tipo, Cuota}, issuedRates())});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 1u);
    const std::string& totals = pages.pages[0][9 + 3];
    EXPECT_EQ(totals.substr(3, 41), "Total acumulado de facturas    21,00%    ");
    EXPECT_EQ(totals.substr(44, 15), "        150,00 ");
    EXPECT_EQ(totals.substr(67, 12), "       31,50");
}

// The totals lines start from the query's rates, each taken once, and a rate met only in an
// invoice is added after them. Here that gives 21 and then 10, with no message shown.
TEST_F(ListingTextTest, EveryInvoiceReachesATotalsLineAndARepeatedRateGivesOne)
{
    // The query forgets rate 10 and repeats rate 21.
    addInvoices({{"UNO", "100", "21", "21"}, {"DOS", "50", "10", "5"}});
    auto loaded = catalogue({issuedListing({Nombre, Base, Tipo}, "SELECT 21 UNION ALL SELECT 21")});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 1u);
    const auto& page = pages.pages[0];
    ASSERT_EQ(page.size(), 7u + 2 + 2 + 1 + 2 + 1);
    // Two invoices at 9 and 10 and the separator at 11 put the first total at 12.
    EXPECT_NE(page[12].find("21,00%"), std::string::npos);
    EXPECT_NE(page[12].find("100,00"), std::string::npos);
    EXPECT_NE(page[13].find("10,00%"), std::string::npos);
    EXPECT_NE(page[13].find("50,00"), std::string::npos);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A stored rate with more than two decimals: the rate query's text gives it
// rounded to cents and the stored value as it is, so it has two totals lines
// of one printed rate, the invoice under the second.
TEST_F(ListingTextTest, ARateOfMoreDecimalsHasALineForItsTextAndOneForItsValue)
{
    addInvoices({{"UNO", "100", "21", "0"}, {"DOS", "50", "10", "0"}});
    db::Error error;
    // Changed after the insert, so that the stored rate is 21.005 while the listing prints it as
    // 21,01%.
    ASSERT_TRUE(book->Dtb()->execute(
        "UPDATE XUQTDAT_LF_EXP SET COM_TIPO_IMPOSITIVO = 21.005 WHERE COM_NUM_REGISTRO = 1", error))
        << error.description;
    auto loaded = catalogue({issuedListing({Nombre, Base, Tipo}, issuedRates())});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 1u);
    const auto& page = pages.pages[0];
    ASSERT_EQ(page.size(), 7u + 2 + 2 + 1 + 3 + 1);
    // No invoice has exactly the rounded rate 21.01, so its sum is nothing and the Base column
    // stays blank instead of showing 0,00. The line for the stored 21.005 comes last because the
    // query did not give that value.
    EXPECT_EQ(page[12], "   Total acumulado de facturas    21,01%                    21,01%  ");
    EXPECT_EQ(page[13], "   Total acumulado de facturas    10,00%             50,00  10,00%  ");
    EXPECT_EQ(page[14], "   Total acumulado de facturas    21,01%            100,00  21,01%  ");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// This listing is built without a rate query: neither totals nor their separator follow the
// invoice, which leaves a body of one line.
TEST_F(ListingTextTest, AnEmptyRateQueryMeansNoTotals)
{
    addInvoices({{"UNO", "100", "21", "21"}});
    auto loaded = catalogue({issuedListing({Nombre, Base, Tipo})});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.pages[0].size(), 7u + 2 + 1 + 1);
}

// The stop comes at record 100, when page 1 (records 1 to 75) is finished and page 2 is part
// filled. Only page 1 is delivered. A stop the user confirms is still a successful run: the call
// returns true and tells the stop through its last argument.
TEST_F(ListingTextTest, AConfirmedStopKeepsOnlyTheFinishedPages)
{
    addNumberedInvoices(160, {"21"});
    StoppingWindow window(100);
    auto loaded = catalogue({issuedListing({Numero, Nombre}, issuedRates())}, &window);
    PageCapture pages;
    bool stopped = false;
    // The answer must be set before the run, because the question is asked from inside it.
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_TRUE(loaded->colListados()[0]->GenerarInforme(book->Dtb(), false, false, "", "", "", pages, stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "¿Desea detener el proceso?");
    ASSERT_FALSE(window.told.empty());
    EXPECT_EQ(window.told.back(), "Registro: 100 . . 160");
}

// The first and the last record are told whatever the speed, and the others are limited by time,
// not by count.
TEST_F(ListingTextTest, TheWindowIsToldAFewTimesASecondAndLeftWithTheWholeCount)
{
    addNumberedInvoices(1500, {"21"});
    StoppingWindow window(-1);
    auto loaded = catalogue({issuedListing({Numero, Nombre}, issuedRates())}, &window);
    PageCapture pages;
    bool stopped = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(loaded->colListados()[0]->GenerarInforme(book->Dtb(), false, false, "", "", "", pages, stopped));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_FALSE(stopped);
    ASSERT_FALSE(window.told.empty());
    EXPECT_EQ(window.told.front(), "Registro: 1 . . 1.500");
    EXPECT_EQ(window.told.back(), "Registro: 1.500 . . 1.500");
    // Two for the first and last messages, plus one for each full 100 ms: a run of 350 ms may tell
    // at most 5. The time is taken around the whole call, so a slow machine raises the limit too.
    EXPECT_LE(window.told.size(), static_cast<std::size_t>(2 + took.count() / 100));
}

// Dropping the table makes the read fail. Unlike a stop, this returns false, and the stop flag,
// true beforehand, must come back false so that the caller can tell the two apart.
TEST_F(ListingTextTest, AnUnreadableBookProducesNothingAndSaysSo)
{
    addInvoices({{"UNO", "100", "21", "21"}});
    db::Error error;
    ASSERT_TRUE(book->Dtb()->execute("DROP TABLE XUQTDAT_LF_EXP", error)) << error.description;
    auto loaded = catalogue({issuedListing({Nombre}, issuedRates())});
    PageCapture pages;
    bool stopped = true;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(loaded->colListados()[0]->GenerarInforme(book->Dtb(), false, false, "", "", "", pages, stopped));
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(pages.pages.empty());
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
}

// A book longer than the rows the listing reads ahead of its lines, with
// bases that differ from row to row: every record comes once, in number
// order, with its own values, and each rate's total is the sum of its rows.
TEST_F(ListingTextTest, ABookLongerThanTheRowsReadAheadListsEveryRecordOnceInOrder)
{
    // At 75 lines a page the 4500 records fill 60 pages exactly, and the separator and the totals
    // fall on a page of their own.
    const int count = 4500;
    // Highest first, as the totals are checked by position; each rate gets 1500 invoices.
    const int rates[] = {21, 10, 4};
    std::vector<Invoice> invoices;
    std::vector<std::int64_t> cents;
    // Kept in whole cents, so the expected totals are exact. A sum can reach 1500 x 2,000,000
    // cents, which is past 32 bits; shown as 30.000.000,00 it still fits the 14 characters of
    // Base.
    std::int64_t sums[3] = {0, 0, 0};
    // Cents as the listing shows them: points between thousands, a comma before the cents.
    const auto shown = [](std::int64_t amount) {
        std::string whole = std::to_string(amount / 100);
        // Goes from the right, so an inserted point does not shift the places still to do: 1234567
        // becomes 1234.567 and then 1.234.567.
        for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ".");
        // Adding 100 and dropping the first digit keeps a leading zero: 7 cents give 107 and then
        // "07".
        const std::string fraction = std::to_string(100 + amount % 100).substr(1);
        return whole + "," + fraction;
    };
    const auto right = [](const std::string& text, std::size_t width) {
        return std::string(width - runtime::charCount(text), ' ') + text;
    };
    for (int i = 0; i < count; ++i) {
        // Gives 1 to 2,000,000 cents. 7919 shares no factor with 2,000,000, so no two of the 4500
        // bases are equal and a row swapped or repeated shows up. The first two are 0.14 and
        // 79.33.
        const std::int64_t base = (static_cast<std::int64_t>(i) * 7919 + 13) % 2000000 + 1;
        cents.push_back(base);
        sums[i % 3] += base;
        const std::string text = std::to_string(base / 100) + "." + std::to_string(100 + base % 100).substr(1);
        invoices.push_back({"CLIENTE " + std::to_string(i + 1), text, std::to_string(rates[i % 3]), "0"});
    }
    db::Error error;
    // The inserts share one transaction, committed before the listing reads the book.
    ASSERT_TRUE(book->Dtb()->beginTrans(error));
    addInvoices(invoices);
    ASSERT_TRUE(book->Dtb()->commitTrans(error));
    auto loaded = catalogue({issuedListing({Numero, Nombre, Base, Tipo}, issuedRates())});
    const PageCapture pages = produce(*loaded->colListados()[0]);

    std::vector<std::string> body;  // the pages' lines between the titles and the footer
    for (const auto& page : pages.pages) {
        // More than the ten fixed lines, so the page has a body and the cut below stays within it.
        ASSERT_GT(page.size(), 10u);
        body.insert(body.end(), page.begin() + 9, page.end() - 1);
    }
    ASSERT_EQ(body.size(), static_cast<std::size_t>(count) + 1 + 3);
    for (int i = 0; i < count; ++i) {
        const std::string& line = body[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i + 1);
        // Base ends at 63; a shorter line would make the cuts below fail or compare less than the
        // column. The names are plain ASCII, so bytes and characters agree here.
        ASSERT_GE(line.size(), 63u);
        EXPECT_EQ(line.substr(3, 4), right(std::to_string(i + 1), 4));
        EXPECT_EQ(runtime::trim(line.substr(8, 40)), "CLIENTE " + std::to_string(i + 1));
        EXPECT_EQ(line.substr(49, 14), right(shown(cents[static_cast<std::size_t>(i)]), 14));
    }
    EXPECT_EQ(body[count], std::string(body[count].size(), '-'));
    // The totals by rate, the highest first.
    for (int r = 0; r < 3; ++r) {
        const std::string& line = body[static_cast<std::size_t>(count + 1 + r)];
        SCOPED_TRACE(rates[r]);
        EXPECT_NE(line.find(std::to_string(rates[r]) + ",00%"), std::string::npos);
        EXPECT_EQ(line.substr(49, 14), right(shown(sums[r]), 14));
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Compares the whole file byte for byte, line ends and code page included, so any change to the
// layout needs the golden file changed with it.
TEST_F(ListingTextTest, WritesTheListingFileAsWrittenByHand)
{
    writeSettings("[Configuracion]\r\nLineasPagina=16\r\n");
    addInvoices({{"ALFA S.L.", "1000", "21", "210"},
                 {"BETA", "250.5", "10", "25.05"},
                 {"GAMMA ÑANDÚ", "1234567.5", "21", "259259.18"}});
    auto loaded = catalogue({issuedListing({Numero, Nombre, Base, Tipo, Cuota}, issuedRates())});
    const std::string path = (testsupport::installFolder() / "LF_TEST.TXT").string();
    {
        std::ofstream before(path, std::ios::binary);
        // An earlier listing under the same name, to see when it is replaced: it must survive the
        // whole run and give way only at Cerrar.
        before << "old";
    }
    listings::ListingFile file;
    file.Abrir(path);
    bool stopped = true;
    ASSERT_TRUE(loaded->colListados()[0]->GenerarInforme(book->Dtb(), false, false, "B12345674 EMPRESA DE PRUEBA",
                                                         "Primer trimestre", "Normal", file, stopped));
    {
        std::ifstream unchanged(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(unchanged), {}), "old");
    }
    file.Cerrar();
    std::ifstream written(path, std::ios::binary);
    std::ifstream golden(std::string(OSTRELO_SOURCE_DIR) + "/tests/listings/golden/facturas_expedidas.txt",
                         std::ios::binary);
    // Stops here if the golden file cannot be opened; otherwise it would read as an empty text.
    ASSERT_TRUE(golden);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              std::string(std::istreambuf_iterator<char>(golden), {}));
}

// A name longer than its column keeps the characters that fit, however many
// bytes they take; a cut that ends on a blank is not filled again, so the
// next column follows it at once.
TEST_F(ListingTextTest, ANameCutToItsColumnKeepsItsCharactersAndTheNextColumnFollowsTheCut)
{
    // Five characters cut the names in two ways. "ALFA BETA" becomes "ALFA " and loses its last
    // blank, so its line is one character shorter than the others and Base starts one place
    // earlier. "ÑANDÚ GRANDE" becomes "ÑANDÚ", five characters in seven bytes, which a cut by
    // bytes would split.
    const Column Corto{"NOMBRE", 5, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"};
    addInvoices({{"ALFA BETA", "1000", "21", "210"},
                 {"ÑANDÚ GRANDE", "250.5", "10", "25.05"},
                 {"BE", "1", "21", "0.21"},
                 {"ÁÉ", "0", "21", "0"}});
    auto loaded = catalogue({issuedListing({Numero, Corto, Base})});
    const PageCapture pages = produce(*loaded->colListados()[0]);
    ASSERT_EQ(pages.pages.size(), 1u);
    const std::vector<std::string>& page = pages.pages[0];
    ASSERT_EQ(page.size(), 9u + 4u + 1u);
    const std::vector<std::string> body(page.begin() + 9, page.end() - 1);
    const std::vector<std::string> expected = {
        "      1 ALFA       1.000,00  ",
        "      2 ÑANDÚ         250,50  ",
        "      3 BE              1,00  ",
        "      4 ÁÉ                    ",
    };
    // "BE" and "ÁÉ" are shorter than the column and are filled up to it, so Base keeps its place;
    // the zero base of the last invoice is left blank.
    EXPECT_EQ(body, expected);
}

// The lines go in as UTF-8 and come out with one byte a character, each ended by CR LF, an empty
// one too. The second page follows the first with nothing between them.
TEST_F(ListingTextTest, TheListingFileWritesEachLineInTheWindowsCodePage)
{
    const std::string path = (testsupport::installFolder() / "LF_PAGE.TXT").string();
    listings::ListingFile file;
    file.Abrir(path);
    // Plain lines, lines with letters of the code page, and a character it
    // lacks, which becomes "?" without touching the lines around it.
    file.EscribirPagina({"  1 ALFA ", "Página € ñ", "", "Ω x", "end"});
    file.EscribirPagina({"ÑANDÚ"});
    file.Cerrar();
    std::ifstream written(path, std::ios::binary);
    // The last literal is split after \xD1 because a hex escape takes in each hex digit that
    // follows, and the "A" of "AND" is one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "  1 ALFA \r\nP\xE1gina \x80 \xF1\r\n\r\n? x\r\nend\r\n\xD1" "AND\xDA\r\n");
}

}  // namespace
}  // namespace listingstest
