// The date rules common to every invoice record: the issue date against the
// return's period (with the cash-accounting records of the issued and
// received books judged by their collection or payment date), and the
// operation date against the period and against the issue date.
#include "rules/clsGestorValidar340.h"

#include "base/QLG_STR.h"
#include "rules/CommonRecord.h"
#include "runtime/Text.h"
#include "validation/FechasPeriodo.h"

namespace rules {

namespace {

using runtime::isOneOf;

// The text's day, month and year as a date; false when they name no real day.
bool built(const std::string& text, runtime::Date& out)
{
    std::int16_t day = 0, month = 0, year = 0;
    QLG_STR::DescomponerFecha(text, day, month, year);
    return clsGestorValidar340::booCrearFecha(day, month, year, out);
}

bool later(const runtime::Date& a, const runtime::Date& b) { return a.dayNumber() - b.dayNumber() > 0; }

// The text's day, month and year as DescomponerFecha reads them; the form
// nearly every record has ("DD/MM/YYYY", or with "-" or ".", a year of three
// or four digits, which no window changes) as it was read once.
void dateParts(const std::string& text, const clsGestorValidar340::FechaLeida& read, std::int16_t& day,
               std::int16_t& month, std::int16_t& year)
{
    if (read.simple && read.anio >= 100) {
        day = static_cast<std::int16_t>(read.dia);
        month = static_cast<std::int16_t>(read.mes);
        year = static_cast<std::int16_t>(read.anio);
        return;
    }
    QLG_STR::DescomponerFecha(text, day, month, year);
}

}  // namespace

void clsGestorValidar340::ReglasFechasParteComun(const CommonRecord& r, clsListaErrores& p_objListaErrores,
                                                 const runtime::CollectionPtr& p_colDatosAdicionales)
{
    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_COMUN, r.numero, field, std::string(), p_colDatosAdicionales);
    };
    // Views, which a literal compares with by length and bytes.
    const std::string_view key = r.clave, intraKind = r.tipoOperacion;
    const bool exp = r.libro == CommonRecord::Expedidas;
    const bool rec = r.libro == CommonRecord::Recibidas;
    const bool bin = r.libro == CommonRecord::Bienes;
    const bool keyST = isOneOf(r.clave, {"S", "T"});
    auto inPeriod = [&](const std::string& date) { return booFechaPertenecePeriodo(date, r.ejercicio, r.periodo); };
    // The two dates, each text read once for the helpers (the operation date
    // is most often the issue date's text).
    const bool sameDates = r.fechaOperacion == r.fechaExpedicion;
    const FechaLeida issueRead = leerFecha(r.fechaExpedicion);
    const FechaLeida operationRead = sameDates ? issueRead : leerFecha(r.fechaOperacion);
    // For a date just found valid.
    auto validInPeriod = [&](const std::string& date, const FechaLeida& read) {
        return booFechaValidaPertenecePeriodo(date, read, r.ejercicio, r.periodo);
    };
    bool cashRecord = false;
    bool keylessOutside = false;
    // What is worked out of the issue date's text is not worked out again for the same operation date.
    bool issueJudged = false, issueValid = false;

    // ---- the issue date --------------------------------------------------------
    if (r.fechaExpedicion.empty()) {
        if (exp && !isOneOf(r.clave, {"E", "S", "T"})) finding(1, "COM_FECHA_EXPEDICION");
        else if (rec && key != "S") finding(1, "COM_FECHA_EXPEDICION");
        else if (bin) finding(1, "COM_FECHA_EXPEDICION");
        else if (r.libro == CommonRecord::Intracomunitarias && intraKind == "B") finding(272, "COM_FECHA_EXPEDICION");
    } else if (r.ejercicio != 0) {
        issueValid = booFechaValida(r.fechaExpedicion, issueRead);
        issueJudged = true;
        if (!issueValid) {
            finding(105, "COM_FECHA_EXPEDICION");
        } else {
            cashRecord = isOneOf(r.clave, {"Z", "1", "2", "3", "4", "5", "6", "7", "8"}) && (exp || rec) &&
                         !runtime::trimView(r.fechaCobroPago).empty();
            if (cashRecord) {
                // Cash accounting: the record belongs to the period of its collection or payment.
                runtime::Date periodEnd, issue, paid;
                if (inPeriod(r.fechaCobroPago) && built(strFechaFinPeriodo(r.periodo), periodEnd) &&
                    built(r.fechaExpedicion, issue)) {
                    const bool paidBuilt = built(r.fechaCobroPago, paid);
                    // The comparisons the print module makes of the same dates.
                    const validation::FechasCriterioCaja caja = validation::CompararFechasCriterioCaja(
                        r.fechaExpedicion, r.fechaOperacion, r.fechaCobroPago, 2014);
                    if (later(issue, periodEnd)) finding(304, "COM_FECHA_EXPEDICION");
                    else if (caja.expedicionPosteriorCobroPago) finding(exp ? 306 : 305, "COM_FECHA_EXPEDICION");
                    if (caja.expedicionFueraEjercicio) {
                        finding(307, "COM_FECHA_EXPEDICION");
                    } else if (caja.expedicionAntigua) {
                        runtime::Date operation;
                        if (runtime::trimView(r.fechaOperacion).empty()) {
                            finding(1, "COM_FECHA_OPERACION");
                        } else if (built(r.fechaOperacion, operation)) {
                            if (paidBuilt) {
                                if (caja.operacionPosteriorCobroPago) finding(exp ? 308 : 309, "COM_FECHA_OPERACION");
                                if (later(periodEnd, paid)) finding(310, "COM_FECHA_OPERACION");
                            }
                            if (caja.operacionAnteriorAñoCobroPago) {
                                finding(exp ? 311 : 303, "COM_FECHA_OPERACION");
                            } else if (caja.expedicionAnterior2009) {
                                finding(312, "COM_FECHA_EXPEDICION");
                            }
                        }
                    }
                }
            } else if (!validInPeriod(r.fechaExpedicion, issueRead)) {
                const bool oldDateCase = !r.especial && (r.clave.empty() || bin || (rec && !keyST));
                if (!r.especial && r.clave.empty()) keylessOutside = true;
                if (oldDateCase) {
                    if (!booFecha_X_añosAnterior(r.fechaExpedicion, r.mesInicial, r.ejercicio, r.aniosAtras))
                        finding(r.aniosAtras == 4 ? 104 : 280, "COM_FECHA_EXPEDICION");
                } else {
                    finding(keyST ? 125 : 103, "COM_FECHA_EXPEDICION");
                }
            }
        }
    }

    // ---- the operation date --------------------------------------------------
    if (r.ejercicio == 0 || r.especial || cashRecord) return;
    const bool readsBackward = rec || bin;
    if (!r.fechaOperacion.empty()) {
        if (!(issueJudged && sameDates ? issueValid : booFechaValida(r.fechaOperacion, operationRead))) {
            finding(105, "COM_FECHA_OPERACION");
        } else {
            runtime::Date operation, issue;
            if (keyST && r.fechaExpedicion.empty() && !validInPeriod(r.fechaOperacion, operationRead))
                finding(121, "COM_FECHA_OPERACION");
            if (keyST && !r.fechaExpedicion.empty() && r.fechaExpedicion != r.fechaOperacion &&
                built(r.fechaOperacion, operation) && built(r.fechaExpedicion, issue) && later(operation, issue))
                finding(118, "COM_FECHA_OPERACION");
            if ((key == "E" || keylessOutside) && !validInPeriod(r.fechaOperacion, operationRead)) {
                if (!readsBackward)
                    finding(273, "COM_FECHA_OPERACION");
                else if (!booFecha_X_añosAnterior(r.fechaOperacion, r.mesInicial, r.ejercicio, r.aniosAtras))
                    finding(r.aniosAtras == 4 ? 278 : 279, "COM_FECHA_OPERACION");
            }
        }
    } else if (keylessOutside) {
        finding(1, "COM_FECHA_OPERACION");
    } else if (key == "E") {
        if (exp) finding(1, "COM_FECHA_OPERACION");
    } else if (key == "I") {
        finding(106, "COM_FECHA_OPERACION");
    } else if (key == "D") {
        finding(268, "COM_FECHA_OPERACION");
    } else if (keyST && r.fechaExpedicion.empty()) {
        finding(1, "COM_FECHA_OPERACION");
    }

    if (isOneOf(r.clave, {"R", "S", "T", "U", "W", "X"}) || r.fechaExpedicion.empty() || r.fechaOperacion.empty() ||
        keylessOutside)
        return;
    std::int16_t od = 0, om = 0, oy = 0, id = 0, im = 0, iy = 0;
    dateParts(r.fechaOperacion, operationRead, od, om, oy);
    if (sameDates) id = od, im = om, iy = oy;
    else dateParts(r.fechaExpedicion, issueRead, id, im, iy);
    runtime::Date operation, issue;
    if (!booCrearFecha(od, om, oy, operation)) return;
    if (sameDates) issue = operation;
    else if (!booCrearFecha(id, im, iy, issue)) return;
    const std::int32_t operationDay = operation.dayNumber();
    const std::int32_t issueDay = sameDates ? operationDay : issue.dayNumber();
    if (operationDay - issueDay > 0) {
        if (!inPeriod(r.fechaOperacion)) finding(266, "COM_FECHA_OPERACION");
        return;
    }
    // Four years whatever the book: an operation long before its invoice. The
    // dates are compared as they are; only a start that is no date goes
    // through their texts, whose interval then fails with its box.
    const auto fourYearsBefore = static_cast<std::int16_t>(iy - 4);
    runtime::Date start;
    const bool inside =
        runtime::Date::fromDMY(id, im, fourYearsBefore, start)
            ? start.dayNumber() <= operationDay && operationDay <= issueDay
            : booFecha_Intervalo(QLG_STR::strComponerFecha(od, om, oy),
                                 QLG_STR::strComponerFecha(id, im, fourYearsBefore),
                                 QLG_STR::strComponerFecha(id, im, iy));
    if (!inside) finding(267, "COM_FECHA_OPERACION");
}

}  // namespace rules
