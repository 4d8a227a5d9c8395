// The engine on a real QPrinter writing PDF, read back with poppler's
// pdftotext -bbox and pdfinfo: where text lines end, apostrophes, page
// orientation, the page count and the mark; fonts; the mark pictures.
#include "printengine/ui/QtPrinterSurface.h"

#include "printengine/PrintFixture.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/ui/F_IMAGENES.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "support/FormTest.h"

#include <QFontInfo>
#include <QPrinter>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <filesystem>

namespace {

using namespace printengine;
using printengineui::QtPrinterSurface;

// One word as pdftotext reports it. The y values grow downwards, so yMax is the lower edge of the
// text; times 20 they become twips, the unit of the engine's positions. Pages count from 1.
struct Word {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
    std::string text;
    int page = 0;
};

// Waits up to a minute for the program, which must be on the search path. Failures are recorded
// with EXPECT, so the test goes on and the caller gets whatever output there was.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page tags and words are matched by one expression in the order of the output. Each page tag
// raises the counter, so a word belongs to the last page tag before it: after the second tag,
// words get page 2.
std::vector<Word> wordsOf(const std::string& pdf)
{
    const QString html = run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // Only the apostrophe entity is turned back. Other escaped characters stay as entities, so
        // a text with an ampersand would not be found under its plain spelling.
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5).replace("&apos;", "'").toStdString(), page});
    }
    return words;
}

// Compares the whole word and returns the first match, or nullptr when there is none. The pointer
// goes into the vector, which must outlive it.
const Word* find(const std::vector<Word>& words, const std::string& text)
{
    for (const Word& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

// Every test gets a new surface writing to the same out.pdf, so page counts start afresh.
class PdfPrinting : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        surface = std::make_shared<QtPrinterSurface>();
        surface->setPdfOutput(QString::fromStdString(pdf));
        installPrinterSurface(surface);
    }
    // Surface and mark pictures are installed for the whole process, so both are taken out again
    // before the base class cleans up; otherwise the next test would find them.
    void TearDown() override
    {
        installPrinterSurface(nullptr);
        installMarkPictures(nullptr);
        FormTest::TearDown();
    }
    // The printable area's top-left corner on an A4 page, in twips.
    static QPointF origin(QPageLayout::Orientation orientation)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(orientation);
        // pdftotext measures from the edge of the sheet, the engine from the printable area. Tests
        // subtract this corner to compare the two; 20 twips make a point.
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        return paint.topLeft() * 20.0;
    }
    std::string pdf = (testsupport::tempRoot() / "out.pdf").string();
    std::shared_ptr<QtPrinterSurface> surface;
};

TEST_F(PdfPrinting, CourierNewValuesEndTheirLine171TwipsBelowY)
{
    // This processor keeps its default size and the other is set to 12. Both values must still end
    // 171 twips below their y, so 2000 gives 2171 whatever the size.
    ClsProcesadorImpresion eight;
    ClsProcesadorImpresion twelve;
    twelve.TamañoLetra("12");
    B_Impresion::Impresora_ImprimirValor(eight, 1000, 2000, "TXT", "OCHO");
    B_Impresion::Impresora_ImprimirValor(twelve, 4000, 2000, "TXT", "DOCE");
    B_Impresion::Impresora_ImprimirValor(eight, 1000, 4000, "TXT", "O#NEILL");
    // Ends the print job, so that the PDF is complete before pdftotext opens it.
    B_Impresion::Impresora_FinDocumento(eight);
    const auto words = wordsOf(pdf);
    const QPointF corner = origin(QPageLayout::Portrait);
    for (const char* text : {"OCHO", "DOCE"}) {
        const Word* word = find(words, text);
        ASSERT_TRUE(word) << text;
        // The tolerance of 12 twips is 0.6 points.
        EXPECT_NEAR(word->yMax * 20 - corner.y(), 2000 + 171, 12) << text;
    }
    EXPECT_NEAR(find(words, "OCHO")->xMin * 20 - corner.x(), 1000, 12);
    ASSERT_TRUE(find(words, "O'NEILL"));
    EXPECT_NEAR(find(words, "O'NEILL")->yMax * 20 - corner.y(), 4000 + 171, 12);
    // Courier New's advance: 0.6 em, 8 points a character at 8 points... in twips 96.
    const Word* eightWide = find(words, "OCHO");
    // 0.6 em at 8 points is 4.8 points, or 96 twips a character; the four letters of OCHO make
    // 384.
    EXPECT_NEAR((eightWide->xMax - eightWide->xMin) * 20, 4 * 96, 8);
}

