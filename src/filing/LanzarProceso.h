// Starting a program as a separate process and, on request, waiting for its
// end while the program's windows go on being served (the windows seam
// processes their events between the waits).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace filing {

// The program and its one argument in a command line: the program's path
// (between double quotes when it holds blanks) and, after one or more
// blanks, everything else as the argument (empty when there is nothing).
struct CommandLine {
    std::string program;
    std::string argument;
};
CommandLine splitProgramAndArgument(const std::string& p_strComando);

// True when the trimmed command line is empty, or when the program was
// started (and waited for when asked). A program that cannot be started shows
// the reason titled "booLanzarProceso" and gives False. p_lngCodigoSalida
// gets the exit status after a wait, -1 otherwise. While waiting, the
// windows are served and p_fnCancelar is asked at each round: once it says
// True the program is asked to end, and the wait goes on until it has.
// p_intHeredado, when not -1, is a descriptor the program gets too (the
// lock of the work folder, held by both while either runs).
bool booLanzarProceso(const std::string& p_strComando, bool p_booEsperar, std::int32_t& p_lngCodigoSalida,
                      const std::function<bool()>& p_fnCancelar = {}, int p_intHeredado = -1);

}  // namespace filing
