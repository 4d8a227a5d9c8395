// The small object store: declarations, defaults, typed access and the boxes
// each failure shows.
#include "base/clsMiniGesObj.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::vb::Information;
using platform::vb::OK;
using platform::vb::OKOnly;
using runtime::Collection;
using runtime::Currency;
using runtime::Variant;

struct Shown {
    std::string title;
    std::string textStart;
    int style;
};

// Queues OK for each expected box, runs the work and checks the boxes.
template <class Work>
void expectBoxes(const std::vector<Shown>& expected, Work&& work) {
    for (std::size_t i = 0; i < expected.size(); ++i) testsupport::ui().answerMessage(OK);
    const std::size_t before = testsupport::ui().boxes().size();
    work();
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size() - before, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& box = boxes[before + i];
        EXPECT_EQ(box.title, expected[i].title) << i;
        EXPECT_EQ(box.text.rfind(expected[i].textStart, 0), 0u) << box.text;
        EXPECT_EQ(box.style, expected[i].style) << i;
    }
}

std::vector<std::string> keysOf(const Collection& collection) {
    std::vector<std::string> keys;
    for (std::int32_t i = 1; i <= collection.count(); ++i) keys.push_back(*collection.keyAt(i));
    return keys;
}

class Store : public ::testing::Test {
protected:
    bool property(const std::string& object, const std::string& name, const std::string& type,
                  const std::string& defaultValue, bool mandatory = false) {
        std::string field, delimiter;
        return store.booAgregarPropiedad(object, name, "desc " + name, type, mandatory, defaultValue, field, delimiter);
    }
    clsMiniGesObj store;
};

TEST_F(Store, RefusesAnObjectDeclaredTwiceWithoutRegardToCaseOrBlanks) {
    EXPECT_TRUE(store.booAgregarObjeto("obj1", "Primero", ""));
    expectBoxes({{"Agregar Objeto", "Esta clave ya está asociada", Information}},
                [&] { EXPECT_FALSE(store.booAgregarObjeto(" OBJ1 ", "Segundo", "T")); });
    Variant definition;
    ASSERT_TRUE(store.colObjetos->item("OBJ1", definition));
    Variant name, description;
    definition.collectionPtr()->item("OBJ_NOMBRE", name);
    definition.collectionPtr()->item("OBJ_DESCRIPCION", description);
    EXPECT_EQ(name, Variant("OBJ1"));
    EXPECT_EQ(description, Variant("Primero"));
}

TEST_F(Store, DeclaresTypesAndDefaults) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    struct Case {
        const char* name;
        const char* type;
        const char* defaultValue;
        Variant expected;
        const char* declaredType;
    };
    const Case cases[] = {
        {"l0", " lng ", "", Variant(std::int32_t{0}), "LNG"},
        {"l1", "LNG", "-1", Variant(std::int32_t{-1}), "LNG"},
        {"l2", "LNG", "2,5", Variant(std::int32_t{2}), "LNG"},  // regional decimal comma, half to even
        {"l3", "LNG", "3,5", Variant(std::int32_t{4}), "LNG"},
        {"b0", "BOO", "", Variant(false), "BOO"},
        {"b1", "BOO", "True", Variant(true), "BOO"},
        {"b2", "BOO", "0", Variant(false), "BOO"},
        {"s0", "STR", "  ", Variant("  "), "STR"},
        {"c0", "CUR", "", Variant(Currency()), "CUR"},
        {"c1", "CUR", "1.234,5", Variant(Currency::fromRaw(12345000)), "CUR"},
    };
    for (const Case& c : cases) EXPECT_TRUE(property("C", c.name, c.type, c.defaultValue)) << c.name;
    Collection instance;
    ASSERT_TRUE(store.booCrearObjeto("c", instance));
    for (const Case& c : cases) {
        Variant value;
        ASSERT_TRUE(instance.item(c.name, value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(store.strPropiedadTipo("C", c.name), c.declaredType);
    }
}

TEST_F(Store, RefusesUnknownTypesAndDefaultsThatDoNotConvert) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    expectBoxes({{"", "La propiedad 'P1' tiene un tipo desconocido: 'INT'.", Information}},
                [&] { EXPECT_FALSE(property("C", "p1", "INT", "")); });
    expectBoxes({{"Agregar Propiedad", "No coinciden los tipos", Information}},
                [&] { EXPECT_FALSE(property("C", "p2", "LNG", "abc")); });
    EXPECT_EQ(store.colPropiedades("C")->count(), 0);
}

