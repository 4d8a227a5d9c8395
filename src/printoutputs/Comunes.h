// Small conversions the filing outputs share.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/Variant.h"

namespace printoutputs {

inline runtime::Variant texto(const std::string& p_strValor)
{
    return runtime::Variant(p_strValor);
}

// 100 shared out over n steps, to the nearest whole number (a half to the
// even neighbour); 0 when there is nothing to share out over.
inline std::int32_t lngReparto(std::int64_t p_lngPasos)
{
    if (p_lngPasos <= 0) return 0;
    return static_cast<std::int32_t>(std::nearbyint(100.0 / static_cast<double>(p_lngPasos)));
}

}  // namespace printoutputs
