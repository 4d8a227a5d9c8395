// The rules of the received-invoice books (R and its IGIC book S): counts and
// summary interval as in the issued book, the deductible tax against the
// invoice's tax (0.90 of margin), and the payment data under the
// cash-accounting regime. Both books are judged alike.
#include "rules/RuleParts.h"

#include "rules/CodeLists.h"

#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace rules {

namespace {

const char* const Title = "booValidarFactura_02_Recibida";

using runtime::isOneOf;

}  // namespace

bool clsGestorValidar340::booValidarFactura_02_Recibida(runtime::Collection& p_colDatos,
                                                        clsListaErrores& p_objListaErrores,
                                                        const runtime::CollectionPtr& p_colDatosAdicionales)
{
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded(Title, body)) failed = true;
    };

    std::string claveRoom;
    std::string_view clave;  // the common rules', or read into claveRoom
    std::int32_t numero = 0;
    runtime::Currency cuota, deducible;
    auto& texts = textosVacios();
    CobroPago pago("REC_FECHA_PAGO", "REC_IMPTES_PAGADOS", "REC_COD_MEDIO", "REC_MEDIO", 301, 299, 298,
                   lists::MedioPago, &texts[0]);
    std::int32_t numFacturas = 0, numRegistros = 0;
    std::string &inicio = texts[4], &fin = texts[5];
    empezar(p_colDatos);
    // What the common rules of this call read of the record, when they read it all.
    const CommonRecord* shared = registroDeLaLlamada(p_colDatos);
    step([&] {
        const bool common = parte(Parte::Comun), received = parte(Parte::Recibida), header = parte(Parte::Cabecera);
        if (shared) {
            clave = shared->clave;
            pago.total = shared->total;
            cuota = shared->cuota;
            numero = shared->numero;
            pago.ejercicio = shared->ejercicio;
            pago.periodo = &shared->periodo;
        } else {
            if (common) {
                ver(ComClaveOperacion, clave, claveRoom);
                leer(ComImporteTotalFactura, pago.total);
                leer(ComCuotaImpuesto, cuota);
                leer(ComNumRegistro, numero);
            }
            if (header) {
                leer(DecEjercicio, pago.ejercicio);
                leer(DecPeriodo, pago.periodoRoom);
            }
        }
        if (received) {
            leer(RecNumFacturas, numFacturas);
            leer(RecNumRegistros, numRegistros);
            leer(RecIntervaloInicio, inicio);
            leer(RecIntervaloFin, fin);
            if (shared) deducible = shared->cuotaDeducible, pago.fecha = shared->fechaCobroPago;
            else leer(RecCuotaDeducible, deducible), leer(RecFechaPago, pago.fecha);
            leer(RecImptesPagados, pago.importe);
            ver(RecCodMedio, pago.codigo, pago.codigoRoom);
            ver(RecMedio, pago.medio, pago.medioRoom);
        }
        if (!common || !received || !header) platform::raiseFailure(runtime::err::InvalidCall);
    });

    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_RECIBIDA, numero, field, std::string(), p_colDatosAdicionales);
    };

    // ---- counts and summary interval -------------------------------------------
    static const char* const counts[4] = {"REC_NUM_FACTURAS", "REC_NUM_REGISTROS", "REC_INTERVALO_INICIO",
                                           "REC_INTERVALO_FIN"};
    countRules(clave, numFacturas, numRegistros, inicio, fin, true, counts, finding);

    // ---- deductible tax ------------------------------------------------------------
    if (deducible != runtime::Currency()) {
        if (isOneOf(clave, {"F", "4"})) finding(126, "REC_CUOTA_DEDUCIBLE");
        if (strSignoImporte(deducible) != strSignoImporte(cuota)) {
            finding(233, "REC_CUOTA_DEDUCIBLE");
        } else {
            runtime::Currency ceiling;
            const runtime::Currency margin = runtime::Currency::fromRaw(9 * runtime::Currency::Scale / 10);
            // A tax so large that the margin overflows leaves no deductible above it.
            if (runtime::Currency::add(absolute(cuota), margin, ceiling) && absolute(deducible) > ceiling)
                finding(232, "REC_CUOTA_DEDUCIBLE");
        }
    }

    // ---- payment data --------------------------------------------------------------
    step([&] { ReglasCobroPago(pago, p_objListaErrores, numero, strOBJ_FACTURA_RECIBIDA, p_colDatosAdicionales); });

    // One rule for every rule set: the record fails by its grave findings.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
