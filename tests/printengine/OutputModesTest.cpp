// Output modes: processors of a family for file and printer output, their
// temporary folders, the preview, and stored files printed page by page.
#include "PrintFixture.h"
#include "base/QLG_FIC.h"
#include "platform/RandomSource.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_Impresion.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace printengine;
using printtest::texts;
using testsupport::ui;
namespace fs = std::filesystem;

// Gives the path of the folder that holds the temporary folders of the documents; it does not
// create it.
std::string xuq()
{
    return QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioTemporal(), "XUQ");
}

// A loaded processor whose document has a portrait page 34001 (box 1 at
// 1000, 2000), a landscape page 34002 (box 1 too) and a page 34003 never
// printed; the printer is a recorder with one printer.
struct Family {
    printtest::DefinitionDatabase defs;
    ClsProcesadorImpresion pi;
    std::shared_ptr<RecordingSurface> printer = printtest::printerRecorder();

    // The code gives the stored file its name, in capitals: "Prelmo" leads to PRELMO.TXT. The
    // revision matters to the PDF test, which asks for 3.
    explicit Family(const std::string& code = "Prelmo", int revision = 0)
    {
        defs.document("340");
        defs.page({.code = "34001", .inicio = "S"});
        defs.page({.code = "34002", .order = 2, .orientation = "H"});
        defs.page({.code = "34003", .order = 3, .especial = "NOIMPRIMIBLE"});
        for (const char* page : {"34001", "34002", "34003"})
            defs.field({.page = page, .counter = 1, .px = 1000, .py = 2000});
        // An empty file will do for the blank form, as the recorder notes images without reading
        // them.
        printtest::writeBytes(defs.imageFolder() + "/P_CAS.WMF", "");
        EXPECT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), code, 1, 0, revision));
        printer->printerNames = {"Cola"};
        printer->current = "Cola";
        installPrinterSurface(printer);
    }
    // The printer surface is shared by the whole program, so it is taken out again for the tests
    // that follow. The temporary folders go first, while pi and its list of them are still alive.
    ~Family()
    {
        pi.DestruirCarpetasTemporales();
        installPrinterSurface(nullptr);
    }
    // A stored document of the given pages, one value each.
    std::string stored(const std::vector<std::string>& pages)
    {
        auto doc = pi.objProcesadorImpresion_ModoFichero("I", "ref", false);
        EXPECT_TRUE(doc);
        // EXPECT_TRUE lets the function go on after a failure, and ASSERT_TRUE cannot be used in a
        // function that returns a value, so a missing document has to be caught here.
        if (!doc) return {};
        // The values are numbered through the document and not by page: two pages hold v1 and v2.
        int n = 0;
        for (const std::string& page : pages)
            doc->ImprimirPagina(*texts({{"K_1", "v" + std::to_string(++n)}}), page, "Ostrelo");
        // The file is complete once the document has been ended. The document object goes away on
        // return, but the file stays until the family's temporary folders are removed.
        doc->FinalizarDocumento();
        return doc->strFicheroDOC();
    }
};

