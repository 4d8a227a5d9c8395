/*
 * Turns a bar code's properties into positioned rectangles and then works out where its readable
 * text goes. paintSymbol runs a Painter, which first asks calculateSizes for the height and then
 * picks one routine by barType. That routine walks the text as ANSI bytes, finds width patterns in
 * flat key/pattern tables and lays elements side by side from a shared cursor. Guard positions and
 * display text are stored in BarLayout on the way, and layoutTexts reads them, so it has to follow
 * paintSymbol on the same layout. Painting also writes to the properties: the computed length, and
 * for some types an appended check digit, the Code 128 set or the supplement's top margin.
 */
#include "barcodes/BarcodeDrawing.h"

#include "barcodes/CheckCharacters.h"
#include "barcodes/Code128.h"
#include "barcodes/UpcEan.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace barcodes {

namespace {

// Failure numbers for platform::raiseFailure: this one for results beyond 16 bits, the next for a
// character or key that has no pattern.
constexpr long kOverflow = 6;
constexpr long kSubscript = 9;

// The control's arithmetic is 16-bit: a value outside raises an overflow.
std::int16_t int16Of(double value) {
    // The test is written as a negation so that NaN, which fails both comparisons, raises too. It
    // has to come before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
        platform::raiseFailure(kOverflow);
    // The cast drops the fraction towards zero, so 37.5 becomes 37; callers that want rounding go
    // through rounded().
    return static_cast<std::int16_t>(value);
}
// Halves to the even neighbour, as the control rounds.
std::int16_t rounded(double value) { return int16Of(std::nearbyint(value)); }

// The symbologies index and count bytes of the ANSI code page, so text is converted before any
// loop or length test and converted back by utf8() before it reaches the layout.
std::string ansi(const std::string& utf8) { return platform::fromUtf8Lossy(platform::CodePage::Ansi, utf8); }
std::string utf8(const std::string& ansiText) { return platform::toUtf8(platform::CodePage::Ansi, ansiText); }

// Builds a flat table in which the key of entry k sits at 2k and its pattern at 2k + 1. For the
// symbologies that sum values, k is also the character's check value, so the order of entries
// matters.
std::vector<std::string> pairs(std::initializer_list<const char*> keysAndPatterns) {
    return std::vector<std::string>(keysAndPatterns.begin(), keysAndPatterns.end());
}

// The full-ASCII renderings of codes 0..127, with the four shift characters
// written as the given texts.
std::vector<std::string> fullAscii(const std::string& dollar, const std::string& percent, const std::string& slash,
                                   const std::string& plus) {
    std::vector<std::string> table(128);
    auto letter = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
    table[0] = percent + "U";
    for (int c = 1; c <= 26; ++c) table[c] = dollar + letter(c - 1);
    for (int c = 27; c <= 31; ++c) table[c] = percent + letter(c - 27);
    // Every printable code first stands for itself, then the lines below overwrite most of the
    // punctuation and the lower case, so this loop must run before them. Space, '-', '.', the
    // digits and 'A' to 'Z' keep their own character.
    for (int c = 32; c <= 127; ++c) table[c] = std::string(1, static_cast<char>(c));
    for (int c = 33; c <= 44; ++c) table[c] = slash + letter(c - 33);
    table['/'] = slash + "O";
    table[':'] = slash + "Z";
    // The percent series goes on through the alphabet in steps: 59..63 give F to J, 91..95 give K
    // to O and 123..127 give P to T.
    for (int c = 59; c <= 63; ++c) table[c] = percent + letter(5 + c - 59);
    table['@'] = percent + "V";
    for (int c = 91; c <= 95; ++c) table[c] = percent + letter(10 + c - 91);
    table['`'] = percent + "W";
    for (int c = 'a'; c <= 'z'; ++c) table[c] = plus + letter(c - 'a');
    for (int c = 123; c <= 127; ++c) table[c] = percent + letter(15 + c - 123);
    return table;
}

// Widths in modules of the four elements of a digit, adding up to 7. Each kEanEven entry is the
// kUpcOdd entry read backwards, for example 3211 and 1123 for zero.
const char* const kUpcOdd[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
const char* const kEanEven[10] = {"1123", "1222", "2212", "1141", "2311", "1321", "4111", "2131", "3121", "2113"};
// The first digit of an EAN-13 has no bars of its own; it selects a row here. A row has five
// letters, not six, because the digit after it is drawn with the odd set whatever the row.
const char* const kEan13Parity[10] = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB",
                                      "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};

int digitOrZero(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// One paint: the drawing state and the primitives every symbology uses.
class Painter {
public:
    // Holds references, so props, layout and out must outlive the painter. Bars are appended to
    // out and whatever it already contains stays in front.
    Painter(BarcodeProps& props, BarLayout& layout, std::vector<BarElement>& out)
        : p_(props), l_(layout), out_(out) {}

    void run() {
        // Sizes come first because addBar needs the height. An overflow in the length formula
        // therefore raises before any bar is added.
        symbolHeight_ = calculateSizes(p_);
        l_.symbolHeight = symbolHeight_;
        narrow_ = p_.Xsize;
        // The wide element is truncated, not rounded: an Xsize of 15 with a ratio of 2.5 gives 37.
        wide_ = int16Of(static_cast<double>(p_.Xsize) * p_.Nsize);
        cursorX_ = p_.barleftMargin;
        barTop_ = p_.bartopMargin;
        // Zero here and the empty text below mean "not set by the routine"; the two tests after
        // the switch rely on that to fill in the defaults.
        l_.barsymbolEnd = 0;
        l_.bardisplayText.clear();
        switch (p_.barType) {
        case kCode39: paintBAR39(false); break;
        case kCode39Ext: paintBAR39(true); break;
        case kInterleaved25: paintInterleaved25(); break;
        case kCode11: paintCODE11(); break;
        case kCodabar: paintCODABAR(); break;
        case kMSI: paintMSI(); break;
        case kUPCA: paintUPCA(); break;
        case kIndustrial25: paintIND25(); break;
        case kMatrix25: paintMAT25(); break;
        case kCode93: paintBAR93(false); break;
        case kEAN13: paintEAN13(); break;
        case kEAN8: paintEAN8(); break;
        case kUPCE: paintUPCE(); break;
        case kCode128: paintValues(code128Values(p_.barcode, p_.barCode128Set, p_.barcheckCharacter)); break;
        case kCode93Ext: paintBAR93(true); break;
        case kPOSTNET: paintPOSTNET(); break;
        case kEAN128:
            // This stays set in the caller's properties after painting.
            p_.barCode128Set = 2;
            paintValues(ean128Values(p_.barcode, p_.barcheckCharacter));
            break;
        default: break;
        }
        // The UPC and EAN routines set the end themselves, before the supplement, so that it is
        // left out. For the others the end is where the cursor stopped; if nothing was drawn, that
        // is the left margin.
        if (l_.barsymbolEnd == 0) l_.barsymbolEnd = cursorX_;
        if (l_.bardisplayText.empty()) l_.bardisplayText = p_.barcode;
    }

private:
    // Raises instead of wrapping round when the symbol runs past 32767.
    void advance(int width) { cursorX_ = int16Of(static_cast<double>(cursorX_) + width); }

    void addBar(std::int16_t width, bool black, std::int16_t top) {
        // Outside guard characters the extension is 0 and the height is simply that of the symbol.
        const std::int16_t height = int16Of(static_cast<double>(symbolHeight_) + guardExtension_);
        // White elements are emitted as well, with black set to false. An element without width or
        // height is left out, but the cursor still moves by its width.
        if (width > 0 && height > 0) out_.push_back(BarElement{cursorX_, top, width, height, black});
        advance(width);
    }

    void paintChar2(const std::string& colours, const std::string& widths, std::int16_t top) {
        // Colours and widths run in parallel, one letter per element. Width 'n' or 'w' takes the
        // narrow or wide size and '1' to '4' a multiple of the narrow one, so '3' with a narrow
        // size of 15 is 45. A colour without a width, or an unknown width letter, draws nothing
        // and leaves the cursor alone.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            if (i >= widths.size()) continue;
            const char w = widths[i];
            std::int16_t width;
            if (w == 'n') width = narrow_;
            else if (w == 'w') width = wide_;
            else if (w >= '1' && w <= '4') width = int16Of(static_cast<double>(narrow_) * (w - '0'));
            else continue;
            addBar(width, colours[i] == 'b', top);
        }
    }
    void paintChar(const std::string& colours, const std::string& widths) { paintChar2(colours, widths, barTop_); }
    void paintGuardChar(const std::string& colours, const std::string& widths) {
        // The extra height holds just for this character. Without the reset below, the digits
        // after a guard would be drawn as tall as the guard.
        guardExtension_ = p_.barextraHeight;
        paintChar(colours, widths);
        guardExtension_ = 0;
    }

    // The pattern of a key that must be drawn; none raises.
    static const std::string& patternOf(const std::vector<std::string>& table, const std::string& key) {
        // Returns a reference into the table; the tables are function-level statics, so it stays
        // valid across further lookups.
        const int k = findChar(table, static_cast<int>(table.size() / 2), key);
        if (k < 0) platform::raiseFailure(kSubscript);
        return table[static_cast<std::size_t>(2 * k + 1)];
    }
    // Gives the entry's index, or -1 for an unknown key. Callers use -1 to skip a data character,
    // where patternOf would raise.
    static int valueOf(const std::vector<std::string>& table, const std::string& key) {
        return findChar(table, static_cast<int>(table.size() / 2), key);
    }

    // ---- Code 128 and EAN-128
    void paintValues(const std::vector<int>& values) {
        // code128Patterns() holds values 0 to 102, so the three start characters 103 to 105 have
        // their patterns here. Any other value is used directly as an index and must lie in
        // 0..102.
        static const char* const kStarts[3] = {"211412", "211214", "211232"};
        for (const int v : values) {
            if (v >= 103 && v <= 105) paintChar("bwbwbw", kStarts[v - 103]);
            else paintChar("bwbwbw", code128Patterns()[static_cast<std::size_t>(v)]);
        }
        // The stop character has seven elements and 13 modules instead of six and 11, so it is
        // drawn apart from the loop.
        paintChar("bwbwbwb", "2331112");
    }

    // ---- Code 39 and Code 93
    void paintBAR39(bool fullAscii) {
        const auto& table = code39Table();
        const double product = static_cast<double>(p_.Isize) * p_.Xsize;
        // Each character starts and ends with a bar, so some gap is needed to keep neighbours
        // apart; a zero product falls back to one unit.
        const int gap = product == 0 ? 1 : int16Of(product);
        auto draw = [&](const std::string& key) {
            paintChar("bwbwbwbwb", patternOf(table, key));
            advance(gap);
        };
        draw("*");
        int sum = 0;
        const std::string text = ansi(p_.barcode);
        for (const char ch : text) {
            std::string keys(1, ch);
            if (fullAscii) {
                const auto code = static_cast<unsigned char>(ch);
                if (code >= 128) continue;
                // One source character may become two symbol characters, each drawn and summed by
                // itself. For 'a' the keys are '+' and 'A', worth 41 + 10 = 51, which leaves a
                // check value of 51 % 43 = 8.
                keys = code39ExtTable()[code];
            }
            for (const char k : keys) {
                const int v = valueOf(table, std::string(1, k));
                if (v < 0) continue;
                draw(std::string(1, k));
                sum += v;
            }
        }
        if (p_.barcheckCharacter) {
            // The remainder is at most 42, so the start and stop character '*', entry 43, can't be
            // chosen as a check.
            const std::string check = table[static_cast<std::size_t>(2 * (sum % 43))];
            draw(check);
            l_.bardisplayText = p_.barcode + check;
        }
        // The closing '*' bypasses draw() so that no gap follows the last bar.
        paintChar("bwbwbwbwb", patternOf(table, "*"));
    }

    void paintBAR93(bool fullAscii) {
        const auto& table = code93Table();
        paintChar("bwbwbw", "111141");
        // Values are kept in drawing order, shift characters included, because the check
        // characters weight them by their distance from the end.
        std::vector<int> values;
        auto draw = [&](const std::string& key) {
            const int v = valueOf(table, key);
            if (v < 0) return;
            paintChar("bwbwbw", table[static_cast<std::size_t>(2 * v + 1)]);
            values.push_back(v);
        };
        const std::string text = ansi(p_.barcode);
        for (const char ch : text) {
            if (!fullAscii) {
                draw(std::string(1, ch));
                continue;
            }
            const auto code = static_cast<unsigned char>(ch);
            if (code >= 128) continue;
            const std::string& ext = code93ExtTable()[code];
            // Three bytes mean a two-byte shift key such as "_4" followed by a letter: 'a' is
            // "_4A" and draws two characters, with values 46 and 10. Other entries are a single
            // key.
            if (ext.size() == 3) {
                draw(ext.substr(0, 2));
                draw(ext.substr(2, 1));
            } else {
                draw(ext);
            }
        }
        // The last value has weight 1 and weights grow leftwards up to the limit, then start again
        // at 1. The remainder is below 47, the number of entries in the table.
        auto weighted = [](const std::vector<int>& v, int limit) {
            long sum = 0;
            int weight = 1;
            for (auto it = v.rbegin(); it != v.rend(); ++it) {
                sum += static_cast<long>(weight) * *it;
                weight = weight == limit ? 1 : weight + 1;
            }
            return static_cast<int>(sum % 47);
        };
        if (p_.barcheckCharacter) {
            const int c = weighted(values, 20);
            // The first check character must join the values before the second is computed. For
            // "AB", with values 10 and 11, the first is 11 + 2 * 10 = 31, 'V'; the second is 31 +
            // 2 * 11 + 3 * 10 = 83, and 83 % 47 = 36, '-'.
            values.push_back(c);
            const int k = weighted(values, 15);
            const std::string& keyC = table[static_cast<std::size_t>(2 * c)];
            const std::string& keyK = table[static_cast<std::size_t>(2 * k)];
            paintChar("bwbwbw", table[static_cast<std::size_t>(2 * c + 1)]);
            paintChar("bwbwbw", table[static_cast<std::size_t>(2 * k + 1)]);
            // Keys are cut to one byte for the text, so a check that falls on a shift key shows as
            // "_".
            l_.bardisplayText = p_.barcode + keyC.substr(0, 1) + keyK.substr(0, 1);
        }
        paintChar("bwbwbwb", "1111411");
    }

    // ---- Codabar
    void paintCODABAR() {
        const auto& table = codabarTable();
        const std::string start = ansi(p_.barCODABARStartChar);
        const std::string stop = ansi(p_.barCODABARStopChar);
        // Patterns have seven elements and end in a bar; the added "n" is the narrow space before
        // the next character. The stop character below is drawn without it. A start key that isn't
        // in the table raises here, which is why only the stop is tested again further down.
        paintChar("bwbwbwbw", patternOf(table, start) + "n");
        int s = 0;
        const std::string text = ansi(p_.barcode);
        for (const char ch : text) {
            const int v = valueOf(table, std::string(1, ch));
            if (v < 0) continue;
            paintChar("bwbwbwbw", table[static_cast<std::size_t>(2 * v + 1)] + "n");
            s += v;
        }
        if (p_.barcheckCharacter) {
            const int a = valueOf(table, start);
            const int b = valueOf(table, stop);
            if (b < 0) platform::raiseFailure(kSubscript);
            s += a + b;
            // Brings the total, start and stop included, to a multiple of 16. With "12" between A
            // and B the sum is 1 + 2 + 16 + 17 = 36, the remainder 4 and the check 12, which is
            // ':'. The result is at most 15, so it can't be one of the letters A to D.
            const int check = s % 16 == 0 ? 0 : 16 - s % 16;
            paintChar("bwbwbwbw", table[static_cast<std::size_t>(2 * check + 1)] + "n");
            l_.bardisplayText = p_.barcode + utf8(table[static_cast<std::size_t>(2 * check)]);
        }
        paintChar("bwbwbwb", patternOf(table, stop));
    }

    // ---- two of five, MSI, Code 11
    void paintInterleaved25() {
        const auto& table = twoOfFiveTable();
        paintChar("bwbw", "nnnn");
        const std::string data = strDatosI2of5(ansi(p_.barcode), p_.barcheckCharacter);
        // Digits go in pairs, the first in the bars and the second in the spaces. An odd length
        // would leave an empty second key, and patternOf would raise on it.
        for (std::size_t i = 0; i < data.size(); i += 2) {
            const std::string& first = patternOf(table, data.substr(i, 1));
            const std::string& second = patternOf(table, data.substr(i + 1, 1));
            std::string widths;
            for (std::size_t k = 0; k < 5; ++k) {
                // For "12" the patterns wnnnw and nwnnw interleave to wnnwnnnnww.
                widths += first[k];
                widths += second[k];
            }
            paintChar("bwbwbwbwbw", widths);
        }
        paintChar("bwb", "wnn");
        l_.bardisplayText = utf8(data);
    }

    void paintIND25() {
        const auto& table = twoOfFiveTable();
        paintChar("bwbwbw", "wwwwnw");
        std::string data = ansi(p_.barcode);
        if (p_.barcheckCharacter) data += std::to_string(intCheckPeso31(data));
        for (const char ch : data) {
            const int v = valueOf(table, std::string(1, ch));
            if (v < 0) continue;
            std::string widths;
            // Only the bars carry the digit; a wide space follows each of them. '1', wnnnw,
            // becomes wwnwnwnwww.
            for (const char w : table[static_cast<std::size_t>(2 * v + 1)]) {
                widths += w;
                widths += 'w';
            }
            paintChar("bwbwbwbwbw", widths);
        }
        paintChar("bwbwb", "wwnww");
    }

    void paintMAT25() {
        const auto& table = twoOfFiveTable();
        paintChar("bwbwbw", "wnnnnn");
        for (const char ch : ansi(p_.barcode)) {
            const int v = valueOf(table, std::string(1, ch));
            // Here the five widths cover bars and spaces alike, and the added "n" separates the
            // characters. Characters outside the table are skipped.
            if (v >= 0) paintChar("bwbwbw", table[static_cast<std::size_t>(2 * v + 1)] + "n");
        }
        paintChar("bwbwbw", "wnnnnn");
    }

    void paintMSI() {
        const auto& table = msiTable();
        paintChar("bw", "wn");
        const std::string text = ansi(p_.barcode);
        // The result is used as a table index below, so it has to be a digit from 0 to 9.
        const int check = intCheckMSI(text);
        for (const char ch : text) {
            const int v = valueOf(table, std::string(1, ch));
            if (v >= 0) paintChar("bwbwbwbw", table[static_cast<std::size_t>(2 * v + 1)]);
        }
        if (p_.barcheckCharacter) {
            paintChar("bwbwbwbw", table[static_cast<std::size_t>(2 * check + 1)]);
            l_.bardisplayText = p_.barcode + std::to_string(check);
        }
        paintChar("bwb", "nwn");
    }

    void paintCODE11() {
        const auto& table = code11Table();
        paintChar("bwbwbw", "nnwwnn");
        const std::string text = ansi(p_.barcode);
        for (const char ch : text) {
            const int v = valueOf(table, std::string(1, ch));
            if (v >= 0) paintChar("bwbwbw", table[static_cast<std::size_t>(2 * v + 1)] + "n");
        }
        if (p_.barcheckCharacter) {
            const std::string checks = strChecksCode11(text);
            // Data characters without a pattern are skipped above, but an unknown check character
            // raises through patternOf.
            for (const char ch : checks) paintChar("bwbwbw", patternOf(table, std::string(1, ch)) + "n");
            l_.bardisplayText = p_.barcode + checks;
        }
        paintChar("bwbwb", "nnwwn");
    }

    // ---- UPC and EAN
    void appendCheckDigit(std::size_t length) {
        const std::string text = ansi(p_.barcode);
        // Changes the caller's barcode, and only at the exact length without a check digit. On a
        // second paint the text is one longer, so the digit isn't added twice.
        if (p_.barcheckCharacter && text.size() == length) p_.barcode += UPCEANCheck(text);
    }
    static const char* digitWidths(const char* const table[10], char c) {
        // Unlike the table-driven types, which mostly skip strange characters, a non-digit here
        // raises.
        if (c < '0' || c > '9') platform::raiseFailure(kSubscript);
        return table[c - '0'];
    }
    void guard() { paintGuardChar("bwb", "nnn"); }
    void centreGuard() {
        // Both ends of the guard are recorded because layoutTexts centres the two halves of the
        // text against them.
        l_.barcenterGuardStart = cursorX_;
        paintGuardChar("wbwbw", "nnnnn");
        l_.barcenterGuardEnd = cursorX_;
    }
    void endOfSymbol(bool upce) {
        // The right guard's start and the symbol's end are stored before any supplement moves the
        // cursor on, so the main text is centred on the main symbol alone.
        l_.barrightGuardBar = cursorX_;
        if (upce) paintGuardChar("wbwbwb", "nnnnnn");
        else guard();
        l_.barsymbolEnd = cursorX_;
    }
    void supplement(const std::string& proposed2, const std::string& proposed5) {
        // When both flags are set, the two-digit supplement wins.
        if (p_.barUPCEANSupplement2) paintSupplement(proposed2, 2);
        else if (p_.barUPCEANSupplement5) paintSupplement(proposed5, 5);
    }
    void paintSupplement(const std::string& proposed, std::size_t length) {
        const std::string digits = p_.barsupplement.empty() ? proposed : ansi(p_.barsupplement);
        // The margin is the part of the height that the supplement leaves free at the top: a
        // factor of 0.8 on a height of 1000 gives 200. It is stored, like the text, even if the
        // length test below then stops the drawing.
        p_.barsuplementTopMargin = rounded((1.0 - p_.barsupHeight) * symbolHeight_);
        l_.barsupplementText = utf8(digits);
        if (digits.size() != length) return;
        advance(p_.barsupSeparation);
        l_.barsupplementStart = cursorX_;
        const std::string parity = length == 2 ? strParidadSup2(digits) : strParidadSup5(digits);
        paintGuardChar("bwb", "112");
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Parity has one letter per digit, and 'E' selects the even set.
            paintGuardChar("wbwb", digitWidths(parity[i] == 'E' ? kEanEven : kUpcOdd, digits[i]));
            // A space and a bar separate two digits; none follows the last one.
            if (i + 1 < digits.size()) paintGuardChar("wb", "11");
        }
        l_.barsupplementEnd = cursorX_;
    }
    static std::string mid(const std::string& text, std::size_t start, std::size_t length) {
        // substr throws when the start lies beyond the end; this returns an empty text instead.
        return start >= text.size() ? std::string() : text.substr(start, length);
    }

    void paintUPCA() {
        appendCheckDigit(11);
        const std::string text = ansi(p_.barcode);
        guard();
        l_.barleftGuardBar = cursorX_;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Left digits begin with a space and right digits with a bar, using the same widths.
            // The centre guard comes after the sixth digit, so a shorter text has none.
            if (i <= 5) paintChar("wbwb", digitWidths(kUpcOdd, text[i]));
            else paintChar("bwbw", digitWidths(kUpcOdd, text[i]));
            if (i == 5) centreGuard();
        }
        endOfSymbol(false);
        supplement(mid(text, 1, 3), mid(text, 1, 6));
    }

