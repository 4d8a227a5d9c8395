// The received-invoices part of a book record (books R and S) and the
// investment-goods part (books I and J): numbering, the deductible quota and
// the cash criterion of a received invoice; the pro-rata, the adjustments of
// the deduction, the start of use and the identifiers of an investment good.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::Currency;
using runtime::isOneOf;

bool clsValidaciones::booValidarRecibidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                          const std::string& p_strReferencia, runtime::Collection& p_colErrores)
{
    strReferencia = p_strReferencia;
    // A received invoice is never a special record: every step runs.
    bool ok = true;
    // Named once: every record passes them.
    static const std::string kNumFacturas = "REC_NUM_FACTURAS", kDesglose = "REC_DESGLOSE",
                             kIntervalo = "REC_INTERVALO_ID_PRIM", kDeducible = "REC_CUOTA_DEDUCIBLE",
                             kClavesFacturas = "A|B", kClavesDesglose = "C";
    if (!booValidarNumFactRegInt(p_strLibro, kNumFacturas, kClavesFacturas, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarNumFactRegInt(p_strLibro, kDesglose, kClavesDesglose, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarNumFactRegInt(p_strLibro, kIntervalo, kClavesFacturas, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarCuotaDeducible(p_strLibro, kDeducible, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarCamposCriterioCaja(p_strLibro, p_colDatos, p_colErrores)) ok = false;
    return ok;
}

bool clsValidaciones::booValidarInversion(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                          const std::string& p_strReferencia, runtime::Collection& p_colErrores)
{
    strReferencia = p_strReferencia;
    bool ok = true;
    // Named once: every record passes them.
    static const std::string kProrrata = "INV_PRORRATA", kRegularizacion = "INV_REGULARIZACION",
                             kEntrega = "INV_ID_ENTREGA", kDeduccion = "INV_REGUL_DED", kInicio = "INV_FECHA_INI",
                             kBien = "INV_ID_BIEN";
    if (!booValidarProrrata(p_strLibro, kProrrata, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarRegularizacionAnual(p_strLibro, kRegularizacion, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarObligatorio(p_strLibro, kEntrega, p_colDatos, p_colErrores, true)) ok = false;
    if (!booValidarRegularizacionDeduccion(p_strLibro, kDeduccion, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarFechaInicioUtil(p_strLibro, kInicio, p_colDatos, p_colErrores)) ok = false;
    if (!booValidarObligatorio(p_strLibro, kBien, p_colDatos, p_colErrores, true)) ok = false;
    return ok;
}

bool clsValidaciones::booValidarCuotaDeducible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               const runtime::Collection& p_colDatos,
                                               runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarCuotaDeducible", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const Currency deducible = curImporte(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, p_strPropiedad));
        const std::string_view signo = verTexto(p_colDatos, p_strObjeto, "SIGNO_REC_CUOTA_DEDUCIBLE", copias);
        const Currency cuota = curImporte(p_colDatos, "LIBRO_COM", "CUOTA_IMPUESTO");
        const std::string_view signoCuota = verTexto(p_colDatos, "LIBRO_COM", "SIGNO_CUOTA_IMPUESTO", copias);
        const std::string clave = strClaveMayusculas(p_colDatos, "LIBRO_COM", "CLAVE_OPER");
        if (deducible.isZero()) return;
        if (isOneOf(clave, {"F", "4"})) Hallazgo(p_colErrores, idioma, "636", "AVI");
        // The deductible quota may pass the tax quota by 0.90 at most, for the roundings of a pro-rata.
        const bool erronea =
            signo != signoCuota || curAbs(deducible) > curSuma(curAbs(cuota), Currency::fromRaw(9000));
        if (erronea) {
            Hallazgo(p_colErrores, idioma, "677", "GRV", ": " + strTextoImporte(deducible));
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarProrrata(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                         const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarProrrata", [&] {
        const std::string& idioma = strIdioma();
        const std::int32_t prorrata =
            lngEntero(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, p_strPropiedad));
        if (!QLG_STR::booTodoDigitos(strTextoEntero(prorrata))) {
            Hallazgo(p_colErrores, idioma, "662", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
            ok = false;
            return;
        }
        // Above 100 it is reported but does not stop the record.
        if (prorrata == 0) Hallazgo(p_colErrores, idioma, "624", "AVI");
        else if (prorrata > 100) Hallazgo(p_colErrores, idioma, "659", "GRV", ": " + strTextoEntero(prorrata));
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarRegularizacionAnual(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                    const runtime::Collection& p_colDatos,
                                                    runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarRegularizacionAnual", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const Currency regularizacion =
            curImporte(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, p_strPropiedad));
        const std::string_view signo =
            verTexto(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, "SIGNO_" + p_strPropiedad), copias);
        const std::string_view signoCuota = verTexto(p_colDatos, "LIBRO_COM", "SIGNO_CUOTA_IMPUESTO", copias);
        const Currency cuota = curImporte(p_colDatos, "LIBRO_COM", "CUOTA_IMPUESTO");
        if (regularizacion.isZero()) return;
        if (signo != signoCuota || curAbs(regularizacion) > curAbs(cuota)) {
            Hallazgo(p_colErrores, idioma, "678", "GRV", ": " + strTextoImporte(regularizacion));
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarRegularizacionDeduccion(const std::string& p_strObjeto,
                                                        const std::string& p_strPropiedad,
                                                        const runtime::Collection& p_colDatos,
                                                        runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarRegularizacionDeduccion", [&] {
        const std::string& idioma = strIdioma();
        const Currency regularizacion =
            curImporte(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, p_strPropiedad));
        const Currency cuota = curImporte(p_colDatos, "LIBRO_COM", "CUOTA_IMPUESTO");
        if (!regularizacion.isZero() && curAbs(regularizacion) > curAbs(cuota)) {
            Hallazgo(p_colErrores, idioma, "717", "GRV", ": " + strTextoImporte(regularizacion));
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarFechaInicioUtil(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                const runtime::Collection& p_colDatos,
                                                runtime::Collection& p_colErrores)
{
    bool ok = true;
    bool conForma = false;
    std::string idioma, texto;
    std::int32_t fecha = 0, operacion = 0;
    const bool leido = platform::guarded("booValidarFechaInicioUtil", [&] {
        idioma = strIdioma();
        fecha = lngEntero(p_colDatos, retenida(Retencion::Recibidas, p_strObjeto, p_strPropiedad));
        operacion = lngEntero(p_colDatos, "LIBRO_COM", "FECHA_OPER");
        if (fecha == 0) return;
        texto = strTextoEntero(fecha);
        if (!booValidarFecha(texto)) {
            Hallazgo(p_colErrores, idioma, "653", "GRV",
                     "- " + strDescripcion(p_strObjeto, p_strPropiedad, idioma) + " : " + texto);
            ok = false;
            return;
        }
        conForma = true;
    });
    if (!leido) ok = false;
    // Whether the date is one or not, a start of use other than the operation date is worth a warning.
    const bool avisado = platform::guarded("booValidarFechaInicioUtil", [&] {
        if (fecha == 0 || fecha == operacion) return;
        Hallazgo(p_colErrores, idioma, "679", "AVI", conForma && leido ? strFechaCalendario(texto) : texto);
    });
    return avisado && ok;
}

bool clsValidaciones::booValidarObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                            bool p_booAviso)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarObligatorio", [&] {
        const std::string& idioma = strIdioma();
        Nombrada& propiedad = retenida(Retencion::Obligatorio, p_strObjeto, p_strPropiedad);
        const std::string tipo = runtime::trimUpper(strTipoDato(propiedad));
        bool falta = false;
        if (tipo == "ENTERO") falta = lngEntero(p_colDatos, propiedad) == 0;
        else if (tipo == "TEXTO") falta = booEnBlanco(p_colDatos, propiedad);
        if (!falta) return;
        const std::string descripcion = strDescripcion(p_strObjeto, p_strPropiedad, idioma);
        if (p_booAviso) {
            Hallazgo(p_colErrores, idioma, "680", "AVI", descripcion);
        } else {
            Hallazgo(p_colErrores, idioma, "095", "GRV", descripcion);
            ok = false;
        }
    });
    return hecho && ok;
}

}  // namespace printrules
