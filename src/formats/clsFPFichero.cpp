// The custom format file.
#include "formats/clsFPFichero.h"

#include <algorithm>

#include "base/QLG_FINI.h"
#include "formats/ClsFormato.h"
#include "formats/FormatosComun.h"
#include "formats/clsProcesadorFicheros.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

clsFPFichero::clsFPFichero() : m_colFormatos(Collection::create()) {}

std::shared_ptr<clsFPFormato> clsFPFichero::Formato(const std::string& p_strFormato) const
{
    auto formato = itemOf(*m_colFormatos, p_strFormato).objectAs<clsFPFormato>();
    if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
    return formato;
}

bool clsFPFichero::booCargar(const std::string& p_strFichero)
{
    bool ok = true;
    auto paso = [&](auto&& accion) { ok &= platform::guarded("Cargar Formato", accion); };
    m_colFormatos = Collection::create();
    std::int32_t formatos = 0;
    bool cuenta = false;
    paso([&] { m_strDescripcionCAS = QLG_FINI::strLeerClaveIni(p_strFichero, "General", "DES_CAS", ""); });
    paso([&] { m_strDescripcionEUS = QLG_FINI::strLeerClaveIni(p_strFichero, "General", "DES_EUS", ""); });
    paso([&] {
        formatos = strictInteger(QLG_FINI::strLeerClaveIni(p_strFichero, "General", "NUM_FORMATOS", ""));
        cuenta = true;
    });
    for (std::int32_t i = 1; cuenta && i <= formatos; ++i) {
        auto formato = std::make_shared<clsFPFormato>();
        if (!formato->booCargar(p_strFichero, i)) {
            ok = false;
            continue;
        }
        paso([&] { addItem(*m_colFormatos, Variant(formato), formato->strNombre()); });
    }
    if (!ok) return false;
    GenerarDatosCalculados();
    m_strFichero = p_strFichero;
    return true;
}

bool clsFPFichero::booGuardar(const std::string& p_strFichero)
{
    bool ok = true;
    auto paso = [&](auto&& accion) { ok &= platform::guarded("Guardar Formato", accion); };
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, "General", "DES_CAS", m_strDescripcionCAS); });
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, "General", "DES_EUS", m_strDescripcionEUS); });
    paso([&] { QLG_FINI::EscribirClaveIni(p_strFichero, "General", "NUM_FORMATOS", digitsOf(m_colFormatos->count())); });
    std::int32_t i = 0;
    for (const Variant& item : *m_colFormatos) {
        ++i;
        paso([&] {
            auto formato = item.objectAs<clsFPFormato>();
            if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
            return formato->booGuardar(p_strFichero, i);
        });
    }
    return ok;
}

void clsFPFichero::GenerarDatosCalculados()
{
    std::int32_t i = 0;
    for (const Variant& item : *m_colFormatos)
        platform::guarded("Crear Indice Formatos", [&] {
            auto formato = item.objectAs<clsFPFormato>();
            if (!formato) platform::raiseFailure(runtime::err::TypeMismatch);
            formato->lngNumero(++i);
            formato->GenerarDatosCalculados();
        });
}

bool clsFPFichero::booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo)
{
    const std::string titulo = "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    if (m_strFichero.empty()) {
        showInformation(runtime::systemText("formats.saveBeforeLoad"), titulo);
        return false;
    }
    GenerarDatosCalculados();
    return platform::guarded(titulo, [&] {
        auto formato = Formato(p_strFormato);
        auto campo = itemOf(formato->colCampos(), p_strCampo).objectAs<clsFPCampo>();
        if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
        return campo->booGuardar(m_strFichero, formato->strClaveFormatoINI(), campo->lngNumero());
    });
}

