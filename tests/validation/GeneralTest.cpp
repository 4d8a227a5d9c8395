// The general helpers: texts, alignment, rounding, splitting, replacing,
// collections, INI files, folders and started programs.
#include "validation/General.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using validation::General;

TEST(General, BlankTextsAndPaths)
{
    EXPECT_TRUE(General::booStrVacio("   "));
    EXPECT_TRUE(General::booStrVacio(""));
    // Blank means spaces here: a tab counts as content.
    EXPECT_FALSE(General::booStrVacio("\t"));
    // Outer blanks are dropped before the slash is added, and an existing slash is not doubled. An
    // empty path becomes "/", the root, so a caller with an optional folder must test for empty
    // first.
    EXPECT_EQ(General::strAddBS(" /data/Ardena "), "/data/Ardena/");
    EXPECT_EQ(General::strAddBS("/"), "/");
    EXPECT_EQ(General::strAddBS(""), "/");
    EXPECT_EQ(General::strGetShortFileName("  "), "");
    EXPECT_EQ(General::strGetShortFileName("/a/Long Name.txt"), "/a/Long Name.txt");
    // Both limits belong to the range.
    EXPECT_TRUE(General::booBetween(5, 5, 5));
    EXPECT_FALSE(General::booBetween(4, 5, 6));
    EXPECT_DOUBLE_EQ(General::dblMax(2, 3), 3);
    EXPECT_DOUBLE_EQ(General::dblMin(2, 3), 2);
}

TEST(General, Alignment)
{
    EXPECT_EQ(General::strAlinCadenaDer("48", 5, "0"), "00048");
    // Text that is too long loses characters on the side where padding would go: right alignment
    // keeps the last five, left alignment the first four.
    EXPECT_EQ(General::strAlinCadenaDer("1234567", 5, "0"), "34567");
    EXPECT_EQ(General::strAlinCadenaIzq("ab", 4), "ab  ");
    EXPECT_EQ(General::strAlinCadenaIzq("abcdef", 4), "abcd");
    // An odd number of spare places is split by rounding the right half to the even number: 1
    // spare gives 1 left and 0 right, 3 give 1 and 2, 5 give 3 and 2, 7 give 3 and 4. A plain
    // integer division would break some of these rows.
    EXPECT_EQ(General::strAlinCadenaCen("ab", 3), " ab");
    EXPECT_EQ(General::strAlinCadenaCen("ab", 5), " ab  ");
    EXPECT_EQ(General::strAlinCadenaCen("ab", 7), "   ab  ");
    EXPECT_EQ(General::strAlinCadenaCen("ab", 9), "   ab    ");
    EXPECT_EQ(General::strAlinCadenaCen("abcdef", 4), "abcd");
    EXPECT_EQ(General::strAlinNumeroDer("42", 5), "00042");
    // The sign stays in front of the zeros and counts towards the width: "-42" in 5 places has two
    // zeros added, not three.
    EXPECT_EQ(General::strAlinNumeroDer("-42", 5), "-0042");
    EXPECT_EQ(General::strAlinNumeroDer("-7", 4), "-007");
    // A number that is too wide silently loses its leading digits, so the width must be chosen for
    // the largest value.
    EXPECT_EQ(General::strAlinNumeroDer("123456", 4), "3456");
    // Zeros are added on the right, which changes the value of a whole number; it suits digits
    // that follow a decimal point.
    EXPECT_EQ(General::strAlinNumeroIzq("5", 3), "500");
    EXPECT_EQ(General::strAlinNumeroIzq("12", 4), "1200");
    EXPECT_EQ(General::strAlinCadenaDer("Ñu", 4, "·"), "··Ñu");  // characters, not bytes
    // With no fill text or a negative width the input comes back as it is, neither padded nor cut.
    EXPECT_EQ(General::strAlinCadenaDer("abc", 5, ""), "abc");
    EXPECT_EQ(General::strAlinCadenaDer("abc", -1, "0"), "abc");
}

