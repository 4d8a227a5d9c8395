// The custom format field: its section of the custom format file and the
// handling of its value.
#include "formats/clsFPCampo.h"

#include <cmath>
#include <cstdio>

#include "base/QLG_FINI.h"
#include "formats/FormatosComun.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

std::int32_t strictInteger(const std::string& p_strTexto)
{
    const std::string_view t = runtime::trimView(p_strTexto);
    if (t.empty() || !isNumberText(t)) platform::raiseFailure(runtime::err::TypeMismatch);
    std::string normal(t);
    // The regional decimal comma reads as the decimal mark.
    for (char& c : normal)
        if (c == ',') c = '.';
    return static_cast<std::int32_t>(roundHalfEven(leadingNumber(normal), INT32_MIN, INT32_MAX));
}

std::string twoDigits(std::int32_t p_lngNumero)
{
    std::string texto = digitsOf(p_lngNumero);
    if (p_lngNumero >= 0 && texto.size() < 2) texto = "0" + texto;
    return texto;
}

namespace {

std::int32_t leadingInteger(const std::string& texto)
{
    const double valor = leadingNumber(texto);
    if (!std::isfinite(valor)) return 0;
    if (valor >= INT32_MAX) return INT32_MAX;
    if (valor <= INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(std::nearbyint(valor));
}

const char* sn(bool valor) { return valor ? "S" : "N"; }

}  // namespace

std::string clsFPCampo::strClaveCampoINI(const std::string& p_strClaveFormato, std::int32_t p_lngNumero)
{
    return p_strClaveFormato + "_Campo" + twoDigits(p_lngNumero);
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            std::int32_t p_lngNumero) const
{
    bool ok = true;
    const std::string seccion = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
    auto escribir = [&](const char* clave, const std::string& valor) {
        ok &= platform::guarded("Guardar campo de formato personalizado",
                                [&] { QLG_FINI::EscribirClaveIni(p_strFichero, seccion, clave, valor); });
    };
    escribir("NOMBRE", m_strNombre);
    escribir("OBLIGATORIO", sn(m_booObligatorio));
    escribir("CLAVE", sn(m_booClave));
    escribir("DES_CAS", m_strDescripcionCAS);
    escribir("DES_EUS", m_strDescripcionEUS);
    escribir("TIPO", m_strTipo);
    escribir("P_INICIAL", digitsOf(m_lngPosicionInicial));
    escribir("LONGITUD", digitsOf(m_lnglongitud));
    escribir("LMAX", digitsOf(m_lngLongitudMaxima));
    escribir("VDEF", m_strValorDefecto);
    escribir("IMPORTABLE", sn(m_booImportable));
    escribir("MODIFICABLE", sn(m_booModificable));
    escribir("TAG", m_strTag);
    escribir("CONTADOR", digitsOf(m_lngContador));
    return ok;
}

bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           std::int32_t p_lngNumero)
{
    bool ok = true;
    const std::string seccion = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    auto leer = [&](const char* clave, const char* defecto) {
        return QLG_FINI::strLeerClaveIni(p_strFichero, seccion, clave, defecto);
    };
    auto paso = [&](auto&& accion) { ok &= platform::guarded("Cargar campo de formato personalizado", accion); };
    paso([&] { m_strNombre = leer("NOMBRE", ""); });
    paso([&] { m_booObligatorio = leer("OBLIGATORIO", "N") == "S"; });
    paso([&] { m_booClave = leer("CLAVE", "N") == "S"; });
    paso([&] { m_strDescripcionCAS = leer("DES_CAS", ""); });
    paso([&] { m_strDescripcionEUS = leer("DES_EUS", "@"); });
    paso([&] { m_strTipo = leer("TIPO", "TXT"); });
    paso([&] { m_lngPosicionInicial = strictInteger(leer("P_INICIAL", "0")); });
    paso([&] { m_lnglongitud = strictInteger(leer("LONGITUD", "0")); });
    paso([&] { m_lngLongitudMaxima = strictInteger(leer("LMAX", "0")); });
    paso([&] { m_strValorDefecto = leer("VDEF", ""); });
    paso([&] { m_booImportable = leer("IMPORTABLE", "S") == "S"; });
    paso([&] { m_booModificable = leer("MODIFICABLE", "S") == "S"; });
    paso([&] { m_strTag = leer("TAG", ""); });
    paso([&] { m_lngContador = leadingInteger(leer("CONTADOR", "")); });
    m_strValorDefecto = strValorClave(m_strValorDefecto);
    return ok;
}

