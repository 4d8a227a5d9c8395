// The custom record format.
#include "formats/clsFPFormato.h"

#include "base/QLG_FINI.h"
#include "formats/FormatosComun.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

namespace {
std::shared_ptr<clsFPCampo> fpFieldOf(const Variant& item) { return item.objectAs<clsFPCampo>(); }
}  // namespace

clsFPFormato::clsFPFormato() : m_colCampos(Collection::create()) {}

std::string clsFPFormato::strClaveFormatoINI() const { return "Formato" + twoDigits(m_lngNumero); }

void clsFPFormato::GenerarDatosCalculados()
{
    platform::guarded("Crear Indice Campos Clave", [&] {
        m_lngLongitud = 0;
        m_camposClave.clear();
        std::int32_t i = 0;
        for (const Variant& item : *m_colCampos) {
            auto campo = fpFieldOf(item);
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            campo->lngNumero(++i);
            const std::int64_t fin =
                static_cast<std::int64_t>(campo->lngPosicionInicial()) + campo->lnglongitud() - 1;
            if (fin > m_lngLongitud) m_lngLongitud = fin > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(fin);
            if (campo->booClave()) m_camposClave.push_back(campo);
        }
    });
}

bool clsFPFormato::booCargar(const std::string& p_strFichero, std::int32_t p_lngNumero)
{
    bool ok = true;
    auto paso = [&](auto&& accion) { ok &= platform::guarded("Cargar Formato Personalizado", accion); };
    m_lngNumero = p_lngNumero;
    const std::string seccion = strClaveFormatoINI();
    m_colCampos = Collection::create();
    std::int32_t campos = 0;
    bool cuenta = false;
    paso([&] { m_strNombre = QLG_FINI::strLeerClaveIni(p_strFichero, seccion, "NOMBRE", ""); });
    paso([&] { m_strDescripcionCAS = QLG_FINI::strLeerClaveIni(p_strFichero, seccion, "DES_CAS", ""); });
    paso([&] { m_strDescripcionEUS = QLG_FINI::strLeerClaveIni(p_strFichero, seccion, "DES_EUS", "@"); });
    paso([&] {
        campos = strictInteger(QLG_FINI::strLeerClaveIni(p_strFichero, seccion, "NUM_CAMPOS", "0"));
        cuenta = true;
    });
    for (std::int32_t j = 1; cuenta && j <= campos; ++j) {
        auto campo = std::make_shared<clsFPCampo>();
        if (!campo->booCargar(p_strFichero, seccion, j)) {
            ok = false;
            continue;
        }
        paso([&] { addItem(*m_colCampos, Variant(campo), campo->strNombre()); });
    }
    GenerarDatosCalculados();
    return ok;
}

bool clsFPFormato::booGuardar(const std::string& p_strFichero, std::int32_t p_lngNumero)
{
    bool ok = true;
    auto paso = [&](auto&& accion) { ok &= platform::guarded("Guardar Formato Personalizado", accion); };
    m_lngNumero = p_lngNumero;
    const std::string seccion = strClaveFormatoINI();
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, seccion, "NOMBRE", m_strNombre); });
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, seccion, "DES_CAS", m_strDescripcionCAS); });
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, seccion, "DES_EUS", m_strDescripcionEUS); });
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, seccion, "NUM_CAMPOS", digitsOf(m_colCampos->count())); });
    std::int32_t j = 0;
    for (const Variant& item : *m_colCampos) {
        ++j;
        paso([&] {
            auto campo = fpFieldOf(item);
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            return campo->booGuardar(p_strFichero, seccion, j);
        });
    }
    return ok;
}

bool clsFPFormato::booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const
{
    return platform::guarded("Guardar Campo", [&] {
        return p_objCampo.booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo.lngNumero());
    });
}

void clsFPFormato::ObtenerValores(const std::string& p_strRegistro, Collection& p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const
{
    if (!platform::guarded("Obtener Valores", [&] { removeAll(p_colValores); })) return;
    for (const Variant& item : *m_colCampos) {
        platform::guarded("Obtener Valores", [&] {
            auto campo = fpFieldOf(item);
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            std::string valor;
            if (campo->booImportable() || p_booRecuperarNoImportables) valor = campo->strExtraerValor(p_strRegistro);
            if (p_booRecuperarConNombre) addItem(p_colValores, Variant(valor), campo->strNombre());
            else if (campo->lngContador() > 0)
                addItem(p_colValores, Variant(valor), "K_" + digitsOf(campo->lngContador()));
        });
    }
}

bool clsFPFormato::booIdentificarRegistro(const std::string& p_strRegistro) const
{
    bool reconocido = false;
    platform::guarded("Identificar Registro", [&] {
        if (m_camposClave.empty()) return;
        for (const auto& campo : m_camposClave)
            if (campo->strValorClave(campo->strExtraerValor(p_strRegistro)) !=
                campo->strValorClave(campo->strValorDefecto()))
                return;
        reconocido = true;
    });
    return reconocido;
}

bool clsFPFormato::booValidar(const Collection& p_colDatos, Collection& p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const
{
    bool ok = true;
    for (const Variant& item : *m_colCampos) {
        ok &= platform::guarded("Validar Registro Tipo '" + m_strNombre + "'.", [&] {
            auto campo = fpFieldOf(item);
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            if (!campo->booImportable() && !p_booValidarCamposNoImportables) return true;
            const std::string valor = textOf(itemOf(p_colDatos, campo->strNombre()));
            bool obligatorio = false, tipo = false;
            if (campo->booValidar(valor, obligatorio, tipo)) return true;
            if (p_booValidarCamposObligatorios && obligatorio)
                addItem(p_colErrores,
                        Variant(runtime::systemText("formats.mandatoryFieldEmpty", {campo->strNombre()})));
            if (tipo)
                addItem(p_colErrores,
                        Variant(runtime::systemText("formats.numericWithLetters", {campo->strNombre(), valor})));
            return false;
        });
    }
    return ok;
}

void clsFPFormato::ObtenerDatosFormato(Collection& p_colDatos) const
{
    std::int32_t i = 0;
    for (const Variant& item : *m_colCampos) {
        platform::guarded("Obtener datos Formato", [&] {
            auto campo = fpFieldOf(item);
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            auto fila = Collection::create();
            addItem(*fila, Variant(m_strNombre));
            addItem(*fila, Variant(++i));
            campo->ObtenerDatosCampo(*fila);
            addItem(p_colDatos, Variant(fila));
        });
    }
}

}  // namespace formats