TEST(OutputModes, FileModeProcessorsGetFoldersOfTheirOwnUnderXuq)
{
    Family f("DA13");
    auto first = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
    auto second = f.pi.objProcesadorImpresion_ModoFichero("", "", true);
    ASSERT_TRUE(first && second);
    const std::string a = QLG_FIC::strCarpetaPadre(first->strFicheroDOC());
    const std::string b = QLG_FIC::strCarpetaPadre(second->strFicheroDOC());
    EXPECT_NE(a, b);
    EXPECT_EQ(QLG_FIC::strCarpetaPadre(a), xuq());
    EXPECT_EQ(QLG_FIC::strCarpetaPadre(b), xuq());
    EXPECT_EQ(first->strFicheroDOC(), a + "/DA13.TXT");
    // The folders are noted in the family's processor in the order they were made, which is how it
    // can remove them later without the processors that use them.
    EXPECT_EQ(*f.pi.colCarpetasTemporales, (std::vector<std::string>{a, b}));
    struct stat info {};
    ASSERT_EQ(::stat(xuq().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. 0700 lets the owner in and
    // nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The family's own processor has no file mode, so it has no stored file either, although two
    // were started from it.
    EXPECT_EQ(f.pi.strFicheroDOC(), "");
}

TEST(OutputModes, TakenFolderNamesMoveToTheNextAttempt)
{
    Family f;
    // Every draw gives 57.
    auto previous = platform::installRandomSource(std::make_unique<platform::SequenceRandomSource>(
        std::vector<double>{56.5 / 999}));
    // Takes the first name in advance. The draw gives the first three digits, 057, and the attempt
    // the last three, so the search goes from P057000 to P057001.
    fs::create_directories(xuq() + "/P057000");
    auto doc = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->strFicheroDOC(), xuq() + "/P057001/PRELMO.TXT");
    // A link in the place of a name is taken as well.
    fs::create_symlink("/tmp", xuq() + "/P057002");
    // The draw is 57 again, so the attempts run over 000, 001 and the link at 002 before 003 is
    // free. Accepting the link would have put the document in /tmp itself.
    auto next = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->strFicheroDOC(), xuq() + "/P057003/PRELMO.TXT");
    // The family did not make the link, so its destructor would leave it. fs::remove deletes the
    // link and not the folder it points to.
    fs::remove(xuq() + "/P057002");
    // The random source is shared by the whole program; without this, later tests would keep
    // drawing 57.
    platform::installRandomSource(std::move(previous));
}

TEST(OutputModes, NoFreeFolderAfterTheLastAttempt)
{
    Family f;
    auto previous = platform::installRandomSource(std::make_unique<platform::SequenceRandomSource>(
        std::vector<double>{56.5 / 999}));
    // Attempts 0 to 1000 are 1001 names. The format pads to three digits but does not cut, so the
    // last one is P0571000, which still fits the buffer.
    for (int attempt = 0; attempt <= 1000; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "P057%03d", attempt);
        fs::create_directories(xuq() + "/" + name);
    }
    ui().answerMessage(platform::vb::OK);
    // With every name taken, the caller gets a null processor after the box, not an endless
    // search.
    EXPECT_FALSE(f.pi.objProcesadorImpresion_ModoFichero("", "", false));
    EXPECT_EQ(ui().boxes().at(0).text, "Iniciar impresión a fichero: No se pudo crear la carpeta temporal.");
    platform::installRandomSource(std::move(previous));
    // These folders were made by the test and are not in the family's list, so the destructor
    // would not remove them.
    fs::remove_all(xuq());
}

TEST(OutputModes, TemporaryFoldersAreRemovedOnceEvenAfterTheirProcessorsWent)
{
    Family f;
    std::string folder;
    {
        auto doc = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
        ASSERT_TRUE(doc);
        doc->ImprimirPagina(*texts({{"K_1", "x"}}), "34001", "t");
        doc->FinalizarDocumento();
        // The path is kept outside the block because doc is destroyed at its end. The folder
        // outlives it, and the family's processor is the one to remove it.
        folder = QLG_FIC::strCarpetaPadre(doc->strFicheroDOC());
    }
    ASSERT_TRUE(fs::exists(folder));
    f.pi.DestruirCarpetasTemporales();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(f.pi.colCarpetasTemporales->empty());
    // A second call finds the list empty and does nothing, so calling it here and again from the
    // destructor does no harm.
    f.pi.DestruirCarpetasTemporales();
    EXPECT_TRUE(f.pi.colCarpetasTemporales->empty());
}

TEST(OutputModes, PrintParametersFromAPdfName)
{
    // The processor is never started: this calculation needs neither definitions nor a database.
    ClsProcesadorImpresion pi;
    std::string printer = "Cola";
    std::string pdf = "/tmp/x.pdf";
    bool normal = true;
    bool toPdf = false;
    bool preview = true;
    // A PDF name wins over everything else: the printer's name is cleared, and normal printing and
    // the preview are switched off. The flags start with the opposite values, so the checks show
    // that the call sets them.
    pi.CalcularParametrosImpresion(printer, pdf, normal, toPdf, preview);
    EXPECT_EQ(printer, "");
    EXPECT_TRUE(toPdf);
    EXPECT_FALSE(normal);
    EXPECT_FALSE(preview);
    printer = "Cola";
    pdf.clear();
    // The first call switched the preview off, so it is raised again. Without a PDF name the
    // preview is left as the caller asked, and so is the printer.
    preview = true;
    pi.CalcularParametrosImpresion(printer, pdf, normal, toPdf, preview);
    EXPECT_EQ(printer, "Cola");
    EXPECT_FALSE(toPdf);
    EXPECT_TRUE(normal);
    EXPECT_TRUE(preview);
}

