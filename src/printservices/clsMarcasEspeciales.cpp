/*
 * Chooses the letter by nested tests, with p_booXUQ first: when it is false, origin and import are
 * not looked at.
 */
#include "printservices/clsMarcasEspeciales.h"

#include "runtime/Text.h"

namespace printservices {

std::string clsMarcasEspeciales::strMarcaEstadistica(bool p_booXUQ, const std::string& p_strTipoOrigen,
                                                     bool p_booImportado)
{
    if (!p_booXUQ) return "M";
    if (runtime::trimUpper(p_strTipoOrigen) == "C") return p_booImportado ? "U" : "V";
    return p_booImportado ? "W" : "X";
}

}  // namespace printservices
