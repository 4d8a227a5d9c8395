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
std::string StrValorPantalla(std::string p_strSigno, std::string p_strEntero, std::string p_strDecimales,
                             std::int16_t p_intDecimales, bool p_booMiles);

std::string strCeroSiVacio(std::string p_strTexto);
std::string strIncorporarSeparadoresDeMiles(std::string p_strEntero, std::string p_strSeparador);

}  // namespace QLG_FOR