TEST_F(Store, FillsEmptyFieldAndDelimiterBackIntoTheCaller) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    std::string field, delimiter;
    ASSERT_TRUE(store.booAgregarPropiedad("C", " nif ", "  Número  ", "STR", true, "", field, delimiter));
    EXPECT_EQ(field, "NIF");
    EXPECT_EQ(delimiter, "'");
    std::string ownField = "CAMPO_NIF", blank = " ";
    ASSERT_TRUE(store.booAgregarPropiedad("C", "otro", "", "STR", false, "", ownField, blank));
    EXPECT_EQ(store.strPropiedadCampoBD("C", "OTRO"), "CAMPO_NIF");
    EXPECT_EQ(store.strPropiedadSeparadorBD("C", "OTRO"), " ");
    EXPECT_EQ(store.strPropiedadDescripcion("C", "NIF"), "Número");
    EXPECT_EQ(store.booPropiedadObligatorio("C", "NIF"), "True");
    EXPECT_EQ(store.booPropiedadObligatorio("C", "otro"), "False");
}

TEST_F(Store, APropertyOfAnUndeclaredObjectGivesTwoMessages) {
    expectBoxes({{"Agregar Propiedad", "", Information},
                 {"", "Antes de agregar la propiedad 'P', debe crear el objeto 'NADA'.", Information}},
                [&] { EXPECT_FALSE(property(" nada", "p", "STR", "")); });
}

TEST_F(Store, CreatingAnInstanceReplacesWhatTheCollectionHeld) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    ASSERT_TRUE(property("C", "a", "STR", "x"));
    ASSERT_TRUE(property("C", "b", "LNG", "5"));
    Collection instance;
    instance.add(Variant("one"));
    instance.add(Variant("two"), "A");
    instance.add(Variant(3.0), "Z");
    ASSERT_TRUE(store.booCrearObjeto(" c ", instance));
    EXPECT_EQ(keysOf(instance), (std::vector<std::string>{"A", "B"}));

    expectBoxes({{"Crear Objeto", "", Information}, {"", "No se encuentra la definición del objeto 'NADA'", Information}},
                [&] { EXPECT_FALSE(store.booCrearObjeto("nada", instance)); });
    EXPECT_EQ(instance.count(), 0);
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No se encuentra la definición del objeto 'NADA'");
}

TEST_F(Store, TypedWritesMoveTheEntryToTheEndAndReadsGiveItBack) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    ASSERT_TRUE(property("C", "s", "STR", ""));
    ASSERT_TRUE(property("C", "n", "LNG", ""));
    ASSERT_TRUE(property("C", "m", "CUR", ""));
    ASSERT_TRUE(property("C", "f", "BOO", ""));
    Collection instance;
    ASSERT_TRUE(store.booCrearObjeto("C", instance));
    store.strValor(instance, "c", " s ", "texto");
    EXPECT_EQ(keysOf(instance), (std::vector<std::string>{"N", "M", "F", "S"}));
    store.lngValor(instance, "C", "n", -7);
    store.curValor(instance, "C", "m", Currency::fromRaw(15000));
    store.booValor(instance, "C", "f", true);
    EXPECT_EQ(store.strValor(instance, "C", "S"), "texto");
    EXPECT_EQ(store.lngValor(instance, "C", "N"), -7);
    EXPECT_EQ(store.curValor(instance, "C", "M"), Currency::fromRaw(15000));
    EXPECT_TRUE(store.booValor(instance, "C", "F"));
}

