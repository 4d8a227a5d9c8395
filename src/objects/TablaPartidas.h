// Text helpers of the box table: an amount's file text without its decimal
// point, and a day-month-year date of eight characters turned into year,
// month and day.
#pragma once

#include <string>

namespace objects {

// The text without its first "."; a text without "." gives the empty text.
std::string strQuitarPuntoDecimal(const std::string& p_strValor);
// "DDMMAAAA" (trimmed, exactly eight characters) to "AAAAMMDD"; else "".
std::string strFecha_DDMMAAAA_AAAAMMDD(const std::string& p_strFecha);

}  // namespace objects
