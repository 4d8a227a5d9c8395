// The declarant list's range of initial letters of the name: at most two
// entries, "NOMBRE_DESDE" (>=) and "NOMBRE_HASTA" (<=), kept in the order
// they were last set, and the condition they give. The upper letter is
// compared as the next letter of the code page, so that "F" takes in every
// name beginning with F; "Z" sets no upper bound. The letters are bound as
// parameters of the condition, never written into its text.
#pragma once

#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace declarants {

inline constexpr const char* kNombreDesde = "NOMBRE_DESDE";
inline constexpr const char* kNombreHasta = "NOMBRE_HASTA";

// Removes any entry of the key and adds {"VALOR", "CAMPO", "OPERADOR"} at the end.
void ReemplazarAcotacion(runtime::Collection& p_colAcotacion, const std::string& p_strClave,
                         const std::string& p_strValor, const std::string& p_strOperador);

// The condition without WHERE ("" for none), with "?" for each letter, and
// the letters in p_parametros in the same order.
std::string strComponerSQLFiltro(const runtime::Collection& p_colAcotacion, std::vector<runtime::Variant>& p_parametros);

// The letter after the first character of the text in Windows-1252 ("C" gives
// "D", "Ñ" gives "Ò"); "" for an empty text or the last code.
std::string strLetraSiguiente(const std::string& p_strValor);

}  // namespace declarants
