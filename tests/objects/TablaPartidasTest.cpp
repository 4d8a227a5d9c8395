// The box table of an instance and the XML-variable marks.
#include "objects/TablaPartidas.h"

#include "DictionaryFixture.h"
#include "objects/clsgestorObjetos.h"

namespace {

using objects::clsgestorObjetos;
using objtest::cur;
using objtest::expectBoxes;
using objtest::Row;
using runtime::Collection;
using runtime::Variant;

// Checks how property values become box texts and how XML marks are written into an instance. Two
// text helpers are tried alone first; the fixture then loads a small dictionary and fills one ENT
// instance, from which the tests build box tables. A table item is a small collection of PARTIDA
// and VALOR under the key K_ plus the box number. The last test uses the same instance for the
// marks, which overwrite its property values.
TEST(BoxTexts, PointRemovalAndDateOrder)
{
    // Only the first point goes, so 1.2.3 gives 12.3. A text without a point gives an empty text,
    // not itself: 250 does not come back as 250.
    const std::vector<std::pair<const char*, const char*>> points = {
        {"2.50", "250"}, {"250", ""}, {"1.2.3", "12.3"}, {"-7.00", "-700"}, {"", ""}};
    for (const auto& [text, expected] : points) EXPECT_EQ(objects::strQuitarPuntoDecimal(text), expected) << text;
    // Outer spaces are dropped, then exactly eight characters are needed: 31122014 is cut into 31,
    // 12 and 2014 and joined backwards as 20141231. Seven or nine digits give an empty text.
    const std::vector<std::pair<const char*, const char*>> dates = {
        {"31122014", "20141231"}, {" 01022014 ", "20140201"}, {"3112201", ""}, {"311220145", ""}, {"", ""}};
    for (const auto& [text, expected] : dates) EXPECT_EQ(objects::strFecha_DDMMAAAA_AAAAMMDD(text), expected) << text;
}

class Boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each row stands for one case of the table. CERO and NO get no value in SetUp and keep
        // their defaults, SIN has a negative box number, and the three rows with varXml have no
        // box at all. EPI carries a data type the table does not know, and SINXML has no XML
        // variable.
        objtest::loadQuietly(
            manager,
            {{.objeto = "ENT", .orden = 1, .campo = "IMP", .tipo = "CUR", .tipoDato = "IMPORTE", .partida = "10"},
             {.objeto = "ENT", .orden = 2, .campo = "CERO", .tipo = "CUR", .tipoDato = "IMPORTE", .partida = "11"},
             {.objeto = "ENT", .orden = 3, .campo = "POR", .tipo = "CUR", .tipoDato = "PORCENTAJE", .partida = "12",
              .decimales = "2"},
             {.objeto = "ENT", .orden = 4, .campo = "SI", .tipo = "BOO", .tipoDato = "LOGICO", .partida = "13"},
             {.objeto = "ENT", .orden = 5, .campo = "NO", .tipo = "BOO", .tipoDato = "LOGICO", .partida = "14"},
             {.objeto = "ENT", .orden = 6, .campo = "FEC", .tipo = "STR", .tipoDato = "FECHA", .partida = "15"},
             {.objeto = "ENT", .orden = 7, .campo = "TXT", .tipo = "STR", .tipoDato = "TEXTO", .partida = "16"},
             {.objeto = "ENT", .orden = 8, .campo = "SIN", .tipo = "CUR", .tipoDato = "IMPORTE", .partida = "-3"},
             {.objeto = "ENT", .orden = 9, .campo = "NUM", .tipo = "LNG", .tipoDato = "ENTERO", .partida = "17"},
             {.objeto = "ENT", .orden = 10, .campo = "NIF", .tipo = "STR", .varXml = " Nif "},
             {.objeto = "ENT", .orden = 11, .campo = "NOM", .tipo = "STR", .varXml = "nombre"},
             {.objeto = "ENT", .orden = 12, .campo = "CNT", .tipo = "LNG", .varXml = "CUENTA"},
             {.objeto = "EPI", .orden = 1, .campo = "E", .tipo = "LNG", .tipoDato = "EPIGRAFE", .partida = "40"},
             {.objeto = "SINXML", .orden = 1, .campo = "A", .tipo = "STR"}});
        // The instance must exist before the writes below, because AsignarValor refuses a property
        // the instance lacks instead of adding it.
        ASSERT_TRUE(manager.booCrearObjeto("ENT", instance));
        manager.AsignarValor("ENT", "IMP", Variant(cur("0.01")), instance);
        manager.AsignarValor("ENT", "POR", Variant(cur("1.5")), instance);
        manager.AsignarValor("ENT", "SI", Variant(true), instance);
        manager.AsignarValor("ENT", "FEC", Variant("31122014"), instance);
        manager.AsignarValor("ENT", "TXT", Variant(" abc "), instance);
        manager.AsignarValor("ENT", "SIN", Variant(cur("5")), instance);
        manager.AsignarValor("ENT", "NUM", Variant(std::int32_t(8)), instance);
    }
    // Takes the text at index 1 of each item, which is VALOR only as long as PARTIDA is added
    // before it.
    static std::vector<std::string> valores(const Collection& table)
    {
        std::vector<std::string> texts;
        for (const Variant& entry : table) texts.push_back(objtest::textsOf(*entry.collectionPtr())[1]);
        return texts;
    }
    // The test framework builds a new fixture object for each test, so a test may overwrite these
    // values without affecting the next one.
    clsgestorObjetos manager;
    Collection instance;
};

