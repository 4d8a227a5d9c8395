// One finding of a record check with a correction report: the field, row and
// value concerned, the error number and its descriptions, and the value the
// field was corrected to.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace formats {

class clsInformeNota final : public runtime::Object {
public:
    std::string typeName() const override { return "clsInformeNota"; }

    const std::string& strFormato() const { return m_strFormato; }
    void strFormato(std::string v) { m_strFormato = std::move(v); }
    const std::string& strCampo() const { return m_strCampo; }
    void strCampo(std::string v) { m_strCampo = std::move(v); }
    const std::string& strDescripcionCampo() const { return m_strDescripcionCampo; }
    void strDescripcionCampo(std::string v) { m_strDescripcionCampo = std::move(v); }
    std::int32_t lngContador() const { return m_lngContador; }
    void lngContador(std::int32_t v) { m_lngContador = v; }
    std::int32_t lngFila() const { return m_lngFila; }
    void lngFila(std::int32_t v) { m_lngFila = v; }
    const std::string& strValor() const { return m_strValor; }
    void strValor(std::string v) { m_strValor = std::move(v); }
    std::int32_t lngError() const { return m_lngError; }
    void lngError(std::int32_t v) { m_lngError = v; }
    const std::string& strDesCas() const { return m_strDesCas; }
    void strDesCas(std::string v) { m_strDesCas = std::move(v); }
    const std::string& strDesEus() const { return m_strDesEus; }
    void strDesEus(std::string v) { m_strDesEus = std::move(v); }
    bool booCorregido() const { return m_booCorregido; }
    void booCorregido(bool v) { m_booCorregido = v; }
    const std::string& strValorCorregido() const { return m_strValorCorregido; }
    void strValorCorregido(std::string v) { m_strValorCorregido = std::move(v); }

private:
    std::string m_strFormato;
    std::string m_strCampo;
    std::string m_strDescripcionCampo;
    std::int32_t m_lngContador = 0;
    std::int32_t m_lngFila = 0;
    std::string m_strValor;
    std::int32_t m_lngError = 0;
    std::string m_strDesCas;
    std::string m_strDesEus;
    bool m_booCorregido = false;
    std::string m_strValorCorregido;
};

}  // namespace formats
