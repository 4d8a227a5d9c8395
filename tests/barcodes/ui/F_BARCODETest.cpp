/*
 * Draws barcode bitmaps through `clsXuqCode1D` and reads them back with an external scanner
 * program, so file name, picture size and bars are checked together. The fixture fixes the clock,
 * which makes the time in the names predictable, and puts the earlier clock and random source back
 * afterwards. Two tests make the save or the drawing fail, to show that no half-made file stays
 * behind and that the caller's variable is untouched. Others take a model 340 return through
 * `etiquetas` and compare its three records with their bitmaps. The last one holds the form's
 * control to its design values.
 */
#include "barcodes/ui/F_BARCODE.h"

#include "barcodes/clsXuqCode1D.h"
#include "barcodes/ui/XuqBarCodeX.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"
#include "support/BarcodeReader.h"
#include "support/FileSizeLimit.h"
#include "support/FormTest.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Fixes the clock at 31/12/2014 23:59:58 and the random source.
class F_BARCODETest : public testsupport::FormTest {
protected:
    void SetUp() override {
        testsupport::FormTest::SetUp();
        barcodesui::registerComponents();
        runtime::Date moment;
        ASSERT_TRUE(runtime::Date::fromParts(31, 12, 2014, 23, 59, 58, moment));
        // Installing hands back the clock that was in use; it is kept so that `TearDown` can
        // return it. The time never advances, so two pictures made in one test fall in the same
        // second.
        previousClock_ = platform::installClock(std::make_unique<platform::FixedClock>(moment));
        previousRandom_ = platform::installRandomSource(
            std::make_unique<platform::SequenceRandomSource>(std::vector<double>{0.25}));
    }
    void TearDown() override {
        platform::installClock(std::move(previousClock_));
        platform::installRandomSource(std::move(previousRandom_));
        // Takes out the renderer a test may have put in. `AFailedDrawingDeletesTheNameItMade`
        // leaves its failing one installed, and without this line the tests after it would draw
        // through that one.
        clsXuqCode1D::installRenderer(nullptr);
        testsupport::FormTest::TearDown();
    }
    std::unique_ptr<platform::Clock> previousClock_;
    std::unique_ptr<platform::RandomSource> previousRandom_;
};

// Splits the file name, without its folder, at each underscore. The extension stays on the last
// field: `XUQBMPRBC_D_4900_600_20141231235958.bmp` gives five fields, the fifth being
// `20141231235958.bmp`.
std::vector<std::string> fields(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream name(fs::path(path).filename().string());
    for (std::string field; std::getline(name, field, '_');) out.push_back(field);
    return out;
}

std::string gs1Text(const std::string& picture) {
    const std::string out = testsupport::zxingRead("-format Code128", picture);
    std::smatch found;
    static const std::regex text("Text: +\"(.*)\"");
    // Without a Text line the reader's whole output is returned, so a failed comparison prints
    // what the reader said.
    return std::regex_search(out, found, text) ? found[1].str() : out;
}

TEST_F(F_BARCODETest, AnyRecordAsABitmapNamedWithItsPrintedSize) {
    clsXuqCode1D code;
    std::string file = "unchanged";
    ASSERT_TRUE(code.booObtenerBMP_EAN128("900167502412345678ZFRAN", file, 4900, 600, 7800));
    const auto parts = fields(file);
    // Stops the test before the indexing below could run past the end of a shorter name.
    ASSERT_GE(parts.size(), 5u);
    EXPECT_EQ(parts[0], "XUQBMPRBC");
    EXPECT_EQ(parts[1], "D");
    EXPECT_EQ(parts[2], "4900");
    EXPECT_EQ(parts[3], "600");
    EXPECT_EQ(parts[4], "20141231235958.bmp");
    ASSERT_TRUE(fs::exists(file));  // the path handed back is the file written
    EXPECT_EQ(fs::path(file).parent_path(), testsupport::tempFolder());
    // 7800 twips wide, the form's 675 twips high, at 15 twips to the pixel.
    QImage picture(QString::fromStdString(file));
    EXPECT_EQ(picture.size(), QSize(520, 45));
    EXPECT_EQ(gs1Text(file), "900167502412345678ZFRAN");

    // A second one in the same second keeps the first picture.
    std::string second;
    // The clock is fixed, so the time part repeats. The name then gains a sixth field, `2.bmp`,
    // and the extension moves there from the time field.
    ASSERT_TRUE(code.booObtenerBMP_EAN128("12345", second, 4900, 600, 7800));
    EXPECT_EQ(fields(second)[4], "20141231235958");
    EXPECT_EQ(fields(second)[5], "2.bmp");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(gs1Text(file), "900167502412345678ZFRAN");
    EXPECT_EQ(gs1Text(second), "12345");
}

