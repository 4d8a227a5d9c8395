// Object instances through the manager: typed reads and writes, emptiness,
// counters, defaults, copies, records, the value list and the dump file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <sstream>
#include <thread>

#include "DictionaryFixture.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/WorkerDictionary.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"

namespace {

using objects::clsgestorObjetos;
using objtest::cur;
using objtest::expectBoxes;
using objtest::Row;
using runtime::Collection;
using runtime::Currency;
using runtime::Variant;

class Instances : public ::testing::Test {
protected:
    void SetUp() override
    {
        objtest::loadQuietly(manager,
                             {{.objeto = "ENT", .orden = 1, .campo = "Num", .tipo = "LNG", .contador = "25",
                               .valDef = "3", .obligatorio = "S", .desCas = "Número", .desEus = "Zenbakia"},
                              {.objeto = "ENT", .orden = 2, .campo = "Imp", .tipo = "CUR", .decimales = "2",
                               .obligatorio = "S", .admiteNeg = "S"},
                              {.objeto = "ENT", .orden = 3, .campo = "Flag", .tipo = "BOO", .obligatorio = "S"},
                              {.objeto = "ENT", .orden = 4, .campo = "Txt", .tipo = "STR", .valDef = "ab"},
                              {.objeto = "ENT", .orden = 5, .campo = "Fec", .tipo = "FEC"},
                              {.objeto = "OTRA", .orden = 1, .campo = "X", .tipo = "STR"}});
    }
    void create(Collection& instance, const std::string& entity = "ENT")
    {
        if (entity == "ENT") testsupport::ui().answerMessage(platform::vb::OK);  // its "FEC" property
        ASSERT_TRUE(manager.booCrearObjeto(entity, instance));
    }
    clsgestorObjetos manager;
};

TEST_F(Instances, ReadsAndWritesOnlyValuesOfThePropertysOwnType)
{
    Collection instance;
    create(instance);
    std::int32_t number = 0;
    ASSERT_TRUE(manager.RecuperarValor("ent", "NUM", number, instance));
    EXPECT_EQ(number, 3);

    // A currency property read into a 32-bit receiver.
    std::int32_t receiver = 77;
    expectBoxes({{"Recuperar Valor", "Intenta recuperar la propiedad 'Imp' del objeto 'ENT' una variable que no es "
                                     "del tipo 'CUR'"}},
                [&] { EXPECT_FALSE(manager.RecuperarValor("ENT", "Imp", receiver, instance)); });
    EXPECT_EQ(receiver, 77);

    // Text into a 32-bit property, and 16-bit and real values: refused, the old value stays.
    for (const Variant& wrong : {Variant("5"), Variant(std::int16_t(5)), Variant(5.0)}) {
        expectBoxes({{"Asignar Valor", "Intenta asignar a la propiedad 'Num'"}},
                    [&] { EXPECT_FALSE(manager.AsignarValor("ENT", "Num", wrong, instance)); });
    }
    EXPECT_EQ(*instance.find("Num"), Variant(std::int32_t(3)));

    // A written value stays in its place under the key as it was spelled
    // there, and is still found in any case.
    ASSERT_TRUE(manager.AsignarValor("ENT", "num", Variant(std::int32_t(9)), instance));
    EXPECT_EQ(objtest::keysOf(instance), (std::vector<std::string>{"Num", "Imp", "Flag", "Txt"}));
    ASSERT_TRUE(manager.RecuperarValor("ENT", "NuM", number, instance));
    EXPECT_EQ(number, 9);

    Currency amount;
    ASSERT_TRUE(manager.AsignarValor("ENT", "Imp", Variant(cur("-7.5")), instance));
    ASSERT_TRUE(manager.RecuperarValor("ENT", "IMP", amount, instance));
    EXPECT_EQ(amount, cur("-7.5"));
}

TEST_F(Instances, WritingAPropertyTheInstanceLacksAddsNothing)
{
    Collection instance;
    create(instance);
    expectBoxes({{"Asignar Valor", ""}}, [&] { EXPECT_FALSE(manager.AsignarValor("ENT", "Fec", Variant("x"), instance)); });
    EXPECT_EQ(instance.find("Fec"), nullptr);
    // An entity the dictionary lacks: two boxes and the instance unchanged.
    expectBoxes({{"Asignar Valor", ""}, {"Asignar Valor", ""}},
                [&] { EXPECT_FALSE(manager.AsignarValor("NADA", "Txt", Variant("x"), instance)); });
    EXPECT_EQ(*instance.find("Txt"), Variant("ab"));
    std::string text = "keep";
    expectBoxes({{"Recuperar Valor", ""}, {"Recuperar Valor", ""}},
                [&] { EXPECT_FALSE(manager.RecuperarValor("NADA", "Txt", text, instance)); });
    EXPECT_EQ(text, "keep");
}

TEST_F(Instances, EmptinessByMemoryType)
{
    Collection instance;
    create(instance);
    manager.AsignarValor("ENT", "Num", Variant(std::int32_t(0)), instance);
    manager.AsignarValor("ENT", "Txt", Variant("   "), instance);
    EXPECT_TRUE(manager.booVacio("ENT", "Num", instance));
    EXPECT_TRUE(manager.booVacio("ENT", "Imp", instance));
    EXPECT_TRUE(manager.booVacio("ENT", "Txt", instance));
    EXPECT_FALSE(manager.booVacio("ENT", "Flag", instance));  // never empty, whatever its value
    EXPECT_TRUE(manager.booErrorDatoObligatorio("ENT", "Num", instance));
    EXPECT_FALSE(manager.booErrorDatoObligatorio("ENT", "Flag", instance));
    EXPECT_FALSE(manager.booErrorDatoObligatorio("ENT", "Txt", instance));  // empty but not mandatory
    manager.AsignarValor("ENT", "Imp", Variant(cur("0.01")), instance);
    EXPECT_FALSE(manager.booErrorDatoObligatorio("ENT", "Imp", instance));
    expectBoxes({{"Gestor de Objetos", "La propiedad 'Fec' del objeto 'ENT' tiene un tipo desconocido 'FEC'"}},
                [&] { EXPECT_FALSE(manager.booVacio("ENT", "Fec", instance)); });
    expectBoxes({{"Tipo", ""}, {"Tipo", ""}, {"Gestor de Objetos", ""}},
                [&] { EXPECT_FALSE(manager.booVacio("NADA", "Fec", instance)); });
}

TEST_F(Instances, CounterKeysDefaultsAndNegatives)
{
    Collection instance;
    std::string key = "unchanged";
    EXPECT_TRUE(manager.booContador("ENT", "Num", instance, key));
    EXPECT_EQ(key, "K_25");
    key = "unchanged";
    EXPECT_FALSE(manager.booContador("ENT", "Imp", instance, key));
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(manager.varValorDefecto("ENT", "Txt"), Variant("ab"));
    EXPECT_EQ(manager.varValorDefecto("ENT", "Imp"), Variant(Currency()));
    expectBoxes({{"Valor Por defecto de una Propiedad", ""}, {"Valor Por defecto de una Propiedad", ""}},
                [&] { EXPECT_EQ(manager.varValorDefecto("NADA", "Txt"), Variant("")); });
    EXPECT_TRUE(manager.booAdmiteNegativo("ENT", "Imp"));
    EXPECT_FALSE(manager.booAdmiteNegativo("ENT", "Num"));
}

TEST_F(Instances, CopyDiscardsTheDestinationAndCopiesEveryValue)
{
    Collection source;
    create(source);
    manager.AsignarValor("ENT", "Txt", Variant("copied"), source);
    manager.AsignarValor("ENT", "Flag", Variant(true), source);
    Collection destination;
    destination.add(Variant("other"), "X");  // an instance of another entity
    expectBoxes({{"Crear Objeto", "Propiedad de tipo desconocido"},
                 {"Copiar Objeto", "La propiedad 'Fec' del objeto 'ENT' tiene un tipo no tratable 'FEC'."}},
                [&] { EXPECT_TRUE(manager.booCopiarObjeto("ENT", source, destination)); });
    EXPECT_EQ(objtest::keysOf(destination), (std::vector<std::string>{"Num", "Imp", "Flag", "Txt"}));
    EXPECT_EQ(*destination.find("Txt"), Variant("copied"));
    EXPECT_EQ(*destination.find("Flag"), Variant(true));

    // Onto itself: nothing is lost.
    expectBoxes({{"Crear Objeto", ""}, {"Copiar Objeto", ""}},
                [&] { EXPECT_TRUE(manager.booCopiarObjeto("ENT", destination, destination)); });
    EXPECT_EQ(*destination.find("Txt"), Variant("copied"));

    expectBoxes({{"Copiar Objeto", ""}, {"", "No se encuentra el objeto 'NADA' en la lista de objetos."}},
                [&] { EXPECT_FALSE(manager.booCopiarObjeto("NADA", source, destination)); });
    EXPECT_EQ(destination.count(), 0);
}

TEST_F(Instances, RecordsGetOneCopyPerEntity)
{
    Collection origin;
    auto instance = Collection::create();
    create(*instance, "OTRA");
    manager.AsignarValor("OTRA", "X", Variant("v"), *instance);
    origin.add(Variant(instance), "OTRA");

    Collection destination;
    EXPECT_TRUE(manager.booAgregarObjeto_Col("OTRA", origin, destination));
    expectBoxes({{"Agregar Objeto", ""}, {"Agregar Objeto", "No se puedo agregar el objeto 'OTRA'"}},
                [&] { EXPECT_FALSE(manager.booAgregarObjeto_Col("OTRA", origin, destination)); });
    ASSERT_EQ(destination.count(), 1);
    EXPECT_EQ(*destination.find("OTRA")->collectionPtr()->find("X"), Variant("v"));
    expectBoxes({{"Agregar Objeto", ""}, {"Agregar Objeto", "No se encuentra el objeto 'ENT' en la colección origen"}},
                [&] { EXPECT_FALSE(manager.booAgregarObjeto_Col("ENT", origin, destination)); });

    Collection all;
    testsupport::ui().answerMessage(platform::vb::OK);  // ENT's "FEC"
    EXPECT_TRUE(manager.booAgregarObjetos(all));
    EXPECT_EQ(objtest::keysOf(all), (std::vector<std::string>{"ENT", "OTRA"}));
}

TEST_F(Instances, ValueListAndDumpFile)
{
    Collection instance;
    create(instance);
    manager.AsignarValor("ENT", "Txt", Variant("  texto  "), instance);
    Collection list;
    list.add(Variant("old"));
    // "Fec" has no value in the instance: its box, and an item with an empty value.
    objtest::expectBoxes({{"Lista Valores", ""}}, [&] { manager.ListaValores("ENT", instance, list, "E"); });
    ASSERT_EQ(list.count(), 5);
    const Collection& first = *list.find(1)->collectionPtr();
    EXPECT_EQ(objtest::keysOf(first), (std::vector<std::string>{"PROPIEDAD", "DESCRIPCION", "VALOR"}));
    EXPECT_EQ(objtest::textsOf(first), (std::vector<std::string>{"NUM", "Zenbakia", "3"}));
    EXPECT_EQ(objtest::textsOf(*list.find(4)->collectionPtr())[2], "texto");
    EXPECT_EQ(objtest::textsOf(*list.find(5)->collectionPtr()), (std::vector<std::string>{"FEC", "", ""}));

    const auto folder = testsupport::tempRoot() / "dump";
    std::filesystem::create_directories(folder);
    Collection dumped;
    create(dumped);
    manager.AsignarValor("ENT", "Txt", Variant("Año"), dumped);
    manager.AsignarValor("ENT", "Imp", Variant(cur("-1234.5")), dumped);
    std::filesystem::remove(folder / "XUQ_ENT.TXT");
    manager.MostrarValoresObjeto(folder.string(), dumped, "ENT");
    std::ifstream written(folder / "XUQ_ENT.TXT", std::ios::binary);
    std::ifstream golden(std::filesystem::path(OBJECTS_GOLDEN_DIR) / "XUQ_ENT.TXT", std::ios::binary);
    std::stringstream a, b;
    a << written.rdbuf();
    b << golden.rdbuf();
    EXPECT_EQ(a.str(), b.str());

    // A folder that does not exist: nothing written, nothing shown.
    manager.MostrarValoresObjeto((folder / "missing").string(), dumped, "ENT");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// The manager keeps what it has found of a property between reads; a change
// of the dictionary after a read must be seen by the next one, by name or
// through a property named once.
TEST_F(Instances, WhatIsKnownOfAPropertyFollowsTheDictionary)
{
    Collection instance;
    create(instance);
    const objects::PropiedadObjeto txt("ent", "TXT");
    std::string text;
    ASSERT_TRUE(manager.RecuperarValor(txt, text, instance));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(manager.AsignarValor(txt, Variant("cd"), instance));
    ASSERT_TRUE(manager.RecuperarValor("ENT", "Txt", text, instance));
    EXPECT_EQ(text, "cd");
    // Texts longer and shorter than the one held, and none, through the
    // property spelled otherwise and as the instance spells it.
    const objects::PropiedadObjeto spelled("ENT", "Txt");
    for (const objects::PropiedadObjeto* property : {&txt, &spelled})
        for (const std::string& next : {std::string(40, 'x'), std::string("e"), std::string(), std::string("cd")}) {
            ASSERT_TRUE(manager.AsignarValor(*property, Variant(next), instance));
            ASSERT_TRUE(manager.RecuperarValor("ENT", "Txt", text, instance));
            EXPECT_EQ(text, next);
            ASSERT_TRUE(manager.RecuperarValor(*property, text, instance));
            EXPECT_EQ(text, next);
        }
    // Written as by name: in its place, under the key it had.
    EXPECT_EQ(objtest::keysOf(instance), (std::vector<std::string>{"Num", "Imp", "Flag", "Txt"}));
    expectBoxes({{"Asignar Valor", "Intenta asignar a la propiedad 'TXT'"}},
                [&] { EXPECT_FALSE(manager.AsignarValor(txt, Variant(std::int32_t(1)), instance)); });

    // The row's memory type changed in place: a text receiver is refused now.
    runtime::Collection& row = *manager.definicion("ENT")->Propiedades->find("Txt")->collectionPtr();
    ASSERT_TRUE(row.remove("TIPO"));
    ASSERT_TRUE(row.add(Variant("LNG"), "TIPO"));
    for (int i = 0; i < 2; ++i) {
        text = "kept";
        expectBoxes({{"Recuperar Valor", "Intenta recuperar la propiedad"}}, [&] {
            EXPECT_FALSE(i == 0 ? manager.RecuperarValor("ENT", "Txt", text, instance)
                                : manager.RecuperarValor(txt, text, instance));
        });
        EXPECT_EQ(text, "kept");
    }

    // The dictionary loaded again, with the property as an amount.
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "Txt", .tipo = "CUR"}});
    Collection fresh;
    ASSERT_TRUE(manager.booCrearObjeto("ENT", fresh));
    Currency amount;
    EXPECT_TRUE(manager.RecuperarValor(txt, amount, fresh));
    expectBoxes({{"Recuperar Valor", "Intenta recuperar la propiedad"}},
                [&] { EXPECT_FALSE(manager.RecuperarValor(txt, text, fresh)); });
    // A property the entity no longer has goes the checked way, with its box.
    std::int32_t number = 5;
    expectBoxes({{"Tipo Memoria", ""}, {"Recuperar Valor", ""}},
                [&] { EXPECT_FALSE(manager.RecuperarValor("ENT", "Num", number, fresh)); });
    EXPECT_EQ(number, 5);
}

}  // namespace

