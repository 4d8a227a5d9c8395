// The PDF print manager: the catalogue of libraries and its checks, the
// start of a document on a library, pages and values at their millimetre
// places, over a PDF component that writes down what it is asked.
#include "PrintFixture.h"
#include "platform/db/JetSql.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

using namespace printengine;
using testsupport::ui;

// A catalogue made of the given rows only; the base folder is the test's.
struct Catalogue {
    printtest::DefinitionDatabase defs;
    std::string base = testsupport::tempRoot().string();
    // The definition database comes with a library of its own, whose rows would mix with those of
    // the test.
    Catalogue() { clear(); }
    void clear()
    {
        defs.exec("DELETE FROM WV_BIBLIOTECAS_PDF_METAFILES");
        defs.exec("DELETE FROM WV_BIBLIOTECAS_PDF_MAESTRO");
    }
    // Adds one row to the table of libraries, with a fixed description. An empty folder puts the
    // file directly under the base folder. Nothing reaches a manager until load() is called again.
    void library(const std::string& code, const std::string& file, const std::string& folder = "")
    {
        defs.exec("INSERT INTO WV_BIBLIOTECAS_PDF_MAESTRO VALUES (" + db::quoteSqlText(code) + ", 'Biblioteca', " +
                  db::quoteSqlText(file) + ", " + db::quoteSqlText(folder) + ")");
    }
    // Ties an image name to a page number of the library's PDF. The numbers must rise without a
    // gap, or the load stops.
    void page(const std::string& code, int number, const std::string& image)
    {
        defs.exec("INSERT INTO WV_BIBLIOTECAS_PDF_METAFILES VALUES (" + db::quoteSqlText(code) + ", " +
                  std::to_string(number) + ", " + db::quoteSqlText(image) + ")");
    }
    bool load(clsGestorImpresionPDF& manager) { return manager.booInicializar(defs.database(), base); }
};

// Writes a complete 24-bit uncompressed bitmap, all black, because the tests that use it need
// width and height to be readable from the file. Header fields not set here stay zero, which means
// no compression and no stated resolution.
void writeBmp(const std::string& path, int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: 719 pixels take 2157 bytes, stored as
    // 2160.
    const int row = (width * 3 + 3) / 4 * 4;
    // The two headers take 14 + 40 = 54 bytes, so a bitmap of 4 by 2 has 54 + 2 * 12 = 78.
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
    std::string bytes(size, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // The format stores its numbers with the lowest byte first: 54 becomes 36 00 00 00 in
        // hexadecimal.
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PdfLibraries, APageOutOfSequenceStopsTheLoadingNamingBothPages)
{
    Catalogue c;
    c.library("L", "L.PDF");
    c.page("L", 1, "A.WMF");
    c.page("L", 2, "B.WMF");
    c.page("L", 4, "D.WMF");
    ui().answerMessage(platform::vb::OK);
    clsGestorImpresionPDF manager;
    EXPECT_FALSE(c.load(manager));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text,
              "Error de control en la carga de la tabla 'WV_BIBLIOTECAS_PDF_METAFILES'.\r\n"
              "Biblioteca 'L' : Se va a cargar la página 4 antes de que se haya cargado la página 3");
    ASSERT_EQ(manager.colBibliotecas().size(), 1u);
    // The load stops at the gap but does not undo itself: the library and its pages 1 and 2 stay
    // in the manager, so a caller has to heed the false result.
    EXPECT_EQ(manager.colBibliotecas()[0].colPaginas.size(), 2u);
}

TEST(PdfLibraries, ImagesThatDifferInFolderExtensionOrCaseAreOnePage)
{
    Catalogue c;
    c.library("L", "L.PDF");
    c.page("L", 1, "Forms/m1.wmf");
    // Folder, extension, outer blanks and case do not count, so both rows have the key "M1". The
    // second would make the page ambiguous, and the load fails.
    c.page("L", 2, " M1 ");
    ui().answerMessage(platform::vb::OK);
    clsGestorImpresionPDF manager;
    EXPECT_FALSE(c.load(manager));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
    EXPECT_EQ(strClavePagina("Forms/m1.wmf"), "M1");
    EXPECT_EQ(strClavePagina("Forms\\m1.wmf"), "M1");
}

