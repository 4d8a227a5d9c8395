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

// The values the issued book's rules judge.
struct clsGestorValidar340::Expedida {
    explicit Expedida(std::array<std::string, 8>& p_textos)
        : cobro("EXP_FECHA_COBRO", "EXP_IMPTES_COBRADOS", "EXP_COD_MEDIO", "EXP_MEDIO", 302, 300, 297,
                lists::MedioCobro, &p_textos[0]),
          textos(p_textos)
    {
    }
    CobroPago cobro;
    std::array<std::string, 8>& textos;  // [4..7] the rooms of the views below
    std::string claveRoom;
    std::string_view clave;  // the common rules', or read into claveRoom
    std::int32_t numero = 0;
    runtime::Currency tipo;
    std::int32_t numFacturas = 0, numRegistros = 0, situacion = 0, ejMetalico = 0;
    // Only looked at: seen where the record holds them, or in their rooms.
    std::string_view inicio, fin, rectificada, referencia;
    runtime::Currency recargoTipo, recargoCuota, metalicoImporte;
};

// The record's values, or those the common rules of the call read when
// `shared` is given; a missing part fails the step once the others are read.
void clsGestorValidar340::leerExpedida(Expedida& d, const CommonRecord* shared)
{
    const bool common = parte(Parte::Comun), issued = parte(Parte::Expedida), header = parte(Parte::Cabecera);
    CobroPago& cobro = d.cobro;
    if (shared) {
        d.clave = shared->clave;
        d.numero = shared->numero;
        d.tipo = shared->tipo;
        cobro.total = shared->total;
    } else if (common) {
        ver(ComClaveOperacion, d.clave, d.claveRoom);
        leer(ComNumRegistro, d.numero);
        leer(ComTipoImpositivo, d.tipo);
        leer(ComImporteTotalFactura, cobro.total);
    }
    if (issued) {
        leer(ExpNumFacturas, d.numFacturas);
        leer(ExpNumRegistros, d.numRegistros);
        ver(ExpIntervaloInicio, d.inicio, d.textos[4]);
        ver(ExpIntervaloFin, d.fin, d.textos[5]);
        ver(ExpIdRectificada, d.rectificada, d.textos[6]);
        leer(ExpRecargoEqTipo, d.recargoTipo);
        leer(ExpRecargoEqCuota, d.recargoCuota);
        leer(ExpSituacion, d.situacion);
        ver(ExpReferencia, d.referencia, d.textos[7]);
        if (shared) d.metalicoImporte = shared->importeMetalico;
        else leer(ExpImpteMetalico, d.metalicoImporte);
        leer(ExpEjMetalico, d.ejMetalico);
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
}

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
        const Adicionales additional = adicionalesLeidos(p_colDatosAdicionales);
        const runtime::Variant* i = additional.igic;
        const std::string* text = i ? additional.generico : nullptr;
        if (text) genericText = text;
        if (!i || !text || !i->tryGetBoolean(igic)) platform::raiseFailure(runtime::err::InvalidCall);
        if (shared) {
            especial = shared->especial;
            transmisiones = shared->transmisiones;
            metalico = shared->metalico;
        } else {
            runtime::Currency cash;
            registroEspecial(p_colDatos, text, especial, transmisiones, metalico, cash);
        }
    });

    const std::string& generic = *genericText;
    Expedida d(textosVacios());
    step([&] { leerExpedida(d, shared); });
    const std::string_view clave = d.clave;
    const std::int32_t numero = d.numero;
    CobroPago& cobro = d.cobro;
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
    countRules(clave, d.numFacturas, d.numRegistros, d.inicio, d.fin, !especial, counts, finding);
    const bool corrective = isOneOf(clave, {"D", "3"});
    if (corrective && d.rectificada.empty()) finding(227, "EXP_ID_RECTIFICADA");
    if (!corrective && !d.rectificada.empty()) finding(228, "EXP_ID_RECTIFICADA");
    if (d.recargoTipo < zero || d.recargoTipo > runtime::Currency::fromRaw(100 * runtime::Currency::Scale))
        finding(261, "EXP_RECARGO_EQ_TIPO");

    // ---- equivalence surcharge ---------------------------------------------------
    if (!especial && !surchargeCalculated) step([&] {
        if (!booValidarPorcentajeLista(d.recargoTipo, igic ? lists::RecargoEquivalenciaIgic : lists::RecargoEquivalencia))
            finding(229, "EXP_RECARGO_EQ_TIPO");
        if (d.recargoTipo == zero && d.recargoCuota != zero) finding(230, "EXP_RECARGO_EQ_TIPO");
        if (d.recargoTipo != zero && d.recargoCuota == zero) finding(231, "EXP_RECARGO_EQ_TIPO");
        const auto& control = books::bookServices().recargos;
        if (!control) platform::raiseFailure(runtime::err::ObjectNotSet);
        if (!control->booComprobarTipoRecargo(generic, igic, d.tipo, d.recargoTipo)) finding(263, "EXP_RECARGO_EQ_TIPO");
    });

    // ---- collection data ---------------------------------------------------------
    step([&] { ReglasCobroPago(cobro, p_objListaErrores, numero, strOBJ_FACTURA_EXPEDIDA, p_colDatosAdicionales); });

    // ---- rented property -----------------------------------------------------------
    step([&] {
        if (!isOneOf(clave, {"R", "8"})) return;
        if (!B_LISTAS::booValidarElementoLista(lists::SituacionInmueble, std::to_string(d.situacion)))
            finding(110, "EXP_SITUACION");
        if ((d.situacion == 1 || d.situacion == 2) && blank(d.referencia)) finding(114, "EXP_REFERENCIA");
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
        if (d.ejMetalico == cobro.ejercicio && d.metalicoImporte <= threshold) finding(115, "EXP_IMPTE_METALICO");
        blocked(&B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Metalico_TQ, 284);
        if (d.ejMetalico == 0) finding(116, "EXP_EJ_METALICO");
        if (d.ejMetalico > cobro.ejercicio) finding(117, "EXP_EJ_METALICO");
        if (d.ejMetalico != 0 && d.ejMetalico <= cobro.ejercicio && d.ejMetalico < 1900) finding(119, "EXP_EJ_METALICO");
    } else if (d.ejMetalico != 0) {
        finding(120, "EXP_EJ_METALICO");
    }
    if (transmisiones) blocked(&B_COMUN_340::ObtenerCamposBloqueados_RegEspecial_Transmisiones_TQ, 285);

    // One rule for every rule set: the record fails by its grave findings.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
