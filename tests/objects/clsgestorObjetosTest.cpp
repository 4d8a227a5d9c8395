// Loading the dictionary and the manager's property queries: order of
// entities and properties, the box-number index, failures of the load, boxes
// for entities the dictionary lacks, and the real reference database.
#include "objects/clsgestorObjetos.h"

#include "DictionaryFixture.h"
#include "objects/ObjectsComponents.h"
#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "platform/ComponentRegistry.h"

#include <functional>

namespace {

using objects::clsgestorObjetos;
using objtest::Box;
using objtest::expectBoxes;
using objtest::Row;
using runtime::Collection;

std::vector<Row> twoEntities()
{
    return {{.objeto = "ZETA", .orden = 2, .campo = "Z2", .partida = "12"},
            {.objeto = "ALFA", .orden = 20, .campo = "A2", .tipo = "lng", .tipoDato = "entero", .num = "9"},
            {.objeto = "ZETA", .orden = 1, .campo = "Z1", .partida = "0"},
            {.objeto = "ALFA", .orden = 10, .campo = "com_nif", .tipo = " cur ", .contador = "25", .partida = "5",
             .decimales = "2", .tag = " tg "},
            {.objeto = "MEDIO", .orden = 1, .campo = "M1", .partida = ""}};
}

TEST(Manager, EmptyTableLoads)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {});
    EXPECT_EQ(manager.lngNumObjetos(), 0);
    EXPECT_EQ(manager.strNombreObjeto(1), "");
}

TEST(Manager, EntitiesInNameOrderAndPropertiesInOrdenOrder)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, twoEntities());
    ASSERT_EQ(manager.lngNumObjetos(), 3);
    EXPECT_EQ(manager.strNombreObjeto(1), "ALFA");
    EXPECT_EQ(manager.strNombreObjeto(2), "MEDIO");
    EXPECT_EQ(manager.strNombreObjeto(3), "ZETA");
    for (std::int32_t position : {0, -1, 4}) EXPECT_EQ(manager.strNombreObjeto(position), "") << position;

    Collection list;
    manager.ObtenerListaPropiedades("zeta", list);
    EXPECT_EQ(objtest::textsOf(list), (std::vector<std::string>{"Z1", "Z2"}));
    manager.ObtenerListaPropiedades("Alfa", list);
    EXPECT_EQ(objtest::textsOf(list), (std::vector<std::string>{"com_nif", "A2"}));
}

TEST(Manager, QueriesIgnoreCaseAndConvertTheirColumns)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, twoEntities());
    EXPECT_EQ(manager.strTipoMemoria("alfa", "COM_NIF"), "CUR");
    EXPECT_EQ(manager.strTipoMemoria("ALFA", "a2"), "LNG");
    EXPECT_EQ(manager.strTipoDato("alfa", "a2"), "ENTERO");
    EXPECT_EQ(manager.strTag("ALFA", "com_nif"), "TG");
    EXPECT_EQ(manager.lngContador("ALFA", "com_nif"), 25);
    EXPECT_EQ(manager.lngNumero("ALFA", "A2"), 9);
    EXPECT_EQ(manager.intDecimales("ALFA", "com_nif"), 2);
    EXPECT_EQ(manager.strTipoExterno("ALFA", "A2"), "E");
    EXPECT_EQ(manager.strTipoSalida("ALFA", "A2"), "S");
    EXPECT_EQ(manager.strModalidad("ALFA", "A2"), "M");

    std::string entity, property;
    EXPECT_TRUE(manager.booObtenerObjetoyPropiedadPorPartida(5, entity, property));
    EXPECT_EQ(entity, "ALFA");
    EXPECT_EQ(property, "com_nif");
    EXPECT_TRUE(manager.booExisteNumeroPartida(12));
    EXPECT_FALSE(manager.booExisteNumeroPartida(0));
    EXPECT_FALSE(manager.booObtenerObjetoyPropiedadPorPartida(99, entity, property));
    EXPECT_EQ(entity, "");
    EXPECT_EQ(property, "");
}