TEST_F(PdfPrinting, CourierNewIsLiberationMonoAndAMissingFaceIsNotTakenForIt)
{
    // A surface of its own, never installed and without output, as only its font choice is looked
    // at.
    QtPrinterSurface fonts;
    fonts.setFont("COURIER NEW", 8);
    EXPECT_EQ(QFontInfo(QFont(QtPrinterSurface::installedFace("COURIER NEW"))).family(), QStringLiteral("Liberation Mono"));
    // The name asked for is still reported, although another face stands in for it.
    EXPECT_EQ(fonts.fontName(), "COURIER NEW");
    fonts.setFont("Tipo Que No Existe", 8);
    // rfind with position 0 returns 0 only when the text begins with the name. The surface must
    // therefore report some other face instead of claiming the missing one.
    EXPECT_NE(runtime::trimUpper(fonts.fontName()).rfind("TIPO QUE NO EXISTE", 0), 0u);
}

// A document of a portrait, a landscape and a portrait page on SVG blank
// forms, stored and then printed from its page-record file.
TEST_F(PdfPrinting, StoredDocumentSwitchesOrientationAndEndsWithoutABlankSheet)
{
    // Three pages with one field each at the same place, so the data of every page is K_1 and the
    // printed word tells which page it landed on.
    printtest::DefinitionDatabase defs;
    defs.document("340");
    defs.page({.code = "34001", .inicio = "S", .ficCas = "V.SVG"});
    defs.page({.code = "34002", .order = 2, .ficCas = "H.SVG", .orientation = "H"});
    defs.page({.code = "34003", .order = 3, .ficCas = "V.SVG"});
    for (const char* page : {"34001", "34002", "34003"})
        defs.field({.page = page, .counter = 1, .px = 1500, .py = 3000, .length = 12});
    printtest::writeBytes(defs.imageFolder() + "/V.SVG",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="190mm" height="270mm">)"
                          R"(<rect x="10" y="10" width="300" height="40" fill="none" stroke="black"/></svg>)");
    printtest::writeBytes(defs.imageFolder() + "/H.SVG",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="270mm" height="190mm">)"
                          R"(<rect x="10" y="10" width="300" height="40" fill="none" stroke="black"/></svg>)");
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(defs.database(), "C", "340", defs.imageFolder(), "Prelmo", 1, 0, 0));
    auto doc = pi.objProcesadorImpresion_ModoFichero("I", "ref", false);
    ASSERT_TRUE(doc);
    doc->ImprimirPagina(*printtest::texts({{"K_1", "PRIMERA"}}), "34001", "Ostrelo");
    doc->ImprimirPagina(*printtest::texts({{"K_1", "APAISADA"}}), "34002", "Ostrelo");
    doc->ImprimirPagina(*printtest::texts({{"K_1", "TERCERA"}}), "34003", "Ostrelo");
    doc->FinalizarDocumento();
    EXPECT_TRUE(pi.booImprimir_DocFichero(doc->strFicheroDOC(), "PDF", true));
    pi.DestruirCarpetasTemporales();

    // Asking for pages 1 to 9 makes pdfinfo list a size for each page. The range goes beyond the
    // expected three, so a surplus sheet would show up too.
    const QString info = run("pdfinfo", {"-f", "1", "-l", "9", QString::fromStdString(pdf)});
    // The line end in the pattern keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+3\n)"))) << info.toStdString();
    EXPECT_EQ(surface->pagesPrinted(), 3);
    static const QRegularExpression size(R"(Page\s+(\d) size:\s+([\d.]+) x ([\d.]+))");
    std::vector<bool> landscape;
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        // Wider than high means landscape: A4 gives about 842 by 595 points when turned and 595 by
        // 842 upright.
        landscape.push_back(m.captured(2).toDouble() > m.captured(3).toDouble());
    }
    EXPECT_EQ(landscape, (std::vector<bool>{false, true, false}));
    const auto words = wordsOf(pdf);
    ASSERT_TRUE(find(words, "APAISADA"));
    EXPECT_EQ(find(words, "PRIMERA")->page, 1);
    EXPECT_EQ(find(words, "APAISADA")->page, 2);
    EXPECT_EQ(find(words, "TERCERA")->page, 3);
    // The landscape corner is used because the margins need not be the same on a turned sheet.
    EXPECT_NEAR(find(words, "APAISADA")->yMax * 20 - origin(QPageLayout::Landscape).y(), 3000 + 171, 12);
}

// A stored page on a blank 100 mm form, without fields.
PaginaAlmacenada blankFormPage()
{
    PaginaAlmacenada page;
    page.PROPIEDADES = PropertyCollection();
    // Each call writes the same F.SVG again, so a test may ask for several such pages.
    const std::string form = (testsupport::tempRoot() / "F.SVG").string();
    printtest::writeBytes(form, R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm"/>)");
    page.PROPIEDADES->add("PREIMPRESO_WMF", "", form);
    page.PROPIEDADES->add("COD_PAGINA", "", "F");
    return page;
}

