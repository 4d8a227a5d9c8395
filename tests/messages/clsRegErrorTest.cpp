// Texts of error-list entries in both languages, their description records,
// the call by name, and the key list.
#include "messages/clsRegError.h"

#include <gtest/gtest.h>

#include "MessagesFixture.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsIdentificacion.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"

namespace {

using messagestest::answerOk;

// Supplies entries that are registered through a real list, so their names and values have already
// been normalised and checked against the catalogue when the texts are composed.
struct EntryTest : ::testing::Test {
    std::shared_ptr<clsGestorErrores> manager = messagestest::loadedManager();
    std::shared_ptr<clsListaErrores> list = manager->objCrearListaErrores();

    // Registers a finding with object index 3, field index 7 and value "v", then fetches the last
    // position, where a new entry goes. Use it only with findings the catalogue accepts: after a
    // refusal the last position would still be that of an earlier entry.
    std::shared_ptr<clsRegError> entry(std::int32_t code, const char* object, const char* field,
                                       const char* complement = "")
    {
        EXPECT_TRUE(list->booAgregarError(code, object, 3, field, "", 7, 0, "v", "", complement));
        return list->objRegistro(list->lngNumErrores());
    }
};

TEST_F(EntryTest, FullTextCarriesTheLabelOfTheFieldNamed)
{
    // A real field gives the label "Campo:" or "Eremua:" with its description, and its name is
    // written back: NOMBRE is shown as "Izena" but returned as NOMBRE. A pseudo-field gives a
    // label of its own and leaves the caller's text alone. A complement of blanks adds nothing,
    // while "b12" adds ". B12".
    struct Case {
        std::int32_t code;
        const char* field;
        const char* language;
        const char* complement;
        const char* expected;
        const char* fieldBack;  // the caller's field-name text afterwards
    } cases[] = {
        {1, "NIF", "C", "", "Campo: NIF\rDato obligatorio", "NIF"},
        {1, "NOMBRE", "E", "", "Eremua: Izena\rDerrigorrezko datua", "NOMBRE"},
        {1, "$GENERAL", "E", "", "Akatsa: Derrigorrezko datua", "sin tocar"},
        {3, "$AVISO", "E", "", "Oharra: Izen zalantzazkoa 2013", "sin tocar"},
        // The label follows the field, not the kind of the code.
        {1, "$aviso", "C", "", "Aviso: Dato obligatorio", "sin tocar"},
        {3, "$GENERAL", "C", "", "Error: Nombre dudoso en 2014", "sin tocar"},
        // Only "E" exactly is Basque.
        {1, "NIF", "e", "", "Campo: NIF\rDato obligatorio", "NIF"},
        {1, "NIF", "", "  ", "Campo: NIF\rDato obligatorio", "NIF"},
        {2, "NIF", "C", "b12", "Campo: NIF\rNIF incorrecto. B12", "NIF"},
    };
    for (const Case& c : cases) {
        const auto e = entry(c.code, "DECLARANTE", c.field, c.complement);
        ASSERT_TRUE(e);
        // A marker no field is called, so that an untouched argument can be told from one that was
        // written.
        std::string field = "sin tocar";
        EXPECT_EQ(e->strMsgBox(manager.get(), c.language, field), c.expected) << c.field << c.language;
        EXPECT_EQ(field, c.fieldBack) << c.field << c.language;
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(EntryTest, PartsAndDescriptionRecord)
{
    const auto e = entry(2, "factura", "importe", "con texto");
    std::string fieldDescription, errorDescription, kind;
    e->ObtenerPartesError(manager.get(), "C", fieldDescription, errorDescription, kind);
    // The marker in this field description is handed back as it is written, not replaced by a
    // value.
    EXPECT_EQ(fieldDescription, "Importe {$EJERCICIO$}");
    // Here the complement is joined to the error text, unlike in the record below.
    EXPECT_EQ(errorDescription, "NIF incorrecto. CON TEXTO");
    EXPECT_EQ(kind, "GRAVE");

    const auto record = e->objPropiedades(manager.get(), "E");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->strObjeto_Nombre, "FACTURA");
    EXPECT_EQ(record->strObjeto_Descripcion, "Faktura 2014");
    // The record holds the indexes as text. This 3, the 7 and the "V" below come from the fixed
    // arguments of entry().
    EXPECT_EQ(record->strObjeto_Index, "3");
    EXPECT_EQ(record->strCampo_Nombre, "IMPORTE");
    EXPECT_EQ(record->strCampo_Index, "7");
    EXPECT_EQ(record->strCampo_Valor, "V");
    EXPECT_EQ(record->strCampo_Descripcion, "Zenbatekoa");
    EXPECT_EQ(record->strCampoAdicional_Nombre, "");
    // Without an additional field the index still reads "0", so the empty name is what tells that
    // there is none.
    EXPECT_EQ(record->strCampoAdicional_Index, "0");
    EXPECT_EQ(record->strCampoAdicional_Descripcion, "");
    EXPECT_EQ(record->strError_Codigo, 2);
    EXPECT_EQ(record->strError_Tipo, "GRAVE");
    // Without the complementary text, which has a variable of its own.
    EXPECT_EQ(record->strError_Descripcion, "IFZ okerra");
    EXPECT_EQ(record->strTextoComplementario, "CON TEXTO");
    // The record refers to the entry's own collection rather than to an equal copy.
    EXPECT_EQ(record->colValoresAdicionales, e->colValoresAdicionales);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(EntryTest, CallsByNameWriteTheFieldBack)
{
    auto values = runtime::Collection::create();
    ASSERT_TRUE(list->booAgregarError(1, "DECLARANTE", 0, "NIF", "", 0, 0, "", "", "", values));
    const auto e = list->objRegistro(1);
    EXPECT_EQ(e->colValoresAdicionales, values);

    // The third argument starts empty and is an output: after the call it must hold the field
    // name, as the reference parameter does in a direct call.
    platform::Arguments arguments{runtime::Variant(std::shared_ptr<runtime::Object>(manager)), runtime::Variant("C"),
                                  runtime::Variant("")};
    runtime::Variant result;
    ASSERT_TRUE(platform::callByName(runtime::Variant(std::shared_ptr<runtime::Object>(e)), "strMsgBox", arguments,
                                     result));
    EXPECT_EQ(result, runtime::Variant("Campo: NIF\rDato obligatorio"));
    EXPECT_EQ(arguments[2], runtime::Variant("NIF"));
    platform::Arguments none;
    // Members are found whatever the case of the name, and a property is read by calling it
    // without arguments.
    ASSERT_TRUE(e->invoke("STROBJETO", none, result));
    EXPECT_EQ(result, runtime::Variant("DECLARANTE"));
    runtime::Error error;
    // An unknown member is reported through the return value and the error object, not through a
    // box.
    EXPECT_FALSE(e->invoke("borrar", none, result, &error));
    EXPECT_EQ(error.number, 438);
    // Without a manager the composition fails under its own title.
    std::string field;
    answerOk(1);
    EXPECT_EQ(e->strMsgBox(nullptr, "C", field), "");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
}

TEST(clsIdentificacion, KeysAreBlindToCaseAndBlanks)
{
    clsIdentificacion keys;
    // Named variables are needed because both arguments are written back in their normalised form.
    std::string key = " nif ", value = " b12 ";
    EXPECT_TRUE(keys.booAgregarClave(key, value));
    EXPECT_EQ(key, "NIF");
    EXPECT_EQ(value, "B12");
    std::string again = "Nif", other = "x";
    answerOk(1);
    // "Nif" normalises to the key already stored, so it is refused and the first value stays, as
    // the lookup below confirms.
    EXPECT_FALSE(keys.booAgregarClave(again, other));
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "La clave NIF ya existe en la lista de claves");
    std::string ask = "nif ";
    EXPECT_EQ(keys.strValorClave(ask), "B12");
    std::string missing = "otra";
    answerOk(1);
    EXPECT_EQ(keys.strValorClave(missing), "");
    // The second box of the test: the refused duplicate left the first, and the record is not
    // cleared in between.
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "La clave OTRA no existe en la lista de claves");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "Valor Clave");
}

}  // namespace
