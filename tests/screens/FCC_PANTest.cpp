// Screen conversions: dates and times as typed, values by memory type both
// ways, codes filled with zeros and the official-file clean-up of typed text.
#include "screens/FCC_PAN.h"

#include <gtest/gtest.h>

#include "base/FCC.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"
#include "support/TestEnvironment.h"

#include <random>

namespace {

// Gives the expected amounts as exact Currency values. A text that cannot be read fails the test,
// yet the function still returns.
runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

// Separators may be slashes, points, dashes or absent, and the result has dashes and a four-digit
// year. A two-digit year gets its century (14 becomes 2014, 51 becomes 1951), and a missing year
// becomes 2000. Days are checked against the calendar, leap years included. A time needs three
// parts with colons, so "12.30" is refused, as is hour 24.
TEST(FCC_PAN, DatesAndTimesTypedOnScreenAreNormalisedOrRefused)
{
    struct Case {
        const char* kind;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"FECHA", "311214", "31-12-2014"},   {"FECHA", "31/12/14", "31-12-2014"}, {"FECHA", "1.2.2014", "01-02-2014"},
        {"FECHA", "29-02-2012", "29-02-2012"}, {"FECHA", "29/02/2013", ""},       {"FECHA", "31/04/2014", ""},
        {"FECHA", "00/01/2014", ""},         {"FECHA", "31/12", "31-12-2000"},    {"FECHA", "05/06/51", "05-06-1951"},
        {"fecha", " 31122014 ", "31-12-2014"},
        {"HORA", "7:5:3", "07:05:03"},       {"HORA", "23:59:59", "23:59:59"},    {"HORA", "24:00:00", ""},
        {"HORA", "12:60:00", ""},            {"HORA", "12.30", ""},
    };
    for (const Case& c : cases) {
        // A typed text that is no date is kept as typed, for the record's
        // validation to name it; the base conversion still refuses it.
        const bool wrongDate = runtime::trimUpper(c.kind) == "FECHA" && std::string(c.expected).empty();
        // For "29/02/2013" strPAN_MEM hands back the trimmed text while strSTR_PAN gives "". A
        // wrong time has no such exception and is "" from both.
        const std::string screen = wrongDate ? runtime::trim(c.typed) : std::string(c.expected);
        EXPECT_EQ(FCC::strPAN_MEM(c.typed, 10, c.kind), screen) << c.kind << " " << c.typed;
        EXPECT_EQ(FCC::strSTR_PAN(c.typed, 10, c.kind, false, false, false), c.expected) << c.kind << " " << c.typed;
        if (wrongDate) {
            // The way back from memory to screen must show the wrong date as typed too, or the
            // user would find the field blank.
            EXPECT_EQ(FCC::strMEM_PAN(runtime::Variant(std::string(c.typed)), 10, 0, false, false, false, c.kind, false,
                                      false),
                      screen)
                << c.typed;
        }
    }
    // A date already in its final form passes through unchanged.
    EXPECT_EQ(FCC::strMEM_PAN(runtime::Variant(std::string("31-12-2014")), 10, 0, false, false, false, "FECHA", false,
                              false),
              "31-12-2014");
    // Without a length the text is only trimmed, whatever its kind.
    EXPECT_EQ(FCC::strPAN_MEM(" 311214 ", 0, "FECHA"), "311214");
    // Blanks go before the cut to length: cutting "  abcdef " to three characters first would
    // leave only "a".
    EXPECT_EQ(FCC::strPAN_MEM("  abcdef ", 3, "TEXTO"), "abc");
}

// Filling needs a text of digits and a length: "4A2" stays as it is, and with length 0 nothing is
// added. Filling on the left wins when both sides are asked for, and a text that is too long keeps
// its first characters.
TEST(FCC_PAN, CodesAndIntegersAreFilledWithZerosOnRequest)
{
    struct Case {
        const char* value;
        std::int32_t length;
        bool left, right;
        const char* expected;
    } texts[] = {
        {"42", 5, true, false, "00042"}, {"42", 5, false, true, "42000"}, {"42", 5, true, true, "00042"},
        {"4A2", 5, true, false, "4A2"},  {"12345", 3, true, false, "123"}, {" 42 ", 0, true, false, "42"},
    };
    // The call takes the flag for the right side before the one for the left, the reverse of the
    // order in the table.
    for (const Case& c : texts)
        EXPECT_EQ(FCC::strSTR_PAN(c.value, c.length, "CODIGO", true, c.right, c.left), c.expected) << c.value;

    EXPECT_EQ(FCC::strLNG_PAN_Ceros(0, 5, false, false, true, false, true), "");
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(0, 0, true, false, false, false, false), "0");
    // The sign is lost when zeros are filled in, giving "00042"; the unfilled call at the end of
    // this test keeps it and gives "-42".
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(-42, 5, false, false, true, false, true), "00042");
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(42, 5, false, false, true, true, false), "42000");
    // A number longer than its field keeps its leading digits, so 123456 in three places reads
    // "123", not "456".
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(123456, 3, false, false, true, false, false), "123");
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(1234567, 0, false, true, false, false, false), "1.234.567");
    EXPECT_EQ(FCC::strLNG_PAN_Ceros(-42, 0, false, false, false, false, false), "-42");
}