namespace {

std::vector<std::string> tagsOf(const std::vector<objects::EtiquetaPropiedad>* kept)
{
    std::vector<std::string> texts;
    if (kept)
        for (const objects::EtiquetaPropiedad& entry : *kept) texts.push_back(entry.propiedad + "=" + entry.etiqueta);
    return texts;
}

}  // namespace

// The tags the manager keeps for every record read must follow any change of
// the dictionary: a row's column, a row removed, the dictionary loaded again.
TEST(KeptTags, FollowTheDictionary)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "Fec", .tag = " mac:fecha:12 "},
                                   {.objeto = "ENT", .orden = 2, .campo = "Txt"},
                                   {.objeto = "ENT", .orden = 3, .campo = "Imp", .tag = "MAC:IMPORTE_SIGNO:3:4"}});
    const std::vector<std::string> loaded{"Fec=MAC:FECHA:12", "Txt=", "Imp=MAC:IMPORTE_SIGNO:3:4"};
    EXPECT_EQ(tagsOf(manager.etiquetas("ENT")), loaded);
    EXPECT_EQ(tagsOf(manager.etiquetas("ENT")), loaded);  // kept
    EXPECT_EQ(manager.etiquetas("NADA"), nullptr);

    // A tag changed in its row.
    runtime::Collection& txt = *manager.definicion("ENT")->Propiedades->find("Txt")->collectionPtr();
    ASSERT_TRUE(txt.replace("TAG", Variant("mac:suplidos:7")));
    EXPECT_EQ(tagsOf(manager.etiquetas("ENT")),
              (std::vector<std::string>{"Fec=MAC:FECHA:12", "Txt=MAC:SUPLIDOS:7", "Imp=MAC:IMPORTE_SIGNO:3:4"}));
    // A tag that strTag could not read without a message: nothing kept.
    ASSERT_TRUE(txt.replace("TAG", Variant(std::int32_t(5))));
    EXPECT_EQ(manager.etiquetas("ENT"), nullptr);
    ASSERT_TRUE(txt.replace("TAG", Variant("")));
    // A row removed.
    ASSERT_TRUE(manager.definicion("ENT")->Propiedades->remove("Fec"));
    EXPECT_EQ(tagsOf(manager.etiquetas("ENT")), (std::vector<std::string>{"Txt=", "Imp=MAC:IMPORTE_SIGNO:3:4"}));

    // Loaded again from another table with as many rows.
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "Otra", .tag = "X"},
                                   {.objeto = "ENT", .orden = 2, .campo = "Txt"},
                                   {.objeto = "ENT", .orden = 3, .campo = "Imp"}});
    EXPECT_EQ(tagsOf(manager.etiquetas("ENT")), (std::vector<std::string>{"Otra=X", "Txt=", "Imp="}));
}

