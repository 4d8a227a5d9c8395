// Blocked fields of the special issued-invoice records.
#include "books/B_COMUN_340.h"

#include "runtime/Text.h"
#include "base/FCC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"

namespace B_COMUN_340 {
namespace {

const char* const kComunes[] = {"COM_CLAVE_OPERACION", "COM_FECHA_OPERACION", "COM_TIPO_IMPOSITIVO",
                                "COM_BASE_IMPONIBLE",  "COM_CUOTA_IMPUESTO",  "COM_IMPORTE_TOTAL_FACTURA",
                                "COM_BASE_IMPONIBLE_COSTE", "COM_ID_FACTURA"};

void addCommonAndCounts(runtime::Collection& list)
{
    for (const char* field : kComunes) AgregarCampoBloqueado("LF_COM", field, list, false, "", false);
    AgregarCampoBloqueado("LF_EXP", "EXP_NUM_FACTURAS", list, true, "1", false);
    AgregarCampoBloqueado("LF_EXP", "EXP_NUM_REGISTROS", list, true, "1", false);
}

std::string itemText(const runtime::Collection& entry, const char* key)
{
    std::string text;
    if (const runtime::Variant* item = entry.find(key)) item->toString(text);
    return text;
}

bool itemFlag(const runtime::Collection& entry, const char* key)
{
    bool flag = false;
    if (const runtime::Variant* item = entry.find(key)) item->tryGetBoolean(flag);
    return flag;
}

// Only blanks, signs, points, commas and zeros: a text that means nothing.
bool onlyZeroMarks(const std::string& text)
{
    for (const char c : text)
        if (c != ' ' && c != '+' && c != '-' && c != '.' && c != ',' && c != '0') return false;
    return true;
}

}  // namespace

void AgregarCampoBloqueado(const std::string& p_strObjeto, const std::string& p_strCampo, runtime::Collection& p_colLista,
                           bool p_booPermitirValor, const std::string& p_strValorPermitido, bool p_booTCN)
{
    platform::guarded("AgregarCampoBloqueado", [&] {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(runtime::toUpper(runtime::trim(p_strObjeto))), "CB_OBJETO");
        entry->add(runtime::Variant(runtime::toUpper(runtime::trim(p_strCampo))), "CB_CAMPO");
        entry->add(runtime::Variant(p_booPermitirValor), "CB_PERMITIR_VALOR");
        entry->add(runtime::Variant(p_strValorPermitido), "CB_VALOR_PERMITIDO");
        entry->add(runtime::Variant(p_booTCN), "CB_TCN");
        p_colLista.add(runtime::Variant(entry));
    });
}

void ObtenerCamposBloqueados_RegEspecial_Metalico_TQ(runtime::Collection& p_colLista)
{
    platform::guarded("ObtenerCamposBloqueados_RegEspecial_Metalico_TQ", [&] {
        addCommonAndCounts(p_colLista);
        for (const char* field : {"EXP_INTERVALO_INICIO", "EXP_INTERVALO_FIN", "EXP_ID_RECTIFICADA", "EXP_RECARGO_EQ_TIPO",
                                  "EXP_RECARGO_EQ_CUOTA", "EXP_SITUACION", "EXP_REFERENCIA", "EXP_IMPTE_TRANSMISIONES"})
            AgregarCampoBloqueado("LF_EXP", field, p_colLista, false, "", false);
    });
}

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

bool booComprobarCamposBloqueados(objects::clsgestorObjetos& p_objGestorObjetos, const runtime::Collection& p_colDatos,
                                  const runtime::Collection& p_colLista, runtime::Collection& p_colResultado)
{
    bool result = true;
    const bool ran = platform::guarded("booComprobarCamposBloqueados", [&] {
        for (const runtime::Variant& item : p_colLista) {
            const runtime::Collection& entry = *item.collectionPtr();
            const std::string object = itemText(entry, "CB_OBJETO");
            const std::string field = itemText(entry, "CB_CAMPO");
            const std::string allowed = itemText(entry, "CB_VALOR_PERMITIDO");
            const runtime::Variant* instanceItem = p_colDatos.find(object);
            static const runtime::Collection none;
            const runtime::Collection& instance = instanceItem && instanceItem->collectionPtr() ? *instanceItem->collectionPtr() : none;

            // A value that cannot be read is compared as 0, False or "";
            // an allowed value that cannot be converted counts as different.
            const std::string type = p_objGestorObjetos.strTipoMemoria(object, field);
            bool differs = true;
            bool isText = false;
            std::string textValue;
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
            const bool empty = instanceItem && p_objGestorObjetos.booVacio(object, field, instance);
            bool offending = itemFlag(entry, "CB_PERMITIR_VALOR") ? !empty && differs : !empty;
            if (offending && isText && itemFlag(entry, "CB_TCN") && onlyZeroMarks(textValue)) offending = false;
            if (!offending) continue;
            auto found = runtime::Collection::create();
            found->add(runtime::Variant(object), "OBJETO");
            found->add(runtime::Variant(field), "CAMPO");
            p_colResultado.add(runtime::Variant(found));
            result = false;
        }
    });
    return ran && result;
}

}  // namespace B_COMUN_340
