// An entity's definition: defaults by memory type, creation of instances,
// the column readers and their failures.
#include "objects/clsDefinicionObjeto.h"

#include "DictionaryFixture.h"
#include "platform/Dispatchable.h"

namespace {

using objects::clsDefinicionObjeto;
using objtest::Box;
using objtest::cur;
using objtest::expectBoxes;
using objtest::Row;
using runtime::Collection;
using runtime::Variant;

// Google Test builds a new fixture for each test, so each one starts with its own manager and no
// definition loaded by another test reaches it.
class Definition : public ::testing::Test {
protected:
    void load(const std::vector<Row>& rows) { objtest::loadQuietly(manager, rows); }
    // The name must already have been loaded, since the result is dereferenced. The check is an
    // EXPECT because ASSERT needs a function that returns void. The reference points at the
    // manager's own definition, so whatever a test changes through it is seen by later calls.
    clsDefinicionObjeto& def(const std::string& name = "ENT")
    {
        clsDefinicionObjeto* found = manager.definicion(name);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    objects::clsgestorObjetos manager;
};

TEST_F(Definition, DefaultsFollowTheMemoryType)
{
    struct Case {
        const char* tipo;
        const char* valDef;
        const char* decimales;
        Variant expected;
    };
    // A flag is true for the exact capital "S" and false for the other texts here. An amount is
    // rounded to its decimales with the half going up: "12.345" with 2 gives 12.35, where rounding
    // half to even would give 12.34. A whole number is taken from the start of the text, so "7
    // word" gives 7 and "word" gives 0. Text loses its outer spaces.
    const std::vector<Case> cases = {
        {"BOO", "S", "", Variant(true)},
        {"BOO", "s", "", Variant(false)},
        {"BOO", "N", "", Variant(false)},
        {"BOO", "X", "", Variant(false)},
        {"BOO", "", "", Variant(false)},
        {"CUR", "12.5", "2", Variant(cur("12.5"))},
        {"CUR", "12.345", "2", Variant(cur("12.35"))},
        {"CUR", "1.000.5", "2", Variant(cur("1000.5"))},  // the last "." is the decimal point
        {"CUR", "", "2", Variant(cur("0"))},
        {"LNG", "7 word", "", Variant(std::int32_t(7))},
        {"LNG", "word", "", Variant(std::int32_t(0))},
        {"LNG", "", "", Variant(std::int32_t(0))},
        {"LNG", "2.5", "", Variant(std::int32_t(2))},
        {"STR", "  abc  ", "", Variant("abc")},
        {"STR", "", "", Variant("")},
    };
    std::vector<Row> rows;
    // The index serves as both orden and name suffix, so case i can be found again as property "P"
    // + i, and a failure points to its row in the table.
    for (std::size_t i = 0; i < cases.size(); ++i)
        rows.push_back({.objeto = "ENT", .orden = int(i), .campo = "P" + std::to_string(i), .tipo = cases[i].tipo,
                        .decimales = cases[i].decimales, .valDef = cases[i].valDef});
    load(rows);

    Collection instance;
    ASSERT_TRUE(def().booCrearObjeto(instance));
    // This stops the test on a mismatch, as a lost or extra property would make the checks by
    // index below misleading.
    ASSERT_EQ(instance.count(), static_cast<std::int32_t>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "p" + std::to_string(i);  // keys ignore case
        ASSERT_NE(instance.find(key), nullptr) << key;
        EXPECT_EQ(*instance.find(key), cases[i].expected) << cases[i].tipo << " '" << cases[i].valDef << "'";
        // The default is read a second way, straight from the definition, so the instance and the
        // single reader must agree on each case.
        EXPECT_EQ(def().varValorDefecto(key), cases[i].expected) << key;
    }
    // Lookups ignore case, but the key itself keeps the spelling of campo, and the lowest orden
    // comes first.
    EXPECT_EQ(objtest::keysOf(instance).front(), "P0");
}

// What an instance of the definition holds, read property by property:
// each property of a known memory type with its default.
std::vector<std::pair<std::string, Variant>> defaultsOf(clsDefinicionObjeto& definition)
{
    // The list is built from the single-property readers and not from booCrearObjeto, which gives
    // the tests a second source to compare instances with. Its order is that of
    // ObtenerListaPropiedades, so comparing it also checks the order of the properties.
    std::vector<std::pair<std::string, Variant>> expected;
    Collection names;
    definition.ObtenerListaPropiedades(names);
    for (const Variant& name : names) {
        std::string property;
        name.toString(property);
        const std::string type = definition.strTipoMemoria(property);
        // The comparison is exact, so it relies on strTipoMemoria giving the type trimmed and in
        // capitals: the rows typed " str" and "cur " must pass here. Other types are skipped, just
        // as booCrearObjeto leaves them out.
        if (type == "LNG" || type == "CUR" || type == "BOO" || type == "STR")
            expected.emplace_back(property, definition.varValorDefecto(property));
    }
    return expected;
}

std::vector<std::pair<std::string, Variant>> itemsOf(const Collection& instance)
{
    std::vector<std::pair<std::string, Variant>> items;
    const std::vector<std::string> keys = objtest::keysOf(instance);
    // Looking items up by key needs every item to have one, which holds for instances, since their
    // keys are the property names.
    for (const std::string& key : keys) items.emplace_back(key, *instance.find(key));
    return items;
}

// Instances after the first are made from what the first read of the rows:
// each is what the rows say at that moment, with the same boxes.
TEST_F(Definition, EveryInstanceIsWhatTheRowsSayAtItsCreation)
{
    const std::vector<std::pair<const char*, const char*>> clean = {
        {"LNG", "340"}, {"LNG", " 2.5 "}, {"LNG", "7 word"}, {"LNG", ""},  {"BOO", " S "}, {"BOO", "s"},
        {"BOO", ""},    {"STR", "  x  "}, {"STR", ""},       {" str", "0"}, {"CUR", ""},    {"cur ", ""}};
    std::vector<Row> rows;
    for (std::size_t i = 0; i < clean.size(); ++i)
        rows.push_back({.objeto = "ENT", .orden = int(i), .campo = "Prop" + std::to_string(i), .tipo = clean[i].first,
                        .decimales = "2", .valDef = clean[i].second});
    // An amount with a default is read in the regional settings of each creation.
    rows.push_back({.objeto = "AMOUNT", .orden = 1, .campo = "A", .tipo = "CUR", .decimales = "2", .valDef = "12.345"});
    rows.push_back({.objeto = "AMOUNT", .orden = 2, .campo = "B", .tipo = "LNG", .valDef = "3"});
    // The unknown type sits between two good rows, to show that creation goes on past it. Row C
    // names no tipo and is expected to come out as trimmed text.
    rows.push_back({.objeto = "ODD", .orden = 1, .campo = "A", .tipo = "LNG", .valDef = "3"});
    rows.push_back({.objeto = "ODD", .orden = 2, .campo = "B", .tipo = "FEC"});
    rows.push_back({.objeto = "ODD", .orden = 3, .campo = "C", .valDef = " c "});
    load(rows);

    // The expected values are worked out once, before the first creation. Three rounds then
    // compare the first instance and the later ones with the same list.
    for (const char* name : {"ENT", "AMOUNT"}) {
        const auto expected = defaultsOf(def(name));
        for (int time = 0; time < 3; ++time) {
            Collection instance;
            // The leftover item must vanish: booCrearObjeto empties the collection it is given,
            // otherwise "OLD" would show up in itemsOf.
            instance.add(Variant("old"), "OLD");
            ASSERT_TRUE(def(name).booCrearObjeto(instance)) << name;
            EXPECT_EQ(itemsOf(instance), expected) << name << " " << time;
        }
    }
    // Without this count, a type dropped by the filter in defaultsOf could go unnoticed. All
    // twelve rows must be there, including those with spaces around the type.
    EXPECT_EQ(defaultsOf(def("ENT")).size(), clean.size());
    // Two rounds, because the box about the unknown type must come with each creation and not just
    // the first.
    for (int time = 0; time < 2; ++time) {
        Collection instance;
        expectBoxes({{"Crear Objeto", "Propiedad de tipo desconocido 'FEC'"}},
                    [&] { EXPECT_TRUE(def("ODD").booCrearObjeto(instance)); });
        EXPECT_EQ(itemsOf(instance), (std::vector<std::pair<std::string, Variant>>{{"A", Variant(std::int32_t(3))},
                                                                                  {"C", Variant("c")}}));
    }

    // A row changed in place, then one of a type no instance can hold, then
    // that row as it was.
    Collection& row = *def().Propiedades->find("Prop0")->collectionPtr();
    // The row is edited inside the definition after instances were already made from it. Prop0 was
    // 340 and must now be 41, so values kept from an earlier creation may not be used once the row
    // differs.
    ASSERT_TRUE(row.replace("VAL_DEF", Variant("41")));
    Collection changed;
    ASSERT_TRUE(def().booCrearObjeto(changed));
    EXPECT_EQ(*changed.find("Prop0"), Variant(std::int32_t(41)));
    EXPECT_EQ(itemsOf(changed), defaultsOf(def()));
    ASSERT_TRUE(row.replace("TIPO", Variant("FEC")));
    Collection unknown;
    expectBoxes({{"Crear Objeto", "Propiedad de tipo desconocido 'FEC'"}},
                [&] { EXPECT_TRUE(def().booCrearObjeto(unknown)); });
    // Prop0 alone is left out, giving 11 of the 12 properties.
    EXPECT_EQ(unknown.count(), static_cast<std::int32_t>(clean.size()) - 1);
    // Only the type goes back. VAL_DEF is still "41", so the instance is compared with the current
    // defaults and not with the ones from the start.
    ASSERT_TRUE(row.replace("TIPO", Variant("LNG")));
    Collection again;
    ASSERT_TRUE(def().booCrearObjeto(again));
    EXPECT_EQ(itemsOf(again), defaultsOf(def()));
    // An instance holds its own values: changing one leaves the next alone.
    ASSERT_TRUE(again.replace("Prop7", Variant("mine")));
    Collection next;
    ASSERT_TRUE(def().booCrearObjeto(next));
    // Prop7 comes from the row with "  x  ", so a new instance has "x" again and not the "mine"
    // written into the previous one.
    EXPECT_EQ(*next.find("Prop7"), Variant("x"));
}

TEST_F(Definition, UnknownMemoryTypeIsReportedAndLeftOutWithoutFailing)
{
    load({{.objeto = "ENT", .orden = 1, .campo = "A", .tipo = "LNG", .valDef = "3"},
          {.objeto = "ENT", .orden = 2, .campo = "B", .tipo = "FEC"},
          {.objeto = "ENT", .orden = 3, .campo = "C", .tipo = " str "}});
    Collection instance;
    instance.add(Variant("old"), "OLD");
    bool ok = false;
    expectBoxes({{"Crear Objeto", "Propiedad de tipo desconocido 'FEC'"}}, [&] { ok = def().booCrearObjeto(instance); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(objtest::keysOf(instance), (std::vector<std::string>{"A", "C"}));
    // Asked directly, the default of a property with an unknown type is empty text.
    EXPECT_EQ(def().varValorDefecto("B"), Variant(""));
}

TEST_F(Definition, RefusesASecondRowWithTheSameCampo)
{
    // Keys ignore case, so "a" collides with "A". The database is held in a local variable because
    // the manager gets just the raw pointer and needs it alive during the load.
    auto database = objtest::dictionaryDatabase({{.objeto = "ENT", .orden = 1, .campo = "A"},
                                                 {.objeto = "ENT", .orden = 2, .campo = "a"},
                                                 {.objeto = "ENT", .orden = 3, .campo = "B"}});
    bool ok = true;
    // Two boxes in this order: first the one from adding the row, then the loader's, which names
    // the object.
    expectBoxes({{"Cargar Propiedad", ""}, {"", "Error al cargar el objeto 'ENT'."}},
                [&] { ok = manager.booCargarGestorObjetos(database.get(), "OBJETOS"); });
    EXPECT_FALSE(ok);
    // The rows before the refused one stay and the definition is registered.
    ASSERT_NE(manager.definicion("ENT"), nullptr);
    // One property, not two: loading stops at the refused row, so "B" after it is not read either.
    EXPECT_EQ(def().propertyCount(), 1);
}

TEST_F(Definition, PositionsOutsideTheRowsGiveEmptyTextAndABox)
{
    load({{.objeto = "ENT", .orden = 1, .campo = " cod_a "}, {.objeto = "ENT", .orden = 2, .campo = "B"}});
    // Positions start at 1, and the name comes back trimmed and in capitals.
    EXPECT_EQ(def().strPropiedad(1), "COD_A");
    EXPECT_EQ(def().strPropiedad(2), "B");
    // The values just below and just above the valid range 1 to 2, and a negative one.
    for (std::int16_t position : {std::int16_t(0), std::int16_t(3), std::int16_t(-1)}) {
        // Starting from "x" shows that the empty text really came from the call.
        std::string text = "x";
        expectBoxes({{"Propiedad", ""}}, [&] { text = def().strPropiedad(position); });
        EXPECT_EQ(text, "") << position;
    }
}

TEST_F(Definition, DescriptionLanguageIsTrimmedAndCaseFree)
{
    // Trimming applies to the language and not to the description, which keeps its outer spaces.
    // Only "E" in either case picks desEus; "EU" and the empty language fall back to desCas.
    load({{.objeto = "ENT", .orden = 1, .campo = "A", .desCas = " Nombre ", .desEus = " Izena "}});
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"E", " Izena "}, {"e", " Izena "}, {" E ", " Izena "}, {"C", " Nombre "}, {"", " Nombre "}, {"EU", " Nombre "}};
    for (const auto& [language, expected] : cases) EXPECT_EQ(def().strDescripcion("a", language), expected) << language;

    // The screen manager asks a definition by operation name.
    platform::Arguments arguments{Variant("A"), Variant("E")};
    Variant result;
    // The operation name is matched without regard to case. The return value says whether the call
    // was dispatched, and the answer itself arrives in result.
    ASSERT_TRUE(def().invoke("strdescripcion", arguments, result));
    EXPECT_EQ(result, Variant(" Izena "));
}

TEST_F(Definition, NumberColumnsAreReadAsTheirColumnSays)
{
    // The same kind of bad text is treated differently by column. decimales takes the leading
    // digits, so "2A" gives 2 and "A" gives 0 with no box, while "99999" brings a box and 0. An
    // empty partida is quietly 0, but an empty or non-numeric num brings a box.
    load({{.objeto = "ENT", .orden = 1, .campo = "A", .num = "", .partida = " 45 ", .decimales = "2"},
          {.objeto = "ENT", .orden = 2, .campo = "B", .num = "12", .partida = "", .decimales = "2A"},
          {.objeto = "ENT", .orden = 3, .campo = "C", .num = "x1", .decimales = "A"},
          {.objeto = "ENT", .orden = 4, .campo = "D", .num = "-3", .partida = "7", .decimales = ""},
          {.objeto = "ENT", .orden = 5, .campo = "E", .decimales = "99999"}});
    EXPECT_EQ(def().intDecimales("A"), 2);
    EXPECT_EQ(def().intDecimales("B"), 2);
    EXPECT_EQ(def().intDecimales("C"), 0);
    EXPECT_EQ(def().intDecimales("D"), 0);
    expectBoxes({{"Decimales", ""}}, [&] { EXPECT_EQ(def().intDecimales("E"), 0); });
    EXPECT_EQ(def().lngPartida("A"), 45);
    EXPECT_EQ(def().lngPartida("B"), 0);
    EXPECT_EQ(def().lngNumero("B"), 12);
    EXPECT_EQ(def().lngNumero("D"), -3);
    expectBoxes({{"Longitud del campo", ""}}, [&] { EXPECT_EQ(def().lngNumero("A"), 0); });
    expectBoxes({{"Longitud del campo", ""}}, [&] { EXPECT_EQ(def().lngNumero("C"), 0); });
    // A property the entity lacks: one box with the reader's title.
    expectBoxes({{"Tipo Memoria", ""}}, [&] { EXPECT_EQ(def().strTipoMemoria("Z"), ""); });
    expectBoxes({{"Contador", ""}}, [&] { EXPECT_EQ(def().lngContador("Z"), 0); });
}

TEST_F(Definition, ListsThePropertiesAsStoredAndUnkeyed)
{
    // The rows are given out of order, and the list follows orden. Names keep their stored case
    // here, unlike in strPropiedad, and the old item is removed first.
    load({{.objeto = "ENT", .orden = 2, .campo = "seg"}, {.objeto = "ENT", .orden = 1, .campo = "Pri"}});
    Collection list;
    list.add(Variant("old"), "OLD");
    def().ObtenerListaPropiedades(list);
    EXPECT_EQ(objtest::textsOf(list), (std::vector<std::string>{"Pri", "seg"}));
    EXPECT_EQ(objtest::keysOf(list), (std::vector<std::string>{"", ""}));
}

TEST_F(Definition, CreatingByNameWithoutACollectionShowsOneBox)
{
    load({{.objeto = "ENT", .orden = 1, .campo = "A"}});
    platform::Arguments arguments{Variant::makeNothing()};
    Variant result;
    // The dispatch succeeds even though the creation fails, so the failure shows in result. An
    // ASSERT inside the lambda leaves just the lambda, and the check after it still runs.
    expectBoxes({{"Crear Objeto", ""}}, [&] { ASSERT_TRUE(def().invoke("booCrearObjeto", arguments, result)); });
    EXPECT_EQ(result, Variant(false));
}

}  // namespace

namespace {

// Callers may read and replace a definition's rows: every reading goes to the
// rows held now, and a definition whose rows were replaced by nothing answers
// with its boxes instead of failing hard.
TEST_F(Definition, ReadsTheRowsItHoldsNowAndSurvivesHavingNone)
{
    load({{.objeto = "ENT", .orden = 1, .campo = "A", .tipo = "LNG", .tipoDato = "ENTERO", .contador = "5",
           .valDef = "1"}});
    Collection instance;
    // One creation under the original rows comes first, so anything remembered from them would
    // show up after the swap below.
    ASSERT_TRUE(manager.booCrearObjeto("ENT", instance));

    // The same row under a new counter and default, in a new collection.
    auto row = Collection::create();
    // The columns are copied into a separate row, so the row held by the definition keeps counter
    // 5 and default 1 until the whole collection is exchanged.
    for (const std::string& column : objtest::keysOf(*def().Propiedades->find("A")->collectionPtr()))
        row->add(*def().Propiedades->find("A")->collectionPtr()->find(column), column);
    row->remove("CONTADOR");
    row->add(Variant("9"), "CONTADOR");
    row->remove("VAL_DEF");
    row->add(Variant("4"), "VAL_DEF");
    auto rows = Collection::create();
    // The row is keyed by its property name, because readers look properties up by that key.
    rows->add(Variant(row), "A");
    def().Propiedades = rows;

    Collection mac;
    ASSERT_TRUE(manager.booObtenerMAC_FIC(instance, "ENT", mac));
    // The key is "K_" followed by the counter. A reading of the old row would give "K_5".
    EXPECT_EQ(objtest::keysOf(mac), (std::vector<std::string>{"K_9"}));
    Collection fresh;
    ASSERT_TRUE(manager.booCrearObjeto("ENT", fresh));
    EXPECT_EQ(*fresh.find("A"), Variant(std::int32_t(4)));

    // From here on the definition is still registered but has no rows at all. Readers answer with
    // empty results and a box, and listing the properties simply gives an empty list.
    def().Propiedades = nullptr;
    Collection list;
    list.add(Variant("old"));
    def().ObtenerListaPropiedades(list);
    EXPECT_EQ(list.count(), 0);
    expectBoxes({{"Propiedad", ""}}, [&] { EXPECT_EQ(def().strPropiedad(1), ""); });
    expectBoxes({{"Tipo Memoria", ""}}, [&] { EXPECT_EQ(def().strTipoMemoria("A"), ""); });
    expectBoxes({{"Cargar Propiedad", ""}}, [&] { EXPECT_FALSE(def().booCargarPropiedad(row)); });
    expectBoxes({{"colObtenerCamposVariableXML", ""}},
                [&] { EXPECT_EQ(manager.colObtenerCamposVariableXML("ENT"), nullptr); });
    Collection none;
    none.add(Variant("old"));
    expectBoxes({{"Crear Objeto", ""}}, [&] { EXPECT_FALSE(manager.booCrearObjeto("ENT", none)); });
    // The collection is emptied even when the creation fails, so the caller is not left with old
    // items that look like a result.
    EXPECT_EQ(none.count(), 0);
    Collection noTexts;
    expectBoxes({{"Obtener MAC FIC", ""}}, [&] { EXPECT_FALSE(manager.booObtenerMAC_FIC(instance, "ENT", noTexts)); });
    EXPECT_EQ(noTexts.count(), 0);
    expectBoxes({{"Obtener Tabla de Partidas", ""}},
                [&] { EXPECT_FALSE(manager.booObtenerTablaPartidas(instance, "ENT", noTexts)); });
}

}  // namespace