    void paintEAN13() {
        appendCheckDigit(12);
        const std::string text = ansi(p_.barcode);
        // Too short a text draws nothing; run() then puts the symbol's end at the left margin and
        // shows the barcode as typed.
        if (text.size() < 13) return;
        guard();
        l_.barleftGuardBar = cursorX_;
        // With a first digit of 5 the row is BBAAB, so text[2], text[3] and text[6] use the even
        // set and text[4] and text[5] the odd one.
        const std::string parity = kEan13Parity[digitOrZero(text[0])];
        paintChar("wbwb", digitWidths(kUpcOdd, text[1]));
        for (std::size_t i = 2; i <= 6; ++i)
            paintChar("wbwb", digitWidths(parity[i - 2] == 'B' ? kEanEven : kUpcOdd, text[i]));
        centreGuard();
        for (std::size_t i = 7; i <= 12; ++i) paintChar("bwbw", digitWidths(kUpcOdd, text[i]));
        endOfSymbol(false);
        supplement(mid(text, 2, 2), mid(text, 2, 5));
    }

    void paintEAN8() {
        appendCheckDigit(7);
        const std::string text = ansi(p_.barcode);
        if (text.size() < 8) return;
        guard();
        l_.barleftGuardBar = cursorX_;
        for (std::size_t i = 0; i < 4; ++i) paintChar("wbwb", digitWidths(kUpcOdd, text[i]));
        centreGuard();
        for (std::size_t i = 4; i < 8; ++i) paintChar("bwbw", digitWidths(kUpcOdd, text[i]));
        endOfSymbol(false);
        supplement(mid(text, 2, 2), mid(text, 2, 5));
    }

