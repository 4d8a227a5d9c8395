// The issued-invoices part of a book record (books E and F): numbering,
// surcharge, cash criterion and the leased property of an invoice; the cash
// amount and its year; and the special records, which declare a cash or a
// property-transfer amount and must leave every invoice field empty.
#include "printrules/clsValidaciones.h"

#include "books/B_COMUN_340.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Error.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::isOneOf;

namespace {

// A leased property.
bool booClaveArrendamiento(std::string_view p_strClave) { return isOneOf(p_strClave, {"R", "8"}); }

// The cash amount in units: the data file's hundredths, or the decimal text
// the amounts of a loaded record are turned into.
runtime::Currency curImporteMetalico(std::string_view p_strTexto)
{
    // The decimal point decides how the text is read: "600000" in hundredths and "6000.00" both
    // come to 6,000. A text that cannot be read raises a failure instead of passing for zero.
    runtime::Currency importe;
    runtime::Error error;
    if (p_strTexto.find('.') != std::string_view::npos)
        platform::check(runtime::Currency::fromText(p_strTexto, importe, &error), error);
    else if (!booImporteFIC(p_strTexto, importe))
        platform::raiseFailure(runtime::err::TypeMismatch);
    return importe;
}

}  // namespace

// Runs the steps for one record and joins their results. The steps have their own guards and write
// their own findings, so a step that fails does not keep the next ones from running.
bool clsValidaciones::booValidarExpedidas(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                          const std::string& p_strReferencia, runtime::Collection& p_colErrores)
{
    bool ok = true;
    // Can turn the result false but not back to true. The step is evaluated as the argument,
    // before this runs, so an earlier failure does not skip it.
    const auto paso = [&](bool p_booPasa) {
        if (!p_booPasa) ok = false;
    };
    // Read once for the steps that would each read it again.
    Especial leido;
    // The three last steps take this pointer, so leido has to live until they are done. Given a
    // null pointer they work out the special-record flags for themselves.
    const Especial* sabido = especialLeido(p_colDatos, leido);
    // Stored on the object before the first step, so that the steps already find the reference of
    // this record.
    strReferencia = p_strReferencia;
    // Named once: every record passes them, most too long to be held without a block of their own.
    static const std::string kNumFacturas = "EXP_NUM_FACTURAS", kDesglose = "EXP_DESGLOSE",
                             kIntervalo = "EXP_INTERVALO_ID_PRIM", kRectificada = "EXP_ID_FACTURA_RECT",
                             kTipoRecargo = "EXP_TIPO_RECARGO", kCuotaRecargo = "EXP_CUOTA_RECARGO",
                             kSituacion = "EXP_SITUACION", kReferencia = "EXP_REFERENCIA",
                             kMetalico = "EXP_IMPTE_METALICO", kEjMetalico = "EXP_EJ_METALICO",
                             kTransmisiones = "EXP_IMPTE_TRANSMISIONES", kClavesFacturas = "A|B", kClavesDesglose = "C";
    // A special record skips the invoice checks, which would ask for fields it has to leave empty.
    if (!leido.registro) {
        paso(booValidarNumFactRegInt(p_strLibro, kNumFacturas, kClavesFacturas, p_colDatos, p_colErrores));
        paso(booValidarNumFactRegInt(p_strLibro, kDesglose, kClavesDesglose, p_colDatos, p_colErrores));
        paso(booValidarNumFactRegInt(p_strLibro, kIntervalo, kClavesFacturas, p_colDatos, p_colErrores));
        paso(booValidarIdAcumulacion(p_strLibro, kRectificada, p_colDatos, p_colErrores));
        paso(booValidarTipoRecargoEquivalencia(p_strLibro, kTipoRecargo, p_colDatos, p_colErrores));
        paso(booValidarCuotaRecargoEquivalencia(p_strLibro, kCuotaRecargo, p_colDatos, p_colErrores));
        paso(booValidarCamposCriterioCaja(p_strLibro, p_colDatos, p_colErrores));
        paso(booValidarSituacionInmueble(p_strLibro, kSituacion, p_colDatos, p_colErrores));
        paso(booValidarReferenciaCatastral(p_strLibro, kReferencia, p_colDatos, p_colErrores));
    }
    // These stay outside the test above because they serve both kinds of record: for a special one
    // they look for filled invoice fields, and for the others they check the cash amount and
    // reject a year without cash.
    paso(booValidarImporteMetalico(p_strLibro, kMetalico, p_colDatos, p_colErrores, sabido));
    paso(booValidarEjImporteMetalico(p_strLibro, kEjMetalico, p_colDatos, p_colErrores, sabido));
    paso(booValidarImporteTransmisiones(p_strLibro, kTransmisiones, p_colDatos, p_colErrores, sabido));
    return ok;
}

