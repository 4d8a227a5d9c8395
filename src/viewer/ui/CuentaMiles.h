// A count as the viewer's windows show it, the pattern "###,###,##0".
#pragma once

#include "base/QLG_FOR.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace viewerui {

inline std::string miles(std::int64_t p_lngValor)
{
    return QLG_FOR::strIncorporarSeparadoresDeMiles(std::to_string(std::max<std::int64_t>(0, p_lngValor)), ".");
}

}  // namespace viewerui