    void paintUPCE() {
        appendCheckDigit(11);
        const std::string text = ansi(p_.barcode);
        // The short form is derived from a full 12-digit UPC-A text, so anything shorter is not
        // drawn.
        if (text.size() < 12) return;
        const std::string digits = strDigitosUPCE(text);
        l_.bardisplayText = utf8(digits);
        guard();
        l_.barleftGuardBar = cursorX_;
        int system = 0;
        // stoi throws on text that doesn't start with a number, before the assignment happens, so
        // system keeps its 0.
        platform::quietly([&] { system = std::stoi(p_.barUPCESytem); });
        const std::string parity = strParidadUPCE(text, system);
        for (std::size_t i = 0; i < digits.size(); ++i)
            paintChar("wbwb", digitWidths(parity[i] == 'E' ? kEanEven : kUpcOdd, digits[i]));
        endOfSymbol(true);
        supplement(mid(digits, 0, 2), mid(digits, 0, 5));
    }

    // ---- POSTNET
    void paintPostNetChar(const std::string& pattern, std::int16_t top) {
        // POSTNET takes its heights from its own two properties, not from symbolHeight_, and adds
        // its bars directly, without white elements.
        const std::int16_t tall = p_.barpostnetHeightTallBar;
        const std::int16_t shortBar = p_.barpostnetHeightShortBar;
        for (const char letter : pattern) {
            if (letter == '1') out_.push_back(BarElement{cursorX_, top, narrow_, tall, true});
            else if (letter == '0')
                out_.push_back(BarElement{cursorX_, int16Of(static_cast<double>(top) + tall - shortBar), narrow_,
                                          shortBar, true});
            advance(narrow_ + wide_);
        }
    }
    void paintPOSTNET() {
        const auto& table = postnetTable();
        paintPostNetChar("1", barTop_);
        int sum = 0;
        for (const char ch : ansi(p_.barcode)) {
            const std::string key(1, ch);
            // Raises on anything but a digit, so the valueOf below can't add -1 to the sum.
            paintPostNetChar(patternOf(table, key), barTop_);
            sum += valueOf(table, key);
        }
        // The check digit completes the sum to a multiple of 10: "12345" adds up to 15 and gets 5.
        // The outer % 10 turns a result of 10 into 0.
        if (p_.barcheckCharacter) paintPostNetChar(table[static_cast<std::size_t>(2 * ((10 - sum % 10) % 10) + 1)], barTop_);
        paintPostNetChar("1", barTop_);
    }

