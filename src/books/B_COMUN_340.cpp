// Blocked fields of the special issued-invoice records.
#include "books/B_COMUN_340.h"

#include "runtime/Text.h"
#include "base/FCC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"

namespace B_COMUN_340 {
namespace {

// Builds lists of record fields that must stay empty, or may hold just one given value, and checks
// a record against such a list. The public list builders append entries through
// AgregarCampoBloqueado, each entry a small keyed collection of object, field, permission, allowed
// value and TCN flag. booComprobarCamposBloqueados then walks the list, reads each field through
// the object manager and appends the offending ones to a result collection. The builders do not
// empty the list they are given, so the caller passes a fresh one for each kind of record.
const char* const kComunes[] = {"COM_CLAVE_OPERACION", "COM_FECHA_OPERACION", "COM_TIPO_IMPOSITIVO",
                                "COM_BASE_IMPONIBLE",  "COM_CUOTA_IMPUESTO",  "COM_IMPORTE_TOTAL_FACTURA",
                                "COM_BASE_IMPONIBLE_COSTE", "COM_ID_FACTURA"};

// Shared start of the two TQ lists: the common fields must be empty, while the two counts may be
// empty or hold 1.
void addCommonAndCounts(runtime::Collection& list)
{
    for (const char* field : kComunes) AgregarCampoBloqueado("LF_COM", field, list, false, "", false);
    AgregarCampoBloqueado("LF_EXP", "EXP_NUM_FACTURAS", list, true, "1", false);
    AgregarCampoBloqueado("LF_EXP", "EXP_NUM_REGISTROS", list, true, "1", false);
}

// Gives "" when the key is absent, so a caller cannot tell a missing item from an empty one.
std::string itemText(const runtime::Collection& entry, const char* key)
{
    std::string text;
    if (const runtime::Variant* item = entry.find(key)) item->toString(text);
    return text;
}

// Stays false when the key is absent or its value is no boolean; for CB_PERMITIR_VALOR that means
// the strict rule, where the field must be empty.
bool itemFlag(const runtime::Collection& entry, const char* key)
{
    bool flag = false;
    if (const runtime::Variant* item = entry.find(key)) item->tryGetBoolean(flag);
    return flag;
}

// Only blanks, signs, points, commas and zeros: a text that means nothing.
bool onlyZeroMarks(const std::string& text)
{
    // An empty text passes too, since no character refuses it. "-0,00" passes; "0,01" fails at the
    // 1.
    for (const char c : text)
        if (c != ' ' && c != '+' && c != '-' && c != '.' && c != ',' && c != '0') return false;
    return true;
}

}  // namespace

// Appends one entry without a key, so the list keeps the order of the calls and accepts the same
// field twice; the check would then report that field twice.
void AgregarCampoBloqueado(const std::string& p_strObjeto, const std::string& p_strCampo, runtime::Collection& p_colLista,
                           bool p_booPermitirValor, const std::string& p_strValorPermitido, bool p_booTCN)
{
    platform::guarded("AgregarCampoBloqueado", [&] {
        auto entry = runtime::Collection::create();
        // Object and field are normalised here because the check uses them as they stand for its
        // lookups: " lf_exp " becomes "LF_EXP". The allowed value is stored as given.
        entry->add(runtime::Variant(runtime::toUpper(runtime::trim(p_strObjeto))), "CB_OBJETO");
        entry->add(runtime::Variant(runtime::toUpper(runtime::trim(p_strCampo))), "CB_CAMPO");
        entry->add(runtime::Variant(p_booPermitirValor), "CB_PERMITIR_VALOR");
        entry->add(runtime::Variant(p_strValorPermitido), "CB_VALOR_PERMITIDO");
        entry->add(runtime::Variant(p_booTCN), "CB_TCN");
        p_colLista.add(runtime::Variant(entry));
    });
}

// EXP_IMPTE_TRANSMISIONES is blocked here, while EXP_IMPTE_METALICO and EXP_EJ_METALICO are left
// off the list, so the check never reports them for this kind of record.
void ObtenerCamposBloqueados_RegEspecial_Metalico_TQ(runtime::Collection& p_colLista)
{
    platform::guarded("ObtenerCamposBloqueados_RegEspecial_Metalico_TQ", [&] {
        addCommonAndCounts(p_colLista);
        for (const char* field : {"EXP_INTERVALO_INICIO", "EXP_INTERVALO_FIN", "EXP_ID_RECTIFICADA", "EXP_RECARGO_EQ_TIPO",
                                  "EXP_RECARGO_EQ_CUOTA", "EXP_SITUACION", "EXP_REFERENCIA", "EXP_IMPTE_TRANSMISIONES"})
            AgregarCampoBloqueado("LF_EXP", field, p_colLista, false, "", false);
    });
}

// Mirror of the Metalico list: the two METALICO fields are blocked and EXP_IMPTE_TRANSMISIONES is
// left free. A field added for both kinds has to go into both lists.
void ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ(runtime::Collection& p_colLista)
{
    platform::guarded("ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ", [&] {
        addCommonAndCounts(p_colLista);
        for (const char* field : {"EXP_INTERVALO_INICIO", "EXP_INTERVALO_FIN", "EXP_ID_RECTIFICADA", "EXP_RECARGO_EQ_TIPO",
                                  "EXP_RECARGO_EQ_CUOTA", "EXP_SITUACION", "EXP_REFERENCIA", "EXP_IMPTE_METALICO",
                                  "EXP_EJ_METALICO"})
            AgregarCampoBloqueado("LF_EXP", field, p_colLista, false, "", false);
    });
}

namespace {

// The fields both special records of the print module leave empty; the two
// counts may hold 1.
void camposComunesWV(runtime::Collection& p_colLista, const char* p_strTitulo)
{
    // One flag sets both the permission and the allowed value, so a permitted field here can hold
    // "1" and no other value.
    const auto agregar = [&](const char* p_strObjeto, const char* p_strCampo, bool p_booPermitir) {
        // Each entry on its own: a failed one is shown and the rest still added.
        platform::guarded(p_strTitulo, [&] {
            AgregarCampoBloqueado(p_strObjeto, p_strCampo, p_colLista, p_booPermitir, p_booPermitir ? "1" : "", false);
        });
    };
    // Signs are entries of their own, so a sign left filled is reported apart from its amount.
    for (const char* campo : {"CLAVE_OPER", "FECHA_OPER", "TIPO_IMPOS", "SIGNO_BASE_IMPONIBLE", "BASE_IMPONIBLE",
                              "SIGNO_CUOTA_IMPUESTO", "CUOTA_IMPUESTO", "SIGNO_IMP_FACTURA", "IMP_FACTURA",
                              "SIGNO_BASE_IMP_COSTE", "BASE_IMP_COSTE", "ID_FACTURA"})
        agregar("LIBRO_COM", campo, false);
    agregar("LIBRO_EXP", "EXP_NUM_FACTURAS", true);
    agregar("LIBRO_EXP", "EXP_DESGLOSE", true);
    for (const char* campo : {"EXP_INTERVALO_ID_PRIM", "EXP_INTERVALO_ID_ULT", "EXP_ID_FACTURA_RECT",
                              "EXP_TIPO_RECARGO", "SIGNO_EXP_CUOTA_RECARGO", "EXP_CUOTA_RECARGO", "EXP_SITUACION",
                              "EXP_REFERENCIA"})
        agregar("LIBRO_EXP", campo, false);
}

}  // namespace

void ObtenerCamposBloqueados_RegEspecial_Metalico_WV(runtime::Collection& p_colLista)
{
    const char* titulo = "ObtenerCamposBloqueados_RegEspecial_Metalico_WV";
    camposComunesWV(p_colLista, titulo);
    platform::guarded(titulo, [&] {
        // The TCN flag matters only if the field is read as text: "0,00" is then let through,
        // "5,00" is reported.
        AgregarCampoBloqueado("LIBRO_EXP", "EXP_IMPTE_TRANSMISIONES", p_colLista, false, "", true);
    });
}

void ObtenerCamposBloqueados_RegEspecial_Transmisiones_WV(runtime::Collection& p_colLista)
{
    const char* titulo = "ObtenerCamposBloqueados_RegEspecial_Transmisiones_WV";
    camposComunesWV(p_colLista, titulo);
    platform::guarded(titulo, [&] {
        AgregarCampoBloqueado("LIBRO_EXP", "EXP_IMPTE_METALICO", p_colLista, false, "", true);
    });
    // Guarded apart from the amount above, and without the TCN flag, so zero marks in this field
    // get no exemption from the check.
    platform::guarded(titulo, [&] {
        AgregarCampoBloqueado("LIBRO_EXP", "EXP_EJ_METALICO", p_colLista, false, "", false);
    });
}

// Results are appended to p_colResultado without clearing it. If a failure ends the loop early,
// the fields found so far stay there and the answer is false.
bool booComprobarCamposBloqueados(objects::clsgestorObjetos& p_objGestorObjetos, const runtime::Collection& p_colDatos,
                                  const runtime::Collection& p_colLista, runtime::Collection& p_colResultado)
{
    bool result = true;
    const bool ran = platform::guarded("booComprobarCamposBloqueados", [&] {
        for (const runtime::Variant& item : p_colLista) {
            // Every list element must hold a collection, as AgregarCampoBloqueado makes them; the
            // pointer is used without a test.
            const runtime::Collection& entry = *item.collectionPtr();
            const std::string object = itemText(entry, "CB_OBJETO");
            const std::string field = itemText(entry, "CB_CAMPO");
            const std::string allowed = itemText(entry, "CB_VALOR_PERMITIDO");
            const runtime::Variant* instanceItem = p_colDatos.find(object);
            // Stands in for an instance the record lacks, so the reads below always have a
            // collection to work on.
            static const runtime::Collection none;
            const runtime::Collection& instance = instanceItem && instanceItem->collectionPtr() ? *instanceItem->collectionPtr() : none;

            // A value that cannot be read is compared as 0, False or "";
            // an allowed value that cannot be converted counts as different.
            const std::string type = p_objGestorObjetos.strTipoMemoria(object, field);
            bool differs = true;
            bool isText = false;
            std::string textValue;
            // The memory type picks the comparison, so that an allowed "1" is compared as an
            // amount, a flag or a whole number and not by its spelling. Any other type is compared
            // as trimmed text.
            if (type == "CUR") {
                runtime::Currency value;
                platform::quietly([&] { p_objGestorObjetos.RecuperarValor(object, field, value, instance); });
                differs = value != FCC::curPAN_MEM(allowed, 2);
            } else if (type == "BOO") {
                bool value = false;
                platform::quietly([&] { p_objGestorObjetos.RecuperarValor(object, field, value, instance); });
                differs = value != FCC::booPAN_MEM(allowed);
            } else if (type == "LNG") {
                std::int32_t value = 0;
                platform::quietly([&] { p_objGestorObjetos.RecuperarValor(object, field, value, instance); });
                differs = value != FCC::lngPAN_MEM(allowed);
            } else {
                isText = true;
                platform::quietly([&] { p_objGestorObjetos.RecuperarValor(object, field, textValue, instance); });
                differs = runtime::trim(textValue) != runtime::trim(allowed);
            }
            // With no item for the object in the record, the field does not count as empty, so a
            // strict entry is reported unless the TCN exemption below clears it.
            const bool empty = instanceItem && p_objGestorObjetos.booVacio(object, field, instance);
            // With permission, an empty field or the allowed value passes: for an allowed 1, a
            // count of 1 is accepted and 2 is reported. Without permission the comparison is
            // ignored and anything not empty offends.
            bool offending = itemFlag(entry, "CB_PERMITIR_VALOR") ? !empty && differs : !empty;
            // Can only clear an offence, never raise one. A text that could not be read is still
            // "" and is cleared as well.
            if (offending && isText && itemFlag(entry, "CB_TCN") && onlyZeroMarks(textValue)) offending = false;
            if (!offending) continue;
            auto found = runtime::Collection::create();
            found->add(runtime::Variant(object), "OBJETO");
            found->add(runtime::Variant(field), "CAMPO");
            p_colResultado.add(runtime::Variant(found));
            result = false;
        }
    });
    // An interrupted check is never reported as passed, even if no offending field had been found
    // by then.
    return ran && result;
}

}  // namespace B_COMUN_340
