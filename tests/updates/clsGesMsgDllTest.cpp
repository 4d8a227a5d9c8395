/*
 * Loads the two text tables, GESACTS and PARSAPP, into message objects and asks for texts by
 * number. The language is read from strIdioma while a text is being loaded, so each test sets it
 * before calling CargarTextos or CargarMensaje. Lookups then go through strMensaje, whose second
 * argument is the text to fall back on. The last test covers the separate step that turns a
 * control's tag into such a number.
 */
#include "updates/MexlunTexts.h"
#include "updates/clsGesMsgDll.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(clsGesMsgDll, LoadsEverySeventyUpdateTextsInEitherLanguage)
{
    ASSERT_EQ(updates::textosGesActs().size(), 70u);
    std::set<std::int32_t> codes;
    for (const updates::MexlunText& text : updates::textosGesActs()) codes.insert(text.codigo);
    // The set drops duplicates, so 70 distinct codes with a lowest of 1 and a highest of 70 mean
    // that each number from 1 to 70 occurs exactly once.
    EXPECT_EQ(codes.size(), 70u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 70);

    clsGesMsgDll castilian, basque;
    basque.strIdioma = "E";
    updates::CargarTextos(castilian, "GESACTS", updates::textosGesActs());
    updates::CargarTextos(basque, "GESACTS", updates::textosGesActs());
    EXPECT_EQ(castilian.strMensaje(56, "x"), "Gestión de actualizaciones");
    EXPECT_EQ(basque.strMensaje(56, "x"), "Egunerapenen kudeaketa");
    EXPECT_EQ(basque.strMensaje(54, "x"), "Fitxategiaren osotasuna egiaztatzeko prozesua utzi nahi duzu? ");
    EXPECT_EQ(basque.strMensaje(61, "x").back(), ' ');
    EXPECT_EQ(castilian.strMensaje(32, "x"), "Si&guiente");
    EXPECT_EQ(basque.strMensaje(70, "x"), "&Onartu");
    // Code 71 is one past the table, so the fallback comes back with a "$" in front, which marks
    // it as a text that was not found.
    EXPECT_EQ(castilian.strMensaje(71, "Aviso"), "$Aviso");
}

TEST(clsGesMsgDll, SettingsTextsInEitherLanguage)
{
    clsGesMsgDll basque;
    basque.strIdioma = "E";
    updates::CargarTextos(basque, "PARSAPP", updates::textosParsApp());
    EXPECT_EQ(basque.strMensaje(1, "x"), "Aplikazioaren konfigurazioa");
    EXPECT_EQ(basque.strMensaje(31, "x"), "Egunen zenbakia sartu behar duzu, zerotik gorakoa");
    EXPECT_EQ(basque.strMensaje(23, "Aviso"), "$Aviso");
}

TEST(clsGesMsgDll, OnlyCapitalEChoosesBasqueAndTheFirstTextStays)
{
    clsGesMsgDll table;
    table.strIdioma = "e";
    B_MAIN::CargarMensaje(table, "GESACTS", "64", "Aviso", "Oharra");
    EXPECT_EQ(table.strMensaje(64, "-"), "Aviso");
    table.strIdioma = "E";
    testsupport::ui().answerMessage(platform::vb::OK);
    // "64.2" ends up on code 64, which is already taken: a box is shown and the first text stays,
    // even though the language has changed since.
    B_MAIN::CargarMensaje(table, "GESACTS", "64.2", "Otro", "Beste");
    EXPECT_EQ(table.strMensaje(64, "-"), "Aviso");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

TEST(clsGesMsgDll, TagsNameCodes)
{
    const struct {
        const char* tag;
        std::int32_t code;
    } cases[] = {{"M65", 65}, {"m67", 67}, {" M7 ", 7}, {"M", 0}, {"X5", 0}, {"Mabc", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(clsGesMsgDll::lngCodigoEtiqueta(c.tag), c.code) << c.tag;
}

}  // namespace
