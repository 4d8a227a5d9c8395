// The shared text helpers: trimming spaces only, one meaning of capitals and
// small letters (ASCII and Latin-1), and UTF-8 texts read by characters with
// a byte that is not UTF-8 counted as one character.
#include "runtime/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/TextCase.h"

using namespace runtime;

TEST(Text, TrimsSpacesOnly)
{
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  Año  ", "Año"}, {"", ""}, {"   ", ""}, {"\tA \t", "\tA \t"}, {"a  b", "a  b"},
        // Runs longer than a word, and words that are nearly blank.
        {"                  ", ""}, {"ZUBIRI SA                 ", "ZUBIRI SA"},
        {"           12345678Z", "12345678Z"}, {"        x        ", "x"}, {"       x        y       ", "x        y"},
        {"1       ", "1"}, {"       1", "1"}, {"               \t", "\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(trimView(c.text), c.trimmed) << c.text;
        EXPECT_EQ(isBlank(c.text), std::string(c.trimmed).empty()) << c.text;
    }
    EXPECT_EQ(trimSpacesAndTabs(" \t 1,5\t "), "1,5");
}

TEST(Text, ChangesCaseOfAsciiAndLatinLetters)
{
    struct Case {
        const char* small;
        const char* capital;
    } cases[] = {
        {"ñandú àéîõü çæøþ", "ÑANDÚ ÀÉÎÕÜ ÇÆØÞ"},
        {"com_nif 123", "COM_NIF 123"},
        {"ÿ", "Ÿ"},  // the one Latin-1 letter whose capital lies outside Latin-1
        // Eight ASCII bytes are changed at once: the signs next to the
        // letters' ends stay, and a word that holds other bytes, or what
        // follows it, goes byte by byte.
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"`az{@[`az{", "`AZ{@[`AZ{"},
        {"abcdefghñandú", "ABCDEFGHÑANDÚ"},
        {"abcñdefghij", "ABCÑDEFGHIJ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUpper(c.small), c.capital) << c.small;
        EXPECT_EQ(toLower(c.capital), c.small) << c.capital;
    }
    // Signs and letters outside Latin-1 stay; so do bytes that are not UTF-8,
    // and a letter after such a byte still changes.
    struct Kept {
        const char* text;
        const char* upper;
    } kept[] = {{"× ÷ ß € ŀ Š", "× ÷ ß € ŀ Š"}, {"\xC3", "\xC3"}, {"\xC3" "a", "\xC3" "A"}, {"\xFF\x80", "\xFF\x80"}};
    for (const Kept& k : kept) {
        EXPECT_EQ(toUpper(k.text), k.upper) << k.text;
        EXPECT_EQ(toLower(k.upper), k.upper == std::string(k.text) ? k.text : "\xC3" "a") << k.text;
    }
    EXPECT_EQ(trimUpper("  año "), "AÑO");
}

TEST(Text, EqualsTrimUpperAsTheMadeTextWould)
{
    const char* textos[] = {"", " ", "a", "A", " a ", "ab", "aB ", "a b", "año", " AÑO", "ÿ", "Ÿ", "\xC3", "\xC3" "a",
                            "z{", "Z[", "@`", "1", " 1 ", "\t1", "ñ", "Ñ"};
    for (const char* texto : textos)
        for (const char* otro : textos) {
            const std::string mayusculas = trimUpper(otro);
            for (const std::string& buscado : {std::string(otro), mayusculas})
                EXPECT_EQ(equalsTrimUpper(texto, buscado), trimUpper(texto) == buscado)
                    << "'" << texto << "' '" << buscado << "'";
        }
}