TEST_F(F_BARCODETest, AFailedSaveDeletesTheFileAndLeavesTheOutParameter) {
    const fs::path folder = testsupport::tempFolder();
    clsXuqCode1D code;
    std::string first;
    ASSERT_TRUE(code.booObtenerBMP_EAN128("1", first, 100, 100, 1500));
    // A full disk: the name is made, the picture does not fit.
    testsupport::ui().answerMessage(platform::vb::OK);
    std::string file = "unchanged";
    {
        // The limit lives only in this block, which ends before the folder is searched. The first
        // picture was written before it began.
        testsupport::FileSizeLimit full(1000);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(code.booObtenerBMP_EAN128("1", file, 100, 100, 1500));
    }
    EXPECT_EQ(file, "unchanged");
    EXPECT_EQ(testsupport::ui().messageTexts().size(), 1u);
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("XUQBMPRBC_", 0) == 0) ++pictures;
    // The failed call made its name before it ran out of room, so a second match here would be the
    // remains of that picture.
    EXPECT_EQ(pictures, 1u);  // only the first
}

TEST_F(F_BARCODETest, AFailedDrawingDeletesTheNameItMade) {
    // Stands in for the drawing step: it notes the path it was given, draws nothing and reports
    // failure.
    class Failing : public clsXuqCode1D::Renderer {
    public:
        bool booObtenerCodigoBarras(const std::string&, const std::string& path, std::int32_t) override {
            seen = path;
            return false;
        }
        std::string seen;
    };
    // The test keeps its own shared pointer, so that the noted path can still be read after the
    // call.
    auto failing = std::make_shared<Failing>();
    clsXuqCode1D::installRenderer(failing);
    clsXuqCode1D code;
    std::string file = "unchanged";
    EXPECT_FALSE(code.booObtenerBMP_EAN128("1", file, 4900, 600, 7800));
    EXPECT_EQ(file, "unchanged");
    // A path that is not empty proves that the name had been chosen and passed on before the
    // failure. Otherwise the next check would pass without testing the deletion.
    ASSERT_FALSE(failing->seen.empty());
    EXPECT_FALSE(fs::exists(failing->seen));
}

// The three payment records and bitmaps of a person's return of model 340, 2014.
struct Etiquetas {
    std::string reg01, bmp01, reg02, bmp02, reg03, bmp03;
};

Etiquetas etiquetas(const std::string& nif, const std::string& nombre, const std::string& periodo, double importe) {
    runtime::Currency amount;
    // EXPECT and not ASSERT, because the fatal macros return without a value and so compile only
    // in functions returning void.
    EXPECT_TRUE(runtime::Currency::fromDouble(importe, amount));
    Etiquetas e;
    EXPECT_TRUE(clsXuqCode1D().booGenerarEtiquetas("340", nif, true, nombre, 2014, periodo, amount, e.reg01, e.bmp01,
                                                   e.reg02, e.bmp02, e.reg03, e.bmp03));
    return e;
}

