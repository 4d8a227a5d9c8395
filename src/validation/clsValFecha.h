// Checks a date typed as text, in day-month-year or year-month-day order, with
// or without separators, and gives its parts and the date in several layouts.
// Years of one to four digits are completed by a century rule that reads the
// current year from the program's clock.
#pragma once

#include "runtime/Object.h"
#include "validation/clsValidacion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace validation {

enum tipFormatoFecha : std::int16_t {
    tipffDDMMAAAA = 0,
    tipffaaaammdd = 1,
};

class clsValFecha : public runtime::Object {
public:
    // Where two-digit years turn to the previous century: after next year's
    // two digits (this library), or after this year's (the print dialog's
    // copy in the presentation manager).
    enum class CenturyPivot { NextYear, ThisYear };

    explicit clsValFecha(CenturyPivot pivot = CenturyPivot::NextYear);
    std::string typeName() const override { return "clsValFecha"; }

    // ---- parts (0, "" or False unless the format is correct) -----------------
    std::int16_t intDia() const { return ok() ? m_intDia : std::int16_t{0}; }
    std::int16_t intMes() const { return ok() ? m_intMes : std::int16_t{0}; }
    std::int16_t intAno() const { return ok() ? m_intAno : std::int16_t{0}; }
    std::int16_t intAno_con_siglo() const { return ok() ? m_intAno_con_siglo : std::int16_t{0}; }
    std::int16_t intNum_Digitos_Dia() const { return ok() ? static_cast<std::int16_t>(m_strDia.size()) : std::int16_t{0}; }
    std::int16_t intNum_Digitos_Mes() const { return ok() ? static_cast<std::int16_t>(m_strMes.size()) : std::int16_t{0}; }
    std::int16_t intNum_Digitos_Ano() const { return ok() ? static_cast<std::int16_t>(m_strAno.size()) : std::int16_t{0}; }
    std::string strDia() const { return ok() ? m_strDia : std::string(); }
    std::string strMes() const { return ok() ? m_strMes : std::string(); }
    std::string strAno() const { return ok() ? m_strAno : std::string(); }
    std::string strDia_dd() const;
    std::string strMes_mm() const;
    std::string strAno_aaaa() const { return strAno_con_Siglo(); }
    std::string strAno_aa() const;
    std::string strAno_con_Siglo() const { return ok() ? m_strAno_con_Siglo : std::string(); }
    bool booHay_Separador() const { return ok() && m_booHay_Separador; }
    std::string strSeparador() const { return ok() ? m_strSeparador : std::string(); }

    // ---- layouts ---------------------------------------------------------------
    // The separator argument: its first character; missing, empty or a blank
    // takes the separator found in the value, else "/".
    std::string strFechaS_ddmmaa(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
    std::string strFechaS_ddmmaaaa(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
    std::string strFechaS_aammdd(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
    std::string strFechaS_aaaammdd(std::optional<std::string_view> p_strSeparador = std::nullopt) const;
    std::string strFecha_ddmmaa() const;
    std::string strFecha_ddmmaaaa() const;
    // No value at all when the format is not correct.
    std::optional<std::string> strFecha_aammdd() const;
    std::string strFecha_aaaammdd() const;
    std::string strFecha() const;
    std::string strFechaS() const;

    // ---- options (a change analyses a set value again) -------------------------
    void strSeparadores_Validos(std::string_view separators);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    void Formato(tipFormatoFecha format);
    tipFormatoFecha Formato() const { return m_Formato; }
    std::int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    std::int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    // Each bound accepts 1500 to 2500 and stays strictly on its side of the other.
    void intAno_Mayor_Valido(std::int16_t year);
    void intAno_Menor_Valido(std::int16_t year);

    // ---- value and outcome -----------------------------------------------------
    bool booFmt_Correcto() const { return m_state.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_state.booValor_Correcto(); }
    void strValor(std::string_view value);
    const std::string& strValor() const { return m_state.strValor(); }
    std::int16_t intError() const { return m_state.intError(); }

    static bool booBisiesto(int year);

private:
    bool ok() const { return m_state.booFormato_Correcto(); }
    void Iniciar_Propiedades();
    bool Analizar();
    // Each scan returns the offset where the next part starts, or npos.
    std::size_t Analizar_Dia(std::size_t from, bool separatorAfter);
    std::size_t Analizar_Mes(std::size_t from);
    std::size_t Analizar_Ano(std::size_t from, bool separatorAfter);
    std::size_t scanPart(std::size_t from, std::size_t maxDigits, bool separatorAfter, std::int16_t code,
                         std::string& digits);
    void Asignar_Siglo_Ano();
    bool Validar();
    void analyseAgain();
    std::string separatorFor(std::optional<std::string_view> requested) const;

    clsValidacion m_state;
    CenturyPivot m_pivot;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    std::string m_strSeparadores_Validos = "/-.";
    std::int16_t m_intAno_Menor_Valido = 1500;
    std::int16_t m_intAno_Mayor_Valido = 2500;

    std::string m_strDia, m_strMes, m_strAno;
    std::int16_t m_intDia = 0, m_intMes = 0, m_intAno = 0;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    std::int16_t m_intAno_con_siglo = 0;
    std::string m_strAno_con_Siglo;
};

}  // namespace validation
