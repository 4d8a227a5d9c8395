// Checks the form of an EU VAT number of another member state: the number,
// without its country prefix, must have one of the lengths the country allows
// and, for most countries, only digits. No check digit is computed.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <string_view>

namespace validation {

class ClsValNifIntra : public runtime::Object {
public:
    std::string typeName() const override { return "ClsValNifIntra"; }

    // True when the number has a form allowed for the country.
    bool booValidarNifIntracomunitario() const;

    void strCodPais(std::string_view code) { m_strCodPais = code; }
    const std::string& strCodPais() const { return m_strCodPais; }
    void strNifIntraComunitario(std::string_view number) { m_strNifIntraComunitario = number; }
    const std::string& strNifIntraComunitario() const { return m_strNifIntraComunitario; }

private:
    std::string m_strCodPais = "DK";
    std::string m_strNifIntraComunitario;
};

}  // namespace validation
