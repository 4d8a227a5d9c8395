// The rules of the issued-invoice books (E and its IGIC book F): counts and
// summary interval, corrected invoice, equivalence surcharge, collection data,
// rented property, and the two special records (cash received, property
// transfers), whose blocked fields must stay empty. Keys compare as stored.
#include "rules/RuleParts.h"

#include "rules/CodeLists.h"

#include "books/B_COMUN_340.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsGestorCamposControlados.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace rules {

namespace {

const char* const Title = "booValidarFactura_01_Expedida";

using runtime::isOneOf;

bool blank(std::string_view text) { return trimmed(text).empty(); }

}  // namespace

bool clsGestorValidar340::booValidarFactura_01_Expedida(runtime::Collection& p_colDatos,
                                                        clsListaErrores& p_objListaErrores,
                                                        const runtime::CollectionPtr& p_colDatosAdicionales)
{
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded(Title, body)) failed = true;
    };

    // The book's object as the additional data hold it, which stand for the whole call.
    static const std::string none;
    const std::string* genericText = &none;
    bool igic = false;
    bool especial = false, transmisiones = false, metalico = false;
    empezar(p_colDatos);
    // What the common rules of this call read of the record, when they read it all.
    const CommonRecord* shared = registroDeLaLlamada(p_colDatos);
    step([&] {
        const runtime::Variant* g = p_colDatosAdicionales ? kObjetoGenerico.in(*p_colDatosAdicionales) : nullptr;
        const runtime::Variant* i = p_colDatosAdicionales ? kIgic.in(*p_colDatosAdicionales) : nullptr;
        const std::string* text = g && i ? g->stringPtr() : nullptr;
        if (text) genericText = text;
        if (!g || !i || !text || !i->tryGetBoolean(igic)) platform::raiseFailure(runtime::err::InvalidCall);
        if (shared) {
            especial = shared->especial;
            transmisiones = shared->transmisiones;
            metalico = shared->metalico;
        } else {
            booRegistroEspecial(p_colDatos, *p_colDatosAdicionales, especial, transmisiones, metalico);
        }
    });

    const std::string& generic = *genericText;
    std::string claveRoom;
    std::string_view clave;  // the common rules', or read into claveRoom
    std::int32_t numero = 0;
    runtime::Currency tipo;
    auto& texts = textosVacios();
    CobroPago cobro("EXP_FECHA_COBRO", "EXP_IMPTES_COBRADOS", "EXP_COD_MEDIO", "EXP_MEDIO", 302, 300, 297,
                    lists::MedioCobro, &texts[0]);
    std::int32_t numFacturas = 0, numRegistros = 0, situacion = 0, ejMetalico = 0;
    // Only looked at: seen where the record holds them, texts[4..7] their room otherwise.
    std::string_view inicio, fin, rectificada, referencia;
    runtime::Currency recargoTipo, recargoCuota, metalicoImporte;
    step([&] {
        const bool common = parte(Parte::Comun), issued = parte(Parte::Expedida), header = parte(Parte::Cabecera);
        if (shared) {
            clave = shared->clave;
            numero = shared->numero;
            tipo = shared->tipo;
            cobro.total = shared->total;
        } else if (common) {
            ver(ComClaveOperacion, clave, claveRoom);
            leer(ComNumRegistro, numero);
            leer(ComTipoImpositivo, tipo);
            leer(ComImporteTotalFactura, cobro.total);
        }
        if (issued) {
            leer(ExpNumFacturas, numFacturas);
            leer(ExpNumRegistros, numRegistros);
            ver(ExpIntervaloInicio, inicio, texts[4]);
            ver(ExpIntervaloFin, fin, texts[5]);
            ver(ExpIdRectificada, rectificada, texts[6]);
            leer(ExpRecargoEqTipo, recargoTipo);
            leer(ExpRecargoEqCuota, recargoCuota);
            leer(ExpSituacion, situacion);
            ver(ExpReferencia, referencia, texts[7]);
            if (shared) metalicoImporte = shared->importeMetalico;
            else leer(ExpImpteMetalico, metalicoImporte);
            leer(ExpEjMetalico, ejMetalico);
            if (shared) cobro.fecha = shared->fechaCobroPago;
            else leer(ExpFechaCobro, cobro.fecha);
            leer(ExpImptesCobrados, cobro.importe);
            ver(ExpCodMedio, cobro.codigo, cobro.codigoRoom);
            ver(ExpMedio, cobro.medio, cobro.medioRoom);
        }
        if (shared) {
            cobro.ejercicio = shared->ejercicio;
            cobro.periodo = &shared->periodo;
        } else if (header) {
            leer(DecEjercicio, cobro.ejercicio);
            leer(DecPeriodo, cobro.periodoRoom);
        }
        if (!common || !issued || !header) platform::raiseFailure(runtime::err::InvalidCall);
    });
    bool surchargeCalculated = false;
    step([&] {
        const auto controlled = objCamposDelRegistro(generic, p_colDatos);
        surchargeCalculated = controlled && controlled->booCampoCalculado(controlledField("LF_EXP", "EXP_RECARGO_EQ_TIPO"));
    });

    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_EXPEDIDA, numero, field, std::string(), p_colDatosAdicionales);
    };
    const runtime::Currency zero;

    // ---- counts, summary interval and corrected invoice ------------------------
    static const char* const counts[4] = {"EXP_NUM_FACTURAS", "EXP_NUM_REGISTROS", "EXP_INTERVALO_INICIO",
                                           "EXP_INTERVALO_FIN"};
    // A special record has no summary interval to judge.
    countRules(clave, numFacturas, numRegistros, inicio, fin, !especial, counts, finding);
    const bool corrective = isOneOf(clave, {"D", "3"});
    if (corrective && rectificada.empty()) finding(227, "EXP_ID_RECTIFICADA");
    if (!corrective && !rectificada.empty()) finding(228, "EXP_ID_RECTIFICADA");
    if (recargoTipo < zero || recargoTipo > runtime::Currency::fromRaw(100 * runtime::Currency::Scale))
        finding(261, "EXP_RECARGO_EQ_TIPO");

    // ---- equivalence surcharge ---------------------------------------------------
    if (!especial && !surchargeCalculated) step([&] {
        if (!booValidarPorcentajeLista(recargoTipo, igic ? lists::RecargoEquivalenciaIgic : lists::RecargoEquivalencia))
            finding(229, "EXP_RECARGO_EQ_TIPO");
        if (recargoTipo == zero && recargoCuota != zero) finding(230, "EXP_RECARGO_EQ_TIPO");
        if (recargoTipo != zero && recargoCuota == zero) finding(231, "EXP_RECARGO_EQ_TIPO");
        const auto& control = books::bookServices().recargos;
        if (!control) platform::raiseFailure(runtime::err::ObjectNotSet);
        if (!control->booComprobarTipoRecargo(generic, igic, tipo, recargoTipo)) finding(263, "EXP_RECARGO_EQ_TIPO");
    });

    // ---- collection data ---------------------------------------------------------
    step([&] { ReglasCobroPago(cobro, p_objListaErrores, numero, strOBJ_FACTURA_EXPEDIDA, p_colDatosAdicionales); });

    // ---- rented property -----------------------------------------------------------
    step([&] {
        if (!isOneOf(clave, {"R", "8"})) return;
        if (!B_LISTAS::booValidarElementoLista(lists::SituacionInmueble, std::to_string(situacion)))
            finding(110, "EXP_SITUACION");
        if ((situacion == 1 || situacion == 2) && blank(referencia)) finding(114, "EXP_REFERENCIA");
    });

    // ---- special records -------------------------------------------------------------
    // Each special record's blocked fields, each one in error reported with the record's code.
    auto blocked = [&](void (*list)(runtime::Collection&), std::int32_t code) {
        step([&] {
            runtime::Collection fields, wrong;
            list(fields);
            B_COMUN_340::booComprobarCamposBloqueados(*objGO, p_colDatos, fields, wrong);
            AgregarErroresCamposErroneos(wrong, p_colDatosAdicionales, p_objListaErrores, code, numero);
        });
    };
    if (metalico) {
        // Only cash above 6000 of the return's year is to be declared.
        const runtime::Currency threshold = runtime::Currency::fromRaw(6000 * runtime::Currency::Scale);
        if (ejMetalico == cobro.ejercicio && metalicoImporte <= threshold) finding(115, "EXP_IMPTE_METALICO");
        blocked(&B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_TQ, 284);
        if (ejMetalico == 0) finding(116, "EXP_EJ_METALICO");
        if (ejMetalico > cobro.ejercicio) finding(117, "EXP_EJ_METALICO");
        if (ejMetalico != 0 && ejMetalico <= cobro.ejercicio && ejMetalico < 1900) finding(119, "EXP_EJ_METALICO");
    } else if (ejMetalico != 0) {
        finding(120, "EXP_EJ_METALICO");
    }
    if (transmisiones) blocked(&B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ, 285);

    // One rule for every rule set: the record fails by its grave findings.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
