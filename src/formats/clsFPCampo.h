// One field of a user-defined import format kept in a custom format file:
// its place in a fixed-position record, its type ("TXT" or "NUM"), default,
// descriptions and flags. It reads and writes its own section of the file,
// cuts its value out of a record, checks it and gives its output text.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsFPCampo final : public runtime::Object {
public:
    std::string typeName() const override { return "clsFPCampo"; }

    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(std::string v) { m_strNombre = std::move(v); }
    const std::string& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(std::string v) { m_strDescripcionCAS = std::move(v); }
    const std::string& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(std::string v) { m_strDescripcionEUS = std::move(v); }
    const std::string& strTipo() const { return m_strTipo; }
    void strTipo(std::string v) { m_strTipo = std::move(v); }
    std::int32_t lngPosicionInicial() const { return m_lngPosicionInicial; }
    void lngPosicionInicial(std::int32_t v) { m_lngPosicionInicial = v; }
    std::int32_t lnglongitud() const { return m_lnglongitud; }
    void lnglongitud(std::int32_t v) { m_lnglongitud = v; }
    std::int32_t lngLongitudMaxima() const { return m_lngLongitudMaxima; }
    void lngLongitudMaxima(std::int32_t v) { m_lngLongitudMaxima = v; }
    const std::string& strValorDefecto() const { return m_strValorDefecto; }
    void strValorDefecto(std::string v) { m_strValorDefecto = std::move(v); }
    const std::string& strTag() const { return m_strTag; }
    void strTag(std::string v) { m_strTag = std::move(v); }
    bool booImportable() const { return m_booImportable; }
    void booImportable(bool v) { m_booImportable = v; }
    bool booModificable() const { return m_booModificable; }
    void booModificable(bool v) { m_booModificable = v; }
    bool booObligatorio() const { return m_booObligatorio; }
    void booObligatorio(bool v) { m_booObligatorio = v; }
    bool booClave() const { return m_booClave; }
    void booClave(bool v) { m_booClave = v; }
    std::int32_t lngContador() const { return m_lngContador; }
    void lngContador(std::int32_t v) { m_lngContador = v; }
    std::int32_t lngNumero() const { return m_lngNumero; }
    void lngNumero(std::int32_t v) { m_lngNumero = v; }

    bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato, std::int32_t p_lngNumero) const;
    bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI, std::int32_t p_lngNumero);
    std::string strExtraerValor(const std::string& p_strRegistro) const;
    std::string strValorClave(const std::string& p_strValor) const;
    bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const;
    std::string strObtenerValorSalida(const runtime::Collection& p_colValores) const;
    void ObtenerDatosCampo(runtime::Collection& p_colValores) const;
    std::int32_t lngPosicionFinal() const;

    // The section name of field `p_lngNumero` of the format's section.
    static std::string strClaveCampoINI(const std::string& p_strClaveFormato, std::int32_t p_lngNumero);

private:
    bool booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos, bool& p_booCeros) const;
    std::string strValorColeccion(const runtime::Collection& p_colValores) const;

    std::string m_strNombre;
    std::string m_strDescripcionCAS;
    std::string m_strDescripcionEUS = "@";
    std::string m_strTipo = "TXT";
    std::int32_t m_lngPosicionInicial = 0;
    std::int32_t m_lnglongitud = 0;
    std::int32_t m_lngLongitudMaxima = -1;
    std::string m_strValorDefecto;
    std::string m_strTag;
    bool m_booImportable = false;
    bool m_booModificable = true;
    bool m_booObligatorio = false;
    bool m_booClave = false;
    std::int32_t m_lngContador = 0;
    std::int32_t m_lngNumero = 0;
};

// Numbers of the custom format file: a strict whole number (raises 13 when
// the text is not one, 6 when it does not fit), and a position written with
// at least two digits.
std::int32_t strictInteger(const std::string& p_strTexto);
std::string twoDigits(std::int32_t p_lngNumero);

}  // namespace formats
