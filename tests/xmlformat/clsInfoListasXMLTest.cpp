// The list data: rows gathered by list key, put where the list's bookmark
// stands, renumbered through the whole list (total boxes keep theirs), TFI
// lists regrouped; a bookmark without its list fails and keeps the file.
#include <gtest/gtest.h>

#include "XmlFixture.h"
#include "support/TestEnvironment.h"
#include "xmlformat/clsInfoListasXML.h"

namespace {

using Fila = xmlformat::clsInfoListasXML::Fila;

Fila row(int code, const std::string& sequence, const std::string& value = "v")
{
    return {{"", "   <PARTIDA>"},
            {"CODIGO", "      <CODIGO>" + std::to_string(code) + "</CODIGO>"},
            {"SECUENCIA", "      <SECUENCIA>" + sequence + "</SECUENCIA>"},
            {"VALOR", "      <VALOR>" + value + "</VALOR>"},
            {"", "   </PARTIDA>"}};
}

class ListsTest : public ::testing::Test {
protected:
    std::filesystem::path file = testsupport::tempFolder() / "LISTAS.XML";
    std::string database = (testsupport::programFolder() / "TQ340R14.MDB").string();
    xmlformat::clsInfoListasXML lists;

    // The sequence and value of every box of the merged file, in order.
    std::vector<std::string> merged()
    {
        std::vector<std::string> out;
        std::string sequence;
        for (const std::string& line : xmltest::lines(xmltest::readBytes(file))) {
            if (line.find("<SECUENCIA>") != std::string::npos) sequence = line.substr(line.find('>') + 1);
            if (line.find("<VALOR>") != std::string::npos)
                out.push_back(sequence.substr(0, sequence.find('<')) + " " +
                              line.substr(line.find('>') + 1, line.find("</") - line.find('>') - 1));
        }
        return out;
    }
};

TEST_F(ListsTest, ListsAreNumberedThroughAndTotalBoxesKeepTheirSequence)
{
    lists.booAgregarDatosLista("Lista1", row(2025, "5", "a"), 2);
    lists.booAgregarDatosLista("LISTA1", row(2025, "5", "b"), 2);
    lists.booAgregarDatosLista("lista1", row(2025, "7", "c"), 2);
    lists.booAgregarDatosLista("TOT", row(2026, "5", "d"), 0);
    lists.booAgregarDatosLista("TOT", row(2030, "0", "total"), 0);
    lists.booAgregarDatosLista("TOT", row(2026, "5", "e"), 0);
    lists.booAgregarDatosLista("TOT", row(2026, "7", "f"), 0);
    EXPECT_TRUE(lists.booListaRegistrada(" lista1_2 "));
    xmltest::writeBytes(file, xmltest::crlf({"   <PAGINA NUM='01'>", ">>>LIST-BOOKMARK<<<lista1_2   ",
                                             ">>>LIST-BOOKMARK<<<TOT_0", "  >>>LIST-BOOKMARK<<<NOT", "   </PAGINA>"}));
    ASSERT_TRUE(lists.booGenerarDatosListas(file.string(), database, "220"));
    EXPECT_EQ(merged(), (std::vector<std::string>{"1 a", "1 b", "2 c", "1 d", "0 total", "1 e", "2 f"}));
    const std::vector<std::string> text = xmltest::lines(xmltest::readBytes(file));
    EXPECT_EQ(text.front(), "   <PAGINA NUM='01'>");
    EXPECT_EQ(text[1], "   <PARTIDA>");
    EXPECT_EQ(text[3], "      <SECUENCIA>1</SECUENCIA>");
    // Blanks in front: not a bookmark, copied as it stands.
    EXPECT_EQ(text[text.size() - 2], "  >>>LIST-BOOKMARK<<<NOT");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(ListsTest, TheSameTotalBoxIsNoTotalForAnotherModel)
{
    for (const char* sequence : {"5", "0", "5", "7"}) lists.booAgregarDatosLista("L", row(2030, sequence), 1);
    xmltest::writeBytes(file, xmltest::crlf({">>>LIST-BOOKMARK<<<L_1"}));
    ASSERT_TRUE(lists.booGenerarDatosListas(file.string(), database, "340"));
    EXPECT_EQ(merged(), (std::vector<std::string>{"1 v", "2 v", "3 v", "4 v"}));
}

TEST_F(ListsTest, TfiDeclarantsAreGroupedWithTheirAdministratorsAndRepeatedOnesMerged)
{
    const auto add = [&](int code, const std::string& value) { lists.booAgregarDatosLista("TFI", row(code, "9", value), 0); };
    add(100, "a");
    add(101, "b");
    add(4174, "A1");
    add(4174, "A2");
    add(100, "A");
    add(101, "B");
    add(4174, "A3");
    xmltest::writeBytes(file, xmltest::crlf({">>>LIST-BOOKMARK<<<TFI_0"}));
    ASSERT_TRUE(lists.booGenerarDatosListas(file.string(), database, "340"));
    EXPECT_EQ(merged(), (std::vector<std::string>{"1 a", "1 b", "1.1 A1", "1.2 A2", "1.3 A3"}));
}

TEST_F(ListsTest, TfiGroupsOfOtherValuesStayApartAndALeadingAdministratorGoesWithTheFirst)
{
    lists.booAgregarDatosLista("TFI", row(4174, "1", "A1"), 0);
    lists.booAgregarDatosLista("TFI", row(100, "1", "a"), 0);
    lists.booAgregarDatosLista("TFI", row(4174, "1", "A2"), 0);
    lists.booAgregarDatosLista("TFI", row(100, "1", "c"), 0);
    xmltest::writeBytes(file, xmltest::crlf({">>>LIST-BOOKMARK<<<TFI_0"}));
    ASSERT_TRUE(lists.booGenerarDatosListas(file.string(), database, "340"));
    EXPECT_EQ(merged(), (std::vector<std::string>{"1 a", "1.1 A1", "2 c", "2.1 A2"}));
}

TEST_F(ListsTest, ARepeatedBookmarkFailsAndKeepsTheFile)
{
    lists.booAgregarDatosLista("L", row(5, "1"), 1);
    const std::string before = xmltest::crlf({">>>LIST-BOOKMARK<<<L_1", "x", ">>>LIST-BOOKMARK<<<L_1"});
    xmltest::writeBytes(file, before);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(lists.booGenerarDatosListas(file.string(), database, "340"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("No se encontró la información asociada a la lista 'L_1'."),
              std::string::npos);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(xmltest::readBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(ListsTest, WithoutListsTheFileIsNotTouched)
{
    const std::string before = xmltest::crlf({">>>LIST-BOOKMARK<<<L_1"});
    xmltest::writeBytes(file, before);
    const auto stamp = std::filesystem::last_write_time(file);
    EXPECT_TRUE(lists.booGenerarDatosListas(file.string(), database, "340"));
    EXPECT_EQ(xmltest::readBytes(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

}  // namespace
