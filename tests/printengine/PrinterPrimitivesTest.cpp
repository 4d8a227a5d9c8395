// The printer primitives on a recording surface: values, images, printer
// choice and orientation; field drawing on page images; alignment.
#include "PrintFixture.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace printengine;
using testsupport::ui;

// Puts a recorder in the printer's place for as long as the object lives. The destructor takes it
// out again, so that later tests do not draw on it; declare it before anything that prints.
struct Surface {
    std::shared_ptr<RecordingSurface> printer = std::make_shared<RecordingSurface>();
    Surface() { installPrinterSurface(printer); }
    ~Surface() { installPrinterSurface(nullptr); }
};

// Writes only the two letters "BM": the file has to exist under the given name, but it is no
// picture that could be decoded. Tests that need real dimensions must write a full bitmap.
std::string imageFile(const std::string& name)
{
    const std::string path = (testsupport::tempRoot() / name).string();
    printtest::writeBytes(path, "BM");
    return path;
}

// The top of the text is y + 171 less the font's height, so different sizes share one lower edge.
// With 20 twips to the point, 8-point text at y 2000 would start at 2171 - 160 = 2011 and 12-point
// text at 1931.
TEST(PrinterPrimitives, TextLineEndsTheSameDistanceBelowYWhateverTheSize)
{
    for (double size : {8.0, 12.0}) {
        Surface s;
        ClsProcesadorImpresion pi;
        pi.TamañoLetra(size == 8.0 ? "8" : "12");
        B_Impresion::Impresora_ImprimirValor(pi, 1000, 2000, "TXT", "O#NEILL");
        const auto texts = s.printer->only("text");
        ASSERT_EQ(texts.size(), 1u);
        int x = 0;
        int top = 0;
        std::sscanf(texts[0].c_str(), "text %d %d", &x, &top);
        EXPECT_EQ(x, 1000);
        EXPECT_EQ(top + static_cast<int>(std::lround(size * s.printer->twipsPerPoint)), 2000 + 171) << size;
        // The value is what follows the last blank of the recorded line, which works only while
        // the value itself holds none. Its "#" is printed as an apostrophe.
        EXPECT_EQ(texts[0].substr(texts[0].rfind(' ') + 1), "O'NEILL");
    }
}

TEST(PrinterPrimitives, FontTheDeviceLacksBecomesCourierAndAMarkIsGreyImpact)
{
    Surface s;
    ClsProcesadorImpresion pi;
    pi.TipoLetra("Garamond");
    // Set after TipoLetra, so the lack of the font can only be met when the value is printed.
    s.printer->missingFonts = {"GARAMOND"};
    B_Impresion::Impresora_ImprimirValor(pi, 0, 0, "MBO", "#1");
    std::vector<std::string> seen;
    // Text operations are left out to show the order of the settings alone: grey and IMPACT come
    // in for the mark, and black is put back at the end so that what follows is not grey.
    for (const std::string& operation : s.printer->operations)
        if (operation.rfind("font", 0) == 0 || operation.rfind("color", 0) == 0) seen.push_back(operation);
    EXPECT_EQ(seen, (std::vector<std::string>{"font ARIAL 8", "font COURIER 8", "color 128 128 128", "font IMPACT 14",
                                              "color 0 0 0"}));
    // The mark is printed as text, its "#" an apostrophe like any value.
    EXPECT_EQ(s.printer->only("text").at(0).substr(s.printer->only("text").at(0).rfind(' ') + 1), "'1");
}

TEST(PrinterPrimitives, ImagesWithTheirSizeInTheNameAreStretched)
{
    struct Case {
        std::string name;
        std::string drawn;
    };
    // A size is taken only from a name with the full prefix, in either case, followed by both
    // width and height. With the height missing, or another prefix, the image is drawn with 0 0,
    // that is, without a size of its own.
    const Case cases[] = {
        {"XUQBMPRBC_D_2000_600_x.bmp", "image XUQBMPRBC_D_2000_600_x.bmp 100 281 2000 600"},
        {"xuqbmprbc_d_1500_300.BMP", "image xuqbmprbc_d_1500_300.BMP 100 281 1500 300"},
        {"XUQBMPRBC_D_2000.bmp", "image XUQBMPRBC_D_2000.bmp 100 281 0 0"},
        {"OTRO_D_2000_600_x.bmp", "image OTRO_D_2000_600_x.bmp 100 281 0 0"},
    };
    for (const Case& c : cases) {
        Surface s;
        // Makes 8-point text 161 twips high, so the y expected in each case is a whole number: 271
        // + 171 - 161 = 281.
        s.printer->twipsPerPoint = 161.0 / 8;
        ClsProcesadorImpresion pi;
        // The blanks around the path must be trimmed before the file is looked for.
        B_Impresion::Impresora_ImprimirValor(pi, 100, 271, "BMP", " " + imageFile(c.name) + " ");
        EXPECT_EQ(s.printer->only("image"), (std::vector<std::string>{c.drawn})) << c.name;
    }
}

TEST(PrinterPrimitives, BlankImageDrawsNothingAndAMissingOneIsReported)
{
    Surface s;
    ClsProcesadorImpresion pi;
    B_Impresion::Impresora_ImprimirValor(pi, 100, 100, "BMP", "   ");
    EXPECT_TRUE(s.printer->only("image").empty());
    // The answer is queued before the call because the message box takes it while the call runs.
    ui().answerMessage(platform::vb::OK);
    B_Impresion::Impresora_ImprimirImagen("/no/such/file.bmp", 0, 0);
    // Finding this message at position 0 also shows that the blank value above raised none.
    EXPECT_EQ(ui().boxes().at(0).text, "Imprimir Imagen: '/no/such/file.bmp'.");
    EXPECT_TRUE(s.printer->only("image").empty());
}

