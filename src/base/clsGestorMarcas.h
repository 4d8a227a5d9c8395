// Marks kept by numeric error code, with a default mark ("@" at first) for
// codes that have none. A code that already has a mark keeps it.
#pragma once

#include "runtime/Collection.h"

#include <cstdint>
#include <string>

class clsGestorMarcas {
public:
    std::string strMarcaDefecto = "@";

    void AgregarMarca(std::int32_t p_lngCodigoError, const std::string& p_strMarca);
    std::string strObtenerMarca(std::int32_t p_lngError) const;

private:
    static std::string strClaveMarca(std::int32_t codigo);

    runtime::Collection colMarcas;
};
