// The manager's side of the value collections: MAC_IMP and MAC_FIC of an
// instance, the box table, and the XML variables, each handed to the entity's
// definition once it has been found.
#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace objects {

// The definition does the work and this method only finds it. A failure in the look-up or in the
// definition itself ends inside guarded, so the caller sees false and no exception, because result
// keeps its initial value.
bool clsgestorObjetos::booObtenerMAC_IMP(const runtime::Collection& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, runtime::Collection& p_MAC_IMP,
                                         bool p_booUtilizarContadorAlternativo, const std::string& p_strIdioma)
{
    bool result = false;
    platform::guarded("Obtener MAC_IMP", [&] {
        result = requireDefinition(p_strNombreObjeto)
                     .booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
    });
    return result;
}

bool clsgestorObjetos::booObtenerMAC_FIC(const runtime::Collection& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto, runtime::Collection& p_MAC_FIC,
                                         const runtime::Variant& p_booUtilizarContadorAlternativo)
{
    bool result = false;
    platform::guarded("Obtener MAC_FIC", [&] {
        // The flag is converted before the entity is looked up, so a value that does not convert
        // fails first and the definition is never asked.
        bool alternative = false;
        runtime::Error error;
        if (!p_booUtilizarContadorAlternativo.toBoolean(alternative, &error)) platform::raiseFailure(error);
        result = requireDefinition(p_strNombreObjeto).booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, alternative);
    });
    return result;
}

bool clsgestorObjetos::booObtenerTablaPartidas(const runtime::Collection& p_ValoresObjeto,
                                               const std::string& p_strNombreObjeto,
                                               runtime::Collection& p_TablaPartidas, bool p_booTexto)
{
    bool result = false;
    platform::guarded("Obtener Tabla de Partidas", [&] {
        result = requireDefinition(p_strNombreObjeto).booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
    return result;
}

// Works in two guarded steps: find the definition, then format the value and add it under the box
// number. Both formatting and adding are left to the definition, whose answer is returned.
bool clsgestorObjetos::booAgregarItemTablaPartidas(std::int16_t p_lngPartida, const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad,
                                                   const runtime::Collection& p_colValoresObjeto,
                                                   runtime::Collection& p_colPartidas)
{
    static const std::string title = "booAgregarItemTablaPartidas";
    clsDefinicionObjeto* definition = nullptr;
    // When the look-up raises, definition is still null. Returning here keeps the second step from
    // using it, and the extra message names the entity.
    if (!platform::guarded(title, [&] { definition = &requireDefinition(p_strObjeto); })) {
        platform::MsgBox(runtime::systemText("objects.noObject", {p_strObjeto}), platform::vb::Information, title);
        return false;
    }
    bool result = false;
    platform::guarded(title, [&] {
        // A text property counts as success but adds nothing: p_colPartidas is left untouched and
        // no value is read.
        if (definition->strTipoMemoria(p_strPropiedad) == "STR") {
            result = true;
            return;
        }
        const std::string text = definition->strValorTablaPartidas(p_strPropiedad, p_colValoresObjeto, false);
        result = definition->booAgregarItemTablaPartidas(p_lngPartida, text, p_colPartidas);
    });
    return result;
}

// Null means that the reading failed; an entity without XML variables gives an empty collection
// instead. Callers must keep the two apart, as booAsignarVariablesXML does.
runtime::CollectionPtr clsgestorObjetos::colObtenerCamposVariableXML(const std::string& p_strObjeto)
{
    static const std::string title = "colObtenerCamposVariableXML";
    clsDefinicionObjeto* definition = nullptr;
    // The look-up uses the trimmed name in capitals, so " abc " finds "ABC", while the message
    // shows the name as the caller wrote it.
    if (!platform::guarded(title, [&] { definition = &requireDefinition(runtime::trimUpper(p_strObjeto)); })) {
        platform::MsgBox(runtime::systemText("objects.definitionNotRead", {p_strObjeto}),
                         platform::vb::Information, title);
        return nullptr;
    }
    runtime::CollectionPtr list;
    platform::guarded(title, [&] {
        // The list is built apart and handed to the outer pointer only after the last row, so a
        // bad row halfway gives null and never a partial list.
        auto fields = runtime::Collection::create();
        if (!definition->Propiedades) platform::raiseFailure(runtime::err::ObjectNotSet);
        for (const runtime::Variant& item : *definition->Propiedades) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) platform::raiseFailure(runtime::err::TypeMismatch);
            const runtime::Variant& variable = detail::itemByKey(*row, "VAR_XML");
            // An empty variable text means the property has none, and its row is left out.
            if (detail::valueText(variable).empty()) continue;
            auto entry = runtime::Collection::create();
            entry->add(detail::itemByKey(*row, "CAMPO"), "CAMPO");
            entry->add(variable, "VAR_XML");
            fields->add(runtime::Variant(entry));
        }
        list = std::move(fields);
    });
    return list;
}

namespace {

// "($" + the return number in at least four digits + "$" + the variable + "$)".
std::string xmlMark(std::int32_t number, const std::string& variable)
{
    // Widened to 64 bits before the sign is changed, because the magnitude of the lowest 32-bit
    // number, 2147483648, does not fit in 32 bits.
    const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
    std::string digits = std::to_string(magnitude);
    // Only the digits are padded and the sign goes in front afterwards: 42 with " abc " gives
    // "($0042$ABC$)", -7 gives "-0007", and 12345 keeps its five digits.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "($" + std::string(number < 0 ? "-" : "") + digits + "$" + runtime::trimUpper(variable) + "$)";
}

}  // namespace

// Writes a mark into each property that has an XML variable. With an empty list nothing is written
// and the answer is true.
bool clsgestorObjetos::booAsignarVariablesXML(const std::string& p_strObjeto, std::int32_t p_lngDeclaracion,
                                              runtime::Collection& p_colObjeto)
{
    static const std::string title = "booAsignarVariablesXML";
    runtime::CollectionPtr fields = colObtenerCamposVariableXML(p_strObjeto);
    if (!fields) {
        platform::MsgBox(runtime::systemText("objects.xmlFieldsNotRead"), platform::vb::Information, title);
        return false;
    }
    bool ok = true;
    for (const runtime::Variant& item : *fields) {
        // Each field has a guard of its own, so one failure does not stop the rest. A false result
        // therefore does not mean the instance is unchanged: marks written for other fields stay
        // in it.
        const bool step = platform::guarded(title, [&] {
            const runtime::Collection* entry = item.collectionPtr();
            if (!entry) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string property = detail::valueText(detail::itemByKey(*entry, "CAMPO"));
            const std::string variable = detail::valueText(detail::itemByKey(*entry, "VAR_XML"));
            return AsignarValor(p_strObjeto, property, runtime::Variant(xmlMark(p_lngDeclaracion, variable)), p_colObjeto);
        });
        if (!step) ok = false;
    }
    return ok;
}

}  // namespace objects