// The kind held in the Variant chooses the format, so the Long 42 and the text "42" both fill up
// to "00042". Amounts get points for thousands, a comma and rounded decimals: 1234567.891 with two
// decimals shows as "1.234.567,89".
TEST(FCC_PAN, MemoryValuesShowByTheirKind)
{
    using runtime::Variant;
    EXPECT_EQ(FCC::strMEM_PAN(Variant::makeLong(42), 5, 0, false, true, false, "CODIGO", true, false), "00042");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(std::string("42")), 5, 0, false, true, false, "CODIGO", true, false), "00042");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(cur("1234567.891")), 21, 2, false, false, true, "IMPORTE", false, false),
              "1.234.567,89");
    // A zero amount is blank or "0,00" depending on the flags; the next call shows the other
    // outcome.
    EXPECT_EQ(FCC::strMEM_PAN(Variant(cur("0")), 21, 2, false, false, true, "IMPORTE", false, false), "");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(cur("0")), 21, 2, true, false, false, "IMPORTE", false, false), "0,00");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(true), 0, 0, false, false, false, "", false, false), "S");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(false), 0, 0, false, false, false, "", false, false), "N");
    // None of the kinds so far may open a message, so the single one counted below must come from
    // Empty.
    EXPECT_EQ(testsupport::ui().boxes().size(), 0u);

    // The answer has to be set before the call, because strMEM_PAN opens the message itself. The
    // message names the varType, 0 for Empty, and the result is an empty text.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(FCC::strMEM_PAN(Variant(), 0, 0, false, false, false, "", false, false), "");
    ASSERT_EQ(testsupport::ui().messageTexts().size(), 1u);
    EXPECT_EQ(testsupport::ui().messageTexts()[0], "Variable de tipo no tratable '0'");
}

// Without pointAsComma a point separates thousands, so "1.5" is 15. With it a single point is the
// decimal sign, but the two points of "1.234.567" still mean thousands. When no sign is allowed,
// "-3" becomes 0, not 3.
TEST(FCC_PAN, TypedAmountsReadThePointAsTheCommaOnlyWhenAsked)
{
    struct Case {
        const char* typed;
        bool pointAsComma;
        bool sign;
        const char* expected;
        const char* left;  // the caller's text afterwards
    } cases[] = {
        {" 1.5 ", true, true, "1.5", "1,5"},          {"1.234.567", true, true, "1234567", "1.234.567"},
        {"1,5", true, true, "1.5", "1,5"},            {"1.5", false, true, "15", "1.5"},
        {"-3", true, false, "0", "-3"},               {"-3,25", false, true, "-3.25", "-3,25"},
        {"", true, true, "0", ""},                    {"1,239", false, true, "1.24", "1,239"},
    };
    for (const Case& c : cases) {
        // varPAN_MEM writes to the text it is given, so each case needs a variable of its own: "
        // 1.5 " comes back as "1,5", trimmed and with its point changed.
        std::string typed = c.typed;
        const runtime::Variant value = FCC::varPAN_MEM(typed, "CUR", 21, 2, "IMPORTE", c.pointAsComma, c.sign);
        runtime::Currency amount;
        ASSERT_TRUE(value.tryGetCurrency(amount)) << c.typed;
        EXPECT_EQ(amount, cur(c.expected)) << c.typed;
        EXPECT_EQ(typed, c.left) << c.typed;
    }
}

