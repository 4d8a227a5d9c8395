// String helpers: splitting, the digit test, fixed-width fields, character
// search and replacement, date texts.
#include "base/QLG_STR.h"

#include <gtest/gtest.h>

#include <vector>

#include "BaseTestSupport.h"
#include "runtime/Text.h"

namespace {

// Turns a collection into a plain vector, so one comparison covers both count and order. An item
// that isn't text becomes "<not text>" and fails the comparison visibly; stringPtr is dereferenced
// only after isString.
std::vector<std::string> itemsOf(const runtime::Collection& col)
{
    std::vector<std::string> out;
    for (const runtime::Variant& item : col) out.push_back(item.isString() ? *item.stringPtr() : "<not text>");
    return out;
}

TEST(QLG_STR, SplitsAtTheFirstSeparator)
{
    struct Case {
        const char* text;
        const char* separator;
        bool trim;
        bool taken;
        const char* first;
        const char* rest;
    } cases[] = {
        {"abc", "", false, true, "abc", ""},        // empty separator means "|"
        {"a|b", "", false, true, "a", "b"},
        {"x=y=z", "=", false, true, "x", "y=z"},
        {"x=y;z", "=;", false, true, "x", "y;z"},   // only the first character counts
        {"  a , b  ", ",", true, true, "a", "b"},
        {"  a , b  ", ",", false, true, "  a ", " b  "},
        {"|a", "|", false, true, "", "a"},
        {"a|", "|", false, true, "a", ""},
        {"", "|", false, false, "", ""},
        {"aXb", "x", false, true, "aXb", ""},      // letter case matters
        {"uno·dos", "·", false, true, "uno", "dos"},
    };
    for (const Case& c : cases) {
        // Neither output starts with a value the table expects, so the empty text, which returns
        // false, still has to overwrite both. When the separator isn't found, as in "aXb" with
        // "x", the whole text goes to first and the call still returns true.
        std::string first = "?", rest = "?";
        EXPECT_EQ(QLG_STR::DividirCadena(c.text, c.separator, first, rest, c.trim), c.taken) << c.text;
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(QLG_STR, SplitSeesTheTextAsItWasWhenTheRestIsTheSameVariable)
{
    std::string text = "a|b|c";
    std::string first;
    // Source and rest are one variable here, so both pieces must be cut before rest is written;
    // otherwise first would come from text already changed.
    EXPECT_TRUE(QLG_STR::DividirCadena(text, "|", first, text));
    EXPECT_EQ(first, "a");
    EXPECT_EQ(text, "b|c");
}

TEST(QLG_STR, SplitsDelimitedTextsIntoCollections)
{
    // A closing separator adds no empty last piece: "a|" gives one item and "|" one empty item.
    // The minimum only fills up with empty items, so "CLAVE" with 2 gains one, while "a|b|c" with
    // 2 keeps its three.
    struct Case {
        const char* text;
        const char* separator;
        std::int16_t minimum;
        bool trim;
        std::vector<std::string> items;
    } cases[] = {
        {"a|b|c", "|", 0, false, {"a", "b", "c"}},
        {"a||b", "|", 0, false, {"a", "", "b"}},
        {"|a", "|", 0, false, {"", "a"}},
        {"a|", "|", 0, false, {"a"}},
        {"|", "|", 0, false, {""}},
        {"", "|", 0, false, {}},
        {"", "|", 3, false, {"", "", ""}},
        {"CLAVE", "=", 2, false, {"CLAVE", ""}},
        {" a | b ", "|", 0, true, {"a", "b"}},
        {" a | b ", "|", 0, false, {" a ", " b "}},
        {"a|b|c", "|", 2, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        runtime::Collection col;
        // An item put in beforehand shows that the split replaces the contents instead of adding
        // to them.
        col.add(runtime::Variant("left over"));
        QLG_STR::DescomponerCadena(c.text, c.separator, col, c.minimum, c.trim, false);
        EXPECT_EQ(itemsOf(col), c.items) << c.text;
    }
    EXPECT_EQ(basetest::boxCount(), 0u);
}

// The last argument makes each piece its own key, and keys ignore letter case: "A" collides with
// "a", and "B" finds "b". The collision shows one box, and the two items aren't filled up to the
// minimum of 5.
TEST(QLG_STR, KeyedSplitLeavesOutARepeatedPieceAndAddsNoFilling)
{
    runtime::Collection col;
    // The answer has to be in place before the split, since the box opens during that call.
    basetest::answerBoxes(1);
    QLG_STR::DescomponerCadena("a|b|A", "|", col, 5, false, true);
    EXPECT_EQ(itemsOf(col), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(col.contains("B"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Funciones generales de cadenas de caracteres:DescomponerCadena");
    // The mask keeps the icon bits of the style and drops the button bits below them.
    EXPECT_EQ(testsupport::ui().boxes()[0].style & 0xF0, platform::vb::Information);
}

TEST(QLG_STR, KeyedFillingStopsAtTheSecondEmptyKey)
{
    runtime::Collection col;
    basetest::answerBoxes(1);
    // Three fillers are wanted. The first goes in under the empty key, the second repeats that key
    // and raises the box, and the third is never tried: two items and a single box.
    QLG_STR::DescomponerCadena("a", "|", col, 4, false, true);
    EXPECT_EQ(itemsOf(col), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(basetest::boxCount(), 1u);
}

TEST(QLG_STR, TestsForDigitsOnly)
{
    // Empty text passes because no character fails the test, so a caller that needs a number has
    // to check for emptiness itself.
    EXPECT_TRUE(QLG_STR::booTodoDigitos(""));
    EXPECT_TRUE(QLG_STR::booTodoDigitos("0123456789"));
    EXPECT_FALSE(QLG_STR::booTodoDigitos("12 3"));
    EXPECT_FALSE(QLG_STR::booTodoDigitos("-12"));
    EXPECT_FALSE(QLG_STR::booTodoDigitos("1,5"));
}

TEST(QLG_STR, FitsValuesToFixedWidthFields)
{
    using namespace QLG_STR;
    // Numeric fields lose blanks and sign and fill with zeros: " + 7 " in 3 is "007". When too
    // long, right alignment keeps the end ("4567") and left alignment the beginning ("ABCD").
    // Centring puts the odd blank after: "ab" in 5 gets one before and two behind. The unknown
    // alignment 13 returns the trimmed value without fitting it.
    struct Case {
        const char* value;
        std::int16_t type;
        std::int16_t alignment;
        std::int32_t length;
        const char* expected;
    } cases[] = {
        {"123", CampoNumerico, AlineadoDerecha, 6, "000123"},
        {"-45", CampoNumerico, AlineadoDerecha, 5, "00045"},
        {" + 7 ", CampoNumerico, AlineadoDerecha, 3, "007"},
        {"1234567", CampoNumerico, AlineadoDerecha, 4, "4567"},
        {"12", CampoNumerico, AlineadoIzquierda, 4, "1200"},
        {"ABC", CampoTexto, AlineadoIzquierda, 5, "ABC  "},
        {"ABC", CampoTexto, AlineadoDerecha, 5, "  ABC"},
        {"ABCDEF", CampoTexto, AlineadoIzquierda, 4, "ABCD"},
        {"ab", CampoTexto, AlineadoCentro, 5, " ab  "},
        {"ABC DEF", CampoTexto, AlineadoIzquierda, 4, "ABC"},  // the cut ends on a blank: not filled again
        {"-45", CampoTexto, AlineadoDerecha, 4, " -45"},       // text fields keep the sign
        {"-45", 40, AlineadoDerecha, 4, " -45"},               // any other type is a text field
        {"abc", CampoTexto, 13, 6, "abc"},
        {"  abc  ", CampoNumerico, 13, 6, "abc"},
        {"abc", CampoTexto, AlineadoDerecha, 0, ""},
        {"abc", CampoTexto, AlineadoDerecha, -3, ""},
        {"ñandú", CampoTexto, AlineadoIzquierda, 6, "ñandú "},  // lengths count characters
        {"ñandú", CampoTexto, AlineadoIzquierda, 3, "ñan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strJustificar(c.value, c.type, c.alignment, c.length), c.expected)
            << "'" << c.value << "' type " << c.type << " alignment " << c.alignment << " length " << c.length;
        // Appended, the same field follows what the line already holds.
        std::string line = "x| ";
        // The line already ends in a blank, so any trimming done for the new field must stop at
        // the field's own start.
        AnadirJustificado(line, c.value, c.type, c.alignment, c.length);
        EXPECT_EQ(line, std::string("x| ") + c.expected) << "appended '" << c.value << "' length " << c.length;
        // A text field's value in ASCII with no blanks around it (a number's
        // form) fits alike when it is known to be one.
        const std::string_view value = c.value;
        if (c.type != CampoNumerico && runtime::isAscii(value) && runtime::trimView(value) == value) {
            std::string known = "x| ";
            AnadirJustificadoAscii(known, value, c.alignment, c.length);
            EXPECT_EQ(known, std::string("x| ") + c.expected) << "known ASCII '" << c.value << "' length " << c.length;
            const FittedField field = fitAsciiField(value, c.alignment, c.length);
            // The field comes as a value with counts of fill before and after. For "ab" centred in
            // 5 that is 1, "ab" and 2, which gives five blanks with the value laid at position 1.
            std::string laid(field.before + field.value.size() + field.after, ' ');
            laid.replace(field.before, field.value.size(), field.value);
            EXPECT_EQ(laid, c.expected) << "laid known ASCII '" << c.value << "' length " << c.length;
        }
        // Told as where it goes, the value laid over the field's fill is the same field.
        const FittedField field = fitField(c.value, c.type, c.alignment, c.length);
        // FittedField doesn't carry its fill character, so the caller picks zero for CampoNumerico
        // and a blank for any other type, 40 included. The value's size is in bytes: "ñandú" in 6
        // characters is seven bytes plus one blank.
        std::string laid(field.before + field.value.size() + field.after, c.type == CampoNumerico ? '0' : ' ');
        laid.replace(field.before, field.value.size(), field.value);
        EXPECT_EQ(laid, c.expected) << "laid '" << c.value << "' length " << c.length;
    }
    EXPECT_EQ(strJustificarTexto("-45", AlineadoIzquierda, 5), "-45  ");
}

TEST(QLG_STR, FindsTheLastOccurrenceOfACharacter)
{
    EXPECT_EQ(QLG_STR::strBurcarCaracterDesdeElFinal("C:/DATOS/F.TXT", "/"), 9);
    // Only the first character is searched for; a search for either one would find the "X" at 13.
    // Positions start at 1, and 0 means not found.
    EXPECT_EQ(QLG_STR::strBurcarCaracterDesdeElFinal("C:/DATOS/F.TXT", "/X"), 9);
    EXPECT_EQ(QLG_STR::strBurcarCaracterDesdeElFinal("C:/DATOS/F.TXT", ""), 0);
    EXPECT_EQ(QLG_STR::strBurcarCaracterDesdeElFinal("C:/DATOS/F.TXT", "|"), 0);
    // The dot is the fourth character but the fifth byte, so positions count characters.
    EXPECT_EQ(QLG_STR::strBurcarCaracterDesdeElFinal("año.b", "."), 4);
}

TEST(QLG_STR, ReplacesOneCharacterByAnother)
{
    EXPECT_EQ(QLG_STR::strSustituirCaracter("A-B-C", "-", " "), "A B C");
    EXPECT_EQ(QLG_STR::strSustituirCaracter("A-B-C", "-", "-"), "A-B-C");
    // Just the first character of each argument counts: "-" becomes "*", and "+" and "/" play no
    // part.
    EXPECT_EQ(QLG_STR::strSustituirCaracter("A-B-C", "-+", "*/"), "A*B*C");
    EXPECT_EQ(QLG_STR::strSustituirCaracter("a-a", "a", "ab"), "a-a");  // same first character
    EXPECT_EQ(QLG_STR::strSustituirCaracter("A-B", "", "x"), "A-B");
}

TEST(QLG_STR, TakesDateTextsApart)
{
    // A missing part is 0, so "2014" alone lands in the day. A year piece that is present but
    // reads as 0 becomes 2000, as in "05/03//". Two-digit years get a century, 14 giving 2014 and
    // 35 giving 1935, but "0150" stays 150. A number too big for 16 bits counts as 0, which makes
    // the year 99999 into 2000.
    struct Case {
        const char* text;
        std::int16_t day, month, year;
    } cases[] = {
        {"05/03/2014", 5, 3, 2014}, {"5-3-14", 5, 3, 2014},  {"1.2.35", 1, 2, 1935},
        {"05/03", 5, 3, 0},         {"2014", 2014, 0, 0},    {"05/03//", 5, 3, 2000},
        {"", 0, 0, 0},              {"99999/1/2014", 0, 1, 2014}, {"1/1/99999", 1, 1, 2000},
        {"1/1/20000", 1, 1, 20000}, {"1/2/3/4", 1, 2, 2003}, {"5/3/0150", 5, 3, 150},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that a part expected as 0 was really written.
        std::int16_t day = -1, month = -1, year = -1;
        QLG_STR::DescomponerFecha(c.text, day, month, year);
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(month, c.month) << c.text;
        EXPECT_EQ(year, c.year) << c.text;
    }
}

TEST(QLG_STR, PutsDatesTogetherDayFirst)
{
    EXPECT_EQ(QLG_STR::strComponerFecha(5, 3, 2014), "05/03/2014");
    // No century is added here, unlike in DescomponerFecha: 14 is only padded to four digits. Nor
    // are values checked, as the zero date shows.
    EXPECT_EQ(QLG_STR::strComponerFecha(25, 12, 14), "25/12/0014");
    EXPECT_EQ(QLG_STR::strComponerFecha(0, 0, 0), "00/00/0000");
}

TEST(QLG_STRTest, DelimitedTextIsWhatLiesBetweenTheFirstDelimiters)
{
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* expected;
    };
    // The end is looked for after the start delimiter, or "<b>" used as both would match itself. A
    // missing delimiter and an empty pair both give empty text, so the result can't tell them
    // apart.
    const Case cases[] = {
        {"<VALUE>12,50</VALUE>", "<VALUE>", "</VALUE>", "12,50"},
        {"<VALUE>12,50", "<VALUE>", "</VALUE>", ""},
        {"<VALUE></VALUE>", "<VALUE>", "</VALUE>", ""},
        {"<FIELD NAME=\"A\" TYPE=\"N\">", "<FIELD", ">", " NAME=\"A\" TYPE=\"N\""},
        {"texto <VALUE>", "<VALUE>", "</VALUE>", ""},
        {"<value>x</value>", "<VALUE>", "</VALUE>", ""},
        {"a<b>c<b>d", "<b>", "<b>", "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_STR::strExtraerTextoDelimitado(c.text, c.start, c.end), c.expected) << c.text;
}

TEST(QLG_STRTest, QuotesGoFromBothEndsWithTheBlanksBetween)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Blanks go only along with quotes: the text without quotes keeps its outer blanks, and quotes
    // inside the text stay.
    const Case cases[] = {
        {"\"valor\"", "valor"},          {"\"\" valor \"\"", "valor"}, {"\"a \"b\" c\"", "a \"b\" c"},
        {"\"", ""},                      {"  sin comillas ", "  sin comillas "}, {"'apostrofes'", "'apostrofes'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QLG_STR::strQuitarComillas(c.text), c.expected) << c.text;
}

}  // namespace
