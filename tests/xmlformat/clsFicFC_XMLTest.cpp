// The XML print file: page data in ISO-8859-1, then the closing passes
// (lists, repeated TFI pages dropped with reinvestment boxes added, the
// envelope), the finished file taking the page data's place only when every
// pass succeeded.
#include <gtest/gtest.h>

#include "XmlFixture.h"
#include "platform/Clock.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "support/TestEnvironment.h"
#include "support/XmlReader.h"
#include "xmlformat/clsFicFC_XML.h"

namespace {

// Returns the lines of a page with a single box, without line ends. The value is put in as it
// stands, so a caller that needs well-formed output must pass text already free of markup
// characters.
std::vector<std::string> page(const std::string& number, int code, const std::string& value)
{
    return {"   <PAGINA NUM='" + number + "'>", "   <PARTIDA>",  "      <CODIGO>" + std::to_string(code) + "</CODIGO>",
            "      <SECUENCIA>0</SECUENCIA>",   "      <VALOR>" + value + "</VALOR>", "      <TIPO>TXT</TIPO>",
            "      <PX>10</PX>",                "      <PY>20</PY>",  "   </PARTIDA>", "   </PAGINA>"};
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    // The search moves on by one character after a hit, so overlapping occurrences would be
    // counted too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Fixes the clock, so that whatever the writer takes from the date is the same in every run, and
// names one output file in the test's folder. Tests follow the writer's order: booCrear, then page
// data, then booCerrar, which builds the finished file.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime::Date moment;
        ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, moment));
        previous = platform::installClock(std::make_unique<platform::FixedClock>(moment));
    }
    void TearDown() override { platform::installClock(std::move(previous)); }
    // Counts the folder's entries, which shows whether the closing passes left a working file
    // behind.
    std::size_t filesInFolder() const { return std::distance(std::filesystem::directory_iterator(folder), {}); }

    std::unique_ptr<platform::Clock> previous;
    std::filesystem::path folder = testsupport::tempFolder();
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = folder / "IMPRESO.XML";
};

TEST_F(WriterTest, TheFinishedFileIsTheEnvelopeAroundThePageData)
{
    auto values = xmltest::headerValues();
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), values));
    // The caller's values are shared: a change after opening is seen.
    xmltest::setValue(*values, "CABECERA", "NOMBRE_ENT", "ZUBIA & HIJOS <SL>");
    ASSERT_TRUE(writer.booEscribirColeccion(page("01", 1, "ZUBIA Ñ")));
    ASSERT_TRUE(writer.booCerrar());
    // Compared byte for byte, so the encoding, indentation and line ends have to agree with the
    // stored file as well as the content.
    EXPECT_EQ(xmltest::readBytes(file), xmltest::readBytes(std::filesystem::path(OSTRELO_SOURCE_DIR) /
                                                             "tests/xmlformat/golden/envelope.xml"));
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_EQ(testsupport::xmlComplaints(file.string()), "");
    EXPECT_EQ(testsupport::xmlValue(file.string(), "string(//NOMD)"), "ZUBIA & HIJOS <SL>");
}

// Marks, amounts, decimals and texts of a page may all hold "&" and "<": the
// finished file still parses, and each value reads back as the page gave it.
TEST_F(WriterTest, EveryKindOfValueReadsBackThroughAParser)
{
    namespace pe = printengine;
    // The kind decides how a value is treated on its way out. EP loses its blanks, so "P & Q"
    // reads back as "P&Q"; the other five read back as given, including the one with both sorts of
    // quote.
    struct Box {
        const char* kind;
        const char* value;
        const char* readBack;
    } const boxes[] = {
        {"MR", "X&<Y", "X&<Y"},       {"TX", "A & B <C>", "A & B <C>"}, {"EP", "P & Q", "P&Q"},
        {"IM", "1<2&3", "1<2&3"},     {"N3", "4&5<6", "4&5<6"},         {"PR", "7'8\"9", "7'8\"9"},
    };
    pe::PaginaAlmacenada page = pe::B_FUN_IMAGEN::colNuevaPagina();
    pe::B_FUN_IMAGEN::strPropiedadPagina(page, "ID_PAG_FTO_COMUN", "01");
    int number = 0;
    // The boxes are numbered 1 to 6 in table order, and the values are later read back by position
    // in that same order.
    for (const Box& box : boxes)
        pe::B_FUN_IMAGEN::AgregarCampo(page, 10, 20, box.value, "TXT", "1", std::to_string(++number), 0, box.kind, "", "",
                                       "", "", 0, "");
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues()));
    ASSERT_TRUE(pe::B_FUN_IMAGEN::booEscribirPaginaXML(page, writer, nullptr));
    ASSERT_TRUE(writer.booCerrar());
    ASSERT_EQ(testsupport::xmlComplaints(file.string()), "");
    // XPath positions start at 1, hence n + 1 for the box at index n.
    for (std::size_t n = 0; n < std::size(boxes); ++n)
        EXPECT_EQ(testsupport::xmlValue(file.string(), "string((//PARTIDA/VALOR)[" + std::to_string(n + 1) + "])"),
                  boxes[n].readBack)
            << boxes[n].kind;
}

