// Checks a fixed number: an optional type letter, seven digits and a control
// letter worked out from the digits. Short entries may be filled with zeros.
#pragma once

#include "runtime/Object.h"
#include "validation/clsValidacion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsValNumFijo : public runtime::Object {
public:
    std::string typeName() const override { return "clsValNumFijo"; }

    std::int16_t intError() const { return m_state.intError(); }
    const std::string& strValor() const { return m_state.strValor(); }
    bool booValCorrecto() const { return m_state.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    bool booFmtCorrecto() const { return m_state.booFormato_Correcto(); }
    std::string strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : std::string(); }
    void strValor(std::string_view value);
    // Not cleared by an empty value.
    const std::string& strTipo() const { return m_strTipo; }

private:
    bool booCalcularLetraControl();

    clsValidacion m_state;
    bool m_booAutoFormato = false;
    std::string m_strLetraControl;
    std::string m_strTipo;
};

}  // namespace validation
