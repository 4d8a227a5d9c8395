/*
 * Checks how a message table is loaded and searched, on small tables built by a test and on the
 * reference table. booCargarMensajes comes first; strMensaje then finds a text by code, type and
 * language. A repeated row or an unknown message shows a box, so those tests queue an answer
 * beforehand and read the box afterwards.
 */
#include "printservices/clsGestorMensajes.h"

#include "PrintServicesFixture.h"

#include <gtest/gtest.h>

using namespace printservicestest;
namespace vb = platform::vb;

namespace {

// Takes the values of a row as raw SQL, quotes included, so a test can pass NULL or padded codes.
// The table has no key, which lets a repeated code and type be stored.
std::unique_ptr<db::Database> messageTable(const std::vector<std::string>& inserts)
{
    std::vector<std::string> sql{"CREATE TABLE WV_MENSAJES (CODIGO TEXT, TIPO TEXT, DES_CAS TEXT, DES_EUS TEXT)"};
    for (const std::string& values : inserts) sql.push_back("INSERT INTO WV_MENSAJES VALUES (" + values + ")");
    return databaseWith(sql);
}

TEST(GestorMensajes, FindsAMessageByTrimmedCodeAndTypeInAnyCase)
{
    auto database = messageTable({"'506','MEN','  Texto castellano  ','Euskarazko testua'", "'7','GRV','Grave',NULL"});
    printservices::clsGestorMensajes messages;
    ASSERT_TRUE(messages.booCargarMensajes(database.get(), "WV_MENSAJES"));
    EXPECT_EQ(messages.strMensaje(" 506 ", "men", "c"), "Texto castellano");
    // An empty or unknown language falls back to the DES_CAS text, and " e " is trimmed and read
    // as E.
    const struct {
        const char* language;
        const char* text;
    } languages[] = {{"", "Texto castellano"}, {"X", "Texto castellano"}, {" e ", "Euskarazko testua"}};
    for (const auto& l : languages) EXPECT_EQ(messages.strMensaje("506", "MEN", l.language), l.text) << l.language;
    // A null Basque text is the empty text.
    EXPECT_EQ(messages.strMensaje("7", "GRV", "E"), "");

    testsupport::ui().answerMessage(vb::OK);
    // Codes are compared as text, not as numbers, so '0506' does not find '506'. The box shows the
    // type as it was searched: " men " became 'MEN'.
    EXPECT_EQ(messages.strMensaje("0506", " men ", "C"), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se encuentra el mensaje Tipo: 'MEN', Código: '0506'");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Mensaje");
    // The mask keeps the icon bits of the style and leaves the button bits out of the comparison.
    EXPECT_EQ(testsupport::ui().boxes()[0].style & 0xF0, vb::Exclamation);
}

TEST(GestorMensajes, ARepeatedTypeAndCodeKeepsTheFirstAndFailsTheLoad)
{
    // '300 ' with 'men ' becomes the same key as '300' with 'MEN' once trimmed and put in one
    // case.
    auto database = messageTable({"'300','MEN','Primero','Lehena'", "'300 ','men ','Segundo','Bigarrena'",
                                  "'301','MEN','Otro','Beste bat'"});
    printservices::clsGestorMensajes messages;
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(messages.booCargarMensajes(database.get(), "WV_MENSAJES"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Agregar Mensaje");
    EXPECT_EQ(messages.strMensaje("300", "MEN", "C"), "Primero");
    // The load returned false, yet the row without a duplicate can be found.
    EXPECT_EQ(messages.strMensaje("301", "MEN", "E"), "Beste bat");
}

TEST(GestorMensajes, TheReferenceTableHoldsTheCopiersMessagesInBothLanguages)
{
    auto reference = referenceDatabase();
    printservices::clsGestorMensajes messages;
    ASSERT_TRUE(messages.booCargarMensajes(reference.get(), "WV_MENSAJES"));
    const struct {
        const char* code;
        const char* type;
    } used[] = {{"300", "MEN"}, {"301", "MEN"}, {"302", "MEN"}, {"303", "MEN"},
                {"305", "MEN"}, {"306", "MEN"}, {"307", "MEN"}, {"308", "GRV"}};
    for (const auto& m : used) {
        EXPECT_FALSE(messages.strMensaje(m.code, m.type, "C").empty()) << m.code;
        EXPECT_FALSE(messages.strMensaje(m.code, m.type, "E").empty()) << m.code;
        // Different texts rule out that one column is read for both languages.
        EXPECT_NE(messages.strMensaje(m.code, m.type, "C"), messages.strMensaje(m.code, m.type, "E")) << m.code;
    }
}

}  // namespace
