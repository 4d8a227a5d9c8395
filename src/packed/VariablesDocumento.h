// The named variables of a packed document ("NOMBRE", "VALOR"), kept in the
// order they were read and found by the name trimmed and in capitals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packed {

struct VariableDocumento {
    std::string NOMBRE;
    std::string VALOR;
};

class VariablesDocumento {
public:
    // False (nothing added) when the name is already there.
    bool add(const std::string& p_strNombre, const std::string& p_strValor);
    const VariableDocumento* find(std::string_view p_strNombre) const;
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    std::vector<VariableDocumento>::const_iterator begin() const { return m_items.begin(); }
    std::vector<VariableDocumento>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<VariableDocumento> m_items;
};

// A log line may quote a variable; the password's value is never shown.
std::string strValorParaLog(std::string_view p_strNombre, const std::string& p_strValor);
// A line naming PASSWORD with what follows its "=" put as asterisks.
std::string strLineaVariableParaLog(const std::string& p_strLinea);

}  // namespace packed