    BarcodeProps& p_;
    BarLayout& l_;
    std::vector<BarElement>& out_;
    // Left edge of the next element; drawing moves it to the right through advance().
    std::int16_t cursorX_ = 0;
    std::int16_t barTop_ = 0;
    std::int16_t narrow_ = 0;
    std::int16_t wide_ = 0;
    std::int16_t symbolHeight_ = 0;
    // Nonzero only while paintGuardChar is drawing.
    std::int16_t guardExtension_ = 0;
};

}  // namespace

int findChar(const std::vector<std::string>& table, int count, const std::string& key) {
    // Both limits apply, so a count larger than the table is harmless. Keys must match exactly,
    // case included, and the first match wins.
    for (int k = 0; k < count && static_cast<std::size_t>(2 * k) < table.size(); ++k) {
        if (table[static_cast<std::size_t>(2 * k)] == key) return k;
    }
    return -1;
}

const std::vector<std::string>& code128Patterns() {
    static const std::vector<std::string> table{
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
        "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
        "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
        "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
        "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
        "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
        "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
        "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
        "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
        "114131", "311141", "411131"};
    return table;
}

const std::vector<std::string>& code39Table() {
    // '*' has to remain last, at 43: the check is taken modulo 43 over the entries before it, and
    // moving any entry would change its check value.
    static const std::vector<std::string> table = pairs({
        "0", "nnnwwnwnn", "1", "wnnwnnnnw", "2", "nnwwnnnnw", "3", "wnwwnnnnn", "4", "nnnwwnnnw",
        "5", "wnnwwnnnn", "6", "nnwwwnnnn", "7", "nnnwnnwnw", "8", "wnnwnnwnn", "9", "nnwwnnwnn",
        "A", "wnnnnwnnw", "B", "nnwnnwnnw", "C", "wnwnnwnnn", "D", "nnnnwwnnw", "E", "wnnnwwnnn",
        "F", "nnwnwwnnn", "G", "nnnnnwwnw", "H", "wnnnnwwnn", "I", "nnwnnwwnn", "J", "nnnnwwwnn",
        "K", "wnnnnnnww", "L", "nnwnnnnww", "M", "wnwnnnnwn", "N", "nnnnwnnww", "O", "wnnnwnnwn",
        "P", "nnwnwnnwn", "Q", "nnnnnnwww", "R", "wnnnnnwwn", "S", "nnwnnnwwn", "T", "nnnnwnwwn",
        "U", "wwnnnnnnw", "V", "nwwnnnnnw", "W", "wwwnnnnnn", "X", "nwnnwnnnw", "Y", "wwnnwnnnn",
        "Z", "nwwnwnnnn", "-", "nwnnnnwnw", ".", "wwnnnnwnn", " ", "nwwnnnwnn", "$", "nwnwnwnnn",
        "/", "nwnwnnnwn", "+", "nwnnnwnwn", "%", "nnnwnwnwn", "*", "nwnnwnwnn"});
    return table;
}

