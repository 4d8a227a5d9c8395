// The validator's frame: how a check reads the record and records a
// finding, and the checks that belong to no record kind: mandatory
// properties, a code against its list and the amount ceilings.
#include "printrules/clsValidaciones.h"

#include <vector>

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsLstDescrip.h"
#include "prelmo/clsPresentador.h"
#include "printrules/ValidacionesComun.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Error.h"
#include "runtime/Text.h"

#ifndef OSTRELO_VERSION_REVISION
#define OSTRELO_VERSION_REVISION 0
#endif

namespace printrules {

std::string strClave(std::string_view p_strClave) { return runtime::trimUpper(p_strClave); }

std::int16_t clsValidaciones::intRevisionAplicacion() { return OSTRELO_VERSION_REVISION; }

std::unique_ptr<prelmo::iValidaciones> crearValidaciones() { return std::make_unique<clsValidaciones>(); }

// ---- the frame ------------------------------------------------------------------

std::string clsValidaciones::strIdioma() const
{
    if (!clsGestorParametros) platform::raiseFailure(runtime::err::ObjectNotSet);
    return clsGestorParametros->strParametro("IDIOMA");
}

void clsValidaciones::RecorrerPropiedades(const std::string& p_strObjeto,
                                          const std::function<void(const std::string&, const std::string&)>& p_Hacer)
{
    // The dictionary keeps each object's list with its tags: no list is built per record.
    if (const std::vector<objects::EtiquetaPropiedad>* lista = clsGestorObjetos->etiquetas(p_strObjeto)) {
        for (const objects::EtiquetaPropiedad& propiedad : *lista) p_Hacer(propiedad.propiedad, propiedad.etiqueta);
        return;
    }
    runtime::Collection propiedades;
    clsGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const runtime::Variant& item : propiedades) {
        std::string propiedad;
        item.toString(propiedad);
        p_Hacer(propiedad, clsGestorObjetos->strTag(p_strObjeto, propiedad));
    }
}

bool clsValidaciones::booXUQ() const
{
    if (!clsGestorParametros) platform::raiseFailure(runtime::err::ObjectNotSet);
    return clsGestorParametros->BooXuq();
}

void clsValidaciones::ColeccionarError(const std::string& p_strCodigo, std::int32_t p_lngNumero,
                                       const std::string& p_strIdioma, runtime::Collection& p_colErrores,
                                       const std::string& p_strTipo, const std::string& p_strTextoAdicional)
{
    if (!objPresentacion) platform::raiseFailure(runtime::err::ObjectNotSet);
    prelmo::FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, p_strCodigo, p_lngNumero, strReferencia,
                                                         p_strIdioma, p_colErrores, p_strTipo, p_strTextoAdicional);
}

void clsValidaciones::Hallazgo(runtime::Collection& p_colErrores, const std::string& p_strIdioma,
                               const std::string& p_strCodigo, const std::string& p_strTipo,
                               const std::string& p_strTextoAdicional)
{
    ColeccionarError(p_strCodigo, lngNumeroRegistro, p_strIdioma, p_colErrores, p_strTipo, p_strTextoAdicional);
}

const runtime::Collection& clsValidaciones::instancia(const runtime::Collection& p_colDatos,
                                                      std::string_view p_strObjeto)
{
    const runtime::Variant* item = p_colDatos.find(runtime::Collection::Index(p_strObjeto));
    if (!item) platform::raiseFailure(runtime::err::InvalidCall);
    const runtime::Collection* objeto = item->collectionPtr();
    if (!objeto) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *objeto;
}

runtime::Collection& clsValidaciones::instanciaEscribible(runtime::Collection& p_colDatos,
                                                          std::string_view p_strObjeto)
{
    return const_cast<runtime::Collection&>(instancia(p_colDatos, p_strObjeto));
}

std::string clsValidaciones::strTexto(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                      std::string_view p_strPropiedad)
{
    std::string valor;
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia(p_colDatos, p_strObjeto));
    return valor;
}

std::int32_t clsValidaciones::lngEntero(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                        std::string_view p_strPropiedad)
{
    const runtime::Collection& objeto = instancia(p_colDatos, p_strObjeto);
    std::int32_t valor = 0;
    // A whole number the dictionary keeps as text (dates among them) is read
    // from its digits; blanks are no number at all.
    const runtime::Variant* guardado = objeto.find(runtime::Collection::Index(p_strPropiedad));
    if (guardado && guardado->isString()) {
        std::string texto;
        guardado->toString(texto);
        texto = runtime::trim(texto);
        if (texto.empty()) return 0;
        runtime::Error error;
        platform::check(runtime::Variant(texto).toLong(valor, &error), error);
        return valor;
    }
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, objeto);
    return valor;
}

runtime::Currency clsValidaciones::curImporte(const runtime::Collection& p_colDatos, std::string_view p_strObjeto,
                                             std::string_view p_strPropiedad)
{
    runtime::Currency valor;
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia(p_colDatos, p_strObjeto));
    return valor;
}

