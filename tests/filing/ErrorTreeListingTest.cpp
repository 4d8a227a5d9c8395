// The error tree as the window shows and prints it: the nodes and their
// pictures, the lines of errors, the wrapping at 110 columns, the spacer
// lines, the paging under the header, and a whole listing against a golden
// file written by hand.
#include "filing/ErrorTreeListing.h"

#include "filing/clsArbolErrores.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using filing::ErrorTreeNode;
using testsupport::ui;

// Binary mode keeps CR LF pairs and form feeds as they were written. A file that cannot be opened
// gives an empty string, so a missing file shows up as a difference in the comparison.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets just the level and the text, which is enough for the listing tests; the other fields keep
// their defaults.
ErrorTreeNode node(std::int16_t level, std::string text)
{
    ErrorTreeNode n;
    n.intNivel = level;
    n.strTexto = std::move(text);
    return n;
}

// In order: date, time, title, form number and language.
const filing::ListingHeader Header{"05/03/2014", "09:07:03", "Lista de errores", "340", "C"};

TEST(ErrorTreeListing, TheLineOfAnErrorDropsMissingParts)
{
    // An entry holds the description, the field and the value, while the line puts the field
    // first. The colon belongs to the field and the quotes to the value, so each disappears with
    // its part.
    const std::pair<ErrorEntry, const char*> cases[] = {
        {{"Mal", "NIF", "123"}, "NIF: Mal '123'"},
        {{"Mal", "", ""}, "Mal"},
        {{"", "NIF", ""}, "NIF:"},
        {{"", "", "123"}, "'123'"},
        {{"Mal", "", "123"}, "Mal '123'"},
        {{"", "NIF", "123"}, "NIF: '123'"},
        {{"", "", ""}, ""},
    };
    for (const auto& [entry, line] : cases) EXPECT_EQ(filing::strLineaError(entry), line);
}

TEST(ErrorTreeListing, NodesFollowTheGroupsWithTheirPicturesAndLevels)
{
    // A group is given by its text, its key, the key of its parent (empty at the top), whether it
    // is expanded, and its state.
    clsArbolErrores tree;
    tree.AgregarGrupo("Error arriba", "E", "", true, "ERROR");
    tree.AgregarGrupo("Otro arriba", "O", "", false, "AVISO");
    tree.AgregarGrupo("Otro abajo", "OA", "O", true, "AVISO");
    tree.AgregarGrupo("Info abajo", "IA", "OA", true, "INFORMATIVO");
    tree.booAgregarError("IA", "", "", "");       // no line
    tree.booAgregarError("IA", "", "", "v");      // only the value
    const auto nodes = filing::errorTreeNodes(*tree.colErrores());
    struct Expected {
        const char* text;
        int level, picture;
        bool group, expanded;
    };
    // The picture depends on the level as well as the state: AVISO gives 0 at the top and 2 below
    // it. The error line gets picture 1 and sits one level under its group, at 3. The error
    // without any part has no node, hence five in all.
    const Expected expected[] = {{"Error arriba", 0, 1, true, true}, {"Otro arriba", 0, 0, true, false},
                                 {"Otro abajo", 1, 2, true, true},   {"Info abajo", 2, 3, true, true},
                                 {"'v'", 3, 1, false, false}};
    // Stops the test on a different count, since the loop indexes both lists together.
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].strTexto, expected[i].text);
        EXPECT_EQ(nodes[i].intNivel, expected[i].level);
        EXPECT_EQ(nodes[i].intImagen, expected[i].picture);
        EXPECT_EQ(nodes[i].booGrupo, expected[i].group);
        EXPECT_EQ(nodes[i].booDesplegado, expected[i].expanded);
    }
}

TEST(ErrorTreeListing, AGroupWithoutItsParentNodeIsLeftOutWithItsBoxes)
{
    clsArbolErrores tree;
    ui().answerMessage(platform::vb::OK);
    tree.AgregarGrupo("Huérfano", "H", "X", true, "ERROR");
    tree.booAgregarError("H", "a", "", "");
    tree.booAgregarError("H", "b", "", "");
    // Clears what adding the group and its errors has shown, so that the boxes counted below come
    // from errorTreeNodes alone.
    ui().clear();
    for (int i = 0; i < 5; ++i) ui().answerMessage(platform::vb::OK);  // node, state, picture, two lines
    EXPECT_TRUE(filing::errorTreeNodes(*tree.colErrores()).empty());
    ASSERT_EQ(ui().boxes().size(), 5u);
    EXPECT_EQ(ui().boxes()[0].title, "Form Load");
}

