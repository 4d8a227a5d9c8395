// Keyed text values of a finding's identification.
#include "messages/clsIdentificacion.h"

#include "base/QLG_COL.h"
#include "messages/MessagesSupport.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

// Keeps text values under field names, trimming and capitalising both name and value in the
// caller's own variables first, so " a " and "A" meet on one key. Each method runs its body under
// platform::guarded and sets a result declared outside it; an early return after a box therefore
// leaves that result at its starting value, false or "".
bool clsIdentificacion::booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo)
{
    bool added = false;
    platform::guarded("Agregar Clave", [&] {
        p_strCampo = runtime::trimUpper(p_strCampo);
        p_strValorCampo = runtime::trimUpper(p_strValorCampo);
        if (QLG_COL::booExisteClave(p_strCampo, m_colClaves)) {
            platform::MsgBox(runtime::systemText("messages.keyExists", {p_strCampo}), platform::vb::Information,
                             "Agregar Clave");
            return;
        }
        runtime::Error error;
        // The flag is set only after check has passed the outcome of add, so true means the value
        // is stored.
        platform::check(m_colClaves.add(runtime::Variant(p_strValorCampo), p_strCampo, &error), error);
        added = true;
    });
    return added;
}

std::string clsIdentificacion::strValorClave(std::string& p_strCampo)
{
    std::string value;
    platform::guarded("Valor Clave", [&] {
        p_strCampo = runtime::trimUpper(p_strCampo);
        const runtime::Variant* item = m_colClaves.find(runtime::Collection::Index(p_strCampo));
        if (!item) {
            platform::MsgBox(runtime::systemText("messages.noSuchKey", {p_strCampo}), platform::vb::Information,
                             "Valor Clave");
            return;
        }
        runtime::Error error;
        platform::check(item->toString(value, &error), error);
    });
    return value;
}