namespace {

// An entity of many text properties, each defaulting to `prefix` and its number;
// listed backwards when `backwards`.
std::vector<objtest::Row> manyTexts(int count, const std::string& prefix, bool backwards)
{
    std::vector<objtest::Row> rows;
    for (int i = 0; i < count; ++i) {
        const int n = backwards ? count - 1 - i : i;
        rows.push_back({.objeto = "MANY", .orden = i + 1, .campo = "P" + std::to_string(n), .valDef = prefix + std::to_string(n)});
    }
    return rows;
}

}  // namespace

// Properties named once remember where the manager keeps what it knows of
// them; that place moves when the manager's table grows and when the
// dictionary is loaded again, and every property must still read its own value.
TEST_F(Instances, PropertiesNamedOnceReadTheirOwnValuesAfterTheManagersTableMoves)
{
    constexpr int count = 150;  // enough for the table to grow more than once
    objtest::loadQuietly(manager, manyTexts(count, "v", false));
    std::vector<objects::PropiedadObjeto> named;
    for (int i = 0; i < count; ++i) named.emplace_back("MANY", "P" + std::to_string(i));
    Collection first;
    ASSERT_TRUE(manager.booCrearObjeto("MANY", first));
    std::string text;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(manager.RecuperarValor(named[i], text, first));
            EXPECT_EQ(text, "v" + std::to_string(i)) << "pass " << pass;
        }

    // Loaded again in the other order, a few read by name backwards first:
    // the manager's table starts small again.
    objtest::loadQuietly(manager, manyTexts(count, "w", true));
    Collection second;
    ASSERT_TRUE(manager.booCrearObjeto("MANY", second));
    for (int i = 9; i >= 0; --i) ASSERT_TRUE(manager.RecuperarValor("MANY", "P" + std::to_string(i), text, second));
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(manager.RecuperarValor(named[i], text, second));
        EXPECT_EQ(text, "w" + std::to_string(i));
    }
}