TEST(OutputModes, PreviewNeedsAStoredFile)
{
    Family f;
    bool asked = true;
    // With no mode set the preview is refused without a box: the first box found below belongs to
    // the next call. asked starts true to show that a refusal clears it.
    f.pi.Preview_ModoLibre("C", "", asked);
    EXPECT_FALSE(asked);
    // In printer mode there is no stored file to show, so the preview is refused with a box and no
    // print is asked for.
    auto printing = f.pi.objProcesadorImpresion_ModoImpresion("Cola");
    ASSERT_TRUE(printing);
    ui().answerMessage(platform::vb::OK);
    asked = true;
    printing->Preview_ModoDeclaracion("r", "C", "", asked);
    EXPECT_FALSE(asked);
    EXPECT_EQ(ui().boxes().at(0).text, "La función de previsualización solo está disponible en modo FICHERO");
    auto doc = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
    ASSERT_TRUE(doc);
    // Closing the document makes it forget its file, and the preview then has nothing to show.
    doc->Cerrar_DOC();
    EXPECT_EQ(doc->strFicheroDOC(), "");
    // Clears the earlier box, so that the indexes below count from this preview. It raises two
    // boxes, so two answers are queued.
    ui().clear();
    ui().answerMessage(platform::vb::OK);
    ui().answerMessage(platform::vb::OK);
    doc->Preview_ModoLibre("C", "", asked);
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "Preview");
    EXPECT_EQ(ui().boxes()[1].text, "Antes de previsualizar debe realizar la impresión a fichero.");
}

TEST(OutputModes, PreviewWindowGetsTheStoredFileAndTellsWhetherToPrint)
{
    Family f;
    const std::string file = f.stored({"34001"});
    auto doc = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
    ASSERT_TRUE(doc);
    doc->ImprimirPagina(*texts({{"K_1", "x"}}), "34001", "t");
    doc->FinalizarDocumento();
    PreviewRequest seen;
    // The window stands in for the user: it keeps the request for the checks and answers true,
    // meaning print. That answer comes back through asked.
    installPreviewWindow([&](const PreviewRequest& request) {
        seen = request;
        return true;
    });
    bool asked = false;
    doc->Preview_ModoDeclaracion(" ref ", "E", "Cola", asked);
    // The window refers to the local seen, so it has to be taken out before the test ends.
    installPreviewWindow(nullptr);
    EXPECT_TRUE(asked);
    EXPECT_EQ(seen.strFichero, doc->strFicheroDOC());
    // The reference reaches the window trimmed and in capitals: " ref " becomes "REF".
    EXPECT_EQ(seen.strReferencia, "REF");
    EXPECT_EQ(seen.lngTipoPreview, 2);
    EXPECT_TRUE(seen.booMostrarEjemplarNoValido);
    (void)file;
}

