// The code of a rate in the rate lists of both programs: "T" and the rate in
// thousandths of a percent, with at least six digits (21 % is T021000). The
// main program's lists keep it behind their own "K_" prefix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace validation {

// Room the code of any 64-bit count of thousandths needs, its end included.
inline constexpr std::size_t kLongitudCodigoTipo = 24;

// Writes the code and its end into p_Buffer (kLongitudCodigoTipo characters)
// and returns its length. A negative count keeps its minus after the "T".
std::size_t lngComponerCodigoTipo(std::int64_t p_lngMilesimas, char* p_Buffer);
std::string strComponerCodigoTipo(std::int64_t p_lngMilesimas);

}  // namespace validation