TEST(Manager, EntityNotInTheDictionaryGivesTheBoxesOfEachQuery)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, twoEntities());
    struct Case {
        const char* title;
        int boxes;
        std::function<void()> ask;
    };
    const std::vector<Case> cases = {
        {"Tipo", 2, [&] { EXPECT_EQ(manager.strTipoMemoria("NADA", "X"), ""); }},
        {"Tipo externo", 2, [&] { EXPECT_EQ(manager.strTipoExterno("NADA", "X"), ""); }},
        {"Decimales", 2, [&] { EXPECT_EQ(manager.intDecimales("NADA", "X"), 0); }},
        {"Contador", 2, [&] { EXPECT_EQ(manager.lngContadorAlternativo("NADA", "X"), 0); }},
        {"TAG", 1, [&] { EXPECT_EQ(manager.strTag("NADA", "X"), ""); }},
        {"Contador", 1, [&] { EXPECT_EQ(manager.lngContador("NADA", "X"), 0); }},
        {"Numero", 1, [&] { EXPECT_EQ(manager.lngNumero("NADA", "X"), 0); }},
        {"Tipo Dato", 1, [&] { EXPECT_EQ(manager.strTipoDato("NADA", "X"), ""); }},
        {"Obtener Descripción", 1, [&] { EXPECT_EQ(manager.strDescripcion("NADA", "X", "C"), ""); }},
    };
    for (const Case& c : cases) {
        std::vector<Box> boxes(static_cast<std::size_t>(c.boxes), Box{c.title, ""});
        expectBoxes(boxes, c.ask);
    }
    // The list stays as it was after its two boxes.
    Collection list;
    list.add(runtime::Variant("keep"));
    expectBoxes({{"Obtener Lista Propiedades", ""}, {"Obtener Lista Propiedades", ""}},
                [&] { manager.ObtenerListaPropiedades("NADA", list); });
    EXPECT_EQ(objtest::textsOf(list), (std::vector<std::string>{"keep"}));
}

TEST(Manager, RepeatedBoxNumberKeepsTheFirstAndFailsTheLoad)
{
    auto database = objtest::dictionaryDatabase({{.objeto = "AAA", .orden = 1, .campo = "P1", .partida = "45"},
                                                 {.objeto = "BBB", .orden = 1, .campo = "Q1", .partida = "7"},
                                                 {.objeto = "BBB", .orden = 2, .campo = "Q2", .partida = " 45"},
                                                 {.objeto = "BBB", .orden = 3, .campo = "Q3", .partida = "0"},
                                                 {.objeto = "BBB", .orden = 4, .campo = "Q4", .partida = ""},
                                                 {.objeto = "BBB", .orden = 5, .campo = "Q5", .partida = "0"}});
    clsgestorObjetos manager;
    bool ok = true;
    expectBoxes({{"Agregar Indice", "Hay dos propiedades con el mismo número de partida '45'"},
                 {"", "Error al cargar el objeto 'BBB'."}},
                [&] { ok = manager.booCargarGestorObjetos(database.get(), "OBJETOS"); });
    EXPECT_FALSE(ok);
    std::string entity, property;
    ASSERT_TRUE(manager.booObtenerObjetoyPropiedadPorPartida(45, entity, property));
    EXPECT_EQ(entity + "." + property, "AAA.P1");
    // The definition still holds every property.
    EXPECT_EQ(manager.definicion("BBB")->propertyCount(), 5);
}

