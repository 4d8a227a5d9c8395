// Conversions between the value of a bound property (MEM) and the text of its
// control (PAN), by memory type and field format, and the clean-up of typed
// text for the official file. They complete the field conversions of the
// base library, whose amount, date and code helpers they use.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace FCC {

// The display text of a Long, Currency, String or Boolean value; any other
// kind shows "Variable de tipo no tratable" and gives the empty text.
std::string strMEM_PAN(const runtime::Variant& p_varValor, std::int32_t p_lngLongitud, std::int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booMiles, const std::string& p_strFormato,
                       bool p_booCerosIzquierda, bool p_booCerosDerecha);
// The value of memory type "CUR", "LNG", "STR" or "BOO" typed as p_strValor;
// p_strValor is left trimmed (and with a lone point made a comma for "CUR"
// when p_booPuntoComa). Without p_booSigno a negative number becomes 0.
runtime::Variant varPAN_MEM(std::string& p_strValor, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                            std::int32_t p_lngDecimales, const std::string& p_strFormato, bool p_booPuntoComa,
                            bool p_booSigno);
std::string strPAN_MEM(std::string p_strValor, std::int32_t p_lngLongitud, const std::string& p_strFormato);
// An integer as display text; for a code of fixed length the sign goes and
// zeros fill it on the left, or else on the right.
std::string strLNG_PAN_Ceros(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero,
                             bool p_booMiles, bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda);
// A lone point in a text without comma is the decimal comma.
std::string strPuntoComa(std::string p_strTexto);

// Each character as the official file takes it: accented letters as plain
// capitals, ñ as Ñ, quotes, brackets and the like as blanks; "*", "<" ">",
// "#" and small letters change only when their flag is set. True when the
// text kept its length in characters.
bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booAsterisco, bool p_booMenorMayor,
                              bool p_booAlmohadilla, bool p_booMayusculas);
// The clean-up of every typed text: "*" and "#" to blanks, "<" ">" and small
// unaccented letters kept.
bool booNormalizarCadenaPAN(std::string& p_strCadena);

}  // namespace FCC