namespace {

// The boxes a step shows, title and text, with as many answers queued.
std::vector<std::string> boxesOf(std::size_t p_lngAnswers, const std::function<void()>& p_Step)
{
    for (std::size_t i = 0; i < p_lngAnswers; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    const std::size_t before = testsupport::ui().boxes().size();
    p_Step();
    std::vector<std::string> shown;
    const std::vector<std::string> texts = testsupport::ui().messageTexts();
    for (std::size_t i = before; i < texts.size(); ++i) shown.push_back(texts[i]);
    return shown;
}

}  // namespace

// Emptiness through a property named once answers as through its names, boxes included.
TEST_F(Instances, EmptinessThroughAPropertyNamedOnceIsTheNamedOne)
{
    struct Case {
        const char* entity;
        const char* property;
        Variant value;  // written first when not empty
        std::size_t boxes;
    };
    const Case cases[] = {
        {"ENT", "Num", Variant(std::int32_t(0)), 0}, {"ENT", "Num", Variant(std::int32_t(4)), 0},
        {"ENT", "Imp", Variant(cur("0")), 0},        {"ENT", "Imp", Variant(cur("-0.01")), 0},
        {"ENT", "Txt", Variant("  "), 0},            {"ENT", "Txt", Variant(" a "), 0},
        {"ENT", "Flag", Variant(false), 0},          {"ENT", "Fec", Variant(), 1},
        {"ENT", "Nada", Variant(), 2},               {"NADA", "Num", Variant(), 3},
        {"ENT", "num", Variant(std::int32_t(0)), 0},
    };
    for (const Case& c : cases) {
        Collection instance;
        create(instance);
        if (!c.value.isEmpty()) manager.AsignarValor(c.entity, c.property, c.value, instance);
        bool named = false;
        const std::vector<std::string> namedBoxes =
            boxesOf(c.boxes, [&] { named = manager.booVacio(c.entity, c.property, instance); });
        const objects::PropiedadObjeto once(c.entity, c.property);
        for (int pass = 0; pass < 2; ++pass) {
            bool throughOnce = !named;
            EXPECT_EQ(boxesOf(c.boxes, [&] { throughOnce = manager.booVacio(once, instance); }), namedBoxes)
                << c.entity << "." << c.property;
            EXPECT_EQ(throughOnce, named) << c.entity << "." << c.property << " " << pass;
        }
        EXPECT_EQ(namedBoxes.size(), c.boxes) << c.entity << "." << c.property;
    }
}

// The columns read without a box are what the readers give, and tell which reader would show one.
TEST(QuietColumns, AreWhatTheReadersGive)
{
    clsgestorObjetos manager;
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "A", .tipoDato = " importe ", .num = " 13 ",
                                    .obligatorio = "s"},
                                   {.objeto = "ENT", .orden = 2, .campo = "B", .tipoDato = "TEXTO", .num = "X",
                                    .obligatorio = "N"},
                                   {.objeto = "ENT", .orden = 3, .campo = "C", .tipoDato = "", .num = "-4"}});
    objects::clsDefinicionObjeto& entity = *manager.definicion("ENT");
    runtime::Collection& c = *entity.Propiedades->find("C")->collectionPtr();
    ASSERT_TRUE(c.replace("OBLIGATORIO", Variant(std::int32_t(1))));
    for (const char* property : {"A", "B", "C", "a", "Nada"}) {
        const objects::clsDefinicionObjeto::ColumnasCalladas quiet = entity.columnasCalladas(property);
        std::string type;
        const std::vector<std::string> typeBoxes =
            boxesOf(quiet.tipoDatoLegible ? 0 : 1, [&] { type = entity.strTipoDato(property); });
        EXPECT_EQ(typeBoxes.empty(), quiet.tipoDatoLegible) << property;
        if (quiet.tipoDatoLegible) {
            EXPECT_EQ(quiet.tipoDato, type) << property;
        }
        std::int32_t number = 0;
        const std::vector<std::string> numberBoxes =
            boxesOf(quiet.numeroLegible ? 0 : 1, [&] { number = entity.lngNumero(property); });
        EXPECT_EQ(numberBoxes.empty(), quiet.numeroLegible) << property;
        if (quiet.numeroLegible) {
            EXPECT_EQ(quiet.numero, number) << property;
        }
        bool mandatory = false;
        const std::vector<std::string> mandatoryBoxes =
            boxesOf(quiet.obligatorioLegible ? 0 : 1, [&] { mandatory = entity.booObligatorio(property); });
        EXPECT_EQ(mandatoryBoxes.empty(), quiet.obligatorioLegible) << property;
        if (quiet.obligatorioLegible) {
            EXPECT_EQ(quiet.obligatorio, mandatory) << property;
        }
    }
    EXPECT_FALSE(entity.columnasCalladas("B").numeroLegible);
    EXPECT_FALSE(entity.columnasCalladas("C").obligatorioLegible);
    EXPECT_FALSE(entity.columnasCalladas("Nada").tipoDatoLegible);
}