bool clsFPFichero::booModificarCampo(const std::string& p_strFormato, const std::shared_ptr<clsFPCampo>& p_objCampo)
{
    std::shared_ptr<clsFPFormato> formato;
    if (!platform::guarded("Modificar Campo", [&] { formato = Formato(p_strFormato); })) {
        showPlain(runtime::systemText("formats.formatNotFound", {p_strFormato}));
        return false;
    }
    const std::string nombre = p_objCampo ? p_objCampo->strNombre() : std::string();
    Collection& campos = formato->colCampos();
    std::int32_t posicion = 0;
    const bool hallado = platform::guarded("Modificar Campo", [&] {
        if (!p_objCampo) platform::raiseFailure(runtime::err::ObjectNotSet);
        const Variant& actual = itemOf(campos, nombre);
        for (std::int32_t i = 1; i <= campos.count(); ++i)
            if (campos.find(i)->objectPtr() == actual.objectPtr()) posicion = i;
    });
    if (!hallado || posicion == 0) {
        showPlain(runtime::systemText("formats.fieldOfFormatNotFound", {nombre, p_strFormato}));
        return false;
    }
    bool ok = platform::guarded("Modificar Campo", [&] {
        const std::string clave = *campos.keyAt(posicion);
        runtime::Error error;
        platform::check(campos.remove(posicion, &error), error);
        if (posicion <= campos.count()) platform::check(campos.addBefore(posicion, Variant(p_objCampo), clave, &error), error);
        else addItem(campos, Variant(p_objCampo), clave);
    });
    formato->GenerarDatosCalculados();
    if (!m_strFichero.empty()) ok &= formato->booGuardarCampo(m_strFichero, *p_objCampo);
    return ok;
}

bool clsFPFichero::booFTO_MAC(const std::string& p_strRegistro, Collection& p_colValores, std::string& p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables, Collection* p_colErrores)
{
    bool ok = false;
    platform::quietly([&] {
        ok = booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                         p_booRecuperarValoresNoImportables, p_colErrores, true);
    });
    return ok;
}

bool clsFPFichero::booRecuperarValoresRegistro(const std::string& p_strRegistro, Collection& p_colValores,
                                               std::string& p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, Collection* p_colErrores,
                                               bool p_booPorContador)
{
    Collection propios;
    Collection& errores = p_colErrores ? *p_colErrores : propios;
    std::shared_ptr<clsFPFormato> formato;
    if (p_strFormato.empty()) {
        for (const Variant& item : *m_colFormatos) {
            auto candidato = item.objectAs<clsFPFormato>();
            if (candidato && candidato->booIdentificarRegistro(p_strRegistro)) {
                formato = candidato;
                break;
            }
        }
        if (!formato) {
            platform::quietly(
                [&] { addItem(errores, Variant(runtime::systemText("formats.recordOfNoFormatShort"))); });
            return false;
        }
        p_strFormato = formato->strNombre();
    } else if (!platform::guarded("Validar Registro", [&] { formato = Formato(p_strFormato); })) {
        return false;
    }
    bool ok = true;
    formato->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
    if (p_booValidar) {
        // Validation finds each value by field name; values handed back keyed
        // by counter are validated from a name-keyed reading of the record.
        if (p_booPorContador) {
            Collection porNombre;
            formato->ObtenerValores(p_strRegistro, porNombre, p_booRecuperarValoresNoImportables, true);
            ok &= formato->booValidar(porNombre, errores, false, true);
        } else {
            ok &= formato->booValidar(p_colValores, errores, false, true);
        }
    }
    return ok;
}

bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros, const Collection* p_colFormatos)
{
    bool ok = true;
    const Collection& origen = p_ProcesadorFicheros.colFormatos();
    std::vector<Variant> pendientes;
    if (!p_colFormatos) {
        for (std::int32_t i = origen.count(); i >= 1; --i) pendientes.emplace_back(i);
    } else {
        for (const Variant& entrada : *p_colFormatos) pendientes.push_back(entrada);
    }
    for (const Variant& entrada : pendientes) {
        ok &= platform::guarded("Importar Formato", [&] {
            const Variant* item = nullptr;
            if (const std::string* nombre = entrada.stringPtr()) {
                item = &itemOf(origen, *nombre);
            } else {
                std::int32_t posicion = 0;
                runtime::Error error;
                platform::check(entrada.toLong(posicion, &error), error);
                item = &itemOf(origen, posicion);
            }
            const auto* fuente = dynamic_cast<const ClsFormato*>(item->objectPtr());
            if (!fuente) platform::raiseFailure(runtime::err::TypeMismatch);
            if (fuente->booTieneTabla()) {
                showPlain(runtime::systemText("formats.formatHasTables", {fuente->strNombre()}));
                return true;
            }
            auto nuevo = std::make_shared<clsFPFormato>();
            nuevo->strNombre(fuente->strNombre());
            for (const Variant& sub : fuente->colCampos()) {
                const ClsCampo* campo = fieldOf(sub);
                if (!campo) continue;
                auto fp = std::make_shared<clsFPCampo>();
                fp->strNombre(campo->strNombreCampo());
                fp->booClave(campo->booDefineTipo());
                fp->booObligatorio(campo->booObligatorio());
                fp->lnglongitud(campo->lngLongRealCampo());
                fp->lngPosicionInicial(campo->lngPosicionInicial(0));
                fp->strDescripcionCAS(campo->strCampoDescripcion());
                fp->strDescripcionEUS("@");
                fp->booModificable(!campo->booDefineTipo());
                fp->booImportable(campo->booImportable());
                fp->strValorDefecto(campo->strCampoCiego());
                fp->strTag("");
                const std::string& tipo = campo->strTipoCampo();
                if (tipo == "NUM" || tipo == "FTO_CENT") {
                    fp->strTipo("NUM");
                } else {
                    if (tipo != "TXT")
                        showPlain(runtime::systemText("formats.typeNotConvertible",
                                                        {tipo, fuente->strNombre(), campo->strNombreCampo()}));
                    fp->strTipo("TXT");
                }
                fp->lngContador(campo->lngContador());
                addItem(nuevo->colCampos(), Variant(fp), fp->strNombre());
            }
            nuevo->GenerarDatosCalculados();
            addItem(*m_colFormatos, Variant(nuevo), nuevo->strNombre());
            return true;
        });
    }
    return ok;
}

std::string clsFPFichero::strGenerarRegistro(const std::string& p_strFormato, const Collection& p_colValores) const
{
    std::string registro;
    const bool ok = platform::guarded("Generar Registro", [&] {
        auto formato = Formato(runtime::trim(p_strFormato));
        const std::int32_t longitud = formato->lnglongitud();
        std::vector<std::string> caracteres(static_cast<std::size_t>(longitud > 0 ? longitud : 0), " ");
        for (const Variant& item : formato->colCampos()) {
            auto campo = item.objectAs<clsFPCampo>();
            if (!campo) platform::raiseFailure(runtime::err::TypeMismatch);
            if (campo->lngPosicionInicial() < 1 || campo->lngPosicionInicial() > longitud)
                platform::raiseFailure(runtime::err::InvalidCall);
            const std::string valor = campo->strObtenerValorSalida(p_colValores);
            const RecordView vista(valor);
            const std::int64_t cuantos = std::min<std::int64_t>(
                {static_cast<std::int64_t>(campo->lnglongitud()), vista.length(),
                 static_cast<std::int64_t>(longitud) - campo->lngPosicionInicial() + 1});
            for (std::int64_t k = 0; k < cuantos; ++k)
                caracteres[static_cast<std::size_t>(campo->lngPosicionInicial() - 1 + k)] =
                    std::string(vista.slice(k + 1, 1));
        }
        for (const std::string& c : caracteres) registro += c;
    });
    if (!ok) registro.clear();
    return registro;
}

void clsFPFichero::ObtenerDatosFormato(const std::string& p_strFormato, Collection& p_colDatos) const
{
    platform::guarded("Obtener datos Formato", [&] { Formato(p_strFormato)->ObtenerDatosFormato(p_colDatos); });
}

}  // namespace formats
