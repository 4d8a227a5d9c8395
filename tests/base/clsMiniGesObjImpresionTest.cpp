// The print module's small object store: separators left to the type,
// Boolean defaults from "S" and "X", values for SQL, possible values and
// the check of mandatory values.
#include "base/clsMiniGesObj.h"

#include "BaseTestSupport.h"
#include "runtime/Text.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ui;

class PrintStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.booAgregarObjeto("OBJ", "Objeto", "TABLA")); }
    bool declare(const char* property, const char* type, const char* defaultValue, std::string separator,
                 bool mandatory = false)
    {
        std::string field;
        const std::string before = separator;
        const bool ok = store.booAgregarPropiedad("OBJ", property, std::string("Desc ") + property, type, mandatory,
                                                  defaultValue, field, separator);
        EXPECT_EQ(separator, before);  // the caller's separator never changes
        if (ok) {
            EXPECT_EQ(field, runtime::toUpper(property));
        }
        return ok;
    }
    clsMiniGesObj store{clsMiniGesObj::Variante::Impresion};
};

TEST_F(PrintStore, SeparatorsByTypeOrAsPassed)
{
    struct Case {
        const char* property;
        const char* type;
        const char* separator;
        const char* stored;
    };
    const Case cases[] = {{"S1", "STR", "SIN_DEFINIR", "'"}, {"B1", "BOO", "SIN_DEFINIR", "'"},
                          {"C1", "CUR", "SIN_DEFINIR", ""},  {"L1", "LNG", "SIN_DEFINIR", ""},
                          {"S2", "STR", "", ""},             {"L2", "LNG", "#", "#"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        ASSERT_TRUE(declare(c.property, c.type, "", c.separator));
        EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ", c.property), c.stored);
    }
    EXPECT_EQ(store.strPropiedadValorDefecto("OBJ", "L1"), "0");
    EXPECT_EQ(store.strPropiedadDescripcion("OBJ", 1), "Desc S1");
}

TEST_F(PrintStore, BooleanDefaultsComeFromSOrX)
{
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {{"s", true}, {"S", true}, {" X ", true}, {"N", false}, {"", false}, {"1", false}, {"TRUE", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string name = "B" + std::to_string(++n);
        ASSERT_TRUE(declare(name.c_str(), "BOO", c.text, "SIN_DEFINIR"));
        runtime::Collection values;
        ASSERT_TRUE(store.booCrearObjeto("OBJ", values));
        EXPECT_EQ(store.booValor(values, "OBJ", name), c.value);
    }
}

TEST_F(PrintStore, BadDefaultsAndRepeatedPropertiesDeclareNothing)
{
    basetest::answerBoxes(1);
    EXPECT_FALSE(declare("L1", "LNG", "abc", "SIN_DEFINIR"));
    ASSERT_TRUE(declare("S1", "STR", "primero", "SIN_DEFINIR"));
    basetest::answerBoxes(1);
    EXPECT_FALSE(declare("S1", "STR", "segundo", "SIN_DEFINIR"));
    EXPECT_EQ(store.strPropiedadValorDefecto("OBJ", "S1"), "primero");
    EXPECT_EQ(store.colPropiedades("OBJ")->count(), 1);
}

TEST_F(PrintStore, ValuesForSql)
{
    ASSERT_TRUE(declare("S", "STR", "  texto  ", "SIN_DEFINIR"));
    ASSERT_TRUE(declare("B", "BOO", "S", "SIN_DEFINIR"));
    ASSERT_TRUE(declare("N", "BOO", "", "SIN_DEFINIR"));
    ASSERT_TRUE(declare("L", "LNG", "-3", "SIN_DEFINIR"));
    ASSERT_TRUE(declare("C", "CUR", "1.234,5", "SIN_DEFINIR"));
    runtime::Collection values;
    ASSERT_TRUE(store.booCrearObjeto("OBJ", values));
    EXPECT_EQ(store.strValorSQL(values, "obj", " s "), "texto");
    EXPECT_EQ(store.strValorSQL(values, "OBJ", "B"), "S");
    EXPECT_EQ(store.strValorSQL(values, "OBJ", "N"), "");
    EXPECT_EQ(store.strValorSQL(values, "OBJ", "L"), "-3");
    EXPECT_EQ(store.strValorSQL(values, "OBJ", "C"), "1234.5");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(PrintStore, PossibleValuesKeepTheFirstOfACode)
{
    ASSERT_TRUE(declare("S", "STR", "", "SIN_DEFINIR"));
    ASSERT_TRUE(store.booAgregarValorPosible("OBJ", "S", "A", "Primera"));
    basetest::answerBoxes(1);
    EXPECT_FALSE(store.booAgregarValorPosible("OBJ", "S", "A", "Otra"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(ui().boxes()[0].text.rfind("Agregar Valor  (A,Otra).\r\n", 0), 0u);
    const runtime::CollectionPtr possible = store.colValoresPosibles("OBJ", "S");
    ASSERT_TRUE(possible);
    EXPECT_EQ(possible->count(), 1);
}

TEST_F(PrintStore, MandatoryBlanksAndZerosAreMissing)
{
    ASSERT_TRUE(declare("S", "STR", "   ", "SIN_DEFINIR", true));
    ASSERT_TRUE(declare("L", "LNG", "0", "SIN_DEFINIR", true));
    ASSERT_TRUE(declare("B", "BOO", "", "SIN_DEFINIR", true));
    ASSERT_TRUE(declare("O", "STR", "", "SIN_DEFINIR", false));
    runtime::Collection values;
    ASSERT_TRUE(store.booCrearObjeto("OBJ", values));
    runtime::Collection errors;
    store.AgregarError("X", "vieja", "anterior", errors);
    EXPECT_FALSE(store.booValidarDatosObligatorios("OBJ", values, errors));
    ASSERT_EQ(errors.count(), 2);
    const auto field = [&](int i, const char* key) {
        std::string text;
        errors.find(i)->collectionPtr()->find(std::string_view(key))->toString(text);
        return text;
    };
    EXPECT_EQ(field(1, "CAMPO"), "S");
    EXPECT_EQ(field(1, "ERROR"), "Falta dato obligatorio.");
    EXPECT_EQ(field(2, "CAMPO"), "L");
    EXPECT_EQ(field(2, "DESCRIPCION"), "Desc L");

    store.strValor(values, "OBJ", "S", "dato");
    store.lngValor(values, "OBJ", "L", 7);
    EXPECT_TRUE(store.booValidarDatosObligatorios("OBJ", values, errors));
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(PrintStore, MostrarErrorShowsTheFieldLineOnlyWhenThereIsOne)
{
    runtime::Collection errors;
    store.AgregarError("S", "", "Sin campo.", errors);
    store.AgregarError("S", "Nombre", "Con campo.", errors);
    basetest::answerBoxes(2);
    store.MostrarError("Titulo", *errors.find(1)->collectionPtr());
    store.MostrarError("Titulo", *errors.find(2)->collectionPtr());
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>{"Error: Sin campo.", "Campo: Nombre\r\nError: Con campo."}));
    EXPECT_EQ(ui().boxes()[0].title, "Titulo");
}

}  // namespace