TEST_F(WriterTest, OnlyTheFirstTfiPageWithItsReinvestmentBoxesReachesTheFile)
{
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues("303")));
    // 025 counts as the same page as 25, so the third and fourth pages are both repeats of the
    // first. Page 01 in between is kept.
    for (const char* number : {"25", "01", "025", "25"}) ASSERT_TRUE(writer.booEscribirColeccion(page(number, 1816, number)));
    ASSERT_TRUE(writer.booCerrar());
    const std::string text = xmltest::readBytes(file);
    EXPECT_EQ(count(text, "<PAGINA NUM='25'>"), 1u);
    EXPECT_EQ(count(text, "<PAGINA NUM='025'>"), 0u);
    EXPECT_EQ(count(text, "<PAGINA NUM='01'>"), 1u);
    // One year label and one coefficient per kept page.
    EXPECT_EQ(count(text, "<CODIGO>1814</CODIGO>"), 2u);
    // The pages were written with box 1816 alone, so boxes 1814 and these coefficients were added
    // by the close. Two pages remain, hence two of each.
    EXPECT_EQ(count(text, "<VALOR>2.391</VALOR>"), 2u);
    EXPECT_EQ(count(text, "<DESGLOSE>"), 0u);
}

TEST_F(WriterTest, ClosingAWriterNeverOpenedOrAlreadyClosedTouchesNothing)
{
    xmlformat::clsFicFC_XML fresh;
    // Closing without opening counts as success and creates no file.
    EXPECT_TRUE(fresh.booCerrar());
    EXPECT_EQ(filesInFolder(), 0u);
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues()));
    ASSERT_TRUE(writer.booCerrar());
    const std::string finished = xmltest::readBytes(file);
    // Equal bytes alone would not reveal a file rewritten with the same content; the time stamp
    // does.
    const auto stamp = std::filesystem::last_write_time(file);
    EXPECT_TRUE(writer.booCerrar());
    EXPECT_EQ(xmltest::readBytes(file), finished);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    // No page: D_DATOS holds nothing but its empty line.
    EXPECT_NE(finished.find("         <D_DATOS>\r\n\r\n         </D_DATOS>\r\n"), std::string::npos);
}

