// The process start over the platform's posix_spawn helper. Nothing goes
// through a shell: the command line is split into the program and its single
// argument here.
#include "filing/LanzarProceso.h"

#include "filing/FilingWindows.h"
#include "platform/Failure.h"
#include "platform/Process.h"
#include "runtime/Text.h"

#include <vector>

namespace filing {

CommandLine splitProgramAndArgument(const std::string& p_strComando)
{
    const std::string line = runtime::trim(p_strComando);
    CommandLine parts;
    std::size_t rest = 0;
    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        parts.program = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? line.size() : close + 1;
    } else {
        rest = line.find_first_of(" \t");
        if (rest == std::string::npos) rest = line.size();
        parts.program = line.substr(0, rest);
    }
    parts.argument = runtime::trim(std::string_view(line).substr(rest));
    return parts;
}

bool booLanzarProceso(const std::string& p_strComando, bool p_booEsperar, std::int32_t& p_lngCodigoSalida,
                      const std::function<bool()>& p_fnCancelar, int p_intHeredado)
{
    p_lngCodigoSalida = -1;
    if (runtime::isBlank(p_strComando)) return true;
    return platform::guarded("booLanzarProceso", [&] {
        const CommandLine parts = splitProgramAndArgument(p_strComando);
        std::vector<std::string> arguments;
        if (!parts.argument.empty()) arguments.push_back(parts.argument);
        platform::Process process;
        process.handDown(p_intHeredado);
        std::string error;
        if (!process.start(parts.program, arguments, &error)) throw platform::Failure(error, 53);
        if (!p_booEsperar) return true;
        bool ending = false;
        process.wait(
            [&] {
                filingWindows().processEvents();
                if (ending || !p_fnCancelar || !p_fnCancelar()) return;
                ending = true;
                process.terminate();
            },
            50);
        p_lngCodigoSalida = process.exitCode();
        return true;
    });
}

}  // namespace filing
