// The text listing of a list: the worked example byte for byte against a
// golden file written by hand, and the cases of widths, titles and cells.
#include "base/ListingText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BaseTestSupport.h"

namespace {

runtime::Date moment()
{
    runtime::Date day, at;
    EXPECT_TRUE(runtime::Date::fromDMY(15, 3, 2014, day));
    EXPECT_TRUE(runtime::Date::fromSerial(day.serial() + (10 * 3600 + 5 * 60 + 30) / 86400.0, at));
    return at;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> texts(const std::vector<listing::Line>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

const std::vector<listing::Header> CodImporte = {{"Cod", 0}, {"Importe", 1}};

TEST(ListingText, WorkedExampleMatchesTheGoldenFile)
{
    const auto lines = listing::buildListing("Prueba", {4, 8}, CodImporte, {{"7", "12,50"}}, {}, moment());
    const auto path = testsupport::tempRoot() / "LISTADO.TXT";
    ASSERT_TRUE(listing::writeListingFile(path.string(), lines));
    EXPECT_EQ(readFile(path), readFile(OSTRELO_SOURCE_DIR "/tests/base/golden/listado_cod_importe.txt"));
    // Only the title block is bold.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].bold, i >= 2 && i <= 4) << i;
}

TEST(ListingText, ExtraTitlesAndWidthsOfNothing)
{
    // Widths all 0: a column line of ten blanks and rules of B5 + 10 dashes;
    // no rows: only the frame.
    const auto lines = listing::buildListing("T", {0, 0}, CodImporte, {}, {"Declarante: X", ""}, moment());
    const std::vector<std::string> expected = {
        "     ----------",
        "",
        "          Declarante: X",
        "          ",
        "          Listatu/Listado : T",
        "          Data/Fecha      : 15/03/2014",
        "          Ordua/Hora      : 10:05:30",
        "",
        "     ----------",
        "               ",  // B5 and a column line of ten blanks
        "     ----------",
        "",
        "",
        "     ----------",
    };
    EXPECT_EQ(texts(lines), expected);
}

TEST(ListingText, CellsAreCutAlignedOrLeftOut)
{
    const std::vector<listing::Header> headers = {{"Nombre", 0}, {"Oculta", 1}, {"Centro", 2}, {"Derecha", 1}};
    const auto lines = listing::buildListing("T", {5, 0, 6, 4}, headers,
                                             {{"Bartolomé", "no", "ab", "1"}, {" ", "no"}}, {}, moment());
    ASSERT_EQ(lines.size(), 14u);
    // Titles are always left-aligned, and cut to their width.
    EXPECT_EQ(lines[7].text, std::string(10, ' ') + "Nombr Centro Dere " + std::string(5, ' '));
    EXPECT_EQ(lines[10].text, "          Barto   ab      1 ");
    // A blank cell and the missing cells print as blanks: B10 + 6 + 7 + 5.
    EXPECT_EQ(lines[11].text, std::string(28, ' '));
}

TEST(ListingText, AHeaderWithoutAWidthIsReportedAndLeftOut)
{
    basetest::answerBoxes(2);  // once on the column line, once on the row
    const auto lines = listing::buildListing("T", {3}, CodImporte, {{"7", "12,50"}}, {}, moment());
    ASSERT_EQ(basetest::boxCount(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Imprimir");
    EXPECT_EQ(lines[7].text, std::string(10, ' ') + "Cod" + std::string(6, ' '));
    EXPECT_EQ(lines[10].text, "          7   ");
}

TEST(ListingText, WidthsFromTags)
{
    EXPECT_EQ(listing::widthsFromTags({"12", "", "7.6", "x", "3 chars"}), (std::vector<std::int32_t>{12, 0, 8, 0, 3}));
}

TEST(ListingText, FileIsWindows1252AndReplacesWhatWasThere)
{
    const auto path = testsupport::tempRoot() / "L.TXT";
    { std::ofstream(path) << "old content that is longer than the new one\n"; }
    ASSERT_TRUE(listing::writeListingFile(path.string(), {{"Año ñ"}, {"€"}}));
    EXPECT_EQ(readFile(path), "A\xf1o \xf1\r\n\x80\r\n");
    // A file in a folder that does not exist is reported.
    basetest::answerBoxes(1);
    EXPECT_FALSE(listing::writeListingFile((testsupport::tempRoot() / "no" / "L.TXT").string(), {{"x"}}));
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Imprimir");
}

// A listing that cannot be written names its own cause, not a refusal it
// never met.
TEST(ListingText, AFileThatCannotBeWrittenNamesItsCause)
{
    { std::ofstream(testsupport::tempRoot() / "FICHERO") << "x"; }
    const struct {
        const char* path;  // under the temporary root
        const char* cause;
    } cases[] = {{"no/L.TXT", "No se encontró el archivo"},
                 {"FICHERO/L.TXT",
                  "Error de acceso a la ruta o el archivo: una parte de la ruta es un archivo y no una carpeta"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        testsupport::ui().clear();
        const std::string path = (testsupport::tempRoot() / c.path).string();
        basetest::answerBoxes(1);
        EXPECT_FALSE(listing::writeListingFile(path, {{"x"}}));
        ASSERT_EQ(basetest::boxCount(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Imprimir");
        EXPECT_EQ(testsupport::ui().boxes()[0].text, std::string(c.cause) + " '" + path + "'");
    }
}

}  // namespace
