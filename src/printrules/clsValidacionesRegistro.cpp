// The registration fields of a book record's common part: model and year,
// the declared party's name, the country of residence, a code against its
// list and the invoice identifier; and the special-record test. A special
// record of the issued books declares a cash or property-transfer amount,
// not an invoice, so the invoice rules skip it.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::isOneOf;

const clsValidaciones::Especial* clsValidaciones::especialLeido(const runtime::Collection& p_colDatos,
                                                                Especial& p_Especial)
{
    p_Especial = Especial();
    bool leido = false;
    platform::guarded("CalcularCamposRegistroEspecial", [&] {
        Copias copias;
        if (isOneOf(verTexto(p_colDatos, "LIBRO_COM", "CLAVE_LIBRO", copias), {"E", "F"})) {
            const std::string_view metalico = verTexto(p_colDatos, "LIBRO_EXP", "EXP_IMPTE_METALICO", copias);
            const std::string_view transmisiones = verTexto(p_colDatos, "LIBRO_EXP", "EXP_IMPTE_TRANSMISIONES", copias);
            if (regional::Val(metalico) != 0) p_Especial.registro = p_Especial.metalico = true;
            if (regional::Val(transmisiones) != 0) p_Especial.registro = p_Especial.transmisiones = true;
        }
        leido = true;
    });
    return leido ? &p_Especial : nullptr;
}

void clsValidaciones::CalcularCamposRegistroEspecial(const runtime::Collection& p_colDatos,
                                                     bool& p_booRegistroEspecial, bool& p_booRegistroEspecial_Metalico,
                                                     bool& p_booRegistroEspecial_Transmisiones)
{
    Especial leido;
    especialLeido(p_colDatos, leido);
    p_booRegistroEspecial = leido.registro;
    p_booRegistroEspecial_Metalico = leido.metalico;
    p_booRegistroEspecial_Transmisiones = leido.transmisiones;
}

bool clsValidaciones::booEsRegistroEspecial(const runtime::Collection& p_colDatos)
{
    bool especial = false, metalico = false, transmisiones = false;
    platform::quietly([&] { CalcularCamposRegistroEspecial(p_colDatos, especial, metalico, transmisiones); });
    return especial;
}

bool clsValidaciones::booValidarModeloEjercicio(const runtime::Collection& p_colDatos,
                                                runtime::Collection& p_colErrores, const std::string& p_strObjeto)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Modelo y Ejercicio", [&] {
        const std::string& idioma = strIdioma();
        const std::int32_t modelo = lngEntero(p_colDatos, p_strObjeto, "MODELO");
        const std::int32_t ejercicio = lngEntero(p_colDatos, p_strObjeto, "EJERCICIO");
        if (modelo != 340) {
            Hallazgo(p_colErrores, idioma, "005", "GRV");
            ok = false;
        }
        if (!QLG_STR::booTodoDigitos(strTextoEntero(ejercicio))) {
            Hallazgo(p_colErrores, idioma, "004", "GRV");
            ok = false;
        }
        std::int32_t ejercicioDeclarante = 0;
        booLeer("DECLARANTE", "EJERCICIO", ejercicioDeclarante, colDeclaranteProceso());
        if (ejercicio != ejercicioDeclarante) {
            Hallazgo(p_colErrores, idioma, "628", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarNombreDeclarado(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                const runtime::Collection& p_colValores,
                                                runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Nombre Declarado", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view nombre =
            verTexto(p_colValores, retenida(Retencion::Nombre, p_strObjeto, p_strPropiedad), copias);
        const std::string_view nif = verTexto(p_colValores, p_strObjeto, "NIF_DECLARADO", copias);
        const std::string_view libro = verTexto(p_colValores, p_strObjeto, "CLAVE_LIBRO", copias);
        const std::string_view operacion = verTexto(p_colValores, p_strObjeto, "CLAVE_OPER", copias);
        const std::string_view residencia = verTexto(p_colValores, p_strObjeto, "CLAVE_PAIS_RESID", copias);
        bool requerido = true;
        if (isOneOf(libro, {"E", "F"})) {
            // Summaries of tickets and the like name nobody.
            requerido = !isOneOf(operacion, {"B", "J", "A", "5", "1"});
        } else if (residencia == "1" && isOneOf(operacion, {"B", "J", "5"}) && !isOneOf(libro, {"R", "S"})) {
            requerido = !nif.empty();
        }
        if (requerido && runtime::isBlank(nombre)) {
            Hallazgo(p_colErrores, idioma, "703", "GRV");
            ok = false;
        }
        if (!runtime::isBlank(nombre) && !runtime::isBlank(nif) &&
            !booValidarNumPalabras(p_strObjeto, p_strPropiedad, std::string(nombre), std::string(nif), p_colErrores))
            ok = false;
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarPais(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                     runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar País", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view clave = verTexto(p_colDatos, p_strObjeto, "CLAVE_PAIS_RESID", copias);
        const std::string_view pais = verTexto(p_colDatos, p_strObjeto, "COD_PAIS", copias);
        const std::string_view identificador = verTexto(p_colDatos, p_strObjeto, "NUM_ID_FISCAL", copias);
        if (clave == "1") return;
        if (runtime::isBlank(pais)) {
            if (!isOneOf(clave, {"3", "4", "5", "6"})) return;
            Hallazgo(p_colErrores, idioma, "648", "AVI");
            if (runtime::isBlank(identificador)) {
                Hallazgo(p_colErrores, idioma, "691", "GRV");
                ok = false;
            }
            return;
        }
        if (clave == "2") return;
        // Spain is no foreign country, in whatever case it is written.
        if (isOneOf(clave, {"3", "4", "5"}) && runtime::trimUpper(pais) == "ES") {
            Hallazgo(p_colErrores, idioma, "754", "GRV", std::string(pais));
            ok = false;
            return;
        }
        std::string_view descripcion;
        std::string espacio;
        lista(prelmo::Lista::Paises).booVerDescripcion(pais, descripcion, espacio, "C");
        if (runtime::isBlank(descripcion)) {
            Hallazgo(p_colErrores, idioma, "660", "GRV", std::string(pais));
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarClave(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      const prelmo::clsLstDescrip& p_lstLista, const runtime::Collection& p_colDatos,
                                      runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarClave", [&] {
        const std::string& idioma = strIdioma();
        const std::string valor = strTexto(p_colDatos, retenida(Retencion::Clave, p_strObjeto, p_strPropiedad));
        if (runtime::isBlank(valor)) return;
        if (!booValidarCodigoLista(valor, p_lstLista)) {
            Hallazgo(p_colErrores, idioma, "649", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma) + " : " + valor);
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarIdentFactura(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                             runtime::Collection& p_colErrores)
{
    return platform::guarded("booValidarIdentFactura", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view factura = verTexto(p_colDatos, p_strObjeto, "ID_FACTURA", copias);
        const std::string_view libro = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_LIBRO", copias);
        const std::string_view operacion = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        std::string tipoIntracomunitario;
        if (libro == "U") tipoIntracomunitario = strClaveMayusculas(p_colDatos, "LIBRO_INT", "INT_TIPO_OPER");
        if (!runtime::isBlank(factura)) return;
        if (isOneOf(libro, {"E", "R", "F", "S"}) && isOneOf(operacion, {"A", "B", "S", "T", "W", "1"})) return;
        if (libro == "U" && tipoIntracomunitario != "B") return;
        // A warning: the check still passes.
        Hallazgo(p_colErrores, idioma, "680", "AVI", strDescripcion(p_strObjeto, "ID_FACTURA", idioma));
    });
}

}  // namespace printrules
