// Funciones generales de conversión de formatos: number texts between their
// database form ("." decimal, no grouping, no superfluous zeros), their screen
// form ("," decimal, "." thousands, fixed decimals, empty for zero) and their
// values. Parsing is lenient: the last non-digit of a number text is its
// decimal mark. Amounts round half away from zero; unit "E" means 2 decimals.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Currency.h"

namespace QLG_FOR {

// Number parts at the last occurrence of the decimal character: sign "+" or
// "-", integer digits without leading zeros, decimals without trailing zeros.
void voidTrocearNumero(std::string p_strNumero, std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimales, std::string p_strCaracterDecimal);
// What the user typed, to number parts with the zeros kept as typed.
void voidTrocearNumeroPantalla(std::string p_strTexto, std::string& p_strSigno, std::string& p_strEntero,
                               std::string& p_strDecimales);

std::string strEliminarCerosDerecha(std::string p_strDigitos);
std::string strEliminarCerosIzquierda(std::string p_strDigitos);
// Only the digits, "0" when none is left.
std::string strEliminarCaracteresNoNumericos(std::string p_strTexto);
// The decimal digits rounded half up to that many places, as a fraction.
double strRedondearDecimales(std::string p_strDecimales, std::int16_t p_intDecimales);
double lngPotencia(std::int32_t p_lngBase, std::int16_t p_intExponente);

runtime::Currency curCrearCurrency(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                                   std::string p_strUnidad);
double dblCrearDouble(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                      std::int16_t p_intDecimales);

// Any number text to the database form; "0" for zero and for no number.
std::string strFormalizarValorBaseDatos(std::string p_strNumero);
runtime::Currency curBAS_VAL(std::string p_strNumero, std::string p_strUnidad);
double dblBAS_VAL(std::string p_strNumero, std::int16_t p_intDecimales);
std::int32_t lngBAS_VAL(std::string p_strTexto);
// A screen text's whole number as lngBAS_VAL reads it, as a double.
double lngPAN_VAL(std::string p_strTexto);

std::string strCurrencyVAL_BAS(runtime::Currency p_curValor, std::string p_strUnidad);
std::string strDoubleVAL_BAS(double p_dblValor, std::int16_t p_intDecimales);
std::string strDoubleVAL_PAN(double p_dblValor, std::int16_t p_intDecimales, bool p_booMiles);
// An amount as the file viewer shows it: kind "E" two decimals, "P" none
// (any other kind whole units shown with two zero decimals), thousands
// points, a decimal comma, rounded half away from zero; empty for zero.
std::string strCurrencyVAL_PAN(runtime::Currency p_curValor, std::string p_strTipo);
std::string StrValorPantalla(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                             std::int16_t p_intDecimales, bool p_booMiles);

std::string strCeroSiVacio(std::string p_strTexto);
std::string strIncorporarSeparadoresDeMiles(std::string p_strEntero, std::string p_strSeparador);

// ---- values of a split data-file record ("." decimal point) ----------------
// True for "S" or "X" (trimmed, any case).
bool booMAO_VAL(const std::string& p_strTexto);
std::int32_t lngMAO_VAL(const std::string& p_strTexto);
std::string strMAO_VAL(const std::string& p_strTexto);
runtime::Currency curMAO_MEM(const std::string& p_strTexto, std::int32_t p_lngDecimales);

// "DD/MM/YYYY" of a date text with or without separators; empty when the
// day, month or year is out of range (the day is not checked against the
// month).
std::string strFecha_DDMMAAAA(const std::string& p_strFecha);
// A path fitted into a width for printing: the drive, "/..." and the tail;
// the file name alone when that does not fit; "#" characters when not even
// the name fits.
std::string strAjustarRuta(const std::string& p_strRuta, std::int32_t p_lngAncho);

}  // namespace QLG_FOR
