/*
 * Checks the drawing of barcodes without a screen: a symbol is painted into a list of bar elements
 * and a layout, and the tests compare these with worked numbers. The properties go in first and
 * are changed by the painting, as when a check digit is added to the text. Texts are placed in a
 * second step from the same properties and layout, so a symbol has to be painted before its texts
 * are asked for. The remaining tests cover the size calculation, the failures and the pattern
 * tables.
 */
#include "barcodes/BarcodeDrawing.h"

#include "platform/Failure.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using barcodes::BarcodeProps;
using barcodes::BarElement;
using barcodes::BarLayout;

// Keeps the properties next to the results, because painting changes them and layoutTexts needs
// both the changed properties and the layout.
struct Painted {
    BarcodeProps props;
    BarLayout layout;
    std::vector<BarElement> elements;
};

// Paints with the default sizes and margins; tests that need other settings fill a Painted
// themselves. A failure raised by paintSymbol passes through to the caller.
Painted paint(int type, const std::string& text, bool check = true) {
    Painted p;
    p.props.barType = type;
    p.props.barcode = text;
    p.props.barcheckCharacter = check;
    barcodes::paintSymbol(p.props, p.layout, p.elements);
    return p;
}

// The list can hold the white spaces as well as the bars, so its size is not the number of bars.
int bars(const Painted& p) {
    return static_cast<int>(std::count_if(p.elements.begin(), p.elements.end(), [](const BarElement& e) { return e.black; }));
}

TEST(BarcodeDrawing, PrintedTextsWithTheirCheckCharacters) {
    // Interleaved 2 of 5 needs an even number of digits: "1234" with check digit 8 has five and
    // gets a leading 0, while "123" with its 6 already has four. Code 11 adds a second check
    // character from 11 characters on: ten give "1", eleven give "4-". UPC-E shortens 042100005264
    // to 425261, because the maker number 42100 ends in 100: 42, then 526, then 1. Industrial 2 of
    // 5 does not print its check digit.
    struct Case {
        int type;
        std::string text;
        bool check;
        std::string printed;
    };
    const std::vector<Case> cases{
        {barcodes::kInterleaved25, "1234", true, "012348"},
        {barcodes::kInterleaved25, "123", false, "0123"},
        {barcodes::kInterleaved25, "123", true, "1236"},
        {barcodes::kIndustrial25, "123", true, "123"},
        {barcodes::kMSI, "1234", true, "12344"},
        {barcodes::kCode11, "123-45", true, "123-455"},
        {barcodes::kCode11, "12345678901", true, "123456789014-"},
        {barcodes::kCode11, "1234567890", true, "12345678901"},
        {barcodes::kCode39, "CODE39", true, "CODE39W"},
        {barcodes::kCode39Ext, "a", true, "a8"},
        {barcodes::kCode93, "TEST93", true, "TEST93+6"},
        {barcodes::kCodabar, "40156", true, "40156+"},
        {barcodes::kUPCA, "03600029145", true, "036000291452"},
        {barcodes::kEAN13, "400638133393", true, "4006381333931"},
        {barcodes::kEAN8, "9638507", true, "96385074"},
        {barcodes::kUPCE, "042100005264", true, "425261"},
        {barcodes::kEAN128, "A12345B", true, "A12345B"},
        {17, "ABC", true, "ABC"},
    };
    for (const Case& c : cases) EXPECT_EQ(paint(c.type, c.text, c.check).layout.bardisplayText, c.printed) << c.text;
}

// The digit is written back to props.barcode and not just to the printed text, so the properties
// differ after painting.
TEST(BarcodeDrawing, CheckDigitStaysInTheText) {
    EXPECT_EQ(paint(barcodes::kUPCA, "03600029145").props.barcode, "036000291452");
    // EAN-13 without the check digit is too short: nothing at all.
    EXPECT_TRUE(paint(barcodes::kEAN13, "400638133393", false).elements.empty());
    Painted ean = paint(barcodes::kEAN128, "1234");
    // Four digits are enough for the set to be changed to 2, the one that packs two digits into a
    // symbol.
    EXPECT_EQ(ean.props.barCode128Set, 2);
}

