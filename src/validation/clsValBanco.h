// Checks a Spanish customer account code (CCC): bank entity, branch, two
// control digits and account number. The control digits are recomputed by the
// published modulus-11 rule and compared with the ones given.
#pragma once

#include "runtime/Object.h"

#include <string>
#include <string_view>

namespace validation {

class clsValBanco : public runtime::Object {
public:
    std::string typeName() const override { return "clsValBanco"; }

    // A part that is a number is stored with at least its width of digits,
    // zeros in front; any other text is stored as it is.
    void strEntidad(std::string_view value) { store(m_strEntidad, value, 4); }
    void strSucursal(std::string_view value) { store(m_strSucursal, value, 4); }
    void strDC(std::string_view value) { store(m_strDC, value, 2); }
    void strCuenta(std::string_view value) { store(m_strCuenta, value, 10); }
    const std::string& strEntidad() const { return m_strEntidad; }
    const std::string& strSucursal() const { return m_strSucursal; }
    const std::string& strDC() const { return m_strDC; }
    const std::string& strCuenta() const { return m_strCuenta; }

    // True when the stored control digits are the right ones.
    bool booValidar() const;

private:
    static void store(std::string& part, std::string_view value, std::size_t width);
    bool booCalcularDC(std::string& dc) const;

    std::string m_strEntidad = "0000";
    std::string m_strSucursal = "0000";
    std::string m_strDC = "00";
    std::string m_strCuenta = "0000000000";
};

}  // namespace validation