TEST(PrinterPrimitives, PrinterChoiceAndOrientation)
{
    Surface s;
    // With no printers listed the choice fails, whatever the name.
    EXPECT_FALSE(B_PRINTER::booSeleccionarImpresora("any"));
    s.printer->printerNames = {"Uno", "Dos"};
    s.printer->current = "Uno";
    // Names are compared trimmed and without regard to case, and the printer's own spelling
    // becomes the current one.
    EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora(" dos "));
    EXPECT_EQ(s.printer->current, "Dos");
    // An unknown name still returns true and leaves the current printer alone, so the result does
    // not tell whether the name was found. An empty name behaves alike.
    EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora("Nadie"));
    EXPECT_EQ(s.printer->current, "Dos");
    EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora(""));
    EXPECT_EQ(s.printer->current, "Dos");
    // Codes 0, 3 and 1 leave no trace on this fresh surface. Code 2 does, but its second call
    // below records nothing more.
    for (int code : {0, 3, 1}) B_Impresion::EstablecerOrientacion(code);
    EXPECT_TRUE(s.printer->only("orientation").empty());
    B_Impresion::EstablecerOrientacion(2);
    B_Impresion::EstablecerOrientacion(2);
    EXPECT_EQ(s.printer->only("orientation"), (std::vector<std::string>{"orientation 2"}));
}

// Each character is drawn by itself, 96 twips after the one before, which keeps the columns of a
// form in step: the third one stands at 1000 + 2 * 96 = 1192. The y is 500 - 40 = 460 for all of
// them.
TEST(PageImages, TextSitsOnAPitchOf96TwipsFortyTwipsUp)
{
    RecordingSurface pic;
    B_FUN_IMAGEN::EscribirValorEnPicBox(pic, 1000, 500, "12,50", "TXT");
    EXPECT_EQ(pic.only("text"), (std::vector<std::string>{"text 1000 460 1", "text 1096 460 2", "text 1192 460 ,",
                                                           "text 1288 460 5", "text 1384 460 0"}));
}

TEST(PageImages, KindsOfField)
{
    struct Case {
        std::string kind;
        std::vector<std::string> texts;
    };
    // A mark is drawn in one piece and keeps its "#", unlike on the printer, where it becomes an
    // apostrophe. The kind "bmp" is written here as ordinary text; stored pictures are drawn
    // through CargarCamposPic.
    const Case cases[] = {
        {"TXT", {"text 0 60 O", "text 96 60 '", "text 192 60 N"}},
        {"MBO", {"text 0 60 O#N"}},
        {"mbo ", {"text 0 60 O#N"}},
        {"bmp", {"text 0 60 O", "text 96 60 '", "text 192 60 N"}},
    };
    for (const Case& c : cases) {
        RecordingSurface pic;
        B_FUN_IMAGEN::EscribirValorEnPicBox(pic, 0, 100, "O#N", c.kind);
        EXPECT_EQ(pic.only("text"), c.texts) << "'" << c.kind << "'";
        // Only the mark is drawn whole, so a single recorded text tells which font to expect.
        const bool mark = c.texts.size() == 1;
        EXPECT_EQ(pic.only("font").at(0), mark ? "font IMPACT 14" : "font COURIER NEW 8") << c.kind;
    }
}

// Three fields give two images, as the one whose file does not exist is passed over. PX and PY are
// used as they stand, without the shift that images get on the printer.
TEST(PageImages, StoredBitmapFieldsAreDrawnAtTheirCodedSize)
{
    PaginaAlmacenada page;
    page.PROPIEDADES = PropertyCollection();
    auto add = [&](const std::string& x, const std::string& kind, const std::string& value) {
        PropertyCollection field;
        field.add("PX", "", x);
        field.add("PY", "", "200");
        field.add("TIPO", "", kind);
        field.add("VALOR", "", value);
        page.CAMPOS.push_back(field);
    };
    add("10", "BMP", imageFile("XUQBMPRBC_D_2000_600_y.bmp"));
    add("20", "BMP", imageFile("logo.bmp"));
    add("30", "BMP", "/no/such.bmp");
    RecordingSurface pic;
    B_FUN_IMAGEN::CargarCamposPic(pic, PropertyCollection(), page, false);
    EXPECT_EQ(pic.only("image"), (std::vector<std::string>{"image XUQBMPRBC_D_2000_600_y.bmp 10 200 2000 600",
                                                            "image logo.bmp 20 200 0 0"}));
}

TEST(Alignment, ByCode)
{
    struct Case {
        std::string code;
        std::string text;
        std::int16_t width;
        std::string aligned;
    };
    // Centring gives the right side half of the spare width, a half rounded to the even number,
    // and the left side the rest. Width 7 leaves 5 spare: 2 right, 3 left. Width 5 leaves 3: 2
    // right, 1 left. Width 3 leaves 1: 0 right, 1 left. Text too long loses its start under "D"
    // and its end under "I", and an unknown code aligns left.
    const Case cases[] = {
        {"D", "AB", 5, "   AB"}, {"D", "AB", 1, "B"},  {"C", "AB", 7, "   AB  "}, {"C", "AB", 5, " AB  "},
        {"C", "AB", 3, " AB"},    {" c", "AB", 7, "   AB  "}, {"X", "AB", 5, "AB   "}, {"I", "ABC", 2, "AB"},
        {"d ", "AB", 4, "  AB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(B_Impresion::Alinear(c.text, c.code, c.width), c.aligned) << c.code << " " << c.width;
}

}  // namespace