TEST_F(PdfPrinting, DraftPageCarriesTheMarkUnderItsFields)
{
    // Has to come before printing, since it makes the mark pictures available to the engine.
    // TearDown removes them.
    F_IMAGENES::Cargar();
    ClsProcesadorImpresion pi;
    PropertyCollection document;
    PaginaAlmacenada page = blankFormPage();
    PropertyCollection field;
    // Properties of a stored field are all text, numbers included.
    field.add("PX", "", "2000");
    field.add("PY", "", "5000");
    field.add("TIPO", "", "TXT");
    field.add("VALOR", "", "VALOR");
    page.CAMPOS.push_back(field);
    // Prints a single page as a whole job: no call to end the document follows, and the PDF is
    // read at once.
    B_Impresion::ImprimirPaginaMemorizadaEnImpresora(pi, document, page, "PDF", true, "");
    const auto words = wordsOf(pdf);
    ASSERT_TRUE(find(words, "VALOR"));
    // The mark's text line at the corner, over the pictures.
    ASSERT_TRUE(find(words, "Ejemplar"));
    // The mark's line is placed at y 0, so it too ends 171 twips below, as any 8-point value does.
    EXPECT_NEAR(find(words, "Ejemplar")->yMax * 20 - origin(QPageLayout::Portrait).y(), 171, 12);
    EXPECT_TRUE(run("qpdf", {"--check", QString::fromStdString(pdf)}).contains("No syntax or stream encoding errors"));
}

TEST_F(PdfPrinting, MarkPicturesAreDrawnWhenAskedInTheLanguageTheyWereLoadedIn)
{
    // Goes through toPicture so that the images compare directly with the pixels of the engine's
    // MarkPictures.
    const auto pixels = [](const QImage& image) { return F_IMAGENES::toPicture(image).pixels; };
    runtime::setSystemLanguage("C");
    const auto castilian = pixels(F_IMAGENES::picEjemplarNoValido());
    const auto castilianDevelopment = pixels(F_IMAGENES::picEjemplarNoValidoDesarrollo());
    runtime::setSystemLanguage("E");
    const auto basque = pixels(F_IMAGENES::picEjemplarNoValido());
    runtime::setSystemLanguage("C");
    // Loading happens in C, but the pictures are first asked for below, in E. They must still come
    // out in C, so the language has to be remembered at loading and not read at drawing time.
    F_IMAGENES::Cargar();
    // The run's language is set after the pictures are loaded.
    runtime::setSystemLanguage("E");
    const std::shared_ptr<const MarkPictures> marks = markPictures();
    runtime::setSystemLanguage("C");
    // If both languages gave the same picture, the comparisons below would prove nothing.
    ASSERT_NE(castilian, basque);
    EXPECT_EQ(marks->borrador.pixels, castilian);
    EXPECT_EQ(marks->desarrollo.pixels, castilianDevelopment);
    EXPECT_EQ(marks->borrador.width, 209);
    // Compares pointers: a second request returns the same object.
    EXPECT_EQ(markPictures(), marks);  // drawn once
}

TEST_F(PdfPrinting, MarkPicturesAreDrawnOnlyForAPageThatCarriesTheMark)
{
    int drawings = 0;
    // The drawer only counts its calls. It holds a reference to a local, which is why the pictures
    // are uninstalled at the end of the test body.
    installMarkPicturesDrawer([&] {
        ++drawings;
        return MarkPictures{};
    });
    const auto print = [&](bool draft) {
        ClsProcesadorImpresion pi;
        PropertyCollection document;
        PaginaAlmacenada page = blankFormPage();
        B_Impresion::ImprimirPaginaMemorizadaEnImpresora(pi, document, page, "PDF", draft, "");
    };
    print(false);
    EXPECT_EQ(drawings, 0);
    // Two marked pages need one drawing. The lambda makes a new processor each time, so the drawn
    // pictures are kept outside the processor.
    print(true);
    print(true);
    EXPECT_EQ(drawings, 1);
    installMarkPictures(nullptr);
}

TEST_F(PdfPrinting, MarkPicturesAreTwoColoursRisingToTheRight)
{
    for (const QImage& picture : {F_IMAGENES::picEjemplarNoValido(), F_IMAGENES::picEjemplarNoValidoDesarrollo()}) {
        ASSERT_EQ(picture.size(), QSize(209, 137));
        double leftY = 0, rightY = 0;
        int left = 0, right = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // The mask drops the alpha byte, leaving plain RGB to compare with white and grey.
                const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
                ASSERT_TRUE(pixel == 0xFFFFFF || pixel == 0x808080) << x << "," << y;
                if (pixel != 0x808080) continue;
                // Sums the heights of the grey pixels in the left 70 columns (0 to 69) and the
                // right 69 (140 to 208); the middle is left out.
                if (x < 70) leftY += y, ++left;
                if (x > 139) rightY += y, ++right;
            }
        // Enough pixels on both sides make the means below meaningful and rule out a division by
        // zero.
        ASSERT_GT(left, 20);
        ASSERT_GT(right, 20);
        // Lower on the left than on the right: rising.
        EXPECT_GT(leftY / left, rightY / right + 20);
    }
}

}  // namespace