TEST_F(Boxes, TableHoldsOnlyBoxesWithAText)
{
    Collection table;
    ASSERT_TRUE(manager.booObtenerTablaPartidas(instance, "ENT", table));
    // Left out are 11 (amount 0), 14 (false), 15 and 16 (date and text, not asked for here) and
    // SIN, whose box is -3 although it holds 5.
    EXPECT_EQ(objtest::keysOf(table), (std::vector<std::string>{"K_10", "K_12", "K_13", "K_17"}));
    // Amounts lose their point but keep leading zeros: 0.01 becomes 001, and 1.5 with two decimals
    // is written 1.50 and becomes 150. A true value is written as 1.
    EXPECT_EQ(valores(table), (std::vector<std::string>{"001", "150", "1", "8"}));
    EXPECT_EQ(objtest::keysOf(*table.find("K_10")->collectionPtr()), (std::vector<std::string>{"PARTIDA", "VALOR"}));
    EXPECT_EQ(objtest::textsOf(*table.find("K_10")->collectionPtr())[0], "10");

    // With texts: text and date properties too; the table is never emptied.
    Collection withTexts;
    ASSERT_TRUE(manager.booObtenerTablaPartidas(instance, "ENT", withTexts, true));
    EXPECT_EQ(objtest::keysOf(withTexts), (std::vector<std::string>{"K_10", "K_12", "K_13", "K_15", "K_16", "K_17"}));
    EXPECT_EQ(*withTexts.find("K_15")->collectionPtr()->find("VALOR"), Variant("20141231"));
    // The second fill meets the same six keys, and each one is refused with its own box. Six boxes
    // also show that the loop goes on after a refusal, while the call as a whole returns false.
    const std::vector<objtest::Box> refused(6, objtest::Box{"booAgregarItemTablaPartidas", ""});
    expectBoxes(refused, [&] { EXPECT_FALSE(manager.booObtenerTablaPartidas(instance, "ENT", withTexts, true)); });
    EXPECT_EQ(withTexts.count(), 6);
}