std::string clsValidaciones::strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            const std::string& p_strIdioma)
{
    return runtime::trim(clsGestorObjetos->strDescripcion(p_strObjeto, p_strPropiedad, p_strIdioma));
}

const prelmo::clsLstDescrip& clsValidaciones::lista(prelmo::Lista p_Lista) const
{
    if (!objPresentacion || !objPresentacion->Listas[static_cast<std::size_t>(p_Lista)])
        platform::raiseFailure(runtime::err::ObjectNotSet);
    return objPresentacion->lista(p_Lista);
}

const runtime::Collection& clsValidaciones::colDeclaranteProceso() const
{
    const prelmo::clsDeclaracion* declaracion =
        objPresentacion ? objPresentacion->objDeclaracion(lngNumeroDeclaracionProceso) : nullptr;
    if (!declaracion || !declaracion->objDeclarante) platform::raiseFailure(runtime::err::ObjectNotSet);
    return instancia(declaracion->objDeclarante->colValores, "DECLARANTE");
}

const runtime::Collection* clsValidaciones::colPresentadorCargado() const
{
    if (!objPresentacion || !objPresentacion->objPresentador) return nullptr;
    const prelmo::clsPresentador& presentador = *objPresentacion->objPresentador;
    if (presentador.colRegistros.count() == 0) return nullptr;
    return &instancia(presentador.colValores, "PRESENTADOR");
}

// ---- generic checks -------------------------------------------------------------

bool clsValidaciones::booValidarDatosObligatorios(const runtime::Collection& p_colObjeto,
                                                  runtime::Collection& p_colErrores, const std::string& p_strObjeto)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Datos Obligatorios", [&] {
        const std::string idioma = strIdioma();
        RecorrerPropiedades(p_strObjeto, [&](const std::string& p_strPropiedad, const std::string&) {
            if (!clsGestorObjetos->booErrorDatoObligatorio(p_strObjeto, p_strPropiedad, p_colObjeto)) return;
            Hallazgo(p_colErrores, idioma, "095", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
            ok = false;
        });
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarCodigoLista(const std::string& p_strCodigo, const prelmo::clsLstDescrip& p_lstLista)
{
    bool ok = false;
    platform::guarded("Validar Código Lista", [&] {
        // Castilian whatever the run's language: the list only tells whether the code is there.
        std::string descripcion;
        p_lstLista.booObtenerDescripcion(p_strCodigo, descripcion, "C");
        ok = !runtime::isBlank(descripcion);
    });
    return ok;
}

bool clsValidaciones::booCoincideTagRegistro(const std::string& p_strTag, const std::string& p_strTipoRegistro)
{
    std::string_view tipos;
    if (p_strTag == "REG1") tipos = "1";
    else if (p_strTag == "REG2" || p_strTag == "REG2:IMPORTE_SIN_SIGNO") tipos = "2";
    else if (p_strTag == "REG3") tipos = "3";
    else if (p_strTag == "REG4") tipos = "4";
    else if (p_strTag == "REG_COM") tipos = "2,3,4,5";
    if (p_strTipoRegistro.empty() || tipos.empty()) return false;
    return tipos.find(p_strTipoRegistro) != std::string_view::npos;
}

bool clsValidaciones::booValidarTopesImportes(const std::string& p_strObjeto, const runtime::Collection& p_MAO,
                                              const std::string& p_strTipoRegistro, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Topes Importes", [&] {
        const std::string idioma = strIdioma();
        const runtime::Collection& valores = instancia(p_MAO, p_strObjeto);
        RecorrerPropiedades(p_strObjeto, [&](const std::string& propiedad, const std::string& tag) {
            if (tag.empty() || !booCoincideTagRegistro(tag, p_strTipoRegistro)) return;
            // Each property on its own: one that cannot be judged fails the check and the loop goes on.
            const bool juzgada = platform::guarded("Validar Topes Importes", [&] {
                const std::string tipo = runtime::trimUpper(clsGestorObjetos->strTipoDato(p_strObjeto, propiedad));
                if (tipo != "IMPORTE" && tipo != "TEXTO") return true;
                const std::int32_t digitos = clsGestorObjetos->lngNumero(p_strObjeto, propiedad);
                std::string texto;
                if (const runtime::Variant* valor = valores.find(runtime::Collection::Index(propiedad)))
                    valor->toString(texto);
                bool excede = false;
                if (!booExcedeTope(texto, digitos, excede)) platform::raiseFailure(runtime::err::InvalidCall);
                if (excede) {
                    ColeccionarError("631", lngNumeroDeclaracionProceso, idioma, p_colErrores, "GRV",
                                     ": " + strDescripcion(p_strObjeto, propiedad, idioma));
                    ok = false;
                }
                return true;
            });
            if (!juzgada) ok = false;
        });
    });
    return hecho && ok;
}

}  // namespace printrules