// Each seam of the engine that the program fills, left empty: the work is
// refused with a box that names the missing piece, in the program's language,
// and nothing is taken as printed.
TEST(OutputModes, EachSeamLeftEmptyRefusesNamingWhatIsMissing)
{
    struct Case {
        const char* idioma;
        const char* surface;
        const char* writer;
        const char* preview;
    } cases[] = {
        {"C", "El programa no tiene instalado el componente QtPrinterSurface: no se imprime nada.",
         "El programa no tiene instalado el componente clsFicFC_XML: no se imprime nada.",
         "El programa no tiene instalado el componente F_PREVIEW: no se imprime nada."},
        {"E", "Programak ez du QtPrinterSurface osagaia instalatuta: ez da ezer inprimatuko.",
         "Programak ez du clsFicFC_XML osagaia instalatuta: ez da ezer inprimatuko.",
         "Programak ez du F_PREVIEW osagaia instalatuta: ez da ezer inprimatuko."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        // Set before anything is started, so that all the boxes of this round come in the language
        // of the case.
        runtime::setSystemLanguage(c.idioma);
        Family f;
        const std::string file = f.stored({"34001"});

        // No printer surface: neither the printer's choice nor a stored file's print.
        installPrinterSurface(nullptr);
        ui().clear();
        ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(B_PRINTER::booInicializarImpresora("Cola", 1));
        ASSERT_EQ(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].text, c.surface);
        ui().clear();
        ui().answerMessage(platform::vb::OK);  // the printer's choice
        ui().answerMessage(platform::vb::OK);  // the end of the document
        // Two boxes are expected because the surface is asked for twice, once to choose the
        // printer and once to end the document. The pages between them add none.
        EXPECT_FALSE(f.pi.booImprimir_DocFichero(file, "Cola", true));
        EXPECT_EQ(ui().boxes().size(), 2u);
        for (const auto& box : ui().boxes()) EXPECT_EQ(box.text, c.surface);

        // No common-format writer: the document asked for one does not start.
        ui().clear();
        ui().answerMessage(platform::vb::OK);
        const std::string xml = testsupport::tempFolder().string() + "/common.xml";
        // The path of a common-format file as last argument is what calls for the writer. The
        // document is refused as a whole and the file is not begun.
        EXPECT_FALSE(f.pi.objProcesadorImpresion_ModoFichero("I", "ref", false, xml));
        ASSERT_GE(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].text, c.writer);
        EXPECT_FALSE(fs::exists(xml));

        // No preview window: no print is asked for.
        auto doc = f.pi.objProcesadorImpresion_ModoFichero("", "", false);
        ASSERT_TRUE(doc);
        doc->ImprimirPagina(*texts({{"K_1", "x"}}), "34001", "t");
        doc->FinalizarDocumento();
        ui().clear();
        ui().answerMessage(platform::vb::OK);
        bool asked = true;
        doc->Preview_ModoDeclaracion("ref", c.idioma, "Cola", asked);
        EXPECT_FALSE(asked);
        ASSERT_EQ(ui().boxes().size(), 1u);
        EXPECT_EQ(ui().boxes()[0].text, c.preview);
    }
    // The language is kept for the whole program, so it goes back to "C" for the tests that
    // follow.
    runtime::setSystemLanguage("C");
}

TEST(StoredPages, PagesMarkedNotPrintableAreSkipped)
{
    Family f;
    const std::string file = f.stored({"34003", "34003"});
    // Forgets what the recorder noted so far, so the checks see this print alone.
    f.printer->operations.clear();
    // Skipping every page is not a failure: the print gives true and the printer's document is
    // ended once, with no text drawn and no page advanced.
    EXPECT_TRUE(f.pi.booImprimir_DocFichero(file, "Cola", true));
    EXPECT_TRUE(f.printer->only("text").empty());
    EXPECT_TRUE(f.printer->only("page").empty());
    EXPECT_EQ(f.printer->only("end").size(), 1u);
}

TEST(StoredPages, LandscapePageSwitchesThePrinterAndBack)
{
    Family f;
    const std::string file = f.stored({"34001", "34002", "34001"});
    f.printer->operations.clear();
    EXPECT_TRUE(f.pi.booImprimir_DocFichero(file, "Cola", true, "", nullptr, "Etiquetas"));
    // Orientation 2 is set for the second page, which is landscape, and 1 for the third. The first
    // page sets none, as the printer is already upright, so three pages give two changes.
    EXPECT_EQ(f.printer->only("orientation"), (std::vector<std::string>{"orientation 2", "orientation 1"}));
    EXPECT_EQ(f.printer->only("page").size(), 3u);
    EXPECT_EQ(f.printer->operations.back(), "end");
    // The blank form is drawn once for each page.
    EXPECT_EQ(f.printer->only("image").size(), 3u);
}

TEST(StoredPages, SecondDocumentRecordStopsThePrinting)
{
    Family f;
    const std::string file = f.stored({"34001", "34001"});
    const std::string bytes = printtest::readBytes(file);
    // Writing the contents twice gives a file with two document records, each followed by two
    // pages.
    printtest::writeBytes(file, bytes + bytes);
    f.printer->operations.clear();
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(f.pi.booImprimir_DocFichero(file, "Cola", true));
    EXPECT_EQ(ui().boxes().at(0).text, "El archivo contiene 2 registros de tipo 'DOC '.");
    // The file is printed as it is read: the two pages before the second document record are
    // already out when the error comes.
    EXPECT_EQ(f.printer->only("page").size(), 2u);
}