TEST_F(Store, AccessOfTheWrongTypeShowsTheTypeMessageOnly) {
    ASSERT_TRUE(store.booAgregarObjeto("C", "", ""));
    ASSERT_TRUE(property("C", "s", "STR", "abc"));
    Collection instance;
    ASSERT_TRUE(store.booCrearObjeto("C", instance));
    const std::string message = "El tipo de la propiedad 'S' del objeto 'C' es 'STR' pretende utilizarla como 'LNG'";
    expectBoxes({{"", message, OKOnly}}, [&] { store.lngValor(instance, "C", "S", 5); });
    EXPECT_EQ(store.strValor(instance, "C", "S"), "abc");
    expectBoxes({{"", message, OKOnly}}, [&] { EXPECT_EQ(store.lngValor(instance, "C", "S"), 0); });
}

TEST_F(Store, ReadingAPropertyMissingFromTheInstanceReportsAndGivesEmpty) {
    ASSERT_TRUE(store.booAgregarObjeto("A", "", ""));
    ASSERT_TRUE(store.booAgregarObjeto("B", "", ""));
    ASSERT_TRUE(property("A", "x", "STR", "a"));
    ASSERT_TRUE(property("B", "y", "STR", "b"));
    Collection instanceOfB;
    ASSERT_TRUE(store.booCrearObjeto("B", instanceOfB));
    expectBoxes({{"Property get strValor", "", Information},
                 {"", "No se encuentra la propiedad 'X' del objeto 'A'.", OKOnly}},
                [&] { EXPECT_EQ(store.strValor(instanceOfB, "A", "X"), ""); });
    expectBoxes({{"Property Let strValor", "", Information},
                 {"", "No se encuentra la propiedad 'X' del objeto 'A'.", OKOnly}},
                [&] { store.strValor(instanceOfB, "A", "X", "z"); });
    EXPECT_EQ(keysOf(instanceOfB), (std::vector<std::string>{"Y"}));
    expectBoxes({{"Tipo Correcto", "", Information}, {"", "El objeto 'NADA' no se encuentra definido.", OKOnly}},
                [&] { EXPECT_FALSE(store.booValor(instanceOfB, "nada", "Y")); });
    expectBoxes({{"Tipo Correcto", "", Information},
                 {"", "La propiedad 'Z' del objeto 'A' no se encuentra definida.", OKOnly}},
                [&] { EXPECT_EQ(store.curValor(instanceOfB, "A", "z"), Currency()); });
}

TEST_F(Store, QueriesUseTheNamesAsPassed) {
    ASSERT_TRUE(store.booAgregarObjeto("obj", "", "TABLA_OBJ"));
    ASSERT_TRUE(property("OBJ", "uno", "STR", ""));
    ASSERT_TRUE(property("OBJ", "dos", "LNG", ""));
    EXPECT_EQ(store.strObjetoTabla("Obj"), "TABLA_OBJ");
    EXPECT_EQ(store.strPropiedadDescripcion("OBJ", 2), "desc dos");

    const runtime::CollectionPtr names = store.colPropiedades("obj");
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(*names->find(1), Variant("UNO"));
    EXPECT_EQ(names->keyAt(1), nullptr);

    ASSERT_TRUE(store.booAgregarObjeto("vacio", "", ""));
    EXPECT_EQ(store.colPropiedades("VACIO")->count(), 0);
    expectBoxes({{"Obtener colPropiedades", "", Information}},
                [&] { EXPECT_EQ(store.colPropiedades(" OBJ")->count(), 0); });
    expectBoxes({{"Tipo de Propiedad", "", Information}}, [&] { EXPECT_EQ(store.strPropiedadTipo("OBJ", "tres"), ""); });
    expectBoxes({{"Tabla del objeto", "", Information}}, [&] { EXPECT_EQ(store.strObjetoTabla("otro"), ""); });
}

}  // namespace