const std::vector<std::string>& code93Table() {
    // The four shift characters take the two-byte keys "_1" to "_4" at 43 to 46, so that no single
    // data byte can match them.
    static const std::vector<std::string> table = pairs({
        "0", "131112", "1", "111213", "2", "111312", "3", "111411", "4", "121113", "5", "121212",
        "6", "121311", "7", "111114", "8", "131211", "9", "141111", "A", "211113", "B", "211212",
        "C", "211311", "D", "221112", "E", "221211", "F", "231111", "G", "112113", "H", "112212",
        "I", "112311", "J", "122112", "K", "132111", "L", "111123", "M", "111222", "N", "111321",
        "O", "121122", "P", "131121", "Q", "212112", "R", "212211", "S", "211122", "T", "211221",
        "U", "221121", "V", "222111", "W", "112122", "X", "112221", "Y", "122121", "Z", "123111",
        "-", "121131", ".", "311112", " ", "311211", "$", "321111", "/", "112131", "+", "113121",
        "%", "211131", "_1", "121221", "_2", "312111", "_3", "311121", "_4", "122211"});
    return table;
}

const std::vector<std::string>& codabarTable() {
    // The 16 data characters come first, which makes their indexes the values for the modulo 16
    // check; A to D follow at 16 to 19.
    static const std::vector<std::string> table = pairs({
        "0", "nnnnnww", "1", "nnnnwwn", "2", "nnnwnnw", "3", "wwnnnnn", "4", "nnwnnwn",
        "5", "wnnnnwn", "6", "nwnnnnw", "7", "nwnnwnn", "8", "nwwnnnn", "9", "wnnwnnn",
        "-", "nnnwwnn", "$", "nnwwnnn", ":", "wnnnwnw", "/", "wnwnnnw", ".", "wnwnwnn",
        "+", "nnwnwnw", "A", "nnwwnwn", "B", "nwnwnnw", "C", "nnnwnww", "D", "nnnwwwn"});
    return table;
}

