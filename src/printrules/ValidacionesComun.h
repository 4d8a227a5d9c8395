// What the validator's files share beyond the class: the amount forms of the
// data file and the fixed fiscal year of the rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Collection.h"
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

// The item under p_strClave (whose keyHash() is p_lngHash) in p_colValores,
// looked for first at p_lngLugar, where the last instance held it; when found
// elsewhere p_lngLugar is made its place. Null when missing. Inline: the
// rules ask it several times of every record.
inline const runtime::Variant* valorEnLugar(const runtime::Collection& p_colValores, std::string_view p_strClave,
                                            std::size_t p_lngHash, std::int32_t& p_lngLugar)
{
    if (const runtime::Variant* valor = p_colValores.findAt(p_lngLugar, p_strClave, p_lngHash)) return valor;
    const runtime::Variant* valor = p_colValores.find(p_strClave, p_lngHash);
    if (valor) p_lngLugar = p_colValores.positionOf(p_strClave, p_lngHash);
    return valor;
}

// A whole number as decimal digits: the text form of a stored date.
std::string strTextoEntero(std::int32_t p_lngValor);

// The year, month and day of a text of exactly eight digits, YYYYMMDD (a
// stored date's text); false for any other text.
bool booFechaOchoCifras(std::string_view p_strFecha, std::int32_t& p_lngAnio, std::int32_t& p_lngMes,
                        std::int32_t& p_lngDia);
// The same parts of a stored date held as a number: a number of eight
// digits, whose text is those digits; false for any other number.
bool booFechaOchoCifras(std::int32_t p_lngFecha, std::int32_t& p_lngAnio, std::int32_t& p_lngMes,
                        std::int32_t& p_lngDia);
// Whether a stored date's parts name a day of the calendar from 1500 to 2500.
bool booDiaEntre1500Y2500(std::int32_t p_lngAnio, std::int32_t p_lngMes, std::int32_t p_lngDia);
// The day, month and year of a "DD/MM/YYYY" text as QLG_STR::DescomponerFecha
// gives them; the form the rules write is read in place, any other text
// goes through DescomponerFecha.
void DescomponerFechaCalendario(const std::string& p_strFecha, std::int16_t& p_intDia, std::int16_t& p_intMes,
                                std::int16_t& p_intAnio);

// An amount as the regional settings write a currency value: decimal comma,
// no grouping, no trailing decimal zeros (121.5 gives "121,5").
std::string strTextoImporte(runtime::Currency p_curImporte);
// A rate in hundredths of a percent as a percentage: 2100 gives "21", 1050 "10,5".
std::string strTextoPorcentaje(std::int32_t p_lngTipo);
// A real taken as an amount: to the nearest ten-thousandth, ties to even.
runtime::Currency curDeReal(double p_dblValor);
// Half away from zero to two decimals.
runtime::Currency curRedondear2(runtime::Currency p_curImporte);
runtime::Currency curAbs(runtime::Currency p_curImporte);
runtime::Currency curSuma(runtime::Currency p_curA, runtime::Currency p_curB);

}  // namespace printrules
