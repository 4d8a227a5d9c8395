// What the validator's files share beyond the class: the amount forms of the
// data file and the fixed fiscal year of the rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Currency.h"

namespace printrules {

inline constexpr std::int16_t kEjercicio = 2014;

// Whether the hundredths of the data file (a leading sign allowed, blanks
// alone are zero) pass the ceiling of an amount of p_lngDigitos digits, two
// of them hundredths: 999...9.99. Worked on the digits, so that no amount is
// too large for the test. False when the text is no number or the field is
// too short to have a ceiling.
bool booExcedeTope(std::string_view p_strTexto, std::int32_t p_lngDigitos, bool& p_booExcede);

// The hundredths of the data file as an amount (a leading sign allowed);
// blanks alone are zero. False for any other text.
bool booImporteFIC(std::string_view p_strTexto, runtime::Currency& p_curImporte);

// A whole number as decimal digits: the text form of a stored date.
std::string strTextoEntero(std::int32_t p_lngValor);

}  // namespace printrules