const std::vector<std::string>& twoOfFiveTable() {
    // Two of the five elements are wide in each digit. The interleaved, industrial and matrix
    // types share this table and differ in which elements carry the widths.
    static const std::vector<std::string> table = pairs({"0", "nnwwn", "1", "wnnnw", "2", "nwnnw", "3", "wwnnn",
                                                         "4", "nnwnw", "5", "wnwnn", "6", "nwwnn", "7", "nnnww",
                                                         "8", "wnnwn", "9", "nwnwn"});
    return table;
}

const std::vector<std::string>& msiTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (int d = 0; d < 10; ++d) {
            t.push_back(std::string(1, static_cast<char>('0' + d)));
            std::string pattern;
            // Each digit is four bits, highest first: a 1 is a wide bar and narrow space, a 0 the
            // reverse. 5 is 0101 and gives nwwnnwwn.
            for (int bit = 3; bit >= 0; --bit) pattern += (d >> bit) & 1 ? "wn" : "nw";
            t.push_back(pattern);
        }
        return t;
    }();
    return table;
}

const std::vector<std::string>& code11Table() {
    static const std::vector<std::string> table = pairs({"0", "nnnnw", "1", "wnnnw", "2", "nwnnw", "3", "wwnnn",
                                                         "4", "nnwnw", "5", "wnwnn", "6", "nwwnn", "7", "nnnww",
                                                         "8", "wnnwn", "9", "wnnnn", "-", "nnwnn"});
    return table;
}