// The operation key decides what an absent situation, read as zero, means: under a lease key it is
// missing and gives 737, under another key it is simply not used.
bool clsValidaciones::booValidarSituacionInmueble(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                  const runtime::Collection& p_colDatos,
                                                  runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarSituacionInmueble", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::int32_t situacion =
            lngEntero(p_colDatos, retenida(Retencion::Situacion, p_strObjeto, p_strPropiedad));
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        if (booClaveArrendamiento(clave)) {
            if (situacion == 0) {
                Hallazgo(p_colErrores, idioma, "737", "GRV");
                ok = false;
            }
        } else if (situacion != 0 &&
                   !booValidarCodigoLista(strTextoEntero(situacion), lista(prelmo::Lista::Situacion))) {
            Hallazgo(p_colErrores, idioma, "738", "GRV", ": " + strTextoEntero(situacion));
            ok = false;
        }
    });
    return hecho && ok;
}

// Asks for the reference to be present and does not judge its content. Three things must hold
// together for 739: a lease key, situation 1 or 2, and a blank reference. With another situation
// the reference may be missing; a zero is left to booValidarSituacionInmueble.
bool clsValidaciones::booValidarReferenciaCatastral(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                    const runtime::Collection& p_colDatos,
                                                    runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarReferenciaCatastral", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view referencia =
            verTexto(p_colDatos, retenida(Retencion::Referencia, p_strObjeto, p_strPropiedad), copias);
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        const std::int32_t situacion = lngEntero(p_colDatos, p_strObjeto, "EXP_SITUACION");
        if (booClaveArrendamiento(clave) && (situacion == 1 || situacion == 2) && runtime::isBlank(referencia)) {
            Hallazgo(p_colErrores, idioma, "739", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

// For callers that have not read the special-record flags: the null pointer makes the full version
// work them out from the record.
bool clsValidaciones::booValidarImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                const runtime::Collection& p_colDatos,
                                                runtime::Collection& p_colErrores)
{
    return booValidarImporteMetalico(p_strObjeto, p_strPropiedad, p_colDatos, p_colErrores, nullptr);
}

// Two independent checks: the limit applies to whatever record carries an amount, while the
// blocked fields matter just when the record is a cash one. Both can report on the same record.
bool clsValidaciones::booValidarImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                const runtime::Collection& p_colDatos,
                                                runtime::Collection& p_colErrores, const Especial* p_Especial)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarImporteMetalico", [&] {
        bool especial = false, metalico = false, transmisiones = false;
        // Just the cash flag is needed; the other two locals are there to receive the results of
        // the calculation.
        if (p_Especial) metalico = p_Especial->metalico;
        else CalcularCamposRegistroEspecial(p_colDatos, especial, metalico, transmisiones);
        const std::string& idioma = strIdioma();
        Copias copias;
        const runtime::Currency importe = curImporteMetalico(
            verTexto(p_colDatos, retenida(Retencion::Metalico, p_strObjeto, p_strPropiedad), copias));
        const std::int32_t ejercicio = lngEntero(p_colDatos, p_strObjeto, "EXP_EJ_METALICO");
        // Cash of the fiscal year is declared only above 6,000.
        if (ejercicio == kEjercicio && !importe.isZero() && importe <= runtime::Currency::fromRaw(6000 * 10000)) {
            Hallazgo(p_colErrores, idioma, "740", "GRV");
            ok = false;
        }
        if (!metalico) return;
        runtime::Collection bloqueados, ocupados;
        // The first collection lists the fields a cash record must leave empty. The check puts
        // those found filled into the second, which then gives one finding 749 per field.
        B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_WV(bloqueados);
        if (!B_COMUN_340::booComprobarCamposBloqueados(*clsGestorObjetos, p_colDatos, bloqueados, ocupados)) {
            ok = false;
            GuardarErroresCamposIncompatibles(749, &ocupados, p_colErrores, idioma);
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarImporteTransmisiones(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                     const runtime::Collection& p_colDatos,
                                                     runtime::Collection& p_colErrores)
{
    return booValidarImporteTransmisiones(p_strObjeto, p_strPropiedad, p_colDatos, p_colErrores, nullptr);
}

// The object and property are not used, but the parameters keep the signature in line with the
// other two special-record steps. The amount itself is not read here: the transmisiones flag alone
// decides whether the blocked fields are examined.
bool clsValidaciones::booValidarImporteTransmisiones(const std::string& /*p_strObjeto*/,
                                                     const std::string& /*p_strPropiedad*/,
                                                     const runtime::Collection& p_colDatos,
                                                     runtime::Collection& p_colErrores, const Especial* p_Especial)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarImporteTransmisiones", [&] {
        bool especial = false, metalico = false, transmisiones = false;
        if (p_Especial) transmisiones = p_Especial->transmisiones;
        else CalcularCamposRegistroEspecial(p_colDatos, especial, metalico, transmisiones);
        if (!transmisiones) return;
        const std::string& idioma = strIdioma();
        runtime::Collection bloqueados, ocupados;
        B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_WV(bloqueados);
        // Works as for cash records, with its own list of blocked fields and code 750.
        if (!B_COMUN_340::booComprobarCamposBloqueados(*clsGestorObjetos, p_colDatos, bloqueados, ocupados)) {
            ok = false;
            GuardarErroresCamposIncompatibles(750, &ocupados, p_colErrores, idioma);
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarEjImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                  const runtime::Collection& p_colDatos,
                                                  runtime::Collection& p_colErrores)
{
    return booValidarEjImporteMetalico(p_strObjeto, p_strPropiedad, p_colDatos, p_colErrores, nullptr);
}

// Ties the year to the cash flag: a cash record needs a year from 1900 to kEjercicio, and a record
// without cash must leave it at zero.
bool clsValidaciones::booValidarEjImporteMetalico(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                  const runtime::Collection& p_colDatos,
                                                  runtime::Collection& p_colErrores, const Especial* p_Especial)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarEjImporteMetalico", [&] {
        bool especial = false, metalico = false, transmisiones = false;
        if (p_Especial) metalico = p_Especial->metalico;
        else CalcularCamposRegistroEspecial(p_colDatos, especial, metalico, transmisiones);
        const std::string& idioma = strIdioma();
        const std::int32_t ejercicio =
            lngEntero(p_colDatos, retenida(Retencion::EjMetalico, p_strObjeto, p_strPropiedad));
        // Stays null when the year is right. The branches exclude one another, so a record gets at
        // most one of these codes.
        const char* codigo = nullptr;
        if (metalico) {
            // Zero is tested first because it is also below 1900: a missing year must give 741 and
            // not 744. At the lower edge, 1899 gives 744 and 1900 passes.
            if (ejercicio == 0) codigo = "741";
            else if (ejercicio > kEjercicio) codigo = "742";
            else if (ejercicio < 1900) codigo = "744";
        } else if (ejercicio != 0) {
            codigo = "751";
        }
        if (codigo) {
            Hallazgo(p_colErrores, idioma, codigo, "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

// Turns a list of fields into findings, one for each entry, under the same code and with the
// field's description. It returns nothing, so the caller has to mark the record as failed itself.
void clsValidaciones::GuardarErroresCamposIncompatibles(std::int32_t p_lngCodigo, const runtime::Collection* p_colCampos,
                                                        runtime::Collection& p_colErrores,
                                                        const std::string& p_strIdioma)
{
    if (!p_colCampos) return;
    platform::guarded("GuardarErroresCamposIncompatibles", [&] {
        for (const runtime::Variant& item : *p_colCampos) {
            const runtime::Collection* campo = item.collectionPtr();
            // An entry that is not a collection ends the loop; the findings for the entries before
            // it are already stored.
            if (!campo) platform::raiseFailure(runtime::err::ObjectNotSet);
            std::string objeto, propiedad;
            // A key that is missing leaves its name empty and the finding is still written.
            if (const runtime::Variant* valor = campo->find("OBJETO")) valor->toString(objeto);
            if (const runtime::Variant* valor = campo->find("CAMPO")) valor->toString(propiedad);
            Hallazgo(p_colErrores, p_strIdioma, strTextoEntero(p_lngCodigo), "GRV",
                     ": " + strDescripcion(objeto, propiedad, p_strIdioma));
        }
    });
}

}  // namespace printrules
