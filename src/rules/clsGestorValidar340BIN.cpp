// The rules of the investment-goods books (I and its IGIC book J): the annual
// pro-rata, the two regularisations against the invoice's tax (no margin),
// the delivery and the good, and the day the good began to be used, which
// must be the operation's day. Both books are judged alike.
#include "rules/RuleParts.h"

#include "base/QLG_STR.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Date.h"

namespace rules {

namespace {

const char* const Title = "booValidarFactura_03_BIN";

// The day the text names, read day-month-year; false when it names none.
bool dayOf(const std::string& text, runtime::Date& out)
{
    std::int16_t day = 0, month = 0, year = 0;
    QLG_STR::DescomponerFecha(text, day, month, year);
    return clsGestorValidar340::booCrearFecha(day, month, year, out);
}

}  // namespace

bool clsGestorValidar340::booValidarFactura_03_BIN(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                                   const runtime::CollectionPtr& p_colDatosAdicionales)
{
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    bool failed = false;

    runtime::Currency cuota, regulAnual, regulDeduccion;
    std::int32_t numero = 0, prorrata = 0;
    auto& texts = textosVacios();
    std::string &fechaOperacion = texts[0], &idEntrega = texts[1], &fechaInicio = texts[2], &idBien = texts[3];
    empezar(p_colDatos);
    if (!platform::guarded(Title, [&] {
            const bool common = parte(Parte::Comun), goods = parte(Parte::Bienes);
            // What the common rules of this call read of the record, when they read it all.
            if (const CommonRecord* shared = registroDeLaLlamada(p_colDatos)) {
                cuota = shared->cuota;
                numero = shared->numero;
                fechaOperacion = shared->fechaOperacion;
            } else if (common) {
                leer(ComCuotaImpuesto, cuota);
                leer(ComNumRegistro, numero);
                leer(ComFechaOperacion, fechaOperacion);
            }
            if (goods) {
                leer(BinProrrataAnual, prorrata);
                leer(BinRegulAnual, regulAnual);
                leer(BinIdEntrega, idEntrega);
                leer(BinRegulDeduccion, regulDeduccion);
                leer(BinFechaInicioUtil, fechaInicio);
                leer(BinIdBien, idBien);
            }
            if (!common || !goods) platform::raiseFailure(runtime::err::InvalidCall);
        }))
        failed = true;

    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_BIN, numero, field, std::string(), p_colDatosAdicionales);
    };
    const runtime::Currency zero;
    const runtime::Currency tax = absolute(cuota);

    if (prorrata == 0) finding(281, "BIN_PRORRATA_ANUAL");
    if (prorrata < 0 || prorrata > 100) finding(234, "BIN_PRORRATA_ANUAL");
    if (regulAnual != zero && (strSignoImporte(regulAnual) != strSignoImporte(cuota) || absolute(regulAnual) > tax))
        finding(235, "BIN_REGUL_ANUAL");
    if (idEntrega.empty()) finding(236, "BIN_ID_ENTREGA");
    if (regulDeduccion != zero && absolute(regulDeduccion) > tax) finding(237, "BIN_REGUL_DEDUCCION");
    if (!fechaInicio.empty()) {
        if (!booFechaValida(fechaInicio)) {
            finding(105, "BIN_FECHA_INICIO_UTIL");
        } else {
            // The same day however each date is written.
            runtime::Date start, operation;
            if (!dayOf(fechaInicio, start) || !dayOf(fechaOperacion, operation) ||
                start.dayNumber() != operation.dayNumber())
                finding(250, "BIN_FECHA_INICIO_UTIL");
        }
    }
    if (idBien.empty()) finding(238, "BIN_ID_BIEN");

    // One rule for every rule set: the record fails by its grave findings.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
