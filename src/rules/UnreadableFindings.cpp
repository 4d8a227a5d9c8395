// Findings of the values of a record that cannot be read.
#include "rules/UnreadableFindings.h"

#include "messages/clsListaErrores.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/SystemTexts.h"

namespace rules {

void registrarValoresIlegibles(clsListaErrores& p_objListaErrores,
                               const std::vector<books::BookRecordStore::UnreadableValue>& p_Valores,
                               const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                               const std::string& p_strObjetoGenerico, bool p_booIGIC, const std::string& p_strIdioma)
{
    if (p_Valores.empty()) return;
    const runtime::CollectionPtr record =
        clsGestorValidar340::colDatosAdicionales(p_strTipoLibro, p_lngNumRegistro, p_strObjetoGenerico, p_booIGIC);
    for (const books::BookRecordStore::UnreadableValue& value : p_Valores) {
        // The escaped bytes keep their case: "\xB3" is what the file holds.
        const std::string stored = runtime::systemTextIn(p_strIdioma, "rules.unreadableStored", {value.stored});
        p_objListaErrores.booAgregarError(kErrorValorIlegible, value.object, p_lngNumRegistro, value.property,
                                          std::string(), 0, 0, value.stored, std::string(), stored, record, true,
                                          true);
    }
}

}  // namespace rules
