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

// The values read for every record, named once.
const objects::PropiedadObjeto kLfComComCuotaImpuesto{"LF_COM", "COM_CUOTA_IMPUESTO"};
const objects::PropiedadObjeto kLfBinBinProrrataAnual{"LF_BIN", "BIN_PRORRATA_ANUAL"};
const objects::PropiedadObjeto kLfBinBinRegulAnual{"LF_BIN", "BIN_REGUL_ANUAL"};
const objects::PropiedadObjeto kLfBinBinIdEntrega{"LF_BIN", "BIN_ID_ENTREGA"};
const objects::PropiedadObjeto kLfBinBinRegulDeduccion{"LF_BIN", "BIN_REGUL_DEDUCCION"};
const objects::PropiedadObjeto kLfBinBinFechaInicioUtil{"LF_BIN", "BIN_FECHA_INICIO_UTIL"};
const objects::PropiedadObjeto kLfBinBinIdBien{"LF_BIN", "BIN_ID_BIEN"};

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
    if (!platform::guarded(Title, [&] {
            const runtime::Collection* common = instanceOf(p_colDatos, kLfComComCuotaImpuesto);
            const runtime::Collection* goods = instanceOf(p_colDatos, kLfBinBinProrrataAnual);
            if (common) {
                leerComun(CommonRecord::Cuota, cuota, *common);
                leerComun(CommonRecord::Numero, numero, *common);
                leerComun(CommonRecord::FechaOperacion, fechaOperacion, *common);
            }
            if (goods) {
                objGO->RecuperarValor(kLfBinBinProrrataAnual, prorrata, *goods);
                objGO->RecuperarValor(kLfBinBinRegulAnual, regulAnual, *goods);
                objGO->RecuperarValor(kLfBinBinIdEntrega, idEntrega, *goods);
                objGO->RecuperarValor(kLfBinBinRegulDeduccion, regulDeduccion, *goods);
                objGO->RecuperarValor(kLfBinBinFechaInicioUtil, fechaInicio, *goods);
                objGO->RecuperarValor(kLfBinBinIdBien, idBien, *goods);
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
