// Windows-1252 and code page 850 against UTF-8.
#include "platform/CodePage.h"

#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <gtest/gtest.h>

namespace {

using platform::CodePage;

// Drives the conversions between two single-byte pages and UTF-8 from both directions. toUtf8
// gives one character for each byte of a page, and fromUtf8 takes the text back, stopping at the
// first character the page has no byte for. fromUtf8Lossy puts a replacement there instead, and
// oemToAnsi and ansiToOem go straight from one page to the other. Most tests walk a table of
// literal bytes and texts. The last one turns to the runtime's own text functions, on letters that
// take two bytes in UTF-8.
TEST(CodePage, EveryAnsiByteRoundTrips) {
    std::string all;
    // The counter is an int because an unsigned char would wrap before reaching 256. The string
    // begins with a zero byte, so its length has to come from std::string and not from a
    // terminator.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (CodePage page : {CodePage::Ansi, CodePage::Oem}) {
        const std::string text = platform::toUtf8(page, all);
        EXPECT_TRUE(runtime::isValidUtf8(text));
        EXPECT_EQ(runtime::charCount(text), 256u);
        std::string back;
        ASSERT_TRUE(platform::fromUtf8(page, text, back));
        EXPECT_EQ(back, all);
    }
}

TEST(CodePage, KnownCharacters) {
    // Written from the published code page charts.
    struct Case {
        CodePage page;
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {CodePage::Ansi, 0x80, "€"}, {CodePage::Ansi, 0x8A, "Š"}, {CodePage::Ansi, 0x9F, "Ÿ"},
        {CodePage::Ansi, 0xD1, "Ñ"}, {CodePage::Ansi, 0xF1, "ñ"}, {CodePage::Ansi, 0xAA, "ª"},
        {CodePage::Ansi, 0x81, "\xC2\x81"},  // undefined in the page: the control of that number
        {CodePage::Oem, 0x80, "Ç"},  {CodePage::Oem, 0xA4, "ñ"},  {CodePage::Oem, 0xA5, "Ñ"},
        {CodePage::Oem, 0xA7, "º"},  {CodePage::Oem, 0xD5, "ı"},  {CodePage::Oem, 0xC4, "─"},
        {CodePage::Oem, 0xFF, "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        // The cast to int makes a failure print the byte as a number instead of a raw character.
        EXPECT_EQ(platform::toUtf8(c.page, byte), c.utf8) << int(c.byte);
        std::string back;
        EXPECT_TRUE(platform::fromUtf8(c.page, c.utf8, back));
        EXPECT_EQ(back, byte);
    }
}

TEST(CodePage, MixedTextsKeepEveryCharacterInItsPlace) {
    struct Case {
        CodePage page;
        // Literals are split after an escape where a hex digit follows, because \x takes in all
        // the hex digits after it: "\xD1ABC" would be one oversized escape, not four characters.
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {CodePage::Ansi, "", ""},
        {CodePage::Ansi, "IBARRA 12", "IBARRA 12"},
        {CodePage::Ansi, "\xD1" "ABC" "\xF1\xF1" "xyz" "\x80", "ÑABCññxyz€"},
        {CodePage::Ansi, "a\xD1", "aÑ"},
        {CodePage::Oem, "\xA5o\xA4", "Ñoñ"},
        // Runs as long as a record's fields, ending inside, at and past a word.
        {CodePage::Ansi, "ABCDEFG\xD1" "0123456789012345678901234567890\xD1" "x", "ABCDEFGÑ0123456789012345678901234567890Ñx"},
        {CodePage::Ansi, "0123456789012345678901234567890123456789\xF1", "0123456789012345678901234567890123456789ñ"},
        {CodePage::Oem, "01234567890123456789012345678901\xA5" "01234567\xA4" "0123456", "01234567890123456789012345678901Ñ01234567ñ0123456"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::toUtf8(c.page, c.bytes), c.utf8) << c.utf8;
}

TEST(CodePage, ReportsCharactersOutsideThePage) {
    struct Case {
        CodePage page;
        const char* text;
        // Counted in characters, not bytes: in "Año ŀ x" the ŀ starts at byte 5, since ñ takes
        // two, but the position is 4. It equals the length of what was converted before it.
        std::size_t position;
        const char* before;
    } cases[] = {
        {CodePage::Ansi, "Año ŀ x", 4, "A\xF1o "},         // Catalan middle-dot l: not in 1252
        {CodePage::Ansi, "ab─", 2, "ab"},                   // box drawing: only in 850
        {CodePage::Oem, "precio 5€", 8, "precio 5"},        // euro: not in 850
        {CodePage::Ansi, "x\xC3", 1, "x"},                  // truncated UTF-8
        {CodePage::Ansi, "\xED\xA0\x80", 0, ""},            // a surrogate is not UTF-8
        {CodePage::Ansi, "\xC0\xAF", 0, ""},                // overlong form
        {CodePage::Ansi, "\xC2\x80", 0, ""},                // U+0080 has no byte in 1252
    };
    for (const Case& c : cases) {
        std::string bytes;
        // No row expects 99, so the rows that expect 0 prove that the position was written.
        std::size_t position = 99;
        EXPECT_FALSE(platform::fromUtf8(c.page, c.text, bytes, &position)) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
        EXPECT_EQ(bytes, c.before) << c.text;
    }
}

TEST(CodePage, LossyConversionReplaces) {
    // One replacement for each character, not for each byte: ŀ and ─ take five bytes together and
    // give two marks.
    EXPECT_EQ(platform::fromUtf8Lossy(CodePage::Ansi, "Año ŀ─", '?'), "A\xF1o ??");
    EXPECT_EQ(platform::fromUtf8Lossy(CodePage::Oem, "5€\xFF", '_'), "5__");
}

TEST(CodePage, OemToAnsiAndBack) {
    // "Ñandú" in 850, a box line and a block.
    const std::string oem = "\xA5" "and\xA3" " \xC4\xB3\xDA\xDB";
    EXPECT_EQ(platform::oemToAnsi(oem), "\xD1" "and\xFA" " -|+?");
    EXPECT_EQ(platform::ansiToOem("\xD1" "and\xFA" " \x80"), "\xA5" "and\xA3" " ?");
}

TEST(CodePage, CaseFolding) {
    EXPECT_TRUE(runtime::equalsNoCase("Instalación Ñ", "INSTALACIÓN ñ"));
    // The two signs, U+00D7 and U+00F7, lie 0x20 apart just as Ñ and ñ do, so folding that whole
    // range by offset would wrongly make them equal.
    EXPECT_FALSE(runtime::equalsNoCase("×", "÷"));
    // The count is in characters: the two taken here are three bytes long.
    EXPECT_EQ(runtime::leftChars("ñañ", 2), "ña");
}

}  // namespace