TEST(General, RoundingAndTruncation)
{
    EXPECT_DOUBLE_EQ(General::dblRound(2.5), 3);
    EXPECT_DOUBLE_EQ(General::dblRound(2.4), 2);
    EXPECT_DOUBLE_EQ(General::dblRound(-2.6), -3);
    EXPECT_DOUBLE_EQ(General::dblRound(-2.4), -2);
    EXPECT_DOUBLE_EQ(General::dblRound(-2.5), -3);  // halves away from zero
    // Negative places round to the left of the point: 1234 / 100 = 12.34, which becomes 12 and
    // then 1200.
    EXPECT_DOUBLE_EQ(General::dblRound(1234, -2), 1200);
    EXPECT_DOUBLE_EQ(General::dblRound(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(General::dblRound(1e308, 0), 1e308);
    EXPECT_DOUBLE_EQ(General::dblRound(1.5e300, 10), 1.5e300);  // a whole number stays
    // Ten to the power of 400 does not fit a double, and the result is 0 rather than the input.
    EXPECT_DOUBLE_EQ(General::dblRound(1.5, 400), 0);          // overflow
    // Unlike dblRound, truncation ignores negative places and returns the number unchanged.
    EXPECT_DOUBLE_EQ(General::dblTruncar(1234, -2), 1234);
    EXPECT_DOUBLE_EQ(General::dblTruncar(1.239, 2), 1.23);
    // Truncation goes down, not towards zero: -123.1 hundredths become -124.
    EXPECT_DOUBLE_EQ(General::dblTruncar(-1.231, 2), -1.24);

    using runtime::Currency;
    // Parses the amount from text, so the decimals are not first bent by a double; a text that
    // does not parse fails the test by name.
    const auto cur = [](const char* text) {
        Currency value;
        EXPECT_TRUE(Currency::fromText(text, value)) << text;
        return value;
    };
    EXPECT_EQ(General::curRound(cur("2.345"), 2), cur("2.35"));
    EXPECT_EQ(General::curRound(cur("-2.346"), 2), cur("-2.35"));
    EXPECT_EQ(General::curRound(cur("-2.345"), 2), cur("-2.35"));
    EXPECT_EQ(General::curRound(cur("2.5")), cur("3"));
    EXPECT_EQ(General::curRound(cur("1234.5"), -2), cur("1200"));
    EXPECT_EQ(General::curRound(cur("7")), cur("7"));
    // Multiplying by 100 for the two places leaves the range of Currency, and the answer is the
    // default amount, not an error.
    EXPECT_EQ(General::curRound(cur("900000000000000.5"), 2), Currency());  // overflow of the product
}

TEST(General, SplittingALine)
{
    std::vector<std::string> parts;
    EXPECT_EQ(General::intTrocear("a,,b", ",", parts), 3);
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(General::intTrocear(",a", ",", parts), 2);
    EXPECT_EQ(parts, (std::vector<std::string>{"", "a"}));
    // A final separator opens no further part here, in contrast to booDescomponerCadena, which
    // adds an empty one.
    EXPECT_EQ(General::intTrocear("a,b,", ",", parts), 2);
    EXPECT_EQ(General::intTrocear("a;;b;;c", ";;", parts), 3);
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "c"}));
    // An empty line counts 0 parts although the vector holds one empty text, so callers must trust
    // the returned count and not the vector's size.
    EXPECT_EQ(General::intTrocear("", ",", parts), 0);
    EXPECT_EQ(parts, (std::vector<std::string>{""}));
    EXPECT_EQ(General::intTrocear("abc", "", parts), 1);
    EXPECT_EQ(parts, (std::vector<std::string>{"abc"}));
    // A line of 32768 characters is refused before the vector is touched. The 0 returned is the
    // same as for an empty line, but here the old parts remain.
    parts = {"kept"};
    EXPECT_EQ(General::intTrocear(std::string(32768, 'x'), ",", parts), 0);
    EXPECT_EQ(parts, (std::vector<std::string>{"kept"}));
    // The limit counts characters: 21,000 of them in 35,000 bytes still split.
    std::string accented;
    for (int i = 0; i < 7000; ++i) accented += "\xC3\xB1\xC3\xB1,";
    EXPECT_EQ(General::intTrocear(accented, ",", parts), 7000);
    EXPECT_EQ(parts.back(), "\xC3\xB1\xC3\xB1");
}