// The number of a list of tags names it as it was read: kept while the list is, new after any change.
TEST(KeptTags, TheirNumberChangesWithTheList)
{
    clsgestorObjetos manager, other;
    const std::vector<Row> rows = {{.objeto = "ENT", .orden = 1, .campo = "A", .tag = "REG2"},
                                   {.objeto = "OTRA", .orden = 1, .campo = "B"}};
    objtest::loadQuietly(manager, rows);
    objtest::loadQuietly(other, rows);
    std::uint64_t first = 0, again = 0, otherEntity = 0, otherManager = 0;
    ASSERT_NE(manager.etiquetas("ENT", first), nullptr);
    ASSERT_NE(manager.etiquetas("ENT", again), nullptr);
    EXPECT_EQ(first, again);
    manager.etiquetas("OTRA", otherEntity);
    other.etiquetas("ENT", otherManager);
    EXPECT_NE(otherEntity, first);
    EXPECT_NE(otherManager, first);
    // A column of a row changed, even one that is no tag.
    runtime::Collection& a = *manager.definicion("ENT")->Propiedades->find("A")->collectionPtr();
    ASSERT_TRUE(a.replace("NUM", Variant("7")));
    std::uint64_t changed = 0;
    manager.etiquetas("ENT", changed);
    EXPECT_NE(changed, first);
    // Loaded again, with the same rows.
    objtest::loadQuietly(manager, rows);
    std::uint64_t reloaded = 0;
    manager.etiquetas("ENT", reloaded);
    EXPECT_NE(reloaded, changed);
    EXPECT_NE(reloaded, first);
}

// The data type and descriptions through a property named once are the named ones, boxes included,
// and follow a change of the row.
TEST_F(Instances, DataTypeAndDescriptionThroughAPropertyNamedOnceAreTheNamedOnes)
{
    struct Case {
        const char* entity;
        const char* property;
        const char* language;
        std::size_t boxes;  // of each read
    };
    const Case cases[] = {
        {"ENT", "Num", "C", 0},  {"ENT", "Num", " e ", 0}, {"ENT", "num", "E", 0}, {"ENT", "Imp", "C", 0},
        {"ENT", "Nada", "C", 1}, {"NADA", "Num", "E", 1},  {"ENT", "Txt", "", 0},
    };
    runtime::Collection& num = *manager.definicion("ENT")->Propiedades->find("Num")->collectionPtr();
    for (int change = 0; change < 2; ++change) {
        for (const Case& c : cases) {
            const objects::PropiedadObjeto once(c.entity, c.property);
            std::string named, throughOnce;
            const std::vector<std::string> namedBoxes =
                boxesOf(c.boxes, [&] { named = manager.strDescripcion(c.entity, c.property, c.language); });
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(boxesOf(c.boxes, [&] { throughOnce = manager.strDescripcion(once, c.language); }),
                          namedBoxes)
                    << c.entity << "." << c.property;
                EXPECT_EQ(throughOnce, named) << c.entity << "." << c.property << " " << c.language;
                std::string namedType, typeOnce;
                const std::vector<std::string> typeBoxes =
                    boxesOf(c.boxes, [&] { namedType = manager.strTipoDato(c.entity, c.property); });
                EXPECT_EQ(boxesOf(c.boxes, [&] { typeOnce = manager.strTipoDato(once); }), typeBoxes)
                    << c.entity << "." << c.property;
                EXPECT_EQ(typeOnce, namedType) << c.entity << "." << c.property;
            }
        }
        ASSERT_TRUE(num.replace("DES_CAS", Variant(" Otra ")));
        ASSERT_TRUE(num.replace("DES_EUS", Variant("Beste bat")));
        ASSERT_TRUE(num.replace("TIPO_DATO", Variant(" importe ")));
    }
    const objects::PropiedadObjeto once("ENT", "Num");
    EXPECT_EQ(manager.strDescripcion(once, "C"), " Otra ");
    EXPECT_EQ(manager.strTipoDato(once), "IMPORTE");
    // A column that is no text: the named way, with its box.
    ASSERT_TRUE(num.replace("DES_CAS", Variant(std::int32_t(3))));
    EXPECT_EQ(boxesOf(1, [&] { manager.strDescripcion(once, "C"); }).size(), 1u);
}

namespace {

// The checked read written out: the value taken as a Variant of the
// receiver's kind, then converted, a failure told in a box.
template <class T>
bool checkedRead(clsgestorObjetos& manager, const std::string& entity, const std::string& property, T& receiver,
                 const Collection& instance)
{
    Variant value(receiver);
    if (!manager.RecuperarValor(entity, property, value, instance)) return false;
    return platform::guarded("Recuperar Valor", [&] {
        runtime::Error error;
        T read{};
        bool ok = false;
        if constexpr (std::is_same_v<T, std::int32_t>) ok = value.toLong(read, &error);
        else if constexpr (std::is_same_v<T, Currency>) ok = value.toCurrency(read, &error);
        else if constexpr (std::is_same_v<T, bool>) ok = value.toBoolean(read, &error);
        else ok = value.toString(read, &error);
        if (!ok) platform::raiseFailure(error);
        receiver = std::move(read);
    });
}

}  // namespace

