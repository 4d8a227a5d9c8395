/*
 * Sets the properties of the `XuqBarCodeX` control, draws its bars on an in-memory surface and
 * saves them as bitmaps, which an external reader decodes. Saving returns 0 or an error number,
 * and the tests check both the number and whether a file exists. Further tests pass the properties
 * through a memory store and back, and compare an empty store with the values a new control has.
 * The last one follows when a change sends a notice to the host and when it repaints the surface,
 * which depends on design mode and on `standAlone`.
 */
#include "barcodes/ui/XuqBarCodeX.h"

#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "support/BarcodeReader.h"
#include "support/FormTest.h"

#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;

class XuqBarCodeXTest : public testsupport::FormTest {};

// What ZXingReader reads in the picture ("" when nothing).
std::string decoded(const std::string& format, const fs::path& picture) {
    const std::string out = testsupport::zxingRead("-format " + format, picture.string());
    std::smatch found;
    static const std::regex text("Text: +\"(.*)\"");
    // The quotes around the text are dropped. If no Text line is found the reader's full output
    // comes back, so that a failed comparison shows it.
    return std::regex_search(out, found, text) ? found[1].str() : out;
}

TEST_F(XuqBarCodeXTest, EverySymbologyAScannerReadsDecodesToItsText) {
    // `text` is what the control is given and `read` what the scanner reports; they differ where
    // the symbology adds or recodes characters. In Code 39, `CODE39` has the values 12, 24, 13,
    // 14, 3 and 9, in all 75, and 75 modulo 43 is 32, the check character W. Interleaved 2 of 5
    // needs an even number of digits, so `1234` with its check digit 8 gets a leading zero:
    // `012348`.
    struct Case {
        int type;
        std::string format;
        std::string text;
        std::string read;
    };
    const std::vector<Case> cases{
        {barcodes::kCode39, "Code39", "CODE39", "CODE39W"},
        {barcodes::kCode39Ext, "Code39", "Ab-1", "A+B-1D"},
        {barcodes::kCode93, "Code93", "TEST93", "TEST93"},
        {barcodes::kCode93Ext, "Code93", "Ab-1", "Ab-1"},
        {barcodes::kCodabar, "Codabar", "40156", "40156+"},
        {barcodes::kInterleaved25, "ITF", "1234", "012348"},
        {barcodes::kUPCA, "UPC-A", "03600029145", "036000291452"},
        {barcodes::kEAN13, "EAN-13", "400638133393", "4006381333931"},
        {barcodes::kEAN8, "EAN-8", "9638507", "96385074"},
        {barcodes::kUPCE, "UPC-E", "042100005264", "04252614"},
        {barcodes::kCode128, "Code128", "Hello 128", "Hello 128"},
        {barcodes::kEAN128, "Code128", "900167502412345678ZFRAN", "900167502412345678ZFRAN"},
    };
    for (const Case& c : cases) {
        XuqBarCodeX control;
        control.resize(900, 120);
        // Black on white is set explicitly, so that the contrast the reader needs does not hang on
        // the control's creation colours.
        control.barBackColor(16777215);
        control.barForeColor(0);
        control.Xsize(2);
        control.barHeight(60);
        control.bartopMargin(10);
        control.barleftMargin(40);
        control.barUPCESytem(0);
        control.barType(c.type);
        control.barcode(c.text);
        const fs::path base = testsupport::tempFolder() / ("type" + std::to_string(c.type));
        // The type number in the name gives each row its own file. A failure here ends the whole
        // test, so the later rows are not tried; the message names the format at fault.
        ASSERT_EQ(control.saveToBMP(base.string()), 0) << c.format;
        fs::path picture = base;
        // `+=` adds to the name itself, where `/` would make a folder of it.
        picture += ".bmp";
        ASSERT_TRUE(fs::exists(picture));
        EXPECT_EQ(decoded(c.format, picture), c.read) << c.format << " " << c.text;
    }
}

