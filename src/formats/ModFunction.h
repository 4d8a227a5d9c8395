// Fitting texts and numbers to a column width, for the format reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

// The text at exactly the width: padded with blanks, or cut when `p_booCortar`
// (a longer text is kept whole otherwise). A negative width is a failure,
// shown in a plain box; the result is then "".
std::string strAjustarTexto(std::int16_t p_intAncho, std::string_view p_strTexto, bool p_booCortar);
// The value's digits ("" for 0) right-aligned in the width, cut to its first
// characters when longer.
std::string strAjustarNumero(std::int32_t p_lngValor, std::int16_t p_intAncho);

}  // namespace formats