TEST_F(WriterTest, AHeaderValueThatCannotBeHadFailsTheCloseAndKeepsThePageData)
{
    // Two ways for the envelope to fail: the XML object is absent from the values, or the name
    // holds a euro sign, which ISO-8859-1 does not have. In the second case the message names the
    // element, NOMD.
    struct Case {
        bool withXml;
        const char* name;
        const char* message;
    } cases[] = {
        {false, "ZUBIA", "No se encuentra el objeto 'XML' en la colección Objeto/Propiedad."},
        {true, "ZUBIA €", "NOMD"},
    };
    for (const Case& c : cases) {
        // Boxes from the previous case are dropped, since exactly one is expected in each.
        testsupport::ui().clear();
        auto values = xmltest::headerValues("340", c.withXml);
        xmltest::setValue(*values, "CABECERA", "NOMBRE_ENT", c.name);
        xmlformat::clsFicFC_XML writer;
        // Both cases open the same path, so the comparison at the end also shows that opening
        // replaces what the earlier case left there.
        ASSERT_TRUE(writer.booCrear(file.string(), values));
        ASSERT_TRUE(writer.booEscribirColeccion(page("01", 1, "A")));
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(writer.booCerrar()) << c.message;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.message;
        EXPECT_NE(testsupport::ui().boxes()[0].text.find(c.message), std::string::npos)
            << testsupport::ui().boxes()[0].text;
        // The file still holds the bare page lines, without any envelope, so a failed close loses
        // no page data.
        EXPECT_EQ(xmltest::readBytes(file), xmltest::crlf(page("01", 1, "A")));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(WriterTest, ACharacterOutsideTheFilesEncodingIsToldWithItsElementAndNotWritten)
{
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues()));
    testsupport::ui().answerMessage(platform::vb::OK);
    // Here the character sits in the page data, so the refusal comes at the write and not at the
    // close as it does for a header value.
    EXPECT_FALSE(writer.booEscribirColeccion(page("01", 1, "5 €")));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("VALOR"), std::string::npos);
    writer.booCerrar();
    // Not even the part of the value before the euro sign may have reached the file.
    EXPECT_EQ(xmltest::readBytes(file).find("5 "), std::string::npos);
}

TEST_F(WriterTest, ListsReachTheFinishedFileWhereTheirBookmarkStood)
{
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues()));
    // Stores the list's lines under the name L and the number 0, which together form the L_0 at
    // the end of the bookmark line written below. The list has to be known before the close, when
    // the bookmark is replaced.
    writer.objInfoListasXML().booAgregarDatosLista(
        "L", {{"", "   <PARTIDA>"}, {"CODIGO", "      <CODIGO>7</CODIGO>"}, {"SECUENCIA", "      <SECUENCIA>4</SECUENCIA>"},
              {"", "   </PARTIDA>"}},
        0);
    ASSERT_TRUE(writer.booEscribirColeccion({"   <PAGINA NUM='01'>", ">>>LIST-BOOKMARK<<<L_0", "   </PAGINA>"}));
    ASSERT_TRUE(writer.booCerrar());
    // The sequence was given as 4 and comes out as 1, so list boxes are renumbered. Every line
    // moves in by twelve blanks to fit the envelope: PARTIDA goes from 3 to 15.
    EXPECT_NE(xmltest::readBytes(file).find("               <PAGINA NUM='01'>\r\n               <PARTIDA>\r\n"
                                            "                  <CODIGO>7</CODIGO>\r\n"
                                            "                  <SECUENCIA>1</SECUENCIA>\r\n"),
              std::string::npos);
}

TEST_F(WriterTest, OpeningTwiceAndCopyingWhileOpenAreRefused)
{
    xmlformat::clsFicFC_XML writer;
    ASSERT_TRUE(writer.booCrear(file.string(), xmltest::headerValues()));
    // One answer is queued for each of the two refusals, as both show a message box.
    testsupport::ui().answerMessage(platform::vb::OK);
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(writer.booCrear((folder / "OTRO.XML").string(), xmltest::headerValues()));
    EXPECT_FALSE(writer.booCopiar((folder / "COPIA.XML").string()));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No puede utilizar este objeto sin cerrar previamente.");
    // The refused second opening must not disturb the file already open: it still closes properly,
    // and copying then works.
    ASSERT_TRUE(writer.booCerrar());
    EXPECT_TRUE(writer.booCopiar((folder / "COPIA.XML").string()));
    EXPECT_EQ(xmltest::readBytes(folder / "COPIA.XML"), xmltest::readBytes(file));
}

TEST_F(WriterTest, AWriterThatChoseItsOwnFileRemovesItWhenReleased)
{
    std::string path;
    {
        // The inner block ends the writer's life before the last check. With an empty path the
        // writer picks the file itself; the file survives the close and goes when the writer is
        // destroyed.
        xmlformat::clsFicFC_XML writer;
        ASSERT_TRUE(writer.booCrear("", xmltest::headerValues()));
        // The path is copied out here because the writer no longer exists when it is needed for
        // the final check.
        path = writer.strFicheroXML();
        ASSERT_TRUE(writer.booCerrar());
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
