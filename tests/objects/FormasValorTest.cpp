// Screen, file and print forms of values, and the MAC_IMP and MAC_FIC
// collections keyed by field number.
#include "DictionaryFixture.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"

namespace {

using objects::clsgestorObjetos;
using objtest::cur;
using objtest::expectBoxes;
using objtest::Row;
using runtime::Collection;
using runtime::Variant;

// One row of the table below. The first four members go into the dictionary row, value goes into
// the instance, and the last three are the texts expected for language "C", for language "E" and
// for the file.
struct FormCase {
    const char* tipo;
    const char* tipoDato;
    const char* num;
    const char* decimales;
    Variant value;
    const char* screen;
    const char* screenBasque;
    const char* file;
};

// All cases become properties of a single entity, so one load and one instance serve the whole
// table.
TEST(ValueForms, EachDataTypeHasItsScreenAndFileText)
{
    // Points that are easy to miss: a zero number is blank on screen but "0" in the file, and so
    // is an empty CODIGO. 0.005 with two decimals rounds up to 0,01. 1.123456 gives 1.1235 in the
    // file when held as an amount, yet keeps its six decimals when held as text, while the screen
    // shows 1,1235 for both. NUM pads a CODIGO on screen only (7 with width 3 is 007) and does not
    // cut 12345. An impossible date such as 31/02/2014 gives empty texts without failing.
    const std::vector<FormCase> cases = {
        {"CUR", "IMPORTE", "0", "2", Variant(cur("-1234.5")), "-1.234,50", "-1.234,50", "-1234.50"},
        {"CUR", "IMPORTE", "0", "2", Variant(cur("1234567.5")), "1.234.567,50", "1.234.567,50", "1234567.50"},
        {"CUR", "IMPORTE", "0", "2", Variant(cur("0")), "", "", "0"},
        {"CUR", "IMPORTE", "0", "2", Variant(cur("0.005")), "0,01", "0,01", "0.01"},
        {"CUR", "ENTERO_EDIT", "0", "", Variant(cur("1234")), "1.234", "1.234", "1234"},
        {"CUR", "ENTERO_EDIT", "0", "", Variant(cur("0")), "", "", "0"},
        {"STR", "FECHA", "0", "", Variant("31/12/2014"), "31-12-2014", "2014-12-31", "20141231"},
        {"STR", "FECHA", "0", "", Variant("311214"), "31-12-2014", "2014-12-31", "20141231"},
        {"STR", "FECHA", "0", "", Variant("31/02/2014"), "", "", ""},
        {"STR", "FECHA", "0", "", Variant(""), "", "", ""},
        {"CUR", "REAL", "0", "6", Variant(cur("1.123456")), "1,1235", "1,1235", "1.1235"},
        {"STR", "REAL", "0", "6", Variant(" 1.123456 "), "1,1235", "1,1235", "1.123456"},
        {"CUR", "REAL", "0", "3", Variant(cur("2.5")), "2,500", "2,500", "2.500"},
        {"CUR", "REAL", "0", "3", Variant(cur("0")), "", "", "0"},
        {"CUR", "PORCENTAJE", "0", "2", Variant(cur("21")), "21,00", "21,00", "21.00"},
        {"STR", "TEXTO", "0", "", Variant("  Año  "), "Año", "Año", "Año"},
        {"STR", "EPIGRAFE", "0", "", Variant(" 1.1 "), "1.1", "1.1", "1.1"},
        {"STR", "MARCA", "0", "", Variant("X "), "X", "X", "X"},
        {"BOO", "LOGICO", "0", "", Variant(true), "X", "X", "X"},
        {"BOO", "LOGICO", "0", "", Variant(false), "", "", ""},
        {"LNG", "CODIGO", "3", "", Variant(std::int32_t(7)), "007", "007", "7"},
        {"LNG", "CODIGO", "3", "", Variant(std::int32_t(12345)), "12345", "12345", "12345"},
        {"STR", "CODIGO", "2", "", Variant(""), "", "", "0"},
        {"LNG", "ENTERO", "0", "", Variant(std::int32_t(0)), "", "", "0"},
        {"LNG", "ENTERO", "0", "", Variant(std::int32_t(-42)), "-42", "-42", "-42"},
    };
    // The index makes the property name, so data types that repeat in the table still get separate
    // keys, P0, P1 and so on.
    std::vector<Row> rows;
    for (std::size_t i = 0; i < cases.size(); ++i)
        rows.push_back({.objeto = "ENT", .orden = int(i), .campo = "P" + std::to_string(i), .tipo = cases[i].tipo,
                        .tipoDato = cases[i].tipoDato, .num = cases[i].num, .decimales = cases[i].decimales});
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, rows);
    // The definition belongs to the manager, so the reference is good only while the manager lives
    // and keeps its rows.
    objects::clsDefinicionObjeto& definition = *manager.definicion("ENT");
    Collection instance;
    ASSERT_TRUE(manager.booCrearObjeto("ENT", instance));
    // Every value is assigned before the first is read, so a write that disturbed another property
    // would show in the second loop.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "P" + std::to_string(i);
        ASSERT_TRUE(manager.AsignarValor("ENT", key, cases[i].value, instance)) << key;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "P" + std::to_string(i);
        // Several cases share a data type, so the value is added to tell which one failed.
        const std::string label = std::string(cases[i].tipoDato) + " " + cases[i].value.debugText();
        EXPECT_EQ(definition.strValorPAN(key, instance, "C"), cases[i].screen) << label;
        EXPECT_EQ(definition.strValorPAN(key, instance, "E"), cases[i].screenBasque) << label;
        EXPECT_EQ(definition.strValorFIC(key, instance), cases[i].file) << label;
    }
    // Only "E" exactly is the Basque code.
    EXPECT_EQ(definition.strValorPAN("P6", instance, "e"), "31-12-2014");
    // P6 is the case at index 6, the date 31/12/2014; a case inserted before it would move the
    // key.
    EXPECT_EQ(definition.strValorPAN("P6", instance, " E"), "31-12-2014");
}

