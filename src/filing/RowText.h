// The text under a column name in a row read by QLG_BAS::booConsultaBaseDatos
// (a missing column is a failure), and the numbers the configuration keeps as
// text: the number at the start, brought to the nearest whole number.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {
class Collection;
}

namespace filing {

std::string rowText(const runtime::Collection& p_Fila, const std::string& p_strColumna);
// Fails (overflow, error 6) when the number does not fit in the limits.
std::int64_t wholeNumber(const std::string& p_strTexto, std::int64_t p_lngMinimo, std::int64_t p_lngMaximo);

}  // namespace filing
