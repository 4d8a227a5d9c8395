// The amounts of a return's summary between their stored text and the screen:
// the sums arrive as plain decimal text and are shown with thousands points
// and a decimal comma, cut (never rounded) to two decimals. Totals over the
// books are kept as an exact count of hundredths.
#pragma once

#include <string>

namespace returnsui {

using Centesimas = __int128;

// The screen text of a stored amount ("" for zero) and its value in
// hundredths. The first "," or "." starts the decimals for good, a leading
// sign counts, other characters are skipped; a capital "E" makes the text
// an exponent form read as a whole.
std::string strImporteDecimalPantalla(const std::string& p_strImporte, Centesimas& p_Valor);

// "###,###,###,###,###,###,##0.00" and "###,###,###,###,###,###,##0" with the
// regional separators (point for thousands, comma for decimals).
std::string strFormatoImporte(Centesimas p_Valor);
std::string strFormatoEntero(Centesimas p_Valor);

}  // namespace returnsui