TEST(Text, ComparesByTheSameRule)
{
    // Every code point up to U+017F: the text rule and the code-point rule agree.
    for (char32_t c = 1; c < 0x180; ++c) {
        std::string one, lowered;
        appendChar(one, c);
        appendChar(lowered, toLowerChar(c));
        EXPECT_EQ(toLower(one), lowered) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(foldCase("ŸÑ"), toLower("ŸÑ"));
    EXPECT_TRUE(equalsNoCase("ÿ", "Ÿ"));
    EXPECT_EQ(hashNoCase("ÿa"), hashNoCase("ŸA"));
}

TEST(Text, StepsThroughUtf8Characters)
{
    struct Case {
        const char* text;
        std::vector<std::string> chars;
    } cases[] = {
        {"", {}},
        {"Año€𝄞", {"A", "ñ", "o", "€", "𝄞"}},
        {"\x80" "a", {"\x80", "a"}},                    // a stray continuation byte
        {"x\xC3", {"x", "\xC3"}},                       // cut short
        {"\xC3\xB1\xB1", {"ñ", "\xB1"}},                // one continuation too many
        {"\xC0\xAF", {"\xC0", "\xAF"}},                 // overlong form of "/"
        {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},     // a surrogate
        {"\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},  // above U+10FFFF
        // past the eight-byte ASCII steps
        {"12345678ñ1234567\x80",
         {"1", "2", "3", "4", "5", "6", "7", "8", "ñ", "1", "2", "3", "4", "5", "6", "7", "\x80"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> got = characters(c.text);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.chars) << c.text;
        EXPECT_EQ(charCount(c.text), c.chars.size()) << c.text;
        std::size_t offset = 0;
        for (std::size_t k = 0; k < c.chars.size(); ++k) {
            EXPECT_EQ(byteOffset(c.text, k), offset) << c.text << " " << k;
            EXPECT_EQ(charBytes(c.text, offset), c.chars[k].size()) << c.text << " " << k;
            EXPECT_EQ(previousCharStart(c.text, offset + c.chars[k].size()), offset) << c.text << " " << k;
            offset += c.chars[k].size();
        }
        EXPECT_EQ(byteOffset(c.text, c.chars.size() + 3), offset) << c.text;
    }
}

// Long lines (a record's) are counted and stepped through a few words at a
// time while they are ASCII: the same characters as one by one, with other
// characters before, on and after the word steps.
TEST(Text, StepsThroughLongLinesAsCharacterByCharacter)
{
    for (const std::size_t antes : {0, 7, 8, 31, 32, 33, 40, 64, 500}) {
        for (const char* otro : {"ñ", "€", "\x80", "𝄞"}) {
            const std::string linea =
                std::string(antes, 'a') + otro + std::string(9, 'b') + "\xC3" + std::string(33, 'c');
            const std::vector<std::string_view> uno = characters(linea);
            EXPECT_EQ(charCount(linea), uno.size()) << antes << " " << otro;
            std::size_t offset = 0;
            for (std::size_t k = 0; k <= uno.size(); ++k) {
                EXPECT_EQ(byteOffset(linea, k), offset) << antes << " " << otro << " " << k;
                if (k < uno.size()) offset += uno[k].size();
            }
            EXPECT_EQ(byteOffset(linea, uno.size() + 5), linea.size()) << antes << " " << otro;
            const std::string ascii(antes, 'a');
            EXPECT_EQ(charCount(ascii), antes);
            EXPECT_EQ(byteOffset(ascii, antes / 2), antes / 2);
        }
    }
}

TEST(Text, TakesCharactersFromEitherEnd)
{
    EXPECT_EQ(leftChars("ñañ€", 2), "ña");
    EXPECT_EQ(leftChars("ñañ", 9), "ñañ");
    EXPECT_EQ(leftChars("ñañ", 0), "");
    EXPECT_EQ(rightChars("ñañ€", 2), "ñ€");
    EXPECT_EQ(rightChars("ñañ", 9), "ñañ");
    EXPECT_EQ(rightChars("ñañ", 0), "");
    EXPECT_EQ(firstChar("€5"), "€");
    EXPECT_EQ(firstChar(""), "");
}

TEST(Text, DecodesAndEncodesCodePoints)
{
    struct Case {
        const char* text;
        std::size_t bytes;  // 0: not UTF-8
        char32_t c;
    } cases[] = {
        {"A", 1, U'A'}, {"ñ", 2, U'ñ'}, {"€", 3, U'€'}, {"𝄞", 4, U'𝄞'},
        {"\xC0\xAF", 0, 0xC0}, {"\xED\xA0\x80", 0, 0xED}, {"\xE2\x82", 0, 0xE2}, {"\x9F", 0, 0x9F},
    };
    for (const Case& c : cases) {
        char32_t got = 0;
        EXPECT_EQ(decodeChar(c.text, 0, got), c.bytes) << c.text;
        EXPECT_EQ(got, c.c) << c.text;
        EXPECT_EQ(runtime::isValidUtf8(c.text), c.bytes != 0) << c.text;
        if (c.bytes != 0) {
            std::string encoded;
            appendChar(encoded, c.c);
            EXPECT_EQ(encoded, c.text);
        }
    }
}

TEST(Text, ReplacesEveryOccurrenceInOnePass)
{
    EXPECT_EQ(replaceAll("a]b]]", "]", "]]"), "a]]b]]]]");
    EXPECT_EQ(replaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

TEST(Text, TellsATextOfAsciiOnlyAndWhereItsAsciiEnds)
{
    const std::string longAscii(37, 'a');
    const struct {
        std::string text;
        bool ascii;
        std::size_t prefix;
    } cases[] = {
        {"", true, 0},
        {"0123456789 ABCDEF", true, 17},
        {longAscii, true, 37},
        {longAscii + "\x7f", true, 38},
        {"\xc3\xb1" + longAscii, false, 0},                        // first word
        {longAscii.substr(0, 9) + "\x80" + longAscii, false, 9},     // a later word
        {longAscii.substr(0, 33) + "\xff", false, 33},               // the tail after the words
        {longAscii.substr(0, 31) + "\x80" + longAscii, false, 31},   // the last byte of a run of four words
        {longAscii + "\x80" + longAscii.substr(0, 6), false, 37},    // a word after the runs of four
        {std::string(400, 'a') + "\x80" + std::string(99, 'a'), false, 400},  // far into a record
        {std::string(500, 'a'), true, 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAscii(c.text), c.ascii) << c.text.size();
        EXPECT_EQ(asciiPrefixLength(c.text), c.prefix) << c.text.size();
    }
}

// Texts are told in blocks of several sizes, the last block of a text read
// ending at its end over bytes already told: every length up to past a few
// runs of the largest block, with one byte above 0x7F at each place (or
// none), gives the place of that byte, never one before or after it.
TEST(Text, FindsTheFirstByteAboveAsciiAtEveryPlaceOfEveryLength)
{
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string ascii(length, 'a');
        EXPECT_EQ(asciiPrefixLength(ascii), length);
        EXPECT_TRUE(isAscii(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (const char other : {'\x80', '\xff'}) {
                std::string text = ascii;
                text[at] = other;
                // A second such byte after the first must not be the one found.
                if (at + 1 < length) text[length - 1] = '\xc3';
                ASSERT_EQ(asciiPrefixLength(text), at) << length << " " << at;
                ASSERT_FALSE(isAscii(text)) << length << " " << at;
            }
        }
    }
}
