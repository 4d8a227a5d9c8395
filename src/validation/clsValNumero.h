// Checks a number typed as text: an optional sign, integer digits and
// optionally one decimal separator with decimal digits. Thousands separators
// are not accepted; every text of that shape is a correct number.
#pragma once

#include "runtime/Object.h"
#include "validation/clsValidacion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace validation {

class clsValNumero : public runtime::Object {
public:
    clsValNumero() { Iniciar_Propiedades(); }
    std::string typeName() const override { return "clsValNumero"; }

    // The integer part grouped in threes with the separator (default "."; an
    // empty text joins the groups with nothing); "" unless the format is correct.
    std::string strEntero_con_miles(std::optional<std::string_view> p_strSeparador_de_miles = std::nullopt) const;

    std::int16_t intError() const { return m_state.intError(); }
    bool booVal_Correcto() const { return m_state.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_state.booFormato_Correcto(); }
    const std::string& strValor() const { return m_state.strValor(); }
    void strValor(std::string_view value);

    // ---- parts (0, "" or False unless the format is correct) -----------------
    bool booEs_Cero() const { return ok() && m_booEs_Cero; }
    bool booEs_Decimal() const { return ok() && m_booEs_Decimal; }
    std::string strSeparador_Decimal() const { return ok() ? m_strSeparador_Decimal : std::string(); }
    double dblValor_Entero() const { return ok() ? m_dblValor_Entero : 0.0; }
    double dblValor_Numerico() const { return ok() ? m_dblValor_Numerico : 0.0; }
    double dblValor_Decimal() const { return ok() ? m_dblValor_Decimal : 0.0; }
    std::string strValor_Entero() const { return ok() ? m_strValor_Entero : std::string(); }
    std::string strValor_Decimal() const { return ok() && m_booEs_Decimal ? m_strValor_Decimal : std::string(); }
    std::int16_t intNum_Enteros() const { return ok() ? m_intNum_Enteros : std::int16_t{0}; }
    std::int16_t intNum_Decimales() const { return ok() ? m_intNum_Decimales : std::int16_t{0}; }
    std::string strSigno() const { return ok() && m_booTiene_Signo ? m_strSigno : std::string(); }
    bool booNegativo() const { return ok() && m_booNegativo; }
    bool booPositivo() const { return ok() && m_booPositivo; }
    std::int16_t intNum_Ceros_Izquierda() const { return ok() ? m_intNum_Ceros_Izquierda : std::int16_t{0}; }
    bool booTiene_Signo() const { return ok() && m_booTiene_Signo; }

    // ---- option (a change analyses a set value again) --------------------------
    void strSeparadores_Decimales_Validos(std::string_view separators);
    const std::string& strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

private:
    bool ok() const { return m_state.booFormato_Correcto(); }
    void Iniciar_Propiedades();
    bool Analizar();

    clsValidacion m_state;
    std::string m_strSeparadores_Decimales_Validos = ".,";

    bool m_booTiene_Signo = false;
    std::string m_strSigno = " ";
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    std::int16_t m_intNum_Ceros_Izquierda = 0;
    std::int16_t m_intNum_Enteros = 0;
    double m_dblValor_Entero = 0;
    std::string m_strValor_Entero;
    bool m_booEs_Decimal = false;
    std::string m_strSeparador_Decimal = " ";
    std::int16_t m_intNum_Decimales = 0;
    double m_dblValor_Decimal = 0;
    std::string m_strValor_Decimal;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0;
};

}  // namespace validation