TEST_F(XuqBarCodeXTest, SaveAppendsTheExtensionAndWritesTheWholeSurface) {
    XuqBarCodeX control;
    control.resize(300, 80);
    control.barType(barcodes::kEAN128);
    control.barBackColor(16777215);
    control.barForeColor(0);
    const fs::path named = testsupport::tempFolder() / "already.bmp";
    // The extension is added even when the name already has it, so callers must pass the path
    // without one.
    ASSERT_EQ(control.saveToBMP(named.string()), 0);
    const fs::path written = testsupport::tempFolder() / "already.bmp.bmp";
    ASSERT_TRUE(fs::exists(written));
    QImage picture(QString::fromStdString(written.string()));
    // The picture has the size of the control, not of the bars.
    EXPECT_EQ(picture.size(), QSize(300, 80));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
    // Pixel 10, 10 is the corner where the bars begin, since both margins are 10 on a control that
    // has not changed them.
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::black));  // first bar of the start
    // The surface is left clear.
    EXPECT_EQ(control.surface().pixelColor(10, 10), QColor(Qt::white));
}

TEST_F(XuqBarCodeXTest, AFolderThatCannotBeWrittenGivesAnErrorNumberAndNoFile) {
    XuqBarCodeX control;
    control.resize(200, 50);
    const fs::path missing = testsupport::tempFolder() / "no" / "such";
    // Saving does not create folders: neither `no` nor `such` may appear.
    EXPECT_NE(control.saveToBMP(missing.string()), 0);
    EXPECT_FALSE(fs::exists(testsupport::tempFolder() / "no"));
    // A drawing failure gives its own number: Codabar without a valid start.
    control.barType(barcodes::kCodabar);
    // Codabar starts with one of A to D, so E cannot be drawn. The folder can be written this
    // time, which leaves the drawing as the only cause of the 9, and no file may be left.
    control.barCODABARStartChar("E");
    EXPECT_EQ(control.saveToBMP((testsupport::tempFolder() / "codabar").string()), 9);
    EXPECT_FALSE(fs::exists(testsupport::tempFolder() / "codabar.bmp"));
}

TEST_F(XuqBarCodeXTest, AStoredInstanceWithoutKeysKeepsItsCreationValues) {
    XuqBarCodeX control;
    barcodes::MemoryPropertyStore empty;
    // Every key is missing, so each value below must be the one a new control has. A stored
    // control that lacks a key relies on these values, and changing one would change how it is
    // drawn.
    control.ReadProperties(empty);
    EXPECT_EQ(control.barcode(), "012345678912");
    EXPECT_EQ(control.barHeight(), 0);
    EXPECT_EQ(control.bartopMargin(), 10);
    EXPECT_EQ(control.Xsize(), 1);
    EXPECT_DOUBLE_EQ(control.Hsize(), 0.45);
    EXPECT_EQ(control.barCode128Set(), 1);
    EXPECT_EQ(control.barCODABARStartChar(), "A");
    EXPECT_EQ(control.barUPCESytem(), 1);
    EXPECT_TRUE(control.barcheckCharacter());
}