TEST(PdfLibraries, EveryMissingPageImageIsNamedBeforeTheLoadingFails)
{
    Catalogue c;
    c.library("PRUEBA", "P.PDF");  // the fixture's, which its pages fill
    c.defs.document("340");
    c.defs.page({.code = "1", .ficCas = "P_CAS.WMF", .ficEus = "P_EUS.WMF"});
    // The empty second name asks for no image, so it raises no message.
    c.defs.page({.code = "2", .order = 2, .ficCas = "Q_CAS.WMF", .ficEus = ""});
    c.clear();  // the fixture's own library holds them all; this test's lacks two
    c.library("L", "L.PDF");
    c.page("L", 1, "P_CAS.WMF");
    // One answer for each missing image: the check goes on after the first one and fails only at
    // the end, so that all of them are told in one run.
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    clsGestorImpresionPDF manager;
    EXPECT_FALSE(c.load(manager));
    EXPECT_EQ(ui().messageTexts(),
              (std::vector<std::string>{"No se encuentra el impreso 'P_EUS.WMF' en la biblioteca PDF.",
                                        "No se encuentra el impreso 'Q_CAS.WMF' en la biblioteca PDF."}));
}

TEST(PdfLibraries, ALibraryMustLieUnderTheBaseFolder)
{
    // The path may leave the base folder through the file or through the folder, by ".." or by an
    // absolute path. Each way must be refused with one message.
    for (const auto& [file, folder] : std::vector<std::pair<std::string, std::string>>{
             {"../L.PDF", ""}, {"L.PDF", "PDF/../.."}, {"/etc/L.PDF", ""}, {"L.PDF", "/tmp"}}) {
        SCOPED_TRACE(folder + " " + file);
        Catalogue c;
        c.library("L", file, folder);
        ui().answerMessage(platform::vb::OK);
        clsGestorImpresionPDF manager;
        EXPECT_FALSE(c.load(manager));
        ASSERT_EQ(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].title, "");
        // Each pass expects exactly one box, so those of the pass before are removed.
        ui().clear();
    }
    Catalogue c;
    c.library("L", "Prelmo.pdf", "PDF");
    clsGestorImpresionPDF manager;
    EXPECT_TRUE(c.load(manager));
    EXPECT_EQ(manager.colBibliotecas()[0].strFicheroPDF, c.base + "/PDF/Prelmo.pdf");
}

TEST(PdfLibraries, AnEmptyCodeStartsOnTheOnlyLibraryAndFailsWithTwo)
{
    // Has to stand before the document is started, so that the document works on the recording
    // component and not on a real PDF. The library file then needs little more than to exist.
    printtest::RecordedPdfComponents pdf;
    Catalogue c;
    c.library("UNA", "UNA.PDF");
    printtest::writeBytes(c.base + "/UNA.PDF", "%PDF-1.4\n");
    clsGestorImpresionPDF manager;
    ASSERT_TRUE(c.load(manager));
    std::shared_ptr<clsDocPDF> document;
    EXPECT_TRUE(manager.booIniciarDocPDF(document, ""));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->strCodigoBiblioteca, "UNA");
    EXPECT_TRUE(document->booIniciado());

    c.library("OTRA", "OTRA.PDF");
    // The manager works on what it loaded, so the new row counts only after a second load. With
    // two libraries the empty code is no longer resolved to either.
    ASSERT_TRUE(c.load(manager));
    ui().answerMessage(platform::vb::OK);
    std::shared_ptr<clsDocPDF> none;
    EXPECT_FALSE(manager.booIniciarDocPDF(none, ""));
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>{"No se encuentra la biblioteca de impresos '': "}));
    // Codes match in any case.
    EXPECT_TRUE(manager.booIniciarDocPDF(document, "una"));
}