// A value held in another kind than its property's (an amount of a split
// record is still its text) reads, by name and through a property named
// once, as the checked read converts it, and one that does not convert
// gives the same box and leaves the receiver alone.
TEST_F(Instances, ValuesHeldInAnotherKindReadAsTheCheckedReadConvertsThem)
{
    struct Case {
        const char* property;
        Variant held;
        bool converts;
    };
    const Case cases[] = {
        {"Imp", Variant("12.5"), true},          {"Imp", Variant(" -0.01 "), true},
        {"Imp", Variant(""), false},             {"Imp", Variant("1,5"), false},
        {"Imp", Variant("abc"), false},          {"Imp", Variant("1e3"), true},
        {"Imp", Variant("99999999999999999999"), false}, {"Imp", Variant("000000012345"), true},
        {"Imp", Variant(std::int32_t(-4)), true}, {"Imp", Variant(2.25), true},
        {"Num", Variant("42"), true},            {"Num", Variant("4.6"), true},
        {"Num", Variant("x"), false},            {"Num", Variant(cur("7.5")), true},
        {"Num", Variant("3000000000"), false},   {"Flag", Variant("True"), true},
        {"Flag", Variant("0"), true},            {"Flag", Variant("no"), false},
        {"Txt", Variant(cur("-3.25")), true},    {"Txt", Variant(std::int32_t(8)), true},
        {"Txt", Variant(true), true},            {"Txt", Variant(), true},
        {"Imp", Variant(), true},                {"Num", Variant::makeNull(), false},
    };
    const auto label = [](const Case& c) {
        std::string text;
        c.held.toString(text);
        return std::string(c.property) + " " + c.held.typeName() + " '" + text + "'";
    };
    const auto compare = [&](const Case& c, auto seed) {
        using T = decltype(seed);
        Collection instance;
        create(instance);
        ASSERT_TRUE(instance.replace(c.property, c.held));
        T expected = seed;
        bool expectedOk = false;
        const std::size_t boxes = c.converts ? 0 : 1;
        const std::vector<std::string> expectedBoxes =
            boxesOf(boxes, [&] { expectedOk = checkedRead(manager, "ENT", c.property, expected, instance); });
        EXPECT_EQ(expectedOk, c.converts) << c.property << " " << label(c);
        const objects::PropiedadObjeto once("ENT", c.property);
        for (int pass = 0; pass < 2; ++pass) {
            T byName = seed;
            bool ok = !expectedOk;
            EXPECT_EQ(boxesOf(boxes, [&] { ok = manager.RecuperarValor("ENT", c.property, byName, instance); }),
                      expectedBoxes)
                << c.property << " " << label(c);
            EXPECT_EQ(ok, expectedOk) << c.property << " " << label(c);
            EXPECT_EQ(byName, expected) << c.property << " " << label(c);
            T throughOnce = seed;
            ok = !expectedOk;
            EXPECT_EQ(boxesOf(boxes, [&] { ok = manager.RecuperarValor(once, throughOnce, instance); }), expectedBoxes)
                << c.property << " " << label(c);
            EXPECT_EQ(ok, expectedOk) << c.property << " " << label(c);
            EXPECT_EQ(throughOnce, expected) << c.property << " " << label(c);
        }
    };
    for (const Case& c : cases) {
        const std::string property = c.property;
        if (property == "Imp") compare(c, cur("55.5"));
        else if (property == "Num") compare(c, std::int32_t(-9));
        else if (property == "Flag") compare(c, true);
        else compare(c, std::string("seed"));
    }
}

namespace {

// Keys and values of an instance in order, each value with its kind.
std::vector<std::string> contentsOf(const Collection& instance)
{
    std::vector<std::string> contents;
    const std::vector<std::string> keys = objtest::keysOf(instance);
    std::size_t i = 0;
    for (const Variant& value : instance) {
        std::string text;
        value.toString(text);
        contents.push_back(keys.at(i++) + "=" + value.typeName() + ":" + text);
    }
    return contents;
}

}  // namespace

