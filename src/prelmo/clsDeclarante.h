// The declarant record of one declaration: it keeps the record, splits it
// into the "DECLARANTE" instance, has it validated a second time, stamps it
// with its import mark and tells the run loop whether the declaration may go
// on.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace prelmo {

class clsDeclaracion;

class clsDeclarante {
public:
    clsDeclaracion* objDeclaracion = nullptr;
    // Item "DECLARANTE" (also the first) once a record was loaded.
    runtime::Collection colValores;
    runtime::Collection colRegistros;

    // p_booDeclaranteCorrecto comes in True and may only be cleared.
    bool booCargarRegistro(const std::string& p_strRegistro, runtime::Collection& p_colErrores,
                           const std::string& p_strTipo, bool& p_booDeclaranteCorrecto);
    std::int32_t lngEjercicio() const;

private:
    bool booValidarRegistroDeclarante(runtime::Collection& p_colErrores, bool& p_booDeclaranteCorrecto);
};

}  // namespace prelmo
