// The presenter holder of a filing. The print module files for one
// declarant only: every presenter record is refused with a grave finding,
// and the holder keeps no presenter record. Its "PRESENTADOR" instance holds
// the dictionary's defaults for the outputs.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace prelmo {

class iPresentacion;

class clsPresentador {
public:
    iPresentacion* objPresentacion = nullptr;
    runtime::Collection colValores;
    runtime::Collection colRegistros;

    // Answers False for every record; p_booPresentadorCorrecto is left as
    // the caller set it.
    bool booCargarRegistro(const std::string& p_strRegistro, runtime::Collection& p_colErrores,
                           const std::string& p_strTipo, bool& p_booPresentadorCorrecto);
};

}  // namespace prelmo
