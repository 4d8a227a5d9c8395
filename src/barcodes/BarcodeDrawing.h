// What the barcode control draws, without any drawing library: the stored
// values a paint reads (and the few it writes), the bars of every symbology
// as rectangles in pixels, and the places of the human-readable texts. The
// control of the forms library fills its surface from these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace barcodes {

// The values of the control that a paint reads; barcode, barCode128Set and
// barsuplementTopMargin are written back by some symbologies. Texts are UTF-8.
struct BarcodeProps {
    std::int16_t bartopMargin = 10;
    std::int16_t barleftMargin = 10;
    std::string barcode = "123456789012";
    std::int16_t barHeight = 0;
    std::int32_t barType = 0;
    std::int16_t barpostnetHeightTallBar = 20;
    std::int16_t barpostnetHeightShortBar = 10;
    std::int16_t barsuplementTopMargin = 0;
    std::int16_t barextraHeight = 10;
    std::int16_t Xsize = 1;
    double Hsize = 0.45;
    std::int16_t Isize = 1;
    std::int16_t Nsize = 2;
    std::int16_t Lsize = 0;
    std::int16_t barsupSeparation = 10;
    std::int16_t barsupHeight = 1;
    std::int32_t barCode128Set = 1;
    bool barUPCEANSupplement2 = false;
    bool barUPCEANSupplement5 = false;
    std::string barCODABARStopChar = "B";
    std::string barCODABARStartChar = "A";
    std::string barUPCESytem = "1";
    std::string barsupplement;
    bool bartextOnTop = false;
    bool bardrawText = true;
    bool barcheckCharacter = true;
    bool barguardBars = true;
};

// The symbology numbers of barType.
enum BarType : std::int32_t {
    kCode39 = 0, kCode39Ext = 1, kInterleaved25 = 2, kCode11 = 3, kCodabar = 4, kMSI = 5, kUPCA = 6,
    kIndustrial25 = 7, kMatrix25 = 8, kCode93 = 9, kEAN13 = 10, kEAN8 = 11, kUPCE = 12, kCode128 = 13,
    kCode93Ext = 14, kPOSTNET = 15, kEAN128 = 16
};

// The places the symbology routines record for the texts. The guard and
// supplement places live from one paint to the next, as the control keeps them.
struct BarLayout {
    std::int16_t barleftGuardBar = 0;
    std::int16_t barcenterGuardStart = 0;
    std::int16_t barcenterGuardEnd = 0;
    std::int16_t barrightGuardBar = 0;
    std::int16_t barsymbolEnd = 0;
    std::int16_t barsupplementStart = 0;
    std::int16_t barsupplementEnd = 0;
    std::int16_t symbolHeight = 0;
    std::string bardisplayText;
    std::string barsupplementText;
};

// One bar (black) or space, rows y to y + height - 1.
struct BarElement {
    int x;
    int y;
    int width;
    int height;
    bool black;
};

struct BarText {
    std::string text;
    int x;
    int y;  // top of the line
};

// Sets Lsize and gives the bar height (the drawing's symbolHeight).
std::int16_t calculateSizes(BarcodeProps& props);

// Draws the symbol of barType from barleftMargin on. A value outside 16 bits,
// or a character a symbology must draw and has no pattern for, raises a
// platform::Failure; what was drawn before it stays in `elements`.
void paintSymbol(BarcodeProps& props, BarLayout& layout, std::vector<BarElement>& elements);

// The human-readable texts of the last paint, placed by character count with
// the text height h and the width of "X".
std::vector<BarText> layoutTexts(const BarcodeProps& props, const BarLayout& layout, int h, int charWidth);

// The pattern of a key in a table of key/pattern pairs: index k or -1.
int findChar(const std::vector<std::string>& table, int count, const std::string& key);

// The published patterns, as the control builds them (width letters).
const std::vector<std::string>& code128Patterns();
const std::vector<std::string>& code39Table();
const std::vector<std::string>& code93Table();
const std::vector<std::string>& codabarTable();
const std::vector<std::string>& twoOfFiveTable();
const std::vector<std::string>& msiTable();
const std::vector<std::string>& code11Table();
const std::vector<std::string>& postnetTable();
const std::vector<std::string>& code39ExtTable();
const std::vector<std::string>& code93ExtTable();

}  // namespace barcodes
