// Analyses a Spanish vehicle plate: a prefix of up to two letters, up to six
// digits and a suffix of up to three letters, with an optional separator, and
// classifies it into one of nine formats; the province formats need a prefix
// that is one of the 52 province codes.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "validation/clsValidacion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsValMatricula : public runtime::Object {
public:
    clsValMatricula();
    std::string typeName() const override { return "clsValMatricula"; }

    std::string strMatriculaS() const;
    std::string strMatricula() const;
    std::int16_t intNum_Car_Prefijo() const { return ok() ? static_cast<std::int16_t>(m_strPrefijo.size()) : std::int16_t{0}; }
    std::int16_t intNum_Digitos() const { return ok() ? static_cast<std::int16_t>(m_strDigitos.size()) : std::int16_t{0}; }
    std::int16_t intNum_Car_Sufijo() const { return ok() ? static_cast<std::int16_t>(m_strSufijo.size()) : std::int16_t{0}; }
    // A change analyses a set value again; an empty list accepts any character.
    void strSeparadores_Validos(std::string_view separators);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    // Cleared only when a non-empty value is analysed.
    const std::string& strFormato() const { return m_strFormato; }
    const std::string& strProvincia() const { return m_strProvincia; }
    std::string strPrefijo() const { return ok() ? m_strPrefijo : std::string(); }
    bool booFmt_Correcto() const { return m_state.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_state.booValor_Correcto(); }
    bool booHay_Separador() const { return ok() && m_booHay_Separador; }
    bool booHay_Espacio_Sufijo() const { return ok() && m_booHay_Espacio_Sufijo; }
    bool booHay_Espacio_Prefijo() const { return ok() && m_booHay_Espacio_Prefijo; }
    std::string strDigitos() const { return ok() ? m_strDigitos : std::string(); }
    std::string strSeparador() const { return ok() ? m_strSeparador : std::string(); }
    std::string strSufijo() const { return ok() ? m_strSufijo : std::string(); }
    // The text is analysed as written: no trimming, no change of case.
    void strValor(std::string_view value);
    const std::string& strValor() const { return m_state.strValor(); }
    std::int16_t intError() const { return m_state.intError(); }

private:
    bool ok() const { return m_state.booFormato_Correcto(); }
    void Iniciar_Propiedades();
    bool Analizar();
    // Each step returns the offset after what it took, or npos.
    std::size_t Analizar_Prefijo(std::size_t from);
    std::size_t Analizar_Digitos(std::size_t from);
    std::size_t Analizar_Sufijo(std::size_t from);
    bool Validar();
    bool ValidarProvincia();

    clsValidacion m_state;
    runtime::CollectionPtr m_provincias;
    std::string m_strSeparadores_Validos = "-";

    std::string m_strPrefijo;
    bool m_booHay_Espacio_Prefijo = false;
    std::string m_strDigitos;
    std::string m_strSufijo;
    bool m_booHay_Espacio_Sufijo = false;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    bool m_parseError = false;
    std::string m_strFormato;
    std::string m_strProvincia;
};

}  // namespace validation
