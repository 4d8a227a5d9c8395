// Small conversions the filing outputs share.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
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

// Makes the folder of a file the outputs write, when it is missing; a folder
// that cannot be made is told by the write that follows.
inline void CrearCarpetaDe(const std::string& p_strFichero)
{
    const std::filesystem::path carpeta = std::filesystem::path(p_strFichero).parent_path();
    std::error_code error;
    if (!carpeta.empty()) std::filesystem::create_directories(carpeta, error);
}

}  // namespace printoutputs