// An instance given its defaults again is what a new one is, whatever its
// values became; one that is not as the definition makes it, or whose
// definition takes the long way, is left alone without a box.
TEST(InstancesGivenTheirDefaultsAgain, AreNewInstances)
{
    clsgestorObjetos manager;
    const std::vector<Row> rows = {
        {.objeto = "LIB", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
        {.objeto = "LIB", .orden = 2, .campo = "Imp", .tipo = "CUR"},
        {.objeto = "LIB", .orden = 3, .campo = "Flag", .tipo = "BOO", .valDef = "S"},
        {.objeto = "LIB", .orden = 4, .campo = "Txt", .tipo = "STR", .valDef = " ab "},
        {.objeto = "LIB", .orden = 5, .campo = "Vacio", .tipo = "STR"},
        {.objeto = "FEC", .orden = 1, .campo = "X", .tipo = "STR"},
        {.objeto = "FEC", .orden = 2, .campo = "Dia", .tipo = "FEC"}};
    objtest::loadQuietly(manager, rows);
    Collection fresh;
    ASSERT_TRUE(manager.booCrearObjeto("LIB", fresh));
    const std::vector<std::string> expected = contentsOf(fresh);

    // Values of every kind changed, texts grown and emptied, some of another kind.
    const std::vector<std::vector<std::pair<const char*, Variant>>> changes = {
        {},
        {{"Num", Variant(std::int32_t(-8))}, {"Imp", Variant(cur("12.34"))}, {"Flag", Variant(false)}},
        {{"Txt", Variant(std::string(80, 'y'))}, {"Vacio", Variant("algo")}},
        {{"Txt", Variant("")}, {"Num", Variant("texto")}, {"Imp", Variant()}, {"Flag", Variant::makeNull()}},
    };
    Collection reused;
    ASSERT_TRUE(manager.booCrearObjeto("LIB", reused));
    for (const auto& change : changes) {
        for (const auto& [key, value] : change) ASSERT_TRUE(reused.replace(key, value));
        const std::vector<std::string> boxes = boxesOf(0, [&] { EXPECT_TRUE(manager.booReponerObjeto("lib", reused)); });
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(contentsOf(reused), expected);
    }

    // Instances the definition would not make as they are: left as they were.
    const auto untouched = [&](const char* what, const char* entity, Collection& instance) {
        const std::vector<std::string> before = contentsOf(instance);
        std::vector<std::string> boxes = boxesOf(0, [&] { EXPECT_FALSE(manager.booReponerObjeto(entity, instance)) << what; });
        EXPECT_TRUE(boxes.empty()) << what;
        EXPECT_EQ(contentsOf(instance), before) << what;
    };
    {
        Collection extra;
        ASSERT_TRUE(manager.booCrearObjeto("LIB", extra));
        ASSERT_TRUE(extra.replace("Num", Variant(std::int32_t(9))));
        ASSERT_TRUE(extra.add(Variant("x"), "Mas"));
        untouched("a key more", "LIB", extra);
        ASSERT_TRUE(extra.remove("Mas"));
        ASSERT_TRUE(extra.remove("Vacio"));
        untouched("a key fewer", "LIB", extra);
    }
    {
        // The same keys spelled otherwise, or in another order.
        Collection spelled;
        for (const char* key : {"num", "Imp", "Flag", "Txt", "Vacio"}) ASSERT_TRUE(spelled.add(Variant("v"), key));
        untouched("a key spelled otherwise", "LIB", spelled);
        Collection order;
        for (const char* key : {"Imp", "Num", "Flag", "Txt", "Vacio"}) ASSERT_TRUE(order.add(Variant("v"), key));
        untouched("keys in another order", "LIB", order);
    }
    {
        Collection other;
        ASSERT_TRUE(manager.booCrearObjeto("LIB", other));
        ASSERT_TRUE(other.replace("Num", Variant(std::int32_t(9))));
        untouched("an entity not in the dictionary", "NADA", other);
        Collection dated;
        for (const char* key : {"X", "Dia"}) ASSERT_TRUE(dated.add(Variant("v"), key));
        untouched("a definition that takes the long way", "FEC", dated);
    }

    // A default changed in the dictionary counts at once, as for a new instance.
    runtime::Collection& row = *manager.definicion("LIB")->Propiedades->find("Txt")->collectionPtr();
    ASSERT_TRUE(row.replace("VAL_DEF", Variant("nuevo")));
    Collection renewed;
    ASSERT_TRUE(manager.booCrearObjeto("LIB", renewed));
    EXPECT_EQ(contentsOf(renewed).at(3), "Txt=String:nuevo");
    ASSERT_TRUE(manager.booReponerObjeto("LIB", reused));
    EXPECT_EQ(contentsOf(reused), contentsOf(renewed));
}

// An instance given its defaults before is checked again once its keys
// changed, even when it keeps as many as the definition makes: one key
// swapped for another, the same keys in another order, one spelled
// otherwise, or other items moved into it. It is then left as it is,
// without a box.
TEST(InstancesGivenTheirDefaultsAgain, AreCheckedAgainOnceTheirKeysChanged)
{
    clsgestorObjetos manager;
    const std::vector<Row> rows = {{.objeto = "LIB", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
                                   {.objeto = "LIB", .orden = 2, .campo = "Txt", .tipo = "STR", .valDef = "ab"},
                                   {.objeto = "LIB", .orden = 3, .campo = "Vacio", .tipo = "STR"}};
    objtest::loadQuietly(manager, rows);
    struct Case {
        const char* what;
        std::function<void(Collection&)> change;
    };
    const std::vector<Case> cases = {
        {"one key swapped for another",
         [](Collection& c) {
             ASSERT_TRUE(c.remove("Vacio"));
             ASSERT_TRUE(c.add(Variant("x"), "Otro"));
         }},
        {"the same keys in another order",
         [](Collection& c) {
             ASSERT_TRUE(c.remove("Num"));
             ASSERT_TRUE(c.add(Variant(std::int32_t(8)), "Num"));
         }},
        {"a key spelled otherwise",
         [](Collection& c) {
             ASSERT_TRUE(c.remove("Txt"));
             ASSERT_TRUE(c.remove("Vacio"));
             ASSERT_TRUE(c.add(Variant("x"), "txt"));
             ASSERT_TRUE(c.add(Variant(""), "Vacio"));
         }},
        {"other items moved in",
         [](Collection& c) {
             Collection other;
             for (const char* key : {"Txt", "Num", "Vacio"}) ASSERT_TRUE(other.add(Variant("v"), key));
             c = std::move(other);
         }},
    };
    for (const Case& c : cases) {
        Collection instance;
        ASSERT_TRUE(manager.booCrearObjeto("LIB", instance));
        ASSERT_TRUE(instance.replace("Txt", Variant("otro")));
        ASSERT_TRUE(manager.booReponerObjeto("LIB", instance)) << c.what;
        ASSERT_EQ(contentsOf(instance), (std::vector<std::string>{"Num=Long:3", "Txt=String:ab", "Vacio=String:"}));
        c.change(instance);
        ASSERT_EQ(instance.count(), 3) << c.what;
        const std::vector<std::string> before = contentsOf(instance);
        const std::vector<std::string> boxes =
            boxesOf(0, [&] { EXPECT_FALSE(manager.booReponerObjeto("LIB", instance)) << c.what; });
        EXPECT_TRUE(boxes.empty()) << c.what;
        EXPECT_EQ(contentsOf(instance), before) << c.what;
    }
}

// Given the number of the entity's list of properties as read just before,
// an instance is given its defaults as without it; a default changed since
// comes with a list read anew under another number, and counts at once.
TEST(InstancesGivenTheirDefaultsAgain, UnderTheNumberOfTheListReadBefore)
{
    clsgestorObjetos manager;
    const std::vector<Row> rows = {{.objeto = "LIB", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
                                   {.objeto = "LIB", .orden = 2, .campo = "Txt", .tipo = "STR", .valDef = "ab"}};
    objtest::loadQuietly(manager, rows);
    Collection reused;
    ASSERT_TRUE(manager.booCrearObjeto("LIB", reused));
    const std::string number3 = contentsOf(reused).at(0);
    runtime::Collection& row = *manager.definicion("LIB")->Propiedades->find("Txt")->collectionPtr();
    std::string held = "ab";
    std::uint64_t last = 0;
    for (const char* def : {"ab", "ab", "nuevo", "nuevo", ""}) {
        if (held != def) {
            ASSERT_TRUE(row.replace("VAL_DEF", Variant(def)));
        }
        std::uint64_t number = 0;
        ASSERT_NE(manager.etiquetas("LIB", number), nullptr);
        // The same list while nothing changed; another one after a change.
        if (last != 0) {
            EXPECT_EQ(number == last, held == def) << def;
        }
        held = def;
        last = number;
        ASSERT_TRUE(reused.replace("Txt", Variant("otro")));
        ASSERT_TRUE(reused.replace("Num", Variant(std::int32_t(8))));
        EXPECT_TRUE(manager.booReponerObjeto("LIB", number, reused)) << def;
        EXPECT_EQ(contentsOf(reused), (std::vector<std::string>{number3, std::string("Txt=String:") + def})) << def;
    }
}

// New instances made one after the other are each what the definition makes
// now, whatever became of the ones made before it, and follow a default
// changed in the dictionary at once.
TEST(NewInstances, AreWhatTheDefinitionMakesNowWhateverBecameOfTheLast)
{
    clsgestorObjetos manager;
    const std::vector<Row> rows = {{.objeto = "LIB", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
                                   {.objeto = "LIB", .orden = 2, .campo = "Imp", .tipo = "CUR"},
                                   {.objeto = "LIB", .orden = 3, .campo = "Flag", .tipo = "BOO", .valDef = "S"},
                                   {.objeto = "LIB", .orden = 4, .campo = "Txt", .tipo = "STR", .valDef = "ab"}};
    objtest::loadQuietly(manager, rows);
    const std::vector<std::string> made = {"Num=Long:3", "Imp=Currency:0", "Flag=Boolean:True", "Txt=String:ab"};
    runtime::Collection& row = *manager.definicion("LIB")->Propiedades->find("Txt")->collectionPtr();
    std::vector<std::string> expected = made;
    std::vector<std::unique_ptr<Collection>> kept;
    for (const char* def : {"ab", "ab", "ab", "nuevo", "nuevo", "nuevo", "ab"}) {
        if (expected.back() != std::string("Txt=String:") + def) {
            ASSERT_TRUE(row.replace("VAL_DEF", Variant(def)));
            expected.back() = std::string("Txt=String:") + def;
        }
        auto instance = std::make_unique<Collection>();
        ASSERT_TRUE(instance->add(Variant("old"), "Before"));
        ASSERT_TRUE(manager.booCrearObjeto("LIB", *instance));
        EXPECT_EQ(contentsOf(*instance), expected) << def;
        // What became of it is its own.
        ASSERT_TRUE(instance->replace("Txt", Variant(std::string(40, 'z'))));
        ASSERT_TRUE(instance->replace("Num", Variant(std::int32_t(-1))));
        ASSERT_TRUE(instance->add(Variant("x"), "Mas"));
        kept.push_back(std::move(instance));
    }
    for (const auto& instance : kept) EXPECT_EQ(instance->count(), 5);
}

namespace {

// The print module's record workers share the run's definitions, each
// through a dictionary of its own, and make new instances and give them
// their defaults again at once, half of them under the number their own
// dictionary gives the list. Round after round, with a default changed
// between rounds (while no worker runs), each worker's instances are what
// a dictionary of its own would make.
TEST(InstancesMadeByWorkersAtOnce, AreWhatADictionaryAloneMakes)
{
    const std::vector<Row> rows = {{.objeto = "LIB", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
                                   {.objeto = "LIB", .orden = 2, .campo = "Imp", .tipo = "CUR"},
                                   {.objeto = "LIB", .orden = 3, .campo = "Txt", .tipo = "STR"}};
    clsgestorObjetos run, alone;
    objtest::loadQuietly(run, rows);
    objtest::loadQuietly(alone, rows);
    const auto defaultOf = [](clsgestorObjetos& p_Manager) -> runtime::Collection& {
        return *p_Manager.definicion("LIB")->Propiedades->find("Txt")->collectionPtr();
    };
    const std::shared_ptr<clsgestorObjetos> workers[] = {objects::dictionaryForWorker(run),
                                                         objects::dictionaryForWorker(run)};
    constexpr int kInstances = 40;
    for (int round = 0; round < 100; ++round) {
        const Variant valor("r" + std::to_string(round));
        ASSERT_TRUE(defaultOf(run).replace("VAL_DEF", valor));
        ASSERT_TRUE(defaultOf(alone).replace("VAL_DEF", valor));
        Collection expected;
        ASSERT_TRUE(alone.booCrearObjeto("LIB", expected));

        std::vector<std::vector<std::string>> made[2];
        std::latch start(2);
        std::vector<std::thread> threads;
        for (int w = 0; w < 2; ++w)
            threads.emplace_back([&, w] {
                start.arrive_and_wait();
                std::vector<Collection> instances(kInstances);
                for (Collection& instance : instances) {
                    if (!workers[w]->booCrearObjeto("LIB", instance)) return;
                    instance.replace("Txt", Variant("cambiado"));
                }
                std::uint64_t number = 0;
                if (!workers[w]->etiquetas("LIB", number)) return;
                bool underNumber = false;
                for (Collection& instance : instances) {
                    underNumber = !underNumber;
                    if (underNumber ? workers[w]->booReponerObjeto("LIB", number, instance)
                                    : workers[w]->booReponerObjeto("LIB", instance))
                        made[w].push_back(contentsOf(instance));
                }
            });
        for (std::thread& thread : threads) thread.join();
        for (int w = 0; w < 2; ++w) {
            ASSERT_EQ(made[w].size(), std::size_t{kInstances}) << "worker " << w << ", round " << round;
            for (const std::vector<std::string>& contents : made[w])
                ASSERT_EQ(contents, contentsOf(expected)) << "worker " << w << ", round " << round;
        }
    }
}

}  // namespace
