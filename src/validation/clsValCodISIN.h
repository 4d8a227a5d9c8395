// Checks an ISIN (ISO 6166): twelve characters, a two-letter country prefix,
// nine letters or digits and a check digit. Results are worked out when read.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <string_view>

namespace validation {

class clsValCodISIN : public runtime::Object {
public:
    std::string typeName() const override { return "clsValCodISIN"; }

    const std::string& strValor() const { return m_strValor; }
    void strValor(std::string_view value) { m_strValor = value; }
    bool booValCorrecto() const;
    // Exactly twelve characters.
    bool booFmtCorrecto() const;
    // The check digit of the first eleven characters; "" unless booFmtCorrecto.
    std::string strNumeroControl() const;

private:
    std::string m_strValor;
};

}  // namespace validation