TEST(BarcodeDrawing, Ean128WidthsAreThoseOfItsSymbols) {
    // Start C, FNC1, 12, 34, check, stop: five symbols of 11 modules and the stop's 13.
    Painted p = paint(barcodes::kEAN128, "1234");
    // Bars and spaces together make up the width, so the sum leaves out nothing between the first
    // and the last element.
    const int width = std::accumulate(p.elements.begin(), p.elements.end(), 0,
                                      [](int sum, const BarElement& e) { return sum + e.width; });
    EXPECT_EQ(width, 5 * 11 + 13);
    EXPECT_EQ(p.elements.front().x, 10);
    // The symbol begins at the margin of 10 and is 55 + 13 = 68 wide, so it ends at 78.
    EXPECT_EQ(p.layout.barsymbolEnd, 10 + 68);
}

// calculateSizes returns the bar height and stores the estimated length in Lsize. A length of 100
// gives a height of 45, and a barHeight set by the user takes its place.
TEST(BarcodeDrawing, BarHeightFromTheEstimatedLength) {
    BarcodeProps props;
    props.barType = barcodes::kPOSTNET;
    props.Xsize = 10;  // 10X = 100 pixels
    EXPECT_EQ(barcodes::calculateSizes(props), 45);
    EXPECT_EQ(props.Lsize, 100);
    props.barHeight = 35;
    EXPECT_EQ(barcodes::calculateSizes(props), 35);

    // Fresh properties, so that the height and Xsize set above do not carry over.
    props = BarcodeProps{};
    props.barType = barcodes::kInterleaved25;
    props.barcode = "12345";
    barcodes::calculateSizes(props);
    // Five digits and the check digit make three pairs: 3 * 7 + 7 = 28.
    EXPECT_EQ(props.Lsize, 6 / 2 * 7 + 7);  // m = 6 with the check digit
    props.barType = barcodes::kCode11;
    props.barcode = "12345678901";
    props.barcheckCharacter = false;
    barcodes::calculateSizes(props);
    // Eleven characters are counted as 12 although the check character is off: 7 * 15 = 105.
    EXPECT_EQ(props.Lsize, 7 * (12 + 3));
}

// 300 digits are 150 pairs of 11 modules. At 200 pixels a module that is 330000 pixels, far over
// the 32767 that sixteen bits with a sign can hold, so the painting fails with error 6 and does
// not wrap round.
TEST(BarcodeDrawing, AValueBeyondSixteenBitsIsAnOverflow) {
    Painted p;
    p.props.barType = barcodes::kEAN128;
    p.props.barcode = std::string(300, '1');
    p.props.Xsize = 200;
    platform::Failure failure;
    EXPECT_FALSE(platform::catchFailure([&] { barcodes::paintSymbol(p.props, p.layout, p.elements); }, failure));
    EXPECT_EQ(failure.number(), 6);
}

TEST(BarcodeDrawing, PostnetBarsAndTheirGaps) {
    Painted p = paint(barcodes::kPOSTNET, "12345");
    // Frame, six digits of five bars (check digit 5), frame.
    ASSERT_EQ(bars(p), 32);
    // A bar is 1 wide and the gap 2, so neighbours start 3 apart. The gaps are not elements of
    // their own here.
    for (std::size_t i = 1; i < p.elements.size(); ++i) EXPECT_EQ(p.elements[i].x - p.elements[i - 1].x, 1 + 2);
    // The check digit 5 is 01010: short, tall, short, tall, short.
    const std::vector<int> heights{10, 20, 10, 20, 10};
    // The check digit starts at index 26, after the frame bar and five digits of five bars. It is
    // 5 because 1 + 2 + 3 + 4 + 5 = 15 needs 5 more to reach 20.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(p.elements[26 + i].height, heights[i]);
    // Short bars start 10 lower than tall ones, so that all of them end on the same line at 30.
    EXPECT_EQ(p.elements[26].y, 10 + 20 - 10);
    const auto texts = barcodes::layoutTexts(p.props, p.layout, 8, 6);
    ASSERT_EQ(texts.size(), 1u);
    // The check digit is drawn but not printed.
    EXPECT_EQ(texts[0].text, "12345");
    EXPECT_EQ(texts[0].y, 10 + 20 + 8 + 1);
}

