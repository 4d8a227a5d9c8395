// The invoice numbering of an issued or received invoice against its
// operation key: a summary (keys A and B) counts at least two invoices or
// gives their interval, a breakdown (key C) at least two records, and any
// other record exactly one of each and no interval; only a rectifying record
// (keys D and 3) names the invoice it rectifies.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::isOneOf;

bool clsValidaciones::booValidarNumFactRegInt(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                              const std::string& p_strClaves, const runtime::Collection& p_colDatos,
                                              runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarNumFactRegInt", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        Nombrada& propiedad = retenida(Retencion::Numeracion, p_strObjeto, p_strPropiedad);
        const bool texto = runtime::equalsTrimUpper(strTipoDato(propiedad), "TEXTO");
        std::string_view valorTexto;
        std::int32_t valor = 0;
        if (texto) valorTexto = verTexto(p_colDatos, propiedad, copias);
        else valor = lngEntero(p_colDatos, propiedad);
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        const bool listada = !clave.empty() && p_strClaves.find(clave) != std::string::npos;

        const char* codigo = nullptr;
        std::string extra;
        if (p_strPropiedad == "EXP_NUM_FACTURAS") {
            if (listada ? valor < 2 : valor != 1) {
                codigo = listada ? "654" : "655";
                extra = ": " + strTextoEntero(valor);
            }
        } else if (p_strPropiedad == "REC_NUM_FACTURAS") {
            // The received book writes its count in eighteen digits.
            if (valorTexto.size() < 18 || !QLG_STR::booTodoDigitos(valorTexto)) {
                Hallazgo(p_colErrores, idioma, "662", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
                ok = false;
                return;
            }
            const double numero = regional::Val(valorTexto);
            if (listada ? numero < 2 : numero != 1) {
                codigo = listada ? "654" : "655";
                extra = ": " + std::string(valorTexto);
            }
        } else if (isOneOf(p_strPropiedad, {"EXP_DESGLOSE", "REC_DESGLOSE"})) {
            if (listada ? valor < 2 : valor != 1) {
                codigo = listada ? "656" : "657";
                extra = ": " + strTextoEntero(valor);
            }
        } else if (isOneOf(p_strPropiedad, {"EXP_INTERVALO_ID_PRIM", "REC_INTERVALO_ID_PRIM"})) {
            const std::string primero = runtime::trim(valorTexto);
            const std::string ultimo = runtime::trim(verTexto(
                p_colDatos, retenida(Retencion::UltimaFactura, p_strObjeto,
                                     p_strPropiedad == "EXP_INTERVALO_ID_PRIM" ? "EXP_INTERVALO_ID_ULT"
                                                                               : "REC_INTERVALO_ID_ULT"),
                copias));
            const bool sinIntervalo = (primero + ultimo).empty();
            if (listada && sinIntervalo) codigo = "658";
            else if (!listada && !sinIntervalo) {
                codigo = "681";
                extra = ": " + primero + "-" + ultimo;
            }
        }
        if (codigo) Hallazgo(p_colErrores, idioma, codigo, "AVI", extra);
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarIdAcumulacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                              const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarIdAcumulacion", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view valor =
            verTexto(p_colDatos, retenida(Retencion::Acumulacion, p_strObjeto, p_strPropiedad), copias);
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        if (isOneOf(clave, {"D", "3"})) {
            if (runtime::isBlank(valor)) {
                Hallazgo(p_colErrores, idioma, "671", "GRV");
                ok = false;
            }
        } else if (!runtime::isBlank(valor)) {
            Hallazgo(p_colErrores, idioma, "672", "AVI", ": " + std::string(valor));
        }
    });
    return hecho && ok;
}

}  // namespace printrules
