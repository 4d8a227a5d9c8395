// The calendar of a return's period, shared by the main program's rules and
// the print module's: the months a period code covers, the last day of a
// period of a fiscal year and the leap-year test both engines apply.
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

}  // namespace validation