TEST(General, ReplacingNeverFails)
{
    struct Case {
        const char* where;
        const char* what;
        const char* with;
        bool caseSensitive;
        std::int16_t times;
        const char* result;
    };
    // A count of -1 replaces all, and 0 none. Replaced text is searched again when the new text
    // does not contain the old: "aaaa" with "aa" to "a" goes through "aaa" and "aa" to "a". When
    // it does contain it, as "Ba" contains "a" once case is ignored, an unlimited run must skip
    // past each insertion.
    const Case cases[] = {
        {"a-a-a", "a", "b", true, 1, "b-a-a"},
        {"a-a-a", "a", "b", true, -1, "b-b-b"},
        {"A-a-A", "a", "b", true, -1, "A-b-A"},
        {"A-a-A", "a", "b", false, -1, "b-b-b"},
        {"a", "a", "aa", true, 2, "aaa"},       // each search starts at the insertion
        {"a-a", "a", "aa", true, -1, "aa-aa"},  // would never end: each original once
        {"xAx", "a", "Ba", false, -1, "xBax"},
        {"aaaa", "aa", "a", true, -1, "a"},
        {"", "a", "b", true, -1, ""},
        {"abc", "", "x", true, -1, "abc"},
        {"abc", "b", "x", true, 0, "abc"},
        {"abc", "z", "x", true, 3, "abc"},
        {"ñÑ", "ñ", "n", false, -1, "nn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(General::strSustituirString(c.where, c.what, c.with, c.caseSensitive, c.times), c.result)
            << c.where << " / " << c.what << " -> " << c.with << " x" << c.times;
    }
}

// The strings are UTF-8, so \xC2\xA5 below is the character ¥ and not two separate code page
// bytes.
TEST(General, CodePages)
{
    // "Ñ" in code page 850 is byte A5, which reads as "¥" in Windows-1252.
    EXPECT_EQ(General::strOemToAnsi("\xC2\xA5"), "Ñ");
    // The way back: Ñ turns into byte A5 of page 850, which is then held as the character ¥.
    EXPECT_EQ(General::strAnsiToOem("Ñ"), "\xC2\xA5");
    EXPECT_EQ(General::strOemToAnsi("abc"), "abc");
    EXPECT_EQ(General::strOemToAnsi("日本"), "日本");  // not a Windows-1252 text: unchanged
}

TEST(General, Collections)
{
    auto col = runtime::Collection::create();
    col->add(runtime::Variant("x"), "ABC");
    col->add(runtime::Variant("y"));
    // Keys are compared without regard to case.
    EXPECT_TRUE(General::booExisteClave(col, "abc"));
    EXPECT_FALSE(General::booExisteClave(col, "abd"));
    EXPECT_EQ(col->count(), 2) << "the probe leaves the collection as it was";
    // A missing collection answers true, so a true result alone does not prove that there is
    // something to read.
    EXPECT_TRUE(General::booExisteClave(nullptr, "abc"));

    // Clearing returns how many items were removed and keeps the collection usable, as the next
    // add shows.
    EXPECT_EQ(General::lngClearColeccion(col), 2);
    EXPECT_EQ(col->count(), 0);
    col->add(runtime::Variant("z"));
    // A second pointer to the same collection: lngBorrarColeccion resets the pointer it is given,
    // and a repeated call on the null pointer counts 0.
    runtime::CollectionPtr held = col;
    EXPECT_EQ(General::lngBorrarColeccion(held), 1);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(General::lngBorrarColeccion(held), 0);
    EXPECT_EQ(General::lngClearColeccion(nullptr), 0);
}

TEST(General, SplittingIntoParts)
{
    auto parts = runtime::Collection::create();
    parts->add(runtime::Variant("old"));
    // The earlier content goes first: "old" is not among the four parts. Blanks and the tab around
    // a part are trimmed. The first flag keeps empty parts, and the second, off here, stores each
    // part under itself as key.
    EXPECT_TRUE(General::booDescomponerCadena(" a |b||c\t", parts, "|", true, false));
    ASSERT_EQ(parts->count(), 4);
    const char* expected[] = {"a", "b", "", "c"};
    // Positions in the collection start at 1, hence i + 1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*parts->find(i + 1)->stringPtr(), expected[i]);

    EXPECT_TRUE(General::booDescomponerCadena("a|b|", parts, "|", true, false));
    EXPECT_EQ(parts->count(), 3) << "a final separator closes one more, empty, part";
    EXPECT_TRUE(General::booDescomponerCadena("a||b", parts, "|", false, false));
    EXPECT_EQ(parts->count(), 2);

    testsupport::ui().answerMessage(platform::vb::OK);
    // X clashes with the key x, since case is ignored. That part is reported in a box and left
    // out, and the work goes on with z: three parts are stored, yet the result is false.
    EXPECT_FALSE(General::booDescomponerCadena("x|y|X|z", parts, "|", true, true));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Agregar Parte");
    EXPECT_EQ(parts->count(), 3);
    EXPECT_TRUE(parts->contains("z")) << "the failed part does not run into the next";
    EXPECT_FALSE(parts->contains("Xz"));
}

TEST(General, FilesAndIni)
{
    const std::string folder = testsupport::tempFolder().string();
    EXPECT_EQ(General::strGetTempPath(), folder + "/");
    // This path has no final slash, unlike the temporary one above.
    EXPECT_EQ(General::strGetWindowsDirectory(), testsupport::settingsFolder().string());
    // A folder counts as existing too, so this test does not tell whether the path can be opened
    // as a file.
    EXPECT_TRUE(General::booExisteFile(folder));
    EXPECT_FALSE(General::booExisteFile(folder + "/none.txt"));
    EXPECT_FALSE(General::booExisteFile("  "));

    const std::string ini = folder + "/Prueba.INI";
    std::vector<std::string> names;
    // With no file to read, the count is 0 and the list holds one empty name, the same convention
    // as intTrocear.
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Opciones", names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{""}));
    EXPECT_EQ(General::INI_strLeerString(ini, "Opciones", "Idioma", "C"), "C");
    EXPECT_NE(General::INI_intEscribirString(ini, "Opciones", "Idioma", "E"), 0);
    // The whole value is written without complaint, but the read below returns 254 of its 300
    // characters.
    EXPECT_NE(General::INI_intEscribirString(ini, "Opciones", "Largo", std::string(300, 'x')), 0);
    EXPECT_EQ(General::INI_strLeerString(ini, "opciones", "IDIOMA", "C"), "E");
    EXPECT_EQ(General::INI_strLeerString(ini, "Opciones", "Largo", "").size(), 254u);
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Opciones", names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Idioma", "Largo"}));
    // A result of 0 means failure: the INI file is created when needed, its folder is not.
    EXPECT_EQ(General::INI_intEscribirString(folder + "/none/x.ini", "S", "K", "V"), 0);
}