// The data type is looked at when a value is formatted, not at load: the dictionary loads without
// a box and the instance is created, and the box comes with each form asked for.
TEST(ValueForms, UnknownDataTypeAndMissingValueGiveEmptyTexts)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "A", .tipoDato = "RARO", .contador = "1"}});
    objects::clsDefinicionObjeto& definition = *manager.definicion("ENT");
    Collection instance;
    ASSERT_TRUE(manager.booCrearObjeto("ENT", instance));
    expectBoxes({{"Valor PAN", "La propiedad 'A' del objeto 'ENT' tiene un tipo desconocido 'RARO'"}},
                [&] { EXPECT_EQ(definition.strValorPAN("A", instance, "C"), ""); });
    expectBoxes({{"Valor FIC", "La propiedad 'A' del objeto 'ENT' tiene un tipo desconocido 'RARO'"}},
                [&] { EXPECT_EQ(definition.strValorFIC("A", instance), ""); });
    // Here the instance has no item for A at all. That also shows a box and gives an empty text;
    // the box's wording is left unchecked.
    Collection empty;
    expectBoxes({{"Valor FIC", ""}}, [&] { EXPECT_EQ(definition.strValorFIC("A", empty), ""); });

    // The unknown type's empty text is still added under its key.
    Collection mac;
    // This call needs an OK of its own, since it runs outside expectBoxes. The call still returns
    // true: an unknown type does not stop the gathering.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_TRUE(manager.booObtenerMAC_FIC(instance, "ENT", mac));
    EXPECT_EQ(objtest::keysOf(mac), (std::vector<std::string>{"K_1"}));
    EXPECT_EQ(objtest::textsOf(mac), (std::vector<std::string>{""}));
}

// Two entities whose counters overlap on purpose: A of UNO and E of DOS both have 12. A counter of
// "0" means the property is not gathered, so A is missing from the alternative numbering and B
// from the ordinary one. DOS names no alternative counters and keeps Row's "0".
class Collections : public ::testing::Test {
protected:
    void SetUp() override
    {
        objtest::loadQuietly(manager,
                             {{.objeto = "UNO", .orden = 1, .campo = "A", .tipo = "CUR", .tipoDato = "IMPORTE",
                               .contador = "12", .contadorAlternativo = "0"},
                              {.objeto = "UNO", .orden = 2, .campo = "B", .tipo = "STR", .contador = "0",
                               .contadorAlternativo = "30"},
                              {.objeto = "UNO", .orden = 3, .campo = "C", .tipo = "STR", .tipoDato = "FECHA",
                               .contador = "13", .contadorAlternativo = "31"},
                              {.objeto = "DOS", .orden = 1, .campo = "D", .tipo = "STR", .contador = "14"},
                              {.objeto = "DOS", .orden = 2, .campo = "E", .tipo = "STR", .contador = "12"}});
        ASSERT_TRUE(manager.booCrearObjeto("UNO", uno));
        ASSERT_TRUE(manager.booCrearObjeto("DOS", dos));
        manager.AsignarValor("UNO", "A", Variant(cur("-1234.5")), uno);
        manager.AsignarValor("UNO", "B", Variant("b"), uno);
        manager.AsignarValor("UNO", "C", Variant("31/12/2014"), uno);
        manager.AsignarValor("DOS", "D", Variant("d"), dos);
        manager.AsignarValor("DOS", "E", Variant("e"), dos);
    }
    clsgestorObjetos manager;
    Collection uno;
    Collection dos;
};