// What was drawn before the bad character stays in the list, so the number of elements shows where
// the drawing stopped.
TEST(BarcodeDrawing, CharactersWithoutAPatternStopTheDrawing) {
    struct Case {
        int type;
        std::string text;
        std::size_t drawnBefore;  // elements drawn before the failure
    };
    // POSTNET draws the frame and two digits of five bars, 11 in all. Interleaved 2 of 5 draws a
    // start of four and the pair "12", and nothing of the pair "A4": 14. UPC-A draws the guard,
    // six digits of four, the middle of five and the four digits 2914: 3 + 24 + 5 + 16 = 48.
    const std::vector<Case> cases{
        {barcodes::kPOSTNET, "12A4", 1 + 10},
        {barcodes::kInterleaved25, "12A4", 4 + 10},
        {barcodes::kUPCA, "0360002914A", 3 + 4 * 6 + 5 + 4 * 4},
    };
    for (const Case& c : cases) {
        Painted p;
        p.props.barType = c.type;
        p.props.barcode = c.text;
        p.props.barcheckCharacter = false;
        platform::Failure failure;
        EXPECT_FALSE(platform::catchFailure([&] { barcodes::paintSymbol(p.props, p.layout, p.elements); }, failure))
            << c.text;
        EXPECT_EQ(p.elements.size(), c.drawnBefore) << c.type;
    }
    Painted codabar;
    codabar.props.barType = barcodes::kCodabar;
    // The start character comes first in the symbol, so one without a pattern fails before
    // anything is drawn.
    codabar.props.barCODABARStartChar = "E";
    platform::Failure failure;
    EXPECT_FALSE(platform::catchFailure(
        [&] { barcodes::paintSymbol(codabar.props, codabar.layout, codabar.elements); }, failure));
    EXPECT_TRUE(codabar.elements.empty());
}

TEST(BarcodeDrawing, SkippedCharactersOfTheOtherSymbologies) {
    // Code 39 of lower-case letters: only the two "*" and the check "0".
    Painted p = paint(barcodes::kCode39, "abc");
    // The letters stay in the printed text although they have no bars.
    EXPECT_EQ(p.layout.bardisplayText, "abc0");
    // Three drawn characters of five bars each make 15.
    EXPECT_EQ(bars(p), 3 * 5);
    // Industrial 2 of 5 leaves the letter out of the drawing and of the check.
    EXPECT_EQ(bars(paint(barcodes::kIndustrial25, "1A23")), bars(paint(barcodes::kIndustrial25, "123")));
    // Code 39 with Isize 0: one pixel between characters.
    Painted gap;
    gap.props.barType = barcodes::kCode39;
    gap.props.barcode = "A";
    gap.props.Isize = 0;
    gap.props.barcheckCharacter = false;
    barcodes::paintSymbol(gap.props, gap.layout, gap.elements);
    // A Code 39 character takes nine elements, so 8 is the last of the opening "*" and 9 the first
    // of "A". The space between them is a distance and not an element.
    EXPECT_EQ(gap.elements[9].x - (gap.elements[8].x + gap.elements[8].width), 1);
}

