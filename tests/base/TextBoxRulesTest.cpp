// The formatted text box's rules: accepted characters by format and set,
// the filter of one typed character, and the cut of a number on leaving.
#include "base/TextBoxRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textboxrules::Settings;

// Builds the settings of a numeric format. The digits are the total including decimals, so 7 and 2
// leave room for five integer digits; whatever isn't set here keeps its default.
Settings number(const char* format, int digits, int decimals, bool sign = false)
{
    Settings s;
    s.format = format;
    s.maximumDigits = digits;
    s.decimals = decimals;
    s.sign = sign;
    return s;
}

TEST(TextBoxRules, CutsNumbersOnLeaving)
{
    struct Case {
        Settings settings;
        const char* typed;
        const char* left;
    };
    // The cut keeps the last integer digits and the first decimals: with 7 and 2, "123456,789" has
    // six integer digits for five places and becomes "23456,78". The sign takes up no place. A
    // number that fits is returned exactly as typed, while a cut one is written anew with a comma
    // and without thousands marks. Formats such as TEXTO and CODIGO aren't cut at all.
    const Case cases[] = {
        {number("IMPORTE", 7, 2), "123456,789", "23456,78"},
        {number("IMPORTE", 7, 2), "-12,5", "-12,5"},
        {number("NUMERO", 10, 2), "1.234,56", "1.234,56"},  // fits: stays as typed, separators and all
        {number("NUMERO", 5, 0), "12,34", "12"},
        // One point and no comma: the point is the decimal mark.
        {number("IMPORTE", 7, 2), "1234.56", "1234.56"},
        {number("IMPORTE", 5, 1), "1234.56", "1234,5"},
        // Two points are thousands marks: all digits are integer digits.
        {number("IMPORTE", 7, 2), "1.234.567", "34567"},
        {number("IMPORTE", 4, 2), ",12345", "0,12"},
        {number("IMPORTE", 4, 2), "-,12345", "-0,12"},
        {number("IMPORTE", 2, 2), "123,45", "123,45"},  // no integer capacity: no cut
        {number("IMPORTE", 7, 2), "   ", "   "},
        {number("TEXTO", 2, 0), "123456", "123456"},
        {number("CODIGO", 2, 0), "123456", "123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textboxrules::textOnLeaving(c.settings, c.typed), c.left) << c.settings.format << " " << c.typed;
}

TEST(TextBoxRules, AcceptedCharactersFollowFormatAndSets)
{
    Settings s;
    // An empty result means that any character is accepted by the sets, not that none is.
    EXPECT_EQ(textboxrules::acceptedCharacters(s), "");
    s.anyCharacter = false;
    EXPECT_EQ(textboxrules::acceptedCharacters(s), "");  // no set chosen: any character again
    s.digits = s.spaces = true;
    s.otherCharacters = "-/";
    EXPECT_EQ(textboxrules::acceptedCharacters(s), "0123456789 -/");
    s.letters = true;
    // The sets are joined in a fixed order, digits, letters, blank, others, whatever order they
    // were switched on in. Letters include both forms of ñ but no accented vowels.
    EXPECT_EQ(textboxrules::acceptedCharacters(s),
              "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz -/");
    // Numeric formats bring their own set and need no flags: both decimal marks are in it, and the
    // minus only when a sign is allowed.
    EXPECT_EQ(textboxrules::acceptedCharacters(number("IMPORTE", 7, 2)), "0123456789,.");
    EXPECT_EQ(textboxrules::acceptedCharacters(number("NUMERO", 7, 2, true)), "0123456789,.-");
    EXPECT_EQ(textboxrules::acceptedCharacters(number("CODIGO", 0, 0)), "0123456789");
    EXPECT_EQ(textboxrules::acceptedCharacters(number("FECHA", 0, 0)), "");
}

TEST(TextBoxRules, FiltersEachTypedCharacter)
{
    Settings text;
    Settings upperLetters;
    upperLetters.upperCase = true;
    upperLetters.anyCharacter = false;
    upperLetters.letters = true;
    Settings forbidding;
    forbidding.forbidden = "%&";
    struct Case {
        const char* what;
        Settings settings;
        const char* typed;
        bool accepted;
        const char* arrives;
    };
    // The refused marks hold even for plain text that accepts any character. Backspace passes
    // although the CODIGO set holds only digits; without that, typed text couldn't be corrected.
    const Case cases[] = {
        {"plain text", text, "a", true, "a"},
        {"refused mark", text, "<", false, ""},
        {"refused mark", text, ">", false, ""},
        {"refused mark", text, "[", false, ""},
        {"refused mark", text, "]", false, ""},
        {"refused mark", text, "'", false, ""},
        {"refused mark", text, "\"", false, ""},
        {"refused mark", text, "|", false, ""},
        {"refused mark", text, "*", false, ""},
        {"refused mark", text, "#", false, ""},
        {"line feed", text, "\n", false, ""},
        {"carriage return", text, "\r", false, ""},
        {"accented letter", text, "á", false, ""},
        {"euro sign", text, "€", false, ""},
        {"delete character", text, "\x7f", false, ""},
        {"small ñ", text, "ñ", true, "ñ"},
        {"capital Ñ", text, "Ñ", true, "Ñ"},
        {"backspace", number("CODIGO", 0, 0), "\b", true, "\b"},
        {"upper case", upperLetters, "a", true, "A"},
        {"upper case ñ", upperLetters, "ñ", true, "Ñ"},
        {"upper case accented", upperLetters, "á", false, ""},
        {"letters only, digit", upperLetters, "1", false, ""},
        {"amount without sign", number("IMPORTE", 7, 2), "-", false, ""},
        {"amount with sign", number("IMPORTE", 7, 2, true), "-", true, "-"},
        {"number comma", number("NUMERO", 7, 2), ",", true, ","},
        {"number point", number("NUMERO", 7, 2), ".", true, "."},
        {"code letter", number("CODIGO", 0, 0), "a", false, ""},
        {"code comma", number("CODIGO", 0, 0), ",", false, ""},
        {"code minus", number("CODIGO", 0, 0), "-", false, ""},
        {"forbidden", forbidding, "%", false, ""},
        {"not forbidden", forbidding, "$", true, "$"},
    };
    for (const Case& c : cases) {
        // A copy is needed because acceptTyped may rewrite the character, as when "a" arrives as
        // "A".
        std::string character = c.typed;
        // Length 0 of 10 keeps the maximum length from deciding any of these cases.
        EXPECT_EQ(textboxrules::acceptTyped(c.settings, character, 0, 10, false), c.accepted) << c.what;
        // What a refused character is left as isn't checked, so nothing may rely on it.
        if (c.accepted) {
            EXPECT_EQ(character, c.arrives) << c.what;
        }
    }
}

TEST(TextBoxRules, MaximumLengthRefusesUnlessTextIsSelected)
{
    Settings s;
    std::string c = "x";
    // The numbers are the present length and the maximum. At 3 of 3 there is no room, but with
    // text selected the typed character takes its place, so the maximum isn't applied.
    EXPECT_FALSE(textboxrules::acceptTyped(s, c, 3, 3, false));
    EXPECT_TRUE(textboxrules::acceptTyped(s, c, 3, 3, true));
    // A maximum length never set (0) admits nothing until text is selected.
    EXPECT_FALSE(textboxrules::acceptTyped(s, c, 0, 0, false));
    EXPECT_TRUE(textboxrules::acceptTyped(s, c, 0, 0, true));
}

TEST(TextBoxRules, FormatNames)
{
    // Names are trimmed and put in upper case, then compared whole: "FECHA2" isn't taken for FECHA
    // and falls back to TEXTO, as the empty name does.
    EXPECT_EQ(textboxrules::formatName("importe "), "IMPORTE");
    EXPECT_EQ(textboxrules::formatName(" Fecha"), "FECHA");
    EXPECT_EQ(textboxrules::formatName("FECHA2"), "TEXTO");
    EXPECT_EQ(textboxrules::formatName(""), "TEXTO");
}

}  // namespace
