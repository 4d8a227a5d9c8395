// Funciones generales de cadenas de caracteres: splitting delimited texts,
// the digit test, fitting a value into a fixed-width field, single-character
// search and replacement, and taking date texts apart or putting them
// together. Positions and lengths count characters, not bytes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Collection.h"
#include "runtime/Text.h"

namespace QLG_STR {

// Field types and alignments of strJustificar.
inline constexpr std::int16_t CampoNumerico = 33;
inline constexpr std::int16_t CampoTexto = 31;
inline constexpr std::int16_t AlineadoDerecha = 10;
inline constexpr std::int16_t AlineadoIzquierda = 11;
inline constexpr std::int16_t AlineadoCentro = 12;

// Splits at the first separator character ("|" when the separator is empty).
// True when something was taken; the texts are taken by value, so the caller
// may pass the same variable as the text and as the rest.
bool DividirCadena(std::string p_strCadena, std::string p_strSeparador, std::string& p_strPrimera,
                   std::string& p_strResto, bool p_booRecortar = false);

// Empties the collection and fills it with the pieces of the text, keyed by
// the piece when asked, then with empty texts up to the minimum number.
void DescomponerCadena(std::string p_strCadena, std::string p_strSeparador, runtime::Collection& p_col,
                       std::int16_t p_intMinimo, bool p_booRecortar, bool p_booConClave);

// True when every character is a digit 0..9 (the empty text too).
bool booTodoDigitos(std::string_view p_strCadena);

// Fits the value into a field of the given length: numeric fields (33) lose
// their sign, keep their rightmost characters and fill with "0"; other fields
// keep their leftmost characters and fill with blanks.
std::string strJustificar(std::string p_strValor, std::int16_t p_intTipo, std::int16_t p_intAlineacion,
                          std::int32_t p_lngLongitud);
// The same fitted value appended to the destination, for callers that build
// long fixed-width lines field after field without a text per field.
void AnadirJustificado(std::string& p_strDestino, std::string_view p_strValor, std::int16_t p_intTipo,
                       std::int16_t p_intAlineacion, std::int32_t p_lngLongitud);
// AnadirJustificado of a text field (not numeric) whose value is ASCII with
// no blanks around it, such as a number's form: the same bytes, without
// looking for blanks or counting characters.
void AnadirJustificadoAscii(std::string& p_strDestino, std::string_view p_strValor, std::int16_t p_intAlineacion,
                            std::int32_t p_lngLongitud);
std::string strJustificarTexto(std::string p_strValor, std::int16_t p_intAlineacion, std::int32_t p_lngLongitud);

// The same fitting told as where the value goes, for callers that lay fields
// over a line already filled with the field's fill character: the fill
// before the value, the bytes of it the field keeps, and the fill after.
// Inline, with fitAsciiField: a listing fits every column of every record.
struct FittedField {
    std::size_t before = 0;
    std::string_view value;
    std::size_t after = 0;
};

namespace detail {

// A trimmed value of more characters than the field has room for: its
// rightmost (numeric) or leftmost characters, trimmed again; the cut is not
// filled again, even when trimming made it shorter.
FittedField cutToRoom(std::string_view value, bool numeric, std::size_t room);

// A trimmed value of `count` characters fitted into the field.
inline FittedField fitCounted(std::string_view value, std::size_t count, bool numeric, std::int16_t alignment,
                              std::int32_t length)
{
    // A length below 1 leaves no room for anything.
    const std::size_t room = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (count > room) [[unlikely]]
        return cutToRoom(value, numeric, room);
    const std::size_t missing = room - count;
    switch (alignment) {
    case AlineadoDerecha: return {missing, value, 0};
    case AlineadoIzquierda: return {0, value, missing};
    case AlineadoCentro: return {missing / 2, value, missing - missing / 2};
    default: return {0, value, 0};
    }
}

// Trimmed, and a numeric field's value without its sign.
inline std::string_view unsignedValue(std::string_view value, bool numeric)
{
    value = runtime::trimView(value);
    if (numeric && !value.empty() && (value[0] == '+' || value[0] == '-')) value = runtime::trimView(value.substr(1));
    return value;
}

}  // namespace detail

inline FittedField fitField(std::string_view p_strValor, std::int16_t p_intTipo, std::int16_t p_intAlineacion,
                            std::int32_t p_lngLongitud)
{
    const bool numeric = p_intTipo == CampoNumerico;
    const std::string_view value = detail::unsignedValue(p_strValor, numeric);
    return detail::fitCounted(value, runtime::charCount(value), numeric, p_intAlineacion, p_lngLongitud);
}
// fitField of AnadirJustificadoAscii's values.
inline FittedField fitAsciiField(std::string_view p_strValor, std::int16_t p_intAlineacion, std::int32_t p_lngLongitud)
{
    assert(runtime::isAscii(p_strValor) && runtime::trimView(p_strValor).size() == p_strValor.size());
    return detail::fitCounted(p_strValor, p_strValor.size(), false, p_intAlineacion, p_lngLongitud);
}

// Position (from 1) of the last occurrence of the first character of
// p_strCaracter; 0 when absent or when p_strCaracter is empty.
std::int32_t strBurcarCaracterDesdeElFinal(const std::string& p_strCadena, const std::string& p_strCaracter);

// Every occurrence of the first character of p_strBuscar replaced by the first
// character of p_strReemplazo. The text comes back unchanged when either is
// empty or both are the same character.
std::string strSustituirCaracter(std::string p_strCadena, const std::string& p_strBuscar,
                                 const std::string& p_strReemplazo);

// Day, month and year read from the digit groups of a date text; a year of up
// to two digits is completed by the regional two-digit-year window. Silent.
void DescomponerFecha(const std::string& p_strFecha, std::int16_t& p_intDia, std::int16_t& p_intMes,
                      std::int16_t& p_intAnio);

// "DD/MM/YYYY" (the short-date separator of the settings), always day first.
std::string strComponerFecha(std::int16_t p_intDia, std::int16_t p_intMes, std::int16_t p_intAnio);

// The print module's text helpers. The text after the first start delimiter
// up to the next end delimiter (exact case); "" when either is missing or
// nothing lies between.
std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin);
// The text without the double quotes at its ends, trimmed after each one
// taken; apostrophes and inner quotes stay.
std::string strQuitarComillas(std::string p_strTexto);

}  // namespace QLG_STR