// MAC_FIC gathers the file texts and MAC_IMP the screen texts, each under "K_" and the counter.
// The entity is asked for as "uno" first, so its name is found whatever the case.
TEST_F(Collections, OnlyPropertiesWithACounterAreGathered)
{
    Collection fic;
    ASSERT_TRUE(manager.booObtenerMAC_FIC(uno, "uno", fic));
    EXPECT_EQ(objtest::keysOf(fic), (std::vector<std::string>{"K_12", "K_13"}));
    EXPECT_EQ(objtest::textsOf(fic), (std::vector<std::string>{"-1234.50", "20141231"}));

    Collection imp;
    // The language reaches the screen form: with "E" the date is 2014-12-31, and without it,
    // further down, 31-12-2014.
    ASSERT_TRUE(manager.booObtenerMAC_IMP(uno, "UNO", imp, false, "E"));
    EXPECT_EQ(objtest::textsOf(imp), (std::vector<std::string>{"-1.234,50", "2014-12-31"}));

    Collection alternative;
    // With the flag true the numbers come from CONTADOR_ALTERNATIVO: B gives K_30, C gives K_31,
    // and A with "0" is left out.
    ASSERT_TRUE(manager.booObtenerMAC_IMP(uno, "UNO", alternative, true));
    EXPECT_EQ(objtest::keysOf(alternative), (std::vector<std::string>{"K_30", "K_31"}));
    EXPECT_EQ(objtest::textsOf(alternative), (std::vector<std::string>{"b", "31-12-2014"}));

    Collection byText;
    // The flag is a Variant, and the text "True" counts as true.
    ASSERT_TRUE(manager.booObtenerMAC_FIC(uno, "UNO", byText, Variant("True")));
    EXPECT_EQ(objtest::keysOf(byText), (std::vector<std::string>{"K_30", "K_31"}));
}

// DOS is gathered into the collection that UNO has already filled. D goes in as K_14, then E asks
// for K_12, which A holds, and the call shows a box and returns false. Nothing is rolled back:
// K_14 stays, and K_12 still has the text of A.
TEST_F(Collections, ASharedCounterRefusesTheSecondTextAndKeepsTheFirst)
{
    Collection fic;
    ASSERT_TRUE(manager.booObtenerMAC_FIC(uno, "UNO", fic));
    bool ok = true;
    expectBoxes({{"Obtener MAC FIC", ""}}, [&] { ok = manager.booObtenerMAC_FIC(dos, "DOS", fic); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(objtest::keysOf(fic), (std::vector<std::string>{"K_12", "K_13", "K_14"}));
    EXPECT_EQ(*fic.find("K_12"), Variant("-1234.50"));

    Collection imp;
    ASSERT_TRUE(manager.booObtenerMAC_IMP(uno, "UNO", imp));
    expectBoxes({{"Obtener MAC", ""}}, [&] { EXPECT_FALSE(manager.booObtenerMAC_IMP(dos, "DOS", imp)); });
}

// The walk keeps what it read of the rows between instances; a change of a
// row, or of the rows, must be seen by the next walk.
TEST_F(Collections, TheKeptWalkFollowsTheRows)
{
    // A new collection for each walk, because keys left from the walk before would be refused as
    // duplicates.
    const auto gathered = [&] {
        Collection fic;
        EXPECT_TRUE(manager.booObtenerMAC_FIC(uno, "UNO", fic));
        return objtest::keysOf(fic);
    };
    EXPECT_EQ(gathered(), (std::vector<std::string>{"K_12", "K_13"}));
    // A reference to the manager's own rows, not a copy, so the changes below reach the next walk.
    Collection& rows = *manager.definicion("UNO")->Propiedades;
    // B had counter 0 and now joins. Its key stands between K_12 and K_13 because the order is
    // that of the rows, not of the numbers.
    ASSERT_TRUE(rows.find("B")->collectionPtr()->replace("CONTADOR", Variant("7")));
    EXPECT_EQ(gathered(), (std::vector<std::string>{"K_12", "K_7", "K_13"}));
    // The instance still holds a value for A; taking out its row is enough to drop K_12.
    ASSERT_TRUE(rows.remove("A"));
    EXPECT_EQ(gathered(), (std::vector<std::string>{"K_7", "K_13"}));
    // A counter that cannot be read: the long way, with its box, as before.
    ASSERT_TRUE(rows.find("C")->collectionPtr()->replace("CONTADOR", Variant("x")));
    // Only C is left out. The walk still returns true, as gathered expects, and K_7 remains.
    expectBoxes({{"Contador", ""}}, [&] { EXPECT_EQ(gathered(), (std::vector<std::string>{"K_7"})); });
}

// The three refusals share one collection, so the count at the end proves that none of them added
// an item before failing. The last names a known entity but gives a flag text that cannot be read
// as true or false.
TEST_F(Collections, UnknownEntityOrFlagAddsNothing)
{
    Collection mac;
    expectBoxes({{"Obtener MAC_FIC", ""}}, [&] { EXPECT_FALSE(manager.booObtenerMAC_FIC(uno, "NADA", mac)); });
    expectBoxes({{"Obtener MAC_IMP", ""}}, [&] { EXPECT_FALSE(manager.booObtenerMAC_IMP(uno, "NADA", mac)); });
    expectBoxes({{"Obtener MAC_FIC", ""}}, [&] { EXPECT_FALSE(manager.booObtenerMAC_FIC(uno, "UNO", mac, Variant("quizá"))); });
    EXPECT_EQ(mac.count(), 0);
}

}  // namespace
