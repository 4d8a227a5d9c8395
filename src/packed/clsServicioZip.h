// Our own host service over the zip facade, for the look-around host and the
// tests: "COMPRIMIR" writes one file as the only member of a new archive,
// "DESCOMPRIMIR" takes the one member of an archive into a file (written
// under a temporary name, then renamed), "DESCOMPRIMIR_CARPETA" unpacks every
// member into a folder that must be empty. The facade refuses members with
// folder parts, links or repeated names; sizes are bounded here.
#pragma once

#include "packed/ServicioHost.h"

#include <cstdint>

namespace packed {

class clsServicioZip : public ServicioHost {
public:
    std::uint64_t maximoPorMiembro = 256ull << 20;
    std::uint64_t maximoTotal = 1ull << 30;

    bool booEjecutarServicio(const std::string& p_strGrupo, const std::string& p_strOperacion,
                             ParametrosServicio& p_colParametros,
                             printengine::B_FUN_IMAGEN::ListaLog& p_colInforme) override;
};

}  // namespace packed
