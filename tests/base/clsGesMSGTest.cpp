// The message table: loading, the language key, codes without regard to
// case, a repeated code, and names that are quoted into the statement.
#include "base/clsGesMSG.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ui;

class GesMSG : public ::testing::Test {
protected:
    void make(const std::string& table, const std::string& rows)
    {
        db::Error error;
        ASSERT_TRUE(database.create((testsupport::tempRoot() / "MSG.MDB").string(), error)) << error.description;
        ASSERT_TRUE(database.executeNative("CREATE TABLE \"" + table +
                                               "\" (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
                                               "INSERT INTO \"" + table + "\" VALUES " + rows + ";",
                                           error))
            << error.description;
    }
    db::Database database;
    clsGesMSG messages;
};

TEST_F(GesMSG, AnswersInTheLanguageAndWithoutRegardToCase)
{
    make("MENSAJES", "('MOVER','Mover','Mugitu'),('VACIO','',NULL),('BLANCO ','Con blanco','Zuriunearekin')");
    ASSERT_TRUE(messages.booCargar(database));
    EXPECT_EQ(messages.colMensajes->count(), 3);
    EXPECT_EQ(messages.strMensaje("mover"), "Mover");
    messages.strIdioma = "e";
    EXPECT_EQ(messages.strMensaje("MOVER"), "Mugitu");
    messages.strIdioma = "E";
    EXPECT_EQ(messages.strMensaje("VACIO"), "");
    EXPECT_EQ(messages.strMensaje("BLANCO "), "Zuriunearekin");
    EXPECT_TRUE(ui().boxes().empty());

    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(messages.strMensaje("BLANCO"), "");
    messages.strIdioma = "I";
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(messages.strMensaje("MOVER"), "");
    EXPECT_EQ(ui().messageTexts(),
              (std::vector<std::string>{"No se pudo encontrar el mensaje 'BLANCO' en el idioma 'E'.",
                                        "No se pudo encontrar el mensaje 'MOVER' en el idioma 'I'."}));
}

TEST_F(GesMSG, ARepeatedCodeKeepsTheRowsBeforeItAndFails)
{
    make("MENSAJES", "('A','a','a'),('B','b','b'),('a','otra','beste'),('C','c','c')");
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(messages.booCargar(database));
    EXPECT_EQ(messages.colMensajes->count(), 2);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");
}

TEST_F(GesMSG, LoadingAgainReplacesTheFirstLoad)
{
    make("MENSAJES", "('A','a','a')");
    ASSERT_TRUE(messages.booCargar(database));
    messages.colMensajes->add(runtime::Variant(std::string("x")), "SOBRA");
    ASSERT_TRUE(messages.booCargar(database));
    EXPECT_EQ(messages.colMensajes->count(), 1);
}

TEST_F(GesMSG, NamesAreQuotedIntoTheStatement)
{
    make("WV_MENSAJES] X", "('OK','Aceptar','Onartu')");
    messages.strTabla = "WV_MENSAJES] X";
    ASSERT_TRUE(messages.booCargar(database));
    EXPECT_EQ(messages.strMensaje("OK"), "Aceptar");
}

}  // namespace