TEST(StoredPages, PositionsAreRoundedToWholeTwips)
{
    // 1500.6 is rounded up to 1501, an empty position counts as 0, and of "12abc" the leading
    // digits are used.
    for (const auto& [px, x] : std::vector<std::pair<std::string, int>>{{"1500.6", 1501}, {"", 0}, {"12abc", 12}}) {
        Family f;
        const std::string file = f.stored({"34001"});
        std::string bytes = printtest::readBytes(file);
        const std::size_t at = bytes.find("PX='1000'");
        ASSERT_NE(at, std::string::npos);
        // "PX='1000'" is 9 characters long. PY is left alone, so its 2000 shows that changing the
        // one position does not disturb the other.
        bytes.replace(at, 9, "PX='" + px + "'");
        printtest::writeBytes(file, bytes);
        f.printer->operations.clear();
        EXPECT_TRUE(f.pi.booImprimir_DocFichero(file, "Cola", true));
        const auto drawn = printtest::drawnValues(*f.printer);
        ASSERT_EQ(drawn.size(), 1u) << px;
        EXPECT_EQ(drawn[0].x, x) << px;
        EXPECT_EQ(drawn[0].y, 2000) << px;
    }
}

TEST(StoredPages, DraftMarkIsPaintedThreeTimesUnderTheFields)
{
    Family f;
    auto pictures = std::make_shared<MarkPictures>();
    // A plain white picture with its size in pixels and one 32-bit value for each of them. The
    // recorder notes the size, 209x137, so the colours do not matter.
    pictures->borrador = Picture{209, 137, std::vector<std::uint32_t>(209 * 137, 0xFFFFFFFFu)};
    installMarkPictures(pictures);
    const std::string file = f.stored({"34001"});
    PropertyCollection documentProperties;
    PageRecordReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file, error));
    std::string line;
    std::uint64_t position = 0;
    // Reads past the document record at the head of the file; the page loader carries on from
    // there with the first page.
    ASSERT_TRUE(reader.next(line, position));
    std::optional<PaginaAlmacenada> page = B_FUN_IMAGEN::colCargarPagina(reader, "", nullptr);
    ASSERT_TRUE(page);
    f.printer->operations.clear();
    B_Impresion::ImprimirPaginaMemorizadaEnImpresora(f.pi, documentProperties, *page, "Cola", true, "");
    // The pictures are shared by the whole program and would mark the pages of later tests.
    installMarkPictures(nullptr);
    std::vector<std::string> kept;
    // Leaves out operations such as the blank form and the page advance. The order of those kept
    // is the point: what comes later is painted over what came before, so the value ends up on top
    // of the mark.
    for (const std::string& operation : f.printer->operations)
        if (operation.rfind("picture", 0) == 0 || operation.rfind("text", 0) == 0 ||
            operation.rfind("color", 0) == 0 || operation == "end")
            kept.push_back(operation);
    // The corner text in black over a white ring of itself, 20 twips round,
    // so that it reads on the form's black title block.
    const std::vector<std::string> expected = {
        "picture 209x137 0 0",
        "picture 209x137 4000 2000",
        "picture 209x137 4000 7000",
        "color 255 255 255",
        "text -20 10 Ejemplar no válido para su presentación.",
        "text 20 10 Ejemplar no válido para su presentación.",
        "text 0 -10 Ejemplar no válido para su presentación.",
        "text 0 30 Ejemplar no válido para su presentación.",
        "color 0 0 0",
        "text 0 10 Ejemplar no válido para su presentación.",
        "text 1000 2010 v1        ",
        "end",
    };
    // The value is padded to 10 characters, and a box at Y 2000 is noted at 2010 in the raw
    // operations.
    EXPECT_EQ(kept, expected);
}

