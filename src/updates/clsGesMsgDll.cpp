#include "updates/clsGesMsgDll.h"

#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

void clsGesMsgDll::CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo)
{
    platform::guarded("CargarMensaje", [&] {
        std::int32_t code = 0;
        runtime::Error error;
        if (!regional::roundToLong(regional::Val(p_strCodigo), code, &error)) platform::raiseFailure(error);
        if (!m_textos.emplace(code, p_strMensaje).second)
            platform::raiseFailure(runtime::err::KeyAlreadyAssociated);
    });
}

std::string clsGesMsgDll::strMensaje(std::int32_t p_lngCodigo, const std::string& p_strMensajeDefecto) const
{
    const auto found = m_textos.find(p_lngCodigo);
    return found == m_textos.end() ? "$" + p_strMensajeDefecto : found->second;
}

std::int32_t clsGesMsgDll::lngCodigoEtiqueta(const std::string& p_strTag)
{
    const std::string tag = runtime::trimUpper(p_strTag);
    if (tag.size() < 2 || tag[0] != 'M') return 0;
    std::int32_t code = 0;
    if (!regional::roundToLong(regional::Val(std::string_view(tag).substr(1)), code)) return 0;
    return code;
}

namespace B_MAIN {

void CargarMensaje(clsGesMsgDll& p_objGesMsg, const std::string&, const std::string& p_strCodigo,
                   const std::string& p_strCastellano, const std::string& p_strEuskera)
{
    p_objGesMsg.CargarMensaje(p_objGesMsg.strIdioma == "E" ? p_strEuskera : p_strCastellano, p_strCodigo);
}

}  // namespace B_MAIN
