/*
 * Writes a rate's code into the caller's buffer, by hand from 0 to 999999 and through snprintf
 * otherwise; the string form wraps the same writer.
 */
#include "validation/CodigoTipo.h"

#include <cstdio>
#include <cstring>

namespace validation {

std::size_t lngComponerCodigoTipo(std::int64_t p_lngMilesimas, char* p_Buffer)
{
    // The usual rates written by hand: every record of a book asks for one.
    if (p_lngMilesimas >= 0 && p_lngMilesimas < 1000000) {
        p_Buffer[0] = 'T';
        std::int64_t resto = p_lngMilesimas;
        // Filled from the right: 21000 gives 0, 0, 0, 1, 2, 0, hence T021000.
        for (int i = 6; i >= 1; --i, resto /= 10) p_Buffer[i] = static_cast<char>('0' + resto % 10);
        p_Buffer[7] = '\0';
        return 7;
    }
    // The width of six counts the minus: -5 gives T-00005.
    const int longitud =
        std::snprintf(p_Buffer, kLongitudCodigoTipo, "T%06lld", static_cast<long long>(p_lngMilesimas));
    return longitud > 0 ? static_cast<std::size_t>(longitud) : 0;
}

std::string strComponerCodigoTipo(std::int64_t p_lngMilesimas)
{
    char codigo[kLongitudCodigoTipo];
    return std::string(codigo, lngComponerCodigoTipo(p_lngMilesimas, codigo));
}

}  // namespace validation
