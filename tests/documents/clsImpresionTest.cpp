// A letter's long texts on its pages: cut into lines of the list's width,
// the first lngLineas on the page, the rest kept for the annex page, and the
// total boxes told the annex sheets; the print options handed back only
// when accepted.
#include <gtest/gtest.h>

#include "documents/DocumentsFixture.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsImpresion.h"
#include "objects/clsgestorObjetos.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsPaginaImpresion.h"

namespace documentstest {
namespace {

using documents::clsImpresion;

TEST(TextoAColeccion, CutsATextIntoLinesOfTheListsWidth)
{
    // A line breaks after the last blank that fits and keeps it: at width 6 "AAAA BBBB" gives
    // "AAAA " and "BBBB". A word longer than the width is cut hard. "AB CD" is split at width 5
    // although it has exactly five characters when a line break follows. A word that fills the
    // width before a line break leaves an empty line after it.
    struct Case {
        const char* text;
        int width;
        // The lines come out in capitals with accents removed, but Ñ stays a letter of its own. A
        // text that ends in a line break yields a last, empty line.
        std::vector<std::string> lines;
    } cases[] = {
        {"AAAA BBBB", 6, {"AAAA ", "BBBB"}},
        {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
        {"AB\r\n", 10, {"AB", ""}},
        {"AB CD\r\nEF", 5, {"AB ", "CD", "EF"}},
        {"ABCDE\r\nFG", 5, {"ABCDE", "", "FG"}},
        {"camión y ñu", 20, {"CAMION Y ÑU"}},
    };
    for (const Case& c : cases) EXPECT_EQ(clsImpresion::TextoAColeccion(c.text, c.width), c.lines) << c.text;
}

TEST(CalcularNumHojas, CountsTheSheetsTheOverflowFills)
{
    // Each row holds the lines, the lines per sheet and the sheets expected, rounded up: 110 lines
    // at 55 fill 2 sheets, and 111 need a third. No lines need no sheet.
    const int cases[][3] = {{0, 55, 0}, {1, 55, 1}, {55, 55, 1}, {110, 55, 2}, {111, 55, 3}};
    for (const auto& c : cases) EXPECT_EQ(clsImpresion::CalcularNumHojas(c[0], c[1]), c[2]) << c[0];
}

TEST(CalcularNumHojas, NoLinesPerSheetIsToldAndCountsNone)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    // Zero lines per sheet cannot be divided by, so the call shows a message and returns 0.
    EXPECT_EQ(clsImpresion::CalcularNumHojas(3, 0), 0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Calcular nº Hojas");
}

std::string linesOfText(int lines)
{
    std::string text;
    // The break goes between lines and not after the last, since a trailing one would add an empty
    // line and shift the counts by one.
    for (int i = 1; i <= lines; ++i) text += (i > 1 ? "\r\n" : "") + ("LINEA " + std::to_string(i));
    return text;
}

// print() hands its results back through arguments because ASSERT needs a function that returns
// void. A failed ASSERT leaves only print(), and the calling test goes on.
class NormalPage : public DocumentsTest {
protected:
    // The reply's first page printed into a new document with that many
    // allegation lines; the annex collection it left and the value printed
    // in the allegations' total box.
    void print(const std::string& text, runtime::Collection& annexes, std::string& total)
    {
        auto data = this->data();
        set(*data, "CONT_CON_ALEG", runtime::Variant(text));
        runtime::Collection mac;
        // The letter's data are first turned into the print collection, which the page is then
        // printed from.
        documents::objetos().booObtenerMAC_IMP(instance(*data), "CONTESTACION", mac, false, "C");
        auto document = documents::globales().gobjProcesadorImpresion->objProcesadorImpresion_ModoFichero("", "", true);
        ASSERT_TRUE(document);
        clsImpresion printing;
        printing.ImprimirPaginaNormal(*document, *document->objPagina("REQ1"), mac, "Contestación", annexes);
        // The document has to be finished before its file is read back below.
        document->FinalizarDocumento();
        printengine::PageRecordReader reader;
        std::string error, line;
        std::uint64_t position = 0;
        ASSERT_TRUE(reader.open(document->strFicheroDOC(), error)) << error;
        // This word survives when no record of the total box is found, which tells "not printed"
        // apart from a printed number.
        total = "none";
        // VALOR=' is seven characters long; the three after it are the number, padded on the left,
        // so one sheet reads "  1".
        while (reader.next(line, position))
            if (line.find("PARTIDA_CONTADOR='1901'") != std::string::npos)
                total = line.substr(line.find("VALOR='") + 7, 3);
    }
};

TEST_F(NormalPage, LinesBeyondThePageGoToItsAnnexPageAndTheTotalTellsTheSheets)
{
    // The page takes 16 lines and an annex sheet 55. With 16 + 111 lines, 111 overflow, and 111 /
    // 55 rounded up is 3 sheets. A text of blanks counts as no text: no annex and no total.
    struct Case {
        std::string text;
        int overflow;
        const char* total;
    } cases[] = {{linesOfText(16), 0, "none"},
                 {"     ", 0, "none"},
                 {linesOfText(17), 1, "  1"},
                 {linesOfText(16 + 110), 110, "  2"},
                 {linesOfText(16 + 111), 111, "  3"}};
    for (const Case& c : cases) {
        // A new collection per case keeps an earlier overflow from being taken for this one's.
        runtime::Collection annexes;
        std::string total;
        print(c.text, annexes, total);
        EXPECT_EQ(total, c.total) << c.total;
        if (c.overflow == 0) {
            EXPECT_TRUE(annexes.isEmpty()) << c.total;
            continue;
        }
        // The overflow of page REQ1 is kept under the key of its annex page and, within that,
        // under the name of the list.
        const runtime::Variant* page = annexes.find("REQ2");
        ASSERT_TRUE(page && page->collectionPtr()) << c.total;
        const runtime::Variant* overflow = page->collectionPtr()->find("ALEG");
        ASSERT_TRUE(overflow && overflow->collectionPtr());
        EXPECT_EQ(overflow->collectionPtr()->count(), c.overflow);
        // The first line kept is number 17, so no line is lost or repeated where the page ends.
        const runtime::Variant* first = overflow->collectionPtr()->find(1);
        EXPECT_EQ(*first->collectionPtr()->find("K_1033")->stringPtr(), "LINEA 17");
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(PrintOptions, ACancelledDialogLeavesTheValuesAsTheyWere)
{
    bool accept = false;
    // The dialog fills in its values even when it is about to be cancelled. That shows that
    // booRecuperarDatosImpresion() passes them on only after acceptance.
    documents::InstalarDialogoImpresion([&](const std::string&, std::string& place, std::string& date,
                                            std::string& printer, std::string& pdf, std::int16_t& copies) {
        place = "BILBAO";
        date = "05/03/2014";
        printer = "P";
        pdf = "/x/carta.pdf";
        copies = 2;
        return accept;
    });
    clsImpresion printing;
    std::string place = "x", date = "y", printer = "z", pdf = "w";
    std::int16_t copies = 9;
    EXPECT_FALSE(printing.booRecuperarDatosImpresion("C", place, date, printer, pdf, copies));
    // Joining the values checks all five in one comparison; any of them changed would alter the
    // text.
    EXPECT_EQ(place + date + printer + pdf + std::to_string(copies), "xyzw9");
    accept = true;
    EXPECT_TRUE(printing.booRecuperarDatosImpresion("C", place, date, printer, pdf, copies));
    EXPECT_EQ(place + "|" + date + "|" + printer + "|" + pdf + "|" + std::to_string(copies),
              "BILBAO|05/03/2014|P|/x/carta.pdf|2");
    // The dialog refers to the local variable accept, so it must be taken out before this test
    // ends.
    documents::InstalarDialogoImpresion(nullptr);
}

}  // namespace
}  // namespace documentstest