TEST(ErrorTreeListing, OnlyTheFirstThousandGroupsAreShownButAllAreCounted)
{
    clsArbolErrores tree;
    for (int i = 1; i <= 1002; ++i) tree.AgregarGrupo("G" + std::to_string(i), "G" + std::to_string(i), "", true, "GRUPO");
    int steps = 0;
    const auto nodes = filing::errorTreeNodes(*tree.colErrores(), [&] { ++steps; });
    ASSERT_EQ(nodes.size(), 1000u);
    EXPECT_EQ(nodes.back().strTexto, "G1000");
    // The callback runs once more than there are nodes: 1001 steps for 1000 nodes. Its count is
    // therefore no measure of the nodes returned.
    EXPECT_EQ(steps, 1001);
}

TEST(ErrorTreeListing, LongLinesWrapUnderTheColonOrTheIndent)
{
    const std::string word100(100, 'x');
    struct Case {
        const char* name;
        ErrorTreeNode node;
        std::vector<std::string> lines;
    };
    // 50 + 1 + 59 = 110 characters, the widest line that is not wrapped; one more character makes
    // it wrap.
    const std::string exact110 = std::string(50, 'a') + " " + std::string(59, 'b');
    const std::string noBlank(120, 'z');
    // A colon at column 105 (k would be 106) is ignored: the indent is used.
    const std::string farColon = "  " + std::string(102, 'c') + ": " + std::string(10, 'd');
    // A first line keeps the blank it breaks at: 111 characters give 51 and 60. Without a blank,
    // 120 characters at the top are cut into 110 and 10. One level down the only blanks are the
    // two of the indent, so the break falls there and leaves them alone on a line; the text then
    // follows in pieces of 108 and 12. "Campo: " is 7 characters long, so its continuation is
    // indented by 7.
    const Case cases[] = {
        {"exactly 110 is whole", node(0, exact110), {exact110}},
        {"111 wraps at the blank",
         node(0, exact110 + "c"),
         {std::string(50, 'a') + " ", std::string(60, 'b').substr(0, 59) + "c"}},
        {"top level without a blank is cut at 110", node(0, noBlank), {noBlank.substr(0, 110), noBlank.substr(110)}},
        {"lower level without a blank prints its indent alone",
         node(1, noBlank),
         {"  ", "  " + noBlank.substr(0, 108), "  " + noBlank.substr(108)}},
        {"continuation under the description",
         node(0, "Campo: " + word100 + " fin"),
         {"Campo: " + word100 + " ", "       fin"}},
        {"colon too far right", node(1, farColon.substr(2)), {farColon.substr(0, 106), "  " + std::string(10, 'd')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single node per listing keeps spacer lines out of the result.
        EXPECT_EQ(filing::errorTreeListing({c.node}), c.lines);
    }
}

TEST(ErrorTreeListing, ARemainderAsLongAsTheWidthLeavesAnEmptyPiece)
{
    // After "K: " the continuation width is 107; a remainder of exactly 107
    // characters ending in a blank is cut there and an empty piece follows.
    const std::string rest = std::string(106, 'r') + " ";
    // 3 + 106 + 1 = 110, so the first line ends exactly at the width and the whole of rest is left
    // for the continuation.
    const std::string line = "K: " + std::string(106, 's') + " " + rest;
    const auto listing = filing::errorTreeListing({node(0, line)});
    ASSERT_EQ(listing.size(), 3u);
    // The blank at the cut is dropped here, whereas a first line keeps it. The empty piece after
    // it still gets its indent of three.
    EXPECT_EQ(listing[1], "   " + std::string(106, 'r'));
    EXPECT_EQ(listing[2], "   ");
}

TEST(ErrorTreeListing, GoingUpLevelsInsertsOneBlankLine)
{
    // Going from level 2 to level 0 gives one spacer, not one for each level, and it is a line
    // holding a single blank. Going down or staying on a level adds none.
    const auto listing = filing::errorTreeListing({node(0, "a"), node(1, "b"), node(2, "c"), node(2, "d"),
                                                   node(0, "e"), node(1, "f")});
    EXPECT_EQ(listing, (std::vector<std::string>{"a", "  b", "    c", "    d", " ", "e", "  f"}));
}

TEST(ErrorTreeListing, MoreThanFiveThousandNodesEndWithTheTruncationLine)
{
    std::vector<ErrorTreeNode> nodes(5001, node(0, "n"));
    const auto listing = filing::errorTreeListing(nodes);
    // 5000 nodes are listed and the truncation line takes the place of the last one, which gives
    // 5001 lines again.
    ASSERT_EQ(listing.size(), 5001u);
    EXPECT_EQ(listing.back(), "---------- Listado truncado por excesivo número de líneas -------------");
    // 64 full pages hold 64 x 78 = 4992 lines; the remaining 9 need page 65.
    EXPECT_EQ(filing::errorTreePages(listing, Header).size(), 65u);
}

TEST(ErrorTreeListing, PagesHoldSeventyEightLinesUnderTheirHeader)
{
    // An empty listing has no pages at all, not one page with just a header.
    EXPECT_TRUE(filing::errorTreePages({}, Header).empty());
    EXPECT_EQ(filing::errorTreePages(std::vector<std::string>(78, "x"), Header).size(), 1u);
    const auto pages = filing::errorTreePages(std::vector<std::string>(79, "x"), Header);
    ASSERT_EQ(pages.size(), 2u);
    // The header takes 8 lines: 8 + 78 = 86 on a full page and 8 + 1 = 9 on the second.
    EXPECT_EQ(pages[0].size(), 86u);
    EXPECT_EQ(pages[1].size(), 9u);
    EXPECT_EQ(pages[1][4], std::string(90, ' ') + "Página 2/2");
    EXPECT_EQ(pages[1][2], pages[0][2]);  // the same date on every page

    filing::ListingHeader basque = Header;
    // A lower-case "e" also selects the Basque labels.
    basque.strIdioma = "e";
    // A title of 75 characters is cut to 70. Between 5 blanks before it and 15 after, the labels
    // on the right still begin after column 90.
    basque.strTitulo = std::string(75, 'T');
    const auto header = filing::errorTreeHeader(basque, 1, 1);
    EXPECT_EQ(header[2], std::string(90, ' ') + "  Data 05/03/2014");
    EXPECT_EQ(header[3], std::string(5, ' ') + std::string(70, 'T') + std::string(15, ' ') + " Ordua 09:07:03");
    EXPECT_EQ(header[4], std::string(90, ' ') + " Orria 1/1");
    EXPECT_EQ(header[5], std::string(90, ' ') + "Eredua 340");
}

TEST(ErrorTreeListing, AWholeListingMatchesTheGoldenFile)
{
    // The tree brings together nested groups, a description long enough to wrap, an error with
    // only a value and the spacer on returning to the top level.
    clsArbolErrores tree;
    tree.AgregarGrupo("Declaración 2014 1T", "DEC", "", true, "GRUPO");
    tree.AgregarGrupo("Libro de facturas expedidas", "EXP", "DEC", true, "GRUPO");
    tree.booAgregarError("EXP", "El NIF no es correcto", "NIF del declarado", "12345678A");
    tree.booAgregarError("EXP",
                         "El importe total de la factura no coincide con la suma de la base imponible, la cuota del "
                         "impuesto y la cuota del recargo de equivalencia declaradas en el registro",
                         "Importe total", "1.234,56");
    tree.AgregarGrupo("Avisos", "AVI", "", true, "INFORMATIVO");
    tree.booAgregarError("AVI", "", "", "sólo valor");
    const auto pages = filing::errorTreePages(filing::errorTreeListing(filing::errorTreeNodes(*tree.colErrores())), Header);
    const std::string path = (testsupport::tempRoot() / "ARBOL.TXT").string();
    ASSERT_TRUE(filing::writeErrorTreeListing(path, pages));
    // The listing is written in the ANSI code page with CR LF, while the golden file is compared
    // as UTF-8 with plain LF, so both are converted before comparing.
    const std::string written =
        runtime::replaceAll(platform::toUtf8(platform::CodePage::Ansi, readFile(path)), "\r\n", "\n");
    EXPECT_EQ(written, readFile(OSTRELO_SOURCE_DIR "/tests/filing/golden/arbol_errores.txt"));
}

TEST(ErrorTreeListing, LaterPagesBeginWithAFormFeed)
{
    // 79 lines are the fewest that need a second page.
    const auto pages = filing::errorTreePages(std::vector<std::string>(79, "x"), Header);
    const std::string path = (testsupport::tempRoot() / "PAGINAS.TXT").string();
    ASSERT_TRUE(filing::writeErrorTreeListing(path, pages));
    const std::string written = readFile(path);
    // "x", CR and LF are three characters, so the first form feed must stand right after the last
    // line of page 1 and directly before the header of page 2.
    EXPECT_EQ(written.find('\f'), written.find("x\r\n\f___") + 3);
    // Two pages have one form feed: none comes before the first page or after the last.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\f'), 1);
}

}  // namespace
