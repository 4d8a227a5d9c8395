/*
 * Keeps the variables as a plain list under trimmed capital names, searched one by one, and masks
 * the password in values and raw lines meant for the log.
 */
#include "packed/VariablesDocumento.h"

#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace packed {

bool VariablesDocumento::add(const std::string& p_strNombre, const std::string& p_strValor)
{
    // The key is normalised before it is stored, so find can compare it exactly; the value is kept
    // untouched.
    const std::string nombre = runtime::trimUpper(p_strNombre);
    if (find(nombre)) return false;
    m_items.push_back({nombre, p_strValor});
    return true;
}

const VariableDocumento* VariablesDocumento::find(std::string_view p_strNombre) const
{
    const std::string clave = runtime::trimUpper(p_strNombre);
    for (const VariableDocumento& variable : m_items)
        if (variable.NOMBRE == clave) return &variable;
    return nullptr;
}

std::string strValorParaLog(std::string_view p_strNombre, const std::string& p_strValor)
{
    // Eight asterisks whatever the length, so the log does not tell how long the value is.
    if (runtime::trimUpper(p_strNombre) == "PASSWORD") return std::string(p_strValor.empty() ? 0 : 8, '*');
    return p_strValor;
}

std::string strLineaVariableParaLog(const std::string& p_strLinea)
{
    // Any line that names the password (a "VR:" record as read, "NAME=value")
    // loses everything after the "=" that follows the name.
    const std::size_t nombre = runtime::toUpper(p_strLinea).find("PASSWORD");
    if (nombre == std::string::npos) return p_strLinea;
    const std::size_t igual = p_strLinea.find('=', nombre);
    if (igual == std::string::npos) return p_strLinea;
    // "PASSWORD=abc" becomes "PASSWORD=********", while "PASSWORD=" comes back unchanged.
    return p_strLinea.substr(0, igual + 1) + (igual + 1 < p_strLinea.size() ? "********" : "");
}

}  // namespace packed
