// The library's start of a program and its display of a folder. A program is
// started directly from its command line (its first word, in double quotes
// when it holds blanks, is the program's full path), never through a shell.
#pragma once

#include <cstdint>
#include <string>

namespace B_API {

// True when the program was started (and, with the wait flag, has ended),
// or when the command is blank. A start that fails shows its reason in a box
// titled "booLanzarProceso" and leaves it in the out message.
bool booLanzarProceso(const std::string& p_strComando, std::int32_t p_lngEstiloVentana, bool p_booEsperar,
                      std::string& p_strMensaje);

// Shows the folder in the desktop's file manager.
void ExplorarCarpeta(const std::string& p_strCarpeta);

}  // namespace B_API
