// The calendar of a return's period, shared by the main program's rules and
// the print module's: the months a period code covers, the last day of a
// period of a fiscal year, the leap-year test and the comparisons of the
// dates of a cash-criterion record.
#pragma once

#include <cstdint>
#include <string>

namespace validation {

// The months of a period code, read trimmed and in capitals: a quarter ("1T"
// or "T1" to "4T" or "T4"), the whole year ("0", "A", "0A", "A0"), or one
// month by the number the code begins with (0 when none).
void MesesPeriodo(const std::string& p_strPeriodo, std::int32_t& p_lngPrimerMes, std::int32_t& p_lngUltimoMes);

// The last day of the period in p_intEjercicio as "DD/MM/YYYY"; a month
// number outside 1..12 keeps day 0 ("13" gives 00/13/2014).
std::string strFechaFinPeriodo(const std::string& p_strPeriodo, std::int16_t p_intEjercicio);

// Year 0 is no leap year; a century is one when its hundreds divide by four.
bool booAñoBisiesto(std::int16_t p_intAnio);

// The comparisons both engines make of the dates of a cash-criterion
// record, which belongs to the period of its collection or payment. A date
// that names no day leaves the comparisons it takes part in false.
struct FechasCriterioCaja {
    bool expedicionPosteriorCobroPago = false;
    bool expedicionFueraEjercicio = false;
    // Issued more than one year before the year of its collection or payment.
    bool expedicionAntigua = false;
    bool operacionPosteriorCobroPago = false;
    bool operacionAnteriorAñoCobroPago = false;
    bool expedicionAnterior2009 = false;
};
// The three dates as "DD/MM/YYYY" texts.
FechasCriterioCaja CompararFechasCriterioCaja(const std::string& p_strExpedicion, const std::string& p_strOperacion,
                                              const std::string& p_strCobroPago, std::int16_t p_intEjercicio);

}  // namespace validation
