// The two sets of texts of the library's windows and their loading into a
// message table: "GESACTS" for the update process, "PARSAPP" for the
// settings dialog.
#pragma once

#include "updates/clsGesMsgDll.h"

#include <cstdint>
#include <span>

namespace updates {

struct MexlunText {
    std::int32_t codigo;
    const char* castellano;
    const char* euskera;
};

std::span<const MexlunText> textosGesActs();
std::span<const MexlunText> textosParsApp();

// Loads every text of the set, in the order of its codes, in the table's language.
void CargarTextos(clsGesMsgDll& p_objGesMsg, const char* p_strConjunto, std::span<const MexlunText> p_Textos);

}  // namespace updates
