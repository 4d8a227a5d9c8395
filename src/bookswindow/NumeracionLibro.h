// The record numbers of one book table: its first number, and the shift of
// every number by one amount, in one transaction, so that a failure leaves
// the old numbers and never the negated ones of the first step.
#pragma once

#include <cstdint>
#include <string>

namespace db {
class Database;
}

namespace bookswindow {

// The smallest COM_NUM_REGISTRO of the table; 0 for an empty table. False
// (after a box titled "booObtenerNumeroInicial") when it cannot be read.
bool booObtenerNumeroInicial(db::Database* p_Dtb, const std::string& p_strTabla, std::int32_t& p_lngNumero);
// Every number of the table plus p_lngDesplazamiento (not 0), order and gaps
// kept: the numbers change sign, then come back shifted, both statements in
// one transaction. A failing statement is shown with its text.
bool booModificarNumeracion(db::Database* p_Dtb, const std::string& p_strTabla, std::int32_t p_lngDesplazamiento);

}  // namespace bookswindow