TEST_F(F_BARCODETest, TheThreePaymentBitmapsReadBackAsTheirRecords) {
    const auto [reg01, bmp01, reg02, bmp02, reg03, bmp03] = etiquetas("B48123459", "FCO PEREZ", "1T", 1234.56);
    // The record ends in a four-letter name code, not in the first letters as typed: `FCO PEREZ`
    // gives `FRAN`.
    EXPECT_EQ(reg01, "9001675024B48123459FRAN");
    EXPECT_EQ(gs1Text(bmp01), reg01);
    // The two literals join before the plus, so the bars hold `90017750240` and then the record.
    // The first and third bitmaps carry their records unchanged.
    EXPECT_EQ(gs1Text(bmp02), "9001775024" "0" + reg02);
    EXPECT_EQ(gs1Text(bmp03), reg03);
    EXPECT_EQ(fields(bmp01)[1], "B");
    EXPECT_EQ(fields(bmp02)[1] + "_" + fields(bmp02)[2] + "_" + fields(bmp02)[3], "A_4100_600");
    // The third name has no time in it: its fifth field is the eight characters of the second
    // record that start at index 4.
    EXPECT_EQ(fields(bmp03)[4], reg02.substr(4, 8) + ".bmp");
    EXPECT_EQ(QImage(QString::fromStdString(bmp03)).size(), QSize(933, 45));
}

// The record keeps the Ñ of the name code; set B has none, so the bars carry "#".
TEST_F(F_BARCODETest, ANameCodeWithEnyeKeepsItInTheRecordAndDrawsItAsHash) {
    const auto [reg01, bmp01, reg02, bmp02, reg03, bmp03] = etiquetas("12345678Z", "MUÑOZ GARCIA ANA", "2T", 87.5);
    EXPECT_EQ(reg01, "9001675024" "12345678Z" "MUÑO");
    const std::string name = "12345678Z" "2TMUÑO";
    // Guards the subtraction below, which is unsigned and would wrap round if the record were
    // shorter than the expected ending.
    ASSERT_GT(reg03.size(), name.size());
    EXPECT_EQ(reg03.substr(reg03.size() - name.size()), name);
    EXPECT_EQ(gs1Text(bmp01), "9001675024" "12345678Z" "MU#O");
    // The sizes count bytes, and Ñ takes two in UTF-8, so the ending is 16 bytes long for 15
    // characters. Cutting by that size removes exactly the ending that holds the Ñ, and the rest
    // must match the bars as it is.
    EXPECT_EQ(gs1Text(bmp03), reg03.substr(0, reg03.size() - name.size()) + "12345678Z" "2TMU#O");
}

TEST_F(F_BARCODETest, TheFormsControlHasItsDesignValues) {
    F_BARCODE form;
    XuqBarCodeX& c = *form.xuqBarCode();
    EXPECT_EQ(c.barType(), barcodes::kEAN128);
    EXPECT_EQ(c.barCode128Set(), 2);
    EXPECT_FALSE(c.bardrawText());
    EXPECT_EQ(c.barHeight(), 35);
    EXPECT_EQ(c.Xsize(), 2);
    EXPECT_EQ(c.bartopMargin(), 2);
    EXPECT_EQ(c.barleftMargin(), 10);
    // The 45 pixels are the 675 twips that give the bitmaps above their height, at 15 twips to the
    // pixel.
    EXPECT_EQ(c.geometry(), QRect(0, 0, 1173, 45));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle().toStdString(), runtime::systemText("barcodes.formulario"));
    runtime::setSystemLanguage("E");
    // A new form is built after each change of language, so the title is read as the constructor
    // sets it.
    EXPECT_EQ(F_BARCODE().windowTitle(), QString("Barra-kodea"));
    runtime::setSystemLanguage("C");
    EXPECT_EQ(F_BARCODE().windowTitle(), QString::fromUtf8("Código de barras"));
}

}  // namespace