// The origin lies 6 mm from the left and 9 mm from the top. Each axis has its own scale: 10755
// twips across are 190 mm, giving 196, and 15755 down are 277 mm, giving 286.
TEST(PdfPlacing, TwipsBecomeMillimetresOfTheSheet)
{
    EXPECT_DOUBLE_EQ(clsGestorImpresionPDF::dblMilimetrosX(0), 6);
    EXPECT_DOUBLE_EQ(clsGestorImpresionPDF::dblMilimetrosY(0), 9);
    EXPECT_DOUBLE_EQ(clsGestorImpresionPDF::dblMilimetrosX(10755), 196);
    EXPECT_DOUBLE_EQ(clsGestorImpresionPDF::dblMilimetrosY(15755), 286);
}

TEST(PdfPlacing, PagesValuesAndPicturesReachTheComponent)
{
    printtest::RecordedPdfComponents pdf;
    Catalogue c;
    c.library("L", "L.PDF");
    c.page("L", 1, "A.WMF");
    c.page("L", 2, "B.WMF");
    printtest::writeBytes(c.base + "/L.PDF", "%PDF-1.4\n");
    // The name carries the size in twips, at 57 to the millimetre: 5700 by 570 is laid as 100.0 by
    // 10.0 mm, whatever the 4 by 2 pixels say.
    const std::string sized = c.base + "/XUQBMPRBC_D_5700_570_1.BMP";
    const std::string plain = c.base + "/FOTO.BMP";
    writeBmp(sized, 4, 2);
    writeBmp(plain, 719, 1039);
    clsGestorImpresionPDF manager;
    ASSERT_TRUE(c.load(manager));
    std::shared_ptr<clsDocPDF> document;
    ASSERT_TRUE(manager.booIniciarDocPDF(document, "L"));
    // Drops the calls made by starting the document, so the list below begins with the first page.
    pdf.log->calls.clear();
    // The image name chooses the library's page: "b.wmf" is page 2 there but becomes page 1 of the
    // document, hence "import 2 -> 1".
    EXPECT_TRUE(manager.booNuevaPagina(document.get(), "b.wmf", "V"));
    EXPECT_TRUE(manager.booNuevaPagina(document.get(), "A.WMF", ""));  // anything but "V": landscape
    EXPECT_TRUE(manager.booImprimirValor(document.get(), 10755, 15755, "fin", false, 0));
    // An angle other than 0 goes through the component's rotated text, at the same place a level
    // text would have.
    EXPECT_TRUE(manager.booImprimirValor(document.get(), 0, 0, "marca", false, 315));
    // A picture at y 0 is laid at 6.2 mm and not at the 9.0 of a text, that is 2.8 mm higher.
    EXPECT_TRUE(manager.booImprimirValor(document.get(), 0, 0, sized, true, 0));
    EXPECT_TRUE(manager.booImprimirValor(document.get(), 0, 0, plain, true, 0));
    const std::vector<std::string> expected = {
        "page 1", "import 2 -> 1", "lay 1", "font Courier  8.0",
        "page 2", "import 1 -> 2", "lay 2", "font Courier  8.0",
        "text 196.0 286.0 fin",
        "rotated 6.0 9.0 315.0 marca",
        "image 4x2 6.0 6.2 100.0 10.0",
        "image 719x1039 6.0 6.2 190.0 275.0",
    };
    EXPECT_EQ(pdf.log->calls, expected);
    EXPECT_EQ(document->lngNumPaginas(), 2);

    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(manager.booNuevaPagina(document.get(), "C.WMF", "V"));
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>{"No se pudo obtener la página 'C.WMF'"}));
    // Without a document both calls do nothing and return true. The page is not even looked up,
    // since "C.WMF" has just failed with a real document.
    EXPECT_TRUE(manager.booNuevaPagina(nullptr, "C.WMF", "V"));
    EXPECT_TRUE(manager.booImprimirValor(nullptr, 0, 0, "x", false, 0));
}

}  // namespace
