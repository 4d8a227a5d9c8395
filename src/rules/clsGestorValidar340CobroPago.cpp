// The collection data of an issued invoice and the payment data of a received
// one, under the cash-accounting regime: date, amount, code of the means and
// the account or other means. A collection or payment on the last day of the
// program's year needs no means, only its amount.
#include "rules/RuleParts.h"

#include "base/QLG_STR.h"
#include "books/B_LISTAS.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace rules {

namespace {

constexpr std::int16_t ProgramYear = 2014;

bool blank(std::string_view text) { return trimmed(text).empty(); }

// The date is the 31st of December of the program's year, read day by day.
bool atYearEnd(const std::string& date)
{
    runtime::Date yearEnd, given;
    std::int16_t day = 0, month = 0, year = 0;
    QLG_STR::DescomponerFecha(date, day, month, year);
    return clsGestorValidar340::booCrearFecha(31, 12, ProgramYear, yearEnd) &&
           clsGestorValidar340::booCrearFecha(day, month, year, given) && given.dayNumber() == yearEnd.dayNumber();
}

}  // namespace

void clsGestorValidar340::ReglasCobroPago(const CobroPago& d, clsListaErrores& p_objListaErrores,
                                          std::int32_t p_lngNumRegistro, const std::string& p_strObjeto,
                                          const runtime::CollectionPtr& p_colDatosAdicionales)
{
    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, p_strObjeto, p_lngNumRegistro, field, std::string(), p_colDatosAdicionales);
    };
    const runtime::Currency zero;
    const bool dated = !blank(d.fecha);
    const bool coded = !blank(d.codigo);
    const bool means = !blank(d.medio);
    const bool given = dated || coded || means;

    if ((coded || means || d.importe != zero) && !dated) finding(1, d.campoFecha);
    bool yearEnd = false;
    if (dated && !booFechaValida(d.fecha)) {
        finding(105, d.campoFecha);
    } else if (dated) {
        if (!booFechaValidaPertenecePeriodo(d.fecha, d.ejercicio, *d.periodo)) finding(d.errFueraPeriodo, d.campoFecha);
        yearEnd = atYearEnd(d.fecha);
    }
    if (given && d.importe == zero) finding(1, d.campoImporte);
    if (given && d.importe != zero && d.importe > d.total) finding(d.errSuperaTotal, d.campoImporte);
    if (((dated && !yearEnd) || means) && !coded) finding(1, d.campoCodigo);
    if (coded && !enLista(*d.lista, d.codigo)) finding(d.errCodigoLista, d.campoCodigo);
    if (((dated && !yearEnd) || coded) && !means) finding(1, d.campoMedio);
}

}  // namespace rules