const std::vector<std::string>& postnetTable() {
    static const std::vector<std::string> table = pairs({"0", "11000", "1", "00011", "2", "00101", "3", "00110",
                                                         "4", "01001", "5", "01010", "6", "01100", "7", "10001",
                                                         "8", "10010", "9", "10100"});
    return table;
}

const std::vector<std::string>& code39ExtTable() {
    // The shifts are ordinary Code 39 characters, so paintBAR39 can draw an entry byte by byte.
    static const std::vector<std::string> table = fullAscii("$", "%", "/", "+");
    return table;
}

const std::vector<std::string>& code93ExtTable() {
    // Two-byte shift names keep a shift apart from the plain characters $, %, / and +, which have
    // entries of their own in code93Table().
    static const std::vector<std::string> table = fullAscii("_1", "_2", "_3", "_4");
    return table;
}

std::int16_t calculateSizes(BarcodeProps& p) {
    const std::string text = ansi(p.barcode);
    const double n = static_cast<double>(text.size());
    const double c = p.barcheckCharacter ? 1 : 0;
    const double X = p.Xsize, N = p.Nsize, I = p.Isize;
    auto extLength = [&](bool code93) {
        double e = c;
        for (const char ch : text) {
            const auto code = static_cast<unsigned char>(ch);
            if (code >= 128) continue;
            // The Code 39 table serves Code 93 too, since both come from fullAscii and shift the
            // same codes; only the number of symbol characters is needed.
            const std::size_t length = code39ExtTable()[code].size();
            e += code93 ? (length == 1 ? 1 : 2) : static_cast<double>(length);
        }
        return e;
    };
    switch (p.barType) {
    // Each character has three wide and six narrow elements; the + 2 counts start and stop, and
    // the second term the gaps. Five characters without check, X = 1, N = 2 and I = 1 give 12 * 7
    // + 6 = 90.
    case kCode39: p.Lsize = int16Of(X * ((3 * N + 6) * (n + c + 2) + (n + c + 1) * I)); break;
    case kCode39Ext: {
        const double e = extLength(false);
        p.Lsize = int16Of(X * ((3 * N + 6) * (e + 2) + (e + 1) * I));
        break;
    }
    case kInterleaved25: {
        double m = n + c;
        // Digits are drawn in pairs, so an odd count is taken up to the next even one: 5 counts as
        // 6.
        if (static_cast<long>(m) % 2 == 1) m += 1;
        p.Lsize = rounded(m / 2 * (2 * N + 3) * X + 7 * X);
        break;
    }
    case kCode11: {
        const double m = (n > 10 || c == 1) ? n + 1 : n;
        p.Lsize = int16Of((2 * N + 3) * (m + 3) * X);
        break;
    }
    case kCodabar: p.Lsize = int16Of((3 * N + 4) * (n + c + 2) * X); break;
    case kMSI: p.Lsize = int16Of((2 * N + 3) * X + (4 * N + 4) * (n + c) * X); break;
    case kUPCA: p.Lsize = int16Of(X * (7 * (n + c) + 11)); break;
    case kIndustrial25:
    case kMatrix25: p.Lsize = int16Of(X * ((n + c) * (2 * N + 3) + 7)); break;
    case kCode93:
    case kCode93Ext: {
        const double d = extLength(true);
        p.Lsize = int16Of(X * ((d + 1) * I + 9 * d + 18));
        break;
    }
    case kEAN13:
    case kEAN8: p.Lsize = int16Of(X * (7 * n + 11)); break;
    case kUPCE: p.Lsize = int16Of(51 * X); break;
    case kCode128:
        if (p.barCode128Set == 2) p.Lsize = int16Of((11 * (n + c) + 35) * X);
        else p.Lsize = rounded((5.5 * (n + c) + 35) * X);
        break;
    case kPOSTNET: p.Lsize = int16Of(10 * X); break;
    case kEAN128: p.Lsize = int16Of((11 * (n + c) + 35) * X); break;
    default: break;
    }
    // A height of 0 asks for one in proportion to the length just computed. For an unknown type
    // Lsize still has the value the caller passed in.
    return p.barHeight != 0 ? p.barHeight : rounded(p.Lsize * p.Hsize);
}

