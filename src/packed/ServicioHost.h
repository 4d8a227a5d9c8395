// The host program's service object of the packed documents: all their zip
// work, by group and operation name ("ZIP": "COMPRIMIR", "DESCOMPRIMIR",
// "DESCOMPRIMIR_CARPETA"), with named parameters and the caller's log.
#pragma once

#include "printengine/B_FUN_IMAGEN_Log.h"

#include <map>
#include <string>

namespace packed {

using ParametrosServicio = std::map<std::string, std::string>;

class ServicioHost {
public:
    virtual ~ServicioHost() = default;
    virtual bool booEjecutarServicio(const std::string& p_strGrupo, const std::string& p_strOperacion,
                                     ParametrosServicio& p_colParametros,
                                     printengine::B_FUN_IMAGEN::ListaLog& p_colInforme) = 0;
};

}  // namespace packed