TEST(General, StartedProgramRunsUntilItEnds)
{
    EXPECT_EQ(General::lngGetWinHandle(0), 0);
    EXPECT_EQ(General::lngGetWinHandle(-1), 0);
    // A process number far above what Linux hands out, so no running program can happen to own it.
    EXPECT_FALSE(General::booIsAppRunning(0x7FFFFFF0));

    // The pipe controls how long the child lives: its read returns when the last write end closes,
    // so the parent decides the moment without guessing a delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child closes its own copy of the write end, or it would hold itself open for ever. It
    // leaves through _exit, so the test framework's exit handlers and buffered output do not run a
    // second time.
    if (child == 0) {
        char go;
        ::close(ready[1]);
        (void)::read(ready[0], &go, 1);  // runs until the parent closes the pipe
        ::_exit(0);
    }
    ::close(ready[0]);
    EXPECT_TRUE(General::booIsAppRunning(child));
    // The handle of a running program is its process number.
    EXPECT_EQ(General::lngGetWinHandle(child), child);
    ::close(ready[1]);
    // Ended but not yet waited for, then gone.
    for (int i = 0; i < 200 && General::booIsAppRunning(child); ++i) General::Parar(10);
    // The child has not been waited for yet, so its process entry still exists; a check for the
    // number alone would call it running. The loop above allows about two seconds.
    EXPECT_FALSE(General::booIsAppRunning(child));
    int status = 0;
    ::waitpid(child, &status, 0);
    // After waitpid the entry itself is gone, which is the second way a program can be over.
    EXPECT_FALSE(General::booIsAppRunning(child));
}