void paintSymbol(BarcodeProps& props, BarLayout& layout, std::vector<BarElement>& elements) {
    Painter(props, layout, elements).run();
}

std::vector<BarText> layoutTexts(const BarcodeProps& p, const BarLayout& l, int h, int charWidth) {
    std::vector<BarText> texts;
    if (!p.bardrawText) return texts;
    // Text width is estimated as bytes times one fixed character width; without a usable width the
    // text height h stands in.
    if (charWidth <= 0) charWidth = h;
    auto put = [&](const std::string& ansiText, int x, int y) {
        if (!ansiText.empty()) texts.push_back(BarText{utf8(ansiText), x, y});
    };
    auto centred = [&](const std::string& ansiText, int left, int right, int y) {
        // Between 100 and 200, five characters of width 12 leave 40 free, so the text starts at
        // 120. Text wider than its space leaves a negative rest and starts at the left edge.
        const double room = right - left - static_cast<double>(ansiText.size()) * charWidth;
        put(ansiText, left + std::max(0, static_cast<int>(std::nearbyint(room / 2))), y);
    };
    auto part = [](const std::string& text, std::size_t from, std::size_t count) {
        return from >= text.size() ? std::string() : text.substr(from, count);
    };
    const bool upcEan = p.barType == kUPCA || p.barType == kEAN13 || p.barType == kEAN8 || p.barType == kUPCE;
    if ((p.barUPCEANSupplement2 || p.barUPCEANSupplement5) && upcEan)
        centred(ansi(l.barsupplementText), l.barsupplementStart, l.barsupplementEnd,
                p.bartopMargin + p.barsuplementTopMargin - 2);
    const std::string t = ansi(l.bardisplayText);
    // Below the bars by 4 units, measured from the height the painter stored in the layout.
    const int y0 = p.bartopMargin + l.symbolHeight + 4;
    if (p.barType == kPOSTNET) {
        centred(t, p.barleftMargin, l.barsymbolEnd, p.bartopMargin + p.barpostnetHeightTallBar + h + 1);
    } else if (p.barType == kEAN13 && p.barguardBars && t.size() >= 13) {
        // The first digit has no bars, so it stands to the left of the symbol; the other twelve
        // are split six and six around the centre guard. The length test in the condition keeps
        // these substr calls within the text.
        put(t.substr(0, 1), p.barleftMargin - charWidth - 2, y0);
        centred(t.substr(1, 6), l.barleftGuardBar, l.barcenterGuardStart, y0);
        centred(t.substr(7, 6), l.barcenterGuardEnd, l.barrightGuardBar, y0);
    } else if (p.barType == kUPCA && p.barguardBars && t.size() >= 12) {
        put(t.substr(0, 1), p.barleftMargin - charWidth, y0);
        centred(t.substr(1, 5), l.barleftGuardBar, l.barcenterGuardStart, y0);
        centred(t.substr(6, 5), l.barcenterGuardEnd, l.barrightGuardBar, y0);
        // The first and last digits stand outside the guards, leaving five under each half.
        put(part(t, 11, 2), l.barsymbolEnd + 3, y0);
    } else if (p.barType == kEAN8 && p.barguardBars && t.size() >= 8) {
        centred(t.substr(0, 4), l.barleftGuardBar, l.barcenterGuardStart, y0);
        centred(t.substr(4, 4), l.barcenterGuardEnd, l.barrightGuardBar, y0);
    } else if (p.barType == kUPCE && p.barguardBars) {
        // The display text holds the shortened digits here, so the leading digit is taken from the
        // barcode itself.
        put(part(ansi(p.barcode), 0, 1), p.barleftMargin - charWidth - 2, y0);
        centred(t, l.barleftGuardBar, l.barrightGuardBar, y0);
    } else {
        // Also reached by UPC and EAN types when guard bars are off or, except for UPC-E, when the
        // text is too short to split. This is the one branch that honours bartextOnTop.
        centred(t, p.barleftMargin, l.barsymbolEnd, p.bartextOnTop ? 4 : y0);
    }
    return texts;
}

}  // namespace barcodes
