// Field value conversions between the forms of a value: MEM (in memory), BAS
// (database and SQL text: "." decimal, "S"/"N", "YYYY-MM-DD", empty for a zero
// amount or integer), PAN (screen text: decimal comma, thousands point) and
// FIC (official file, as BAS). Amounts are exact currency; rounding is half
// away from zero, as in every official form.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace FCC {

// ---- amounts -------------------------------------------------------------
std::string strCUR_BAS(runtime::Currency p_curValor, std::int32_t p_lngDecimales);
std::string strCUR_FIC(runtime::Currency p_curValor, std::int32_t p_lngDecimales);
// The same text written over p_strTexto, reusing its room.
void writeCUR_FIC(runtime::Currency p_curValor, std::int32_t p_lngDecimales, std::string& p_strTexto);
// The text writeCUR_FIC gives for the amount times 100 without decimals (its
// hundredths, as the official file writes amounts), without making that
// amount: laid to end at p_pFin, with room for 24 characters before it, and
// where it starts given back. Null, with nothing laid, for an amount so
// large that the product could not take that plain way.
const char* layHundredths(runtime::Currency p_curValor, char* p_pFin);
std::string strCUR_PAN(runtime::Currency p_curValor, bool p_booMiles, std::int16_t p_intDecimales,
                       bool p_booMostrarCero);
runtime::Currency curPAN_MEM(std::string p_strValor, std::int32_t p_lngDecimales);
runtime::Currency curBAS_MEM(std::string p_strValor, std::int32_t p_lngDecimales);
// Half away from zero; decimals brought into 0..4 (4 leaves the amount as it is).
runtime::Currency curRedondear(runtime::Currency p_curValor, std::int16_t p_intDecimales);
runtime::Currency curFormarCurrency(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales);
// Sign (empty or "-"), integer digits and decimal digits of a number text; the
// decimals cut (not rounded) to p_intMaxDecimales when that is above 0.
void SepararNumeroEnPartes(std::string p_strTexto, std::string p_strSeparadorDecimal, std::string& p_strSigno,
                           std::string& p_strEntero, std::string& p_strDecimales, std::int16_t p_intMaxDecimales);
// Groups an integer text by three; a "-" goes behind the last digit.
std::string strPonerSeparadoresMiles(std::string p_strEntero);
std::string strSeparadorDecimal();
std::string strSeparadorMiles();

// ---- integers, flags and texts -------------------------------------------
std::int32_t lngPAN_MEM(std::string p_strValor);
bool booPAN_MEM(std::string p_strValor);
std::string strLNG_PAN(std::int32_t p_lngValor, std::int32_t p_lngLongitud, bool p_booMostrarCero, bool p_booMiles,
                       bool p_booLongitudFija);
std::string strBOO_PAN(bool p_booValor);
// Trimmed text cut to the length; "FECHA" and "HORA" normalise a date or time;
// a short all-digit code is filled with zeros in front or behind when asked.
std::string strSTR_PAN(std::string p_strValor, std::int32_t p_lngLongitud, std::string p_strFormato,
                       bool p_booCodigo, bool p_booCerosDerecha, bool p_booCerosIzquierda);
bool booSoloDigitos(const std::string& p_strTexto);

// ---- database texts to memory --------------------------------------------
// Type "FEC": "YYYY-MM-DD" to "DD-MM-YYYY" (empty when not a real day); other
// types: trimmed and cut to the length when that is above 0.
std::string strBAS_MEM(std::string p_strValor, std::int32_t p_lngLongitud, std::string p_strTipo);
std::int32_t lngBAS_MEM(std::string p_strValor, std::int32_t p_lngLongitud);
bool booBAS_MEM(std::string p_strValor);
std::string strFechaBAS_MEM(std::string p_strFecha);

// ---- memory values to database texts -------------------------------------
// Long, Currency, String and Boolean values; any other kind shows "Variable
// de tipo no tratable '<kind number>'" and gives the empty text.
std::string strMEM_BAS(const runtime::Variant& p_varValor, std::int32_t p_lngNumero);
std::string strFEC_BAS(std::string p_strFecha);

// ---- dates and times -----------------------------------------------------
// Day, month and year from a date text (DDMMYY and DDMMYYYY included); a year
// 0..50 is 2000..2050 and 51..99 is 1951..1999. A part that does not fit in
// 32 bits stays 0.
void TrocearFecha(std::string p_strFecha, std::int32_t& p_lngDia, std::int32_t& p_lngMes, std::int32_t& p_lngAnio);
// "DD-MM-YYYY" for a real calendar day, else the empty text.
std::string strNormalizarFecha(std::string p_strFecha);
// A "DD/MM/YYYY" text written as "DD-MM-YYYY"; empty when it is not a real day.
std::string strFormatoFecha(std::string p_strFecha);
void TrocearHora(std::string p_strHora, std::int32_t& p_lngHoras, std::int32_t& p_lngMinutos,
                 std::int32_t& p_lngSegundos);
// "HH:MM:SS" for a time of day, else the empty text.
std::string strNormalizarHora(std::string p_strHora);

}  // namespace FCC