TEST_F(Boxes, ItemsUnderACallersBoxNumber)
{
    Collection table;
    // The caller's number is used for the key instead of the property's own box 10. The result is
    // true even when nothing is added, as the next two calls show, so it does not tell whether an
    // item exists.
    EXPECT_TRUE(manager.booAgregarItemTablaPartidas(50, "ENT", "IMP", instance, table));
    EXPECT_TRUE(manager.booAgregarItemTablaPartidas(51, "ENT", "TXT", instance, table));  // texts are left out
    EXPECT_TRUE(manager.booAgregarItemTablaPartidas(52, "ENT", "CERO", instance, table));  // 0 adds nothing
    // Box 50 is already taken by IMP, so POR is refused and the first value, 001, stays.
    expectBoxes({{"booAgregarItemTablaPartidas", ""}},
                [&] { EXPECT_FALSE(manager.booAgregarItemTablaPartidas(50, "ENT", "POR", instance, table)); });
    EXPECT_EQ(valores(table), (std::vector<std::string>{"001"}));
    expectBoxes({{"booAgregarItemTablaPartidas", ""}, {"booAgregarItemTablaPartidas", "No se encuentra el objeto 'X'."}},
                [&] { EXPECT_FALSE(manager.booAgregarItemTablaPartidas(50, "X", "POR", instance, table)); });
}

TEST_F(Boxes, UnrecognisedDataTypeIsReportedAndAddsNothing)
{
    Collection epi;
    ASSERT_TRUE(manager.booCrearObjeto("EPI", epi));
    manager.AsignarValor("EPI", "E", Variant(std::int32_t(4)), epi);
    Collection table;
    // The unknown type is told in a box but does not count as a failure: the call still returns
    // true, so a caller cannot learn of the skipped property from the result.
    expectBoxes({{"Valor Tabla Partidas", "La propiedad 'E' del objeto 'EPI' tiene un tipo desconocido 'EPIGRAFE'"}},
                [&] { EXPECT_TRUE(manager.booObtenerTablaPartidas(epi, "EPI", table)); });
    EXPECT_EQ(table.count(), 0);
}

TEST_F(Boxes, XmlMarksNameTheVariableAndTheReturn)
{
    // The entity name is found despite its spaces and lower case, whereas the variable name in
    // each field comes back as stored, spaces included.
    runtime::CollectionPtr fields = manager.colObtenerCamposVariableXML(" ent ");
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->count(), 3);
    EXPECT_EQ(objtest::textsOf(*fields->find(1)->collectionPtr()), (std::vector<std::string>{"NIF", " Nif "}));

    // The 32-bit property refuses its text mark; the others are written.
    bool ok = true;
    expectBoxes({{"Asignar Valor", "Intenta asignar a la propiedad 'CNT'"}},
                [&] { ok = manager.booAsignarVariablesXML("ENT", 1, instance); });
    EXPECT_FALSE(ok);
    // The mark holds the number padded to four digits and the variable name trimmed and in upper
    // case, so 1 and " Nif " give ($0001$NIF$).
    EXPECT_EQ(*instance.find("NIF"), Variant("($0001$NIF$)"));
    EXPECT_EQ(*instance.find("NOM"), Variant("($0001$NOMBRE$)"));
    // Four digits are a minimum, not a limit: 123456 is written whole, and the new mark replaces
    // the earlier one.
    expectBoxes({{"Asignar Valor", ""}}, [&] { manager.booAsignarVariablesXML("ENT", 123456, instance); });
    EXPECT_EQ(*instance.find("NIF"), Variant("($123456$NIF$)"));

    // An entity without XML variables gives an empty list rather than null, so marking it succeeds
    // with nothing to do. An unknown entity is the failing case, checked last, where the marking
    // call adds its own box to the two of the list.
    runtime::CollectionPtr none = manager.colObtenerCamposVariableXML("SINXML");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->count(), 0);
    Collection other;
    ASSERT_TRUE(manager.booCrearObjeto("SINXML", other));
    EXPECT_TRUE(manager.booAsignarVariablesXML("SINXML", 1, other));

    expectBoxes({{"colObtenerCamposVariableXML", ""},
                 {"colObtenerCamposVariableXML", "No se pudo recuperar la definición del objeto 'NADA'."},
                 {"booAsignarVariablesXML", "No se pudo recuperar la lista de campos variable XML"}},
                [&] { EXPECT_FALSE(manager.booAsignarVariablesXML("NADA", 1, other)); });
}

}  // namespace