TEST(StoredPages, IntoAPdfDocumentTheMarkIsTurnedText)
{
    printtest::RecordedPdfComponents pdf;
    Family f("Prelmo", 3);
    // The print reads the blank pages from this library file, so there has to be one. The
    // components are recorders, so its first line is enough.
    printtest::writeBytes(f.defs.libraryFile(), "%PDF-1.4\n");
    const std::string file = f.stored({"34001"});
    std::shared_ptr<clsDocPDF> none;
    const std::string target = f.defs.imageFolder() + "/OUT.PDF";
    // Given a null document and a target, the call makes, saves and closes a document by itself,
    // and the caller's pointer stays null.
    EXPECT_TRUE(f.pi.booImprimirPDF_DocFichero(file, none, "PRUEBA", target, false));
    EXPECT_FALSE(none);
    EXPECT_TRUE(std::filesystem::exists(target));
    // Forgets the calls of the first print, so that the list starts with the document opened next.
    pdf.log->calls.clear();
    std::shared_ptr<clsDocPDF> given;
    // The other way to print: the caller starts the document and passes it with no target, and the
    // page is added to it. It stays open, so its page count can be asked afterwards.
    ASSERT_TRUE(f.pi.booIniciarDocumentoPDF(given, "PRUEBA"));
    EXPECT_TRUE(f.pi.booImprimirPDF_DocFichero(file, given, "", "", false));
    // The mark's texts at twips (1000, 700), (0, 250)... turned 315 degrees,
    // then once unturned in the corner; the field over them.
    const std::vector<std::string> black = {
        "rotated 23.7 21.3 315.0 Versión en Desarrollo",
        "rotated 6.0 13.4 315.0 Ejemplar no válido para su presentación.",
        "rotated 94.3 56.5 315.0 Versión en Desarrollo",
        "rotated 76.7 48.6 315.0 Ejemplar no válido para su presentación.",
        "rotated 94.3 144.4 315.0 Versión en Desarrollo",
        "rotated 76.7 136.5 315.0 Ejemplar no válido para su presentación.",
        "text 6.0 9.0 Ejemplar no válido para su presentación.",
        "text 23.7 44.2 v1        ",
    };
    const std::vector<std::string> head = {"open " + f.defs.libraryFile(), "page 1", "import 1 -> 1", "lay 1",
                                           "font Courier  8.0"};
    // Makes sure there are five calls to compare in the next line; with fewer, begin() + 5 would
    // run past the end.
    ASSERT_GT(pdf.log->calls.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(pdf.log->calls.begin(), pdf.log->calls.begin() + 5), head);
    // Every text of the mark lies black over four white copies of itself
    // (the ring, 20 twips round), so that it reads on the forms' black title
    // block; the field's value is plain black.
    std::vector<std::string> blackSeen;
    // The head sets no colour, so drawing starts in black. The loop then follows the colour calls:
    // texts in white are counted, and a text in another colour closes the group and is kept for
    // the comparison with black.
    std::string colour = "colour 0 0 0";
    int whites = 0;
    for (std::size_t i = head.size(); i < pdf.log->calls.size(); ++i) {
        const std::string& call = pdf.log->calls[i];
        if (call.rfind("colour", 0) == 0) {
            colour = call;
            continue;
        }
        if (colour == "colour 255 255 255") {
            ++whites;
            continue;
        }
        // Seven of the eight black texts belong to the mark and need four white copies just before
        // them. The field's value is the eighth and has none.
        if (call.find("v1") == std::string::npos) {
            EXPECT_EQ(whites, 4) << call;
        }
        whites = 0;
        blackSeen.push_back(call);
    }
    EXPECT_EQ(blackSeen, black);
    const std::vector<std::string> cornerRing = {
        "colour 255 255 255",
        "text 5.6 9.0 Ejemplar no válido para su presentación.",
        "text 6.4 9.0 Ejemplar no válido para su presentación.",
        "text 6.0 8.6 Ejemplar no válido para su presentación.",
        "text 6.0 9.4 Ejemplar no válido para su presentación.",
        "colour 0 0 0",
    };
    // The loop above counts the white copies but does not look at their places. This finds the
    // corner's ring as one unbroken run of calls: 0.4 to the left, right, above and below of 6.0
    // and 9.0, then back to black.
    EXPECT_NE(std::search(pdf.log->calls.begin(), pdf.log->calls.end(), cornerRing.begin(), cornerRing.end()),
              pdf.log->calls.end());
    EXPECT_EQ(given->lngNumPaginas(), 1);
    // Nothing went to the printer in either print, although one was installed.
    EXPECT_TRUE(f.printer->only("text").empty());
}

}  // namespace
