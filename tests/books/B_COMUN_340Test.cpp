// Blocked fields of the cash-amount and property-transfers records.
#include "BooksFixture.h"

#include "books/B_COMUN_340.h"
#include "objects/clsgestorObjetos.h"

namespace {

using bookstest::cur;
using runtime::Variant;

// The tests build a list of blocked fields, check a record against it and read back the fields
// that offend. A field offends when it holds something other than empty, zero or its one permitted
// value.
class CamposBloqueados : public bookstest::BooksTest {
protected:
    // The flag picks the list: the one for property transfers or the one for cash amounts. Returns
    // the CAMPO of each field found, in the order of the check, so a case can compare the whole
    // result and not just its size.
    std::vector<std::string> offending(const runtime::Collection& data, bool transfers)
    {
        // A new list for each call, since the functions that fill it append to what is there.
        runtime::Collection list;
        if (transfers)
            B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ(list);
        else
            B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_TQ(list);
        runtime::Collection found;
        const bool clean = B_COMUN_340::booComprobarCamposBloqueados(*books::bookServices().objetos, data, list, found);
        std::vector<std::string> out;
        for (const Variant& item : found) {
            std::string campo;
            item.collectionPtr()->find("CAMPO")->toString(campo);
            out.push_back(campo);
        }
        // The result and the list must agree: true goes with no field found, false with at least
        // one.
        EXPECT_EQ(clean, out.empty());
        return out;
    }
    // An issued record with nothing in any blocked field.
    runtime::CollectionPtr blank()
    {
        const auto data = record("E", 1);
        set(*data, "LF_EXP", "EXP_NUM_FACTURAS", Variant::makeLong(0));
        set(*data, "LF_EXP", "EXP_NUM_REGISTROS", Variant::makeLong(0));
        set(*data, "LF_EXP", "EXP_SITUACION", Variant::makeLong(0));
        return data;
    }
};

// Positions in the collection start at 1, so 9 is the ninth field and 18 the last. The transfers
// list is one longer.
TEST_F(CamposBloqueados, ListsInTheirOrder)
{
    runtime::Collection list;
    B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_TQ(list);
    // An ASSERT, because the lookups below dereference what find returns.
    ASSERT_EQ(list.count(), 18);
    std::string ninth, last;
    list.find(9)->collectionPtr()->find("CB_CAMPO")->toString(ninth);
    list.find(18)->collectionPtr()->find("CB_CAMPO")->toString(last);
    EXPECT_EQ(ninth, "EXP_NUM_FACTURAS");
    EXPECT_EQ(last, "EXP_IMPTE_TRANSMISIONES");
    runtime::Collection transfers;
    B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ(transfers);
    EXPECT_EQ(transfers.count(), 19);
}

// Reads both lists into plain structs first, so that order, permitted values and zero marks can be
// compared by index.
TEST_F(CamposBloqueados, ThePrintModulesListsHaveTheirSignFieldsAndZeroMarks)
{
    struct Entrada {
        std::string objeto, campo, valor;
        bool permitir = false, tcn = false;
    };
    // Copies out of each entry the object, the field, the permitted value and the two flags. The
    // entries are collections themselves, read by key.
    const auto leer = [](const runtime::Collection& lista) {
        std::vector<Entrada> out;
        for (const Variant& item : lista) {
            const runtime::Collection& e = *item.collectionPtr();
            Entrada x;
            e.find("CB_OBJETO")->toString(x.objeto);
            e.find("CB_CAMPO")->toString(x.campo);
            e.find("CB_VALOR_PERMITIDO")->toString(x.valor);
            e.find("CB_PERMITIR_VALOR")->tryGetBoolean(x.permitir);
            e.find("CB_TCN")->tryGetBoolean(x.tcn);
            out.push_back(x);
        }
        return out;
    };
    runtime::Collection metalico, transmisiones;
    B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_WV(metalico);
    B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_WV(transmisiones);
    const std::vector<Entrada> m = leer(metalico), t = leer(transmisiones);
    // The sizes are asserted before entries 22 and 23 are read by index, counted from 0 here,
    // unlike the collections.
    ASSERT_EQ(m.size(), 23u);
    ASSERT_EQ(t.size(), 24u);
    EXPECT_EQ(m.front().objeto + "." + m.front().campo, "LIBRO_COM.CLAVE_OPER");
    EXPECT_EQ(m[3].campo, "SIGNO_BASE_IMPONIBLE");
    EXPECT_EQ(m.back().objeto + "." + m.back().campo, "LIBRO_EXP.EXP_IMPTE_TRANSMISIONES");
    EXPECT_TRUE(m.back().tcn);
    // The transfers list ends with the cash amount and its year. The amount treats zero marks as
    // empty; the year has neither flag.
    EXPECT_EQ(t[22].campo, "EXP_IMPTE_METALICO");
    EXPECT_TRUE(t[22].tcn);
    EXPECT_EQ(t[23].campo, "EXP_EJ_METALICO");
    EXPECT_FALSE(t[23].tcn || t[23].permitir);
    // Only the two counts admit a value, and it is 1.
    for (const std::vector<Entrada>* lista : {&m, &t})
        for (const Entrada& e : *lista) {
            // The permitted value goes with its flag: "1" where the flag is set, empty text
            // everywhere else. A new field in either list that admits a value would fail here
            // until it is named.
            const bool cuenta = e.campo == "EXP_NUM_FACTURAS" || e.campo == "EXP_DESGLOSE";
            EXPECT_EQ(e.permitir, cuenta) << e.campo;
            EXPECT_EQ(e.valor, cuenta ? "1" : "") << e.campo;
            // The amount of the other kind of record is the one field with the zero mark:
            // transfers in the cash list, cash in the transfers list.
            const bool otroImporte = e.campo == "EXP_IMPTE_TRANSMISIONES" || e.campo == "EXP_IMPTE_METALICO";
            EXPECT_EQ(e.tcn, otroImporte) << e.campo;
        }
    // A list is appended to, never emptied.
    B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_WV(metalico);
    // 23 entries from the first call and 23 more from this one.
    EXPECT_EQ(metalico.count(), 46);
}

// A count of 1 is permitted and 2 is not; a base of 0.01 offends and 0 doesn't. The text " "
// counts as empty, but "0,0" offends, because this field isn't marked to take zero marks as empty.
// Each kind of record is also tried with the amount of the other kind.
TEST_F(CamposBloqueados, OffendingFieldsOfASpecialRecord)
{
    struct Case {
        const char* object;
        const char* property;
        Variant value;
        bool transfers;
        std::vector<std::string> found;
    } cases[] = {
        {"LF_EXP", "EXP_NUM_FACTURAS", Variant::makeLong(1), false, {}},
        {"LF_EXP", "EXP_NUM_FACTURAS", Variant::makeLong(2), false, {"EXP_NUM_FACTURAS"}},
        {"LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("0.01")), false, {"COM_BASE_IMPONIBLE"}},
        {"LF_COM", "COM_BASE_IMPONIBLE", Variant(cur("0")), false, {}},
        {"LF_EXP", "EXP_IMPTE_METALICO", Variant(cur("5")), true, {"EXP_IMPTE_METALICO"}},
        {"LF_EXP", "EXP_EJ_METALICO", Variant::makeLong(2013), true, {"EXP_EJ_METALICO"}},
        {"LF_EXP", "EXP_IMPTE_TRANSMISIONES", Variant(cur("5")), false, {"EXP_IMPTE_TRANSMISIONES"}},
        {"LF_COM", "COM_ID_FACTURA", Variant(" "), false, {}},
        {"LF_COM", "COM_ID_FACTURA", Variant("0,0"), false, {"COM_ID_FACTURA"}},
    };
    for (const Case& c : cases) {
        // A new record for each case, so that the value of the last one can't offend again.
        const auto data = blank();
        set(*data, c.object, c.property, c.value);
        EXPECT_EQ(offending(*data, c.transfers), c.found) << c.property;
    }
    // Offending fields are handed back in the collection and not told to the user.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The text is made of a space, signs, zeros and separators alone. With the flag it is as good as
// empty and the check passes; without it the same text is one offending field.
TEST_F(CamposBloqueados, TextOfZeroMarksIsEmptyOnlyWhenAsked)
{
    const auto data = blank();
    set(*data, "LF_COM", "COM_ID_FACTURA", Variant(" +0,0.-"));
    for (const bool tcn : {true, false}) {
        runtime::Collection list, found;
        // The object is given padded and both names in small letters, and the field is still
        // matched with LF_COM.COM_ID_FACTURA.
        B_COMUN_340::AgregarCampoBloqueado(" lf_com ", "com_id_factura", list, false, "", tcn);
        EXPECT_EQ(B_COMUN_340::booComprobarCamposBloqueados(*books::bookServices().objetos, *data, list, found), tcn);
        EXPECT_EQ(found.count(), tcn ? 0 : 1);
    }
}

}  // namespace
