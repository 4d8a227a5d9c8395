// Field lookups of an object of the error catalogue.
#include "messages/clsDefObjeto.h"

#include "messages/MessagesSupport.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

// Finds a field of a catalogue object in colCampos by its normalised name. A missing collection,
// an unknown name and an item of another type all end in the same box and a null result, so
// callers must test the pointer.
std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(std::string& p_strNombreCampo) const
{
    p_strNombreCampo = runtime::trimUpper(p_strNombreCampo);
    if (colCampos) {
        if (const runtime::Variant* item = colCampos->find(runtime::Collection::Index(p_strNombreCampo))) {
            if (auto field = item->objectAs<clsDefCampo>()) return field;
        }
    }
    platform::MsgBox(runtime::systemText("messages.noSuchField", {p_strNombreCampo, runtime::trimUpper(strNombre)}),
                     platform::vb::Information, "Propiedad Obtener Campo");
    return nullptr;
}

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(const std::string& p_strNombreCampo) const
{
    // The non-const copy selects the overload above; passing the const parameter on would call
    // this one again without end.
    std::string name = p_strNombreCampo;
    return objCampo(name);
}
