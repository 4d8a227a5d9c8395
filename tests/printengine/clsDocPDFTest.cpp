// The PDF document: starting on a library, its pages, and saving to a new
// name renamed over the target, over PoDoFo itself where the file matters.
#include "PrintFixture.h"
#include "base/B_API.h"
#include "printengine/clsDocPDF.h"
#include "runtime/SystemTexts.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <sys/stat.h>

namespace {

using namespace printengine;
using testsupport::ui;

std::string library() { return (testsupport::programFolder() / "VEXDIR" / "PDF" / "Prelmo.pdf").string(); }

// Files the tests write go to the temporary folder, apart from the library in the program's
// folder, which they only read.
std::string target(const std::string& name) { return (testsupport::tempRoot() / name).string(); }

TEST(PdfDocument, AnEmptyLibraryStartsNothingAndPagesAreRefused)
{
    clsDocPDF document;
    // An empty library name is no error: the call returns true, but the document stays unstarted.
    // Callers have to ask booIniciado(), as pages are refused until a library is loaded.
    EXPECT_TRUE(document.booIniciarDocumento(""));
    EXPECT_FALSE(document.booIniciado());
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document.booNuevaPagina("V", 1));
    EXPECT_EQ(ui().messageTexts(),
              (std::vector<std::string>{"No se puede cargar la página ya que no se ha iniciado el documento."}));
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document.booIniciarDocumento(target("NADA.PDF")));
    EXPECT_EQ(ui().messageTexts().back(),
              "Error al iniciar el documento. No existe la biblioteca: '" + target("NADA.PDF") + "'.");
}

// The library's failures are told from the catalogue, in the user's language.
TEST(PdfDocument, ADamagedLibraryIsToldAsDamagedInBothLanguages)
{
    const std::string damaged = target("DANADA.PDF");
    // The first line is that of a PDF, but there is no cross-reference table or trailer behind it,
    // so the file exists and still cannot be loaded.
    printtest::writeBytes(damaged, "%PDF-1.4\n1 0 obj << /Type /Catalog >>\nbasura sin tabla\n");
    for (const char* language : {"C", "E"}) {
        runtime::setSystemLanguage(language);
        clsDocPDF document;
        ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(document.booIniciarDocumento(damaged));
        EXPECT_EQ(ui().boxes().back().text, runtime::systemTextIn(language, "pdf.damaged"));
    }
    // The language outlasts the test, so it is put back for the ones that follow.
    runtime::setSystemLanguage("C");
}

TEST(PdfDocument, OnlyWholePagesAreCounted)
{
    clsDocPDF document;
    ASSERT_TRUE(document.booIniciarDocumento(library()));
    EXPECT_TRUE(document.booNuevaPagina("V", 1));
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document.booNuevaPagina("V", 99));  // the library has ten pages
    EXPECT_EQ(ui().boxes().back().title, "");
    EXPECT_EQ(ui().boxes().back().text, "La biblioteca PDF no tiene esa página.");
    // The refused page 99 left the count as it was after the first page.
    EXPECT_EQ(document.lngNumPaginas(), 1);
    // Starting again on the same object drops the pages made so far, so the count returns to 0.
    ASSERT_TRUE(document.booIniciarDocumento(library()));
    EXPECT_EQ(document.lngNumPaginas(), 0);
}

TEST(PdfDocument, ThreePagesOnOneLibraryPageHoldOneImportedForm)
{
    clsDocPDF document;
    ASSERT_TRUE(document.booIniciarDocumento(library()));
    // All three pages lie on library page 3. It has to be imported once and shared, or the file
    // would grow with a copy of the form for each page.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(document.booNuevaPagina("V", 3));
    const std::string file = target("TRES.PDF");
    EXPECT_TRUE(document.booGenerarDocumentoPDF_Como(file, false));
    // The name given to this way of saving is not kept as the document's own name.
    EXPECT_EQ(document.strNombreFicheroPDF(), "");
    const std::string bytes = printtest::readBytes(file);
    // Counts the form objects in the raw bytes of the file, which works because their dictionaries
    // are written uncompressed.
    const std::regex form(R"(/Subtype\s*/Form)");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), form), std::sregex_iterator()), 1);
    // The library's pages are not pages of the document.
    std::smatch count;
    ASSERT_TRUE(std::regex_search(bytes, count, std::regex(R"(/Count\s+(\d+))")));
    EXPECT_EQ(count[1], "3");
}

TEST(PdfDocument, SavingNeedsANameAndReplacesAReadOnlyFile)
{
    clsDocPDF document;
    ASSERT_TRUE(document.booIniciarDocumento(library()));
    ASSERT_TRUE(document.booNuevaPagina("H", 1));
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document.booGenerarDocumentoPDF(false));
    // A name made only of blanks is treated like no name at all.
    document.AsignarNombreFichero("  ");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document.booGenerarDocumentoPDF(false));
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>(2, "Debe asignar el nombre del fichero a generar.")));

    std::vector<std::string> opened;
    // Takes the place of the real desktop opener, so that no viewer starts and the path handed
    // over can be checked. Returning true reports the opening as done.
    B_API::installDesktopOpener([&](const std::string& what, std::string&) {
        opened.push_back(what);
        return true;
    });
    const std::string file = target("SOLO_LECTURA.PDF");
    printtest::writeBytes(file, "old");
    ::chmod(file.c_str(), 0444);
    document.AsignarNombreFichero(file);
    // The old file is read-only, so writing into it would be refused to an ordinary user. Renaming
    // a new file over it needs permission on the folder only.
    EXPECT_TRUE(document.booGenerarDocumentoPDF(true));
    // The opener refers to the local vector, so it is removed before that goes out of scope.
    B_API::installDesktopOpener(nullptr);
    EXPECT_EQ(printtest::readBytes(file).rfind("%PDF", 0), 0u);
    EXPECT_EQ(opened, (std::vector<std::string>{file}));
}

TEST(PdfDocument, AFullDiskKeepsTheOldFile)
{
    clsDocPDF document;
    ASSERT_TRUE(document.booIniciarDocumento(library()));
    ASSERT_TRUE(document.booNuevaPagina("V", 1));
    const std::string file = target("LLENO.PDF");
    // The old content has to be there before the failing save, to show afterwards that it was not
    // touched.
    printtest::writeBytes(file, "old");
    ui().answerMessage(platform::vb::OK);
    {
        // A limit of 1000 bytes per file makes the writing fail midway, as a full disk would. The
        // block ends the object's life before the checks.
        testsupport::FileSizeLimit full(1000);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(document.booGenerarDocumentoPDF_Como(file, false));
    }
    EXPECT_EQ(ui().boxes().back().title, "");
    EXPECT_EQ(ui().boxes().back().text.rfind("El archivo es demasiado grande", 0), 0u) << ui().boxes().back().text;
    EXPECT_EQ(printtest::readBytes(file), "old");
    // The new file is first written under a name beginning with "~PDF". None may be left in the
    // folder once the save has failed.
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempRoot()))
        EXPECT_EQ(entry.path().filename().string().rfind("~PDF", 0), std::string::npos) << entry.path();
}

}  // namespace