std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) const
{
    std::string valor;
    platform::guarded("Extraer Valor del Campo '" + m_strNombre + "'.", [&] {
        const RecordView vista(p_strRegistro);
        if (m_lnglongitud > 0 && m_lngPosicionInicial > 0 && vista.length() >= m_lngPosicionInicial)
            valor = std::string(vista.slice(m_lngPosicionInicial, m_lnglongitud));
    });
    return valor;
}

std::string clsFPCampo::strValorClave(const std::string& p_strValor) const
{
    std::string clave = p_strValor;
    platform::guarded("", [&] {
        if (m_strTipo == "NUM") {
            const double valor = leadingNumber(p_strValor);
            char texto[64];
            std::snprintf(texto, sizeof texto, "%.15g", valor == 0.0 ? 0.0 : valor);
            clave = texto;
            for (char& c : clave)
                if (c == '.') c = ',';  // the system's decimal separator
        } else if (m_strTipo == "TXT") {
            clave = runtime::trimUpper(p_strValor);
        } else {
            clave.clear();
        }
    });
    return clave;
}

bool clsFPCampo::booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos,
                                           bool& p_booCeros) const
{
    p_strDigitos.clear();
    p_booCeros = true;
    for (char c : p_strValor) {
        if (c < '0' || c > '9') return false;
        p_strDigitos += c;
        if (c != '0') p_booCeros = false;
    }
    return true;
}

bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const
{
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    bool vacio = false;
    const bool ok = platform::guarded("Validar campo: '" + m_strNombre + "'.", [&] {
        if (m_strTipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            if (!booComprobarValorNumerico(p_strValor, digitos, ceros)) p_booErrorTipo = true;
            vacio = ceros;
        } else if (m_strTipo == "TXT") {
            vacio = p_strValor.empty();
        }
        if (m_booObligatorio && vacio) p_booErrorObligatorio = true;
    });
    return ok && !p_booErrorObligatorio && !p_booErrorTipo;
}

std::string clsFPCampo::strValorColeccion(const Collection& p_colValores) const
{
    std::string valor;
    platform::quietly([&] { valor = textOf(itemOf(p_colValores, runtime::trimUpper(m_strNombre))); });
    return valor;
}

std::string clsFPCampo::strObtenerValorSalida(const Collection& p_colValores) const
{
    std::string valor;
    platform::guarded("Obtener Valor Salida", [&] {
        valor = runtime::trim(strValorColeccion(p_colValores));
        if (m_strTipo == "NUM") {
            std::string digitos;
            bool ceros = true;
            if (!booComprobarValorNumerico(valor, digitos, ceros)) {
                showInformation(runtime::systemText("formats.nonNumericAssigned", {valor, m_strNombre, digitos}),
                      "Fichero con Formato Personalizado");
                valor = digitos;
            }
        }
        const std::int64_t d =
            static_cast<std::int64_t>(m_lnglongitud) - static_cast<std::int64_t>(runtime::charCount(valor));
        if (m_strTipo == "NUM") {
            if (d < 0) valor = valor.substr(valor.size() - static_cast<std::size_t>(m_lnglongitud > 0 ? m_lnglongitud : 0));
            else if (d > 0) valor = std::string(static_cast<std::size_t>(d), '0') + valor;
        } else if (m_strTipo == "TXT") {
            if (d < 0)
                valor = std::string(
                    runtime::leftChars(valor, m_lnglongitud > 0 ? static_cast<std::size_t>(m_lnglongitud) : 0));
            else if (d > 0) valor += std::string(static_cast<std::size_t>(d), ' ');
        }
    }) || (valor.clear(), false);
    return valor;
}

void clsFPCampo::ObtenerDatosCampo(Collection& p_colValores) const
{
    auto paso = [&](Variant v) { platform::guarded("Obtener Datos Campo", [&] { addItem(p_colValores, v); }); };
    paso(Variant(m_lngPosicionInicial));
    paso(Variant(lngPosicionFinal()));
    paso(Variant(m_lnglongitud));
    paso(Variant(m_strTipo));
    paso(Variant(m_strValorDefecto));
    paso(Variant(m_strNombre));
    paso(Variant(m_strDescripcionCAS));
    paso(Variant(m_booObligatorio));
    paso(Variant(m_booClave));
    paso(Variant(m_lnglongitud));
    paso(Variant(m_booImportable ? "" : "IMPORTACION_OCULTO"));
}

std::int32_t clsFPCampo::lngPosicionFinal() const
{
    const std::int64_t fin = static_cast<std::int64_t>(m_lngPosicionInicial) + m_lnglongitud - 1;
    if (fin > INT32_MAX || fin < INT32_MIN) return 0;
    return static_cast<std::int32_t>(fin);
}

}  // namespace formats