// The memory type is read in any case, "lng" like "LNG", and picks the kind of Variant that comes
// back.
TEST(FCC_PAN, TypedTextsBecomeValuesOfTheirMemoryType)
{
    std::string typed = " -3 ";
    // Starts at 1 so that the expected 0, from a negative number where no sign is allowed, must
    // have been written.
    std::int32_t number = 1;
    ASSERT_TRUE(FCC::varPAN_MEM(typed, "lng", 0, 0, "NUMERO", false, false).tryGetLong(number));
    EXPECT_EQ(number, 0);
    typed = "-3";
    ASSERT_TRUE(FCC::varPAN_MEM(typed, "LNG", 0, 0, "NUMERO", false, true).tryGetLong(number));
    EXPECT_EQ(number, -3);

    // Only a lone S, in either case and with blanks around it, means true. Everything else is
    // false without any refusal, "SI" included. The flag starts at the opposite value in both
    // loops.
    for (const char* yes : {"S", " s ", "s"}) {
        std::string text = yes;
        bool flag = false;
        ASSERT_TRUE(FCC::varPAN_MEM(text, "BOO", 0, 0, "", false, false).tryGetBoolean(flag));
        EXPECT_TRUE(flag) << yes;
    }
    for (const char* no : {"N", "", "SI", "X"}) {
        std::string text = no;
        bool flag = true;
        ASSERT_TRUE(FCC::varPAN_MEM(text, "BOO", 0, 0, "", false, false).tryGetBoolean(flag));
        EXPECT_FALSE(flag) << no;
    }

    typed = " 311214 ";
    std::string date;
    ASSERT_TRUE(FCC::varPAN_MEM(typed, "STR", 10, 0, "FECHA", false, false).tryGetString(date));
    EXPECT_EQ(date, "31-12-2014");
    // The caller's text is merely trimmed; the date with its dashes appears only in the returned
    // value.
    EXPECT_EQ(typed, "311214");

    // An unknown memory type opens a message, and the trimmed text still comes back as a String,
    // so nothing typed is lost.
    testsupport::ui().answerMessage(platform::vb::OK);
    typed = " abc ";
    std::string kept;
    ASSERT_TRUE(FCC::varPAN_MEM(typed, "xyz", 0, 0, "", false, false).tryGetString(kept));
    EXPECT_EQ(kept, "abc");
    EXPECT_EQ(testsupport::ui().messageTexts().at(0), "Variable de tipo no tratable 'xyz'");
}

// Plain letters keep their case, but accented letters become capitals without the accent and ñ
// becomes Ñ, hence "PeÑa IbAÑez". A refused sign turns into one blank and is not removed, so the
// characters after it keep their places. The angle brackets stay here.
TEST(FCC_PAN, TypedTextIsCleanedForTheOfficialFile)
{
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Peña Ibáñez", "PeÑa IbAÑez"},       {"a*b#c<d>", "a b c<d>"},   {"\"x\" 'y' [z]", " x   y   z "},
        {"^`{|}~", "      "},                 {"Çà ÿ Ý ü", "CA Y Y U"},     {"tab\there", "tab here"},
        {"plain 123", "plain 123"},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_TRUE(FCC::booNormalizarCadenaPAN(text)) << c.typed;
        EXPECT_EQ(text, c.expected) << c.typed;
    }
    std::string flagged = "a<b>#*";
    // A set flag asks for a replacement: the second turns < and > into parentheses and the last
    // makes capitals. The first and third are off, so * and # stay.
    EXPECT_TRUE(FCC::booConvertir_Cadena_HOST(flagged, false, true, false, true));
    EXPECT_EQ(flagged, "A(B)#*");
}

TEST(FCC_PAN, PlainAsciiIsCleanedAsTheCharacterWalkCleansIt)
{
    // A text of plain ASCII is cleaned where it lies; one with any other
    // character is walked character by character. The same ASCII text with a
    // trailing "é" (cleaned to "E") must come out the same both ways, for
    // every ASCII byte and every setting of the four flags.
    std::vector<std::string> textos = {"", "plain 123", "a<b>#*c\"x\"", std::string(600, 'q')};
    // Puts each of the 128 ASCII bytes between two letters. The byte is added as a string of
    // length one, so the zero byte is kept and does not end the text.
    for (int b = 0; b < 128; ++b) textos.push_back("x" + std::string(1, static_cast<char>(b)) + "y");
    // The fixed seed gives the same texts on every run, so a failure can be repeated. Lengths run
    // from 0 to 599.
    std::mt19937 azar(340);
    for (int n = 0; n < 200; ++n) {
        std::string texto(azar() % 600, ' ');
        for (char& c : texto) c = static_cast<char>(azar() % 128);
        textos.push_back(texto);
    }
    // The four low bits are the four flags, so 0 to 15 covers every combination: 5, for instance,
    // sets asterisco and almohadilla only.
    for (unsigned flags = 0; flags < 16; ++flags) {
        const bool asterisco = flags & 1, menorMayor = flags & 2, almohadilla = flags & 4, mayusculas = flags & 8;
        for (const std::string& texto : textos) {
            std::string enSuSitio = texto;
            std::string caracterACaracter = texto + "é";
            EXPECT_TRUE(FCC::booConvertir_Cadena_HOST(enSuSitio, asterisco, menorMayor, almohadilla, mayusculas));
            EXPECT_TRUE(
                FCC::booConvertir_Cadena_HOST(caracterACaracter, asterisco, menorMayor, almohadilla, mayusculas));
            // The "E" stands for the cleaned "é" and is a capital even with mayusculas off, so it
            // can be added for every setting. Any other difference means that the two ways
            // disagree.
            EXPECT_EQ(enSuSitio + "E", caracterACaracter) << flags << " [" << texto << "]";
        }
    }
}

}  // namespace