TEST(Manager, WrongTableNameFailsAndLeavesNothing)
{
    auto database = objtest::dictionaryDatabase({{.objeto = "AAA", .orden = 1, .campo = "P1"}});
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "OLD", .orden = 1, .campo = "P1", .partida = "3"}});
    bool ok = true;
    expectBoxes({{"Consulta Base Datos", ""}},
                [&] { ok = manager.booCargarGestorObjetos(database.get(), "NO_EXISTE]; DROP TABLE OBJETOS; --"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(manager.lngNumObjetos(), 0);
    EXPECT_FALSE(manager.booExisteNumeroPartida(3));
    // The odd table name was only ever a name.
    EXPECT_TRUE(database->hasTable("OBJETOS"));
}

TEST(Manager, SecondLoadDropsTheFirst)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "OLD", .orden = 1, .campo = "P1", .partida = "3"}});
    objtest::loadQuietly(manager, {{.objeto = "NEW", .orden = 1, .campo = "P1", .partida = "4"}});
    EXPECT_EQ(manager.lngNumObjetos(), 1);
    EXPECT_EQ(manager.definicion("OLD"), nullptr);
    EXPECT_FALSE(manager.booExisteNumeroPartida(3));
    EXPECT_TRUE(manager.booExisteNumeroPartida(4));
}

TEST(Manager, EntityNamesWithQuotesAreReadAsData)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "O'R\"X", .orden = 1, .campo = "P1"}});
    ASSERT_NE(manager.definicion("o'r\"x"), nullptr);
    EXPECT_EQ(manager.strTipoMemoria("O'R\"X", "P1"), "STR");
}

TEST(Manager, IsCreatedByClassIdentifierUnderEveryDeliverableName)
{
    ASSERT_TRUE(objects::registerObjectsComponents());
    for (const char* name : {"Quorin.clsgestorObjetos", "mequor.CLSGESTOROBJETOS", "Dobrel.clsgestorObjetos"}) {
        std::shared_ptr<clsgestorObjetos> manager;
        EXPECT_TRUE(platform::ComponentRegistry::createAs(name, manager)) << name;
        EXPECT_NE(manager, nullptr);
    }
    clsgestorObjetos manager;
    EXPECT_EQ(manager.VersionMajor(), 1);
    EXPECT_EQ(manager.VersionMinor(), 0);
    EXPECT_EQ(manager.VersionRevision(), 0);
}

TEST(Manager, LoadsTheReferenceDictionaryWithoutErrors)
{
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    clsgestorObjetos manager;
    ASSERT_TRUE(manager.booCargarGestorObjetos(&database, "OBJETOS"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    ASSERT_GT(manager.lngNumObjetos(), 0);
    // Every entity makes an instance without a box.
    for (std::int32_t i = 1; i <= manager.lngNumObjetos(); ++i) {
        Collection instance;
        EXPECT_TRUE(manager.booCrearObjeto(manager.strNombreObjeto(i), instance)) << manager.strNombreObjeto(i);
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Instance after instance, each property of every entity of the reference
// dictionary holds its default in its memory type.
TEST(Manager, InstancesOfTheReferenceDictionaryHoldEachPropertysDefault)
{
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    // Ostrelo's dictionary and the print module's.
    for (const char* table : {"OBJETOS", "WV_OBJETOS"}) {
        SCOPED_TRACE(table);
        clsgestorObjetos manager;
        ASSERT_TRUE(manager.booCargarGestorObjetos(&database, table));
        ASSERT_GT(manager.lngNumObjetos(), 0);
        for (std::int32_t i = 1; i <= manager.lngNumObjetos(); ++i) {
            const std::string entity = manager.strNombreObjeto(i);
            Collection names;
            manager.ObtenerListaPropiedades(entity, names);
            for (int time = 0; time < 2; ++time) {
                Collection instance;
                ASSERT_TRUE(manager.booCrearObjeto(entity, instance)) << entity;
                ASSERT_EQ(instance.count(), names.count()) << entity;
                for (const runtime::Variant& name : names) {
                    std::string property;
                    name.toString(property);
                    const runtime::Variant* value = instance.find(property);
                    ASSERT_NE(value, nullptr) << entity << "." << property;
                    EXPECT_EQ(*value, manager.varValorDefecto(entity, property)) << entity << "." << property;
                    EXPECT_TRUE(objects::detail::matchesMemoryType(*value, manager.strTipoMemoria(entity, property)))
                        << entity << "." << property;
                }
            }
        }
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