TEST_F(XuqBarCodeXTest, SavedAndReloadedKeepsTheTwentyNineValues) {
    XuqBarCodeX control;
    control.barcode("ABC");
    control.barHeight(33);
    control.barType(barcodes::kCode93);
    control.barBackColor(0x00112233);
    // As 32 bits this is 0x80000012. It checks that a colour with the top bit set keeps its sign
    // and is not cut to 24 bits.
    control.barForeColor(-2147483630);
    control.barFontColor(0x00445566);
    QFont font = control.barFont();
    font.setPointSizeF(14);
    font.setBold(true);
    // The font was changed in a local copy, so it has to be handed back to take effect.
    control.barFont(font);
    control.Hsize(0.7);
    control.barUPCEANSupplement2("1");
    control.barUPCESytem(0);
    control.barsupplement("12");
    control.bartextOnTop(true);
    barcodes::MemoryPropertyStore store;
    control.WriteProperties(store);
    // Twelve properties were set above, yet 29 keys are written: values still at their creation
    // setting are stored too.
    ASSERT_EQ(store.keys().size(), 29u);
    EXPECT_EQ(store.keys().front(), "barCode");
    EXPECT_EQ(store.keys().back(), "barpostnetHeightTallBar");
    // The stored type counts as well as the number: this value is a 32-bit integer, while the
    // height is a 16-bit one.
    EXPECT_EQ(store.ReadProperty("barUPCESytem", {}), runtime::Variant(std::int32_t{0}));
    EXPECT_EQ(store.ReadProperty("barHeight", {}), runtime::Variant(std::int16_t{33}));
    // Keys are found whatever their case.
    EXPECT_EQ(store.ReadProperty("BARBACKCOLOR", {}), runtime::Variant(std::int32_t{0x00112233}));

    XuqBarCodeX again;
    again.ReadProperties(store);
    EXPECT_EQ(again.barcode(), "ABC");
    EXPECT_EQ(again.barHeight(), 33);
    EXPECT_EQ(again.barType(), barcodes::kCode93);
    EXPECT_EQ(again.barBackColor(), 0x00112233);
    EXPECT_EQ(again.barForeColor(), -2147483630);
    EXPECT_EQ(again.barFontColor(), 0x00445566);
    EXPECT_EQ(again.barFont().bold(), true);
    EXPECT_DOUBLE_EQ(again.barFont().pointSizeF(), 14);
    EXPECT_DOUBLE_EQ(again.Hsize(), 0.7);
    // The switch was set with `1` but comes back as the word for true in the current language.
    EXPECT_EQ(again.barUPCEANSupplement2(), runtime::systemText("barcodes.verdadero"));
    EXPECT_EQ(again.barUPCESytem(), 0);
    EXPECT_TRUE(again.bartextOnTop());
    EXPECT_EQ(again.barsupplement(), "");
}

TEST_F(XuqBarCodeXTest, SupplementSwitchesAreTexts) {
    // The words depend on the language, so it is fixed before they are compared.
    runtime::setSystemLanguage("C");
    XuqBarCodeX control;
    EXPECT_EQ(control.barUPCEANSupplement2(), "Falso");
    control.barUPCEANSupplement2("0");
    EXPECT_EQ(control.barUPCEANSupplement2(), "Falso");
    control.barUPCEANSupplement5("Verdadero");
    EXPECT_EQ(control.barUPCEANSupplement5(), "Verdadero");
    platform::Failure failure;
    // A text that is neither a number nor one of the words is refused with failure 13, and the
    // switch keeps its last good value.
    EXPECT_FALSE(platform::catchFailure([&] { control.barUPCEANSupplement5("quizá"); }, failure));
    EXPECT_EQ(failure.number(), 13);
    EXPECT_EQ(control.barUPCEANSupplement5(), "Verdadero");
}

TEST_F(XuqBarCodeXTest, NoticesAndRepaintsFollowTheHost) {
    XuqBarCodeX control;
    control.resize(200, 60);
    control.barBackColor(16777215);
    control.barForeColor(0);
    std::vector<std::string> notices;
    control.setPropertyChanged([&](const std::string& name) { notices.push_back(name); });
    control.barcode("1234");
    control.bardrawText(false);
    // Only the text sends a notice; switching the drawn text off sends none.
    EXPECT_EQ(notices, std::vector<std::string>{"barcode"});
    // At run time nothing is drawn until the host asks.
    EXPECT_TRUE(control.surface().isNull());
    control.setDesignMode(true);
    // In design mode a change repaints at once, without a request from the host.
    control.barType(barcodes::kEAN128);
    ASSERT_FALSE(control.surface().isNull());
    EXPECT_EQ(control.surface().pixelColor(10, 10), QColor(Qt::black));
    control.standAlone(true);
    control.barleftMargin(50);
    EXPECT_EQ(notices.size(), 2u);
    // The margin is now 50, but the bar is still at 10: with `standAlone` on, the change did not
    // repaint. The assignments since the first check added just one notice.
    EXPECT_EQ(control.surface().pixelColor(10, 10), QColor(Qt::black));
}

}  // namespace