TEST(BarcodeDrawing, TextPlaces) {
    Painted other = paint(17, "ABC");
    auto texts = barcodes::layoutTexts(other.props, other.layout, 8, 6);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 10);  // wider than its room: at the left limit
    other.props.bartextOnTop = true;
    other.props.bartopMargin = 30;
    EXPECT_EQ(barcodes::layoutTexts(other.props, other.layout, 8, 6)[0].y, 4);
    other.props.bardrawText = false;
    EXPECT_TRUE(barcodes::layoutTexts(other.props, other.layout, 8, 6).empty());

    Painted ean = paint(barcodes::kEAN13, "400638133393");
    texts = barcodes::layoutTexts(ean.props, ean.layout, 8, 6);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "4");
    // The first digit stands left of the symbol: 10 less the character width 6 and a space of 2
    // gives x = 2.
    EXPECT_EQ(texts[0].x, 10 - 6 - 2);
    // The other twelve digits, check digit included, are split into two halves of six.
    EXPECT_EQ(texts[1].text, "006381");
    EXPECT_EQ(texts[2].text, "333931");
    Painted shortEan;
    shortEan.props.barType = barcodes::kEAN13;
    shortEan.props.barcode = "4006381";
    barcodes::paintSymbol(shortEan.props, shortEan.layout, shortEan.elements);
    // Seven digits are too few to be split in the EAN-13 way, so the text is placed as one piece.
    EXPECT_EQ(barcodes::layoutTexts(shortEan.props, shortEan.layout, 8, 6).size(), 1u);
}

// Both supplement settings are on, and the two digits of the text decide that the short form is
// drawn.
TEST(BarcodeDrawing, Supplements) {
    Painted p;
    p.props.barType = barcodes::kEAN13;
    p.props.barcode = "400638133393";
    p.props.barUPCEANSupplement2 = true;
    p.props.barUPCEANSupplement5 = true;
    p.props.barsupplement = "12";
    barcodes::paintSymbol(p.props, p.layout, p.elements);
    EXPECT_EQ(p.layout.barsupplementText, "12");
    // Start (2 bars), two digits (2 bars each) and one delineator (1 bar).
    const int mainBars = bars(paint(barcodes::kEAN13, "400638133393"));
    // The main symbol is painted apart and its bars taken off, which leaves the 7 bars of the
    // supplement.
    EXPECT_EQ(bars(p) - mainBars, 2 + 2 + 1 + 2);
    EXPECT_EQ(p.layout.barsupplementStart, p.layout.barsymbolEnd + 10);
    // Supplement bars reach barextraHeight lower.
    EXPECT_EQ(p.elements.back().height, p.layout.symbolHeight + 10);
    // Painting again with the same properties must take the new text and not keep or extend the
    // old one.
    p.props.barsupplement = "34";
    p.elements.clear();
    barcodes::paintSymbol(p.props, p.layout, p.elements);
    EXPECT_EQ(p.layout.barsupplementText, "34");
}

TEST(BarcodeDrawing, PatternTables) {
    // Every pattern is a run of widths written as digits, and each symbol must fill exactly 11
    // modules, or the widths checked above would no longer add up.
    EXPECT_EQ(barcodes::code128Patterns().size(), 103u);
    for (const std::string& pattern : barcodes::code128Patterns()) {
        int modules = 0;
        for (const char c : pattern) modules += c - '0';
        EXPECT_EQ(modules, 11) << pattern;
    }
    // Two entries for each character, the character and its pattern, in one flat list.
    EXPECT_EQ(barcodes::code39Table().size(), 2 * 44u);
    EXPECT_EQ(barcodes::code93Table().size(), 2 * 47u);
    EXPECT_EQ(barcodes::codabarTable().size(), 2 * 20u);
    EXPECT_EQ(barcodes::msiTable()[1], "nwnwnwnw");
    // The pattern of digit d is at 2 * d + 1, so 19 belongs to 9.
    EXPECT_EQ(barcodes::msiTable()[19], "wnnwnwwn");
    EXPECT_EQ(barcodes::code39ExtTable()[0], "%U");
    // The extended tables are indexed by character code. "a" is drawn as "+A", which explains its
    // check character "8" above: 41 + 10 = 51, less 43 leaves 8.
    EXPECT_EQ(barcodes::code39ExtTable()['a'], "+A");
    EXPECT_EQ(barcodes::code39ExtTable()['@'], "%V");
    EXPECT_EQ(barcodes::code93ExtTable()[127], "_2T");
    // The result counts characters and not list entries: "*" is the last of 44, at 43. When 43
    // characters are searched it lies outside, and the answer is -1.
    EXPECT_EQ(barcodes::findChar(barcodes::code39Table(), 44, "*"), 43);
    EXPECT_EQ(barcodes::findChar(barcodes::code39Table(), 43, "*"), -1);
}

}  // namespace
