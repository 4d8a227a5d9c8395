/*
 * Starts a program from its command line, waiting for its end on request, and opens a folder with
 * the program associated with it.
 */
#include "updates/B_API_Mexlun.h"

#include "base/B_API.h"
#include "platform/Failure.h"
#include "platform/Process.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace B_API {

bool booLanzarProceso(const std::string& p_strComando, std::int32_t, bool p_booEsperar, std::string& p_strMensaje)
{
    p_strMensaje.clear();
    const std::string command = runtime::trim(p_strComando);
    if (command.empty()) return true;
    platform::Process process;
    std::string reason;
    if (!process.startCommandLine(command, &reason)) {
        // A failure without a reason gets a general text but no box, so the caller has to show the
        // message itself.
        p_strMensaje = reason.empty() ? runtime::systemText("updates.nullProcess") : reason;
        if (!reason.empty()) platform::MsgBox(p_strMensaje, platform::vb::Information, "booLanzarProceso");
        return false;
    }
    if (p_booEsperar) process.wait();
    return true;
}

void ExplorarCarpeta(const std::string& p_strCarpeta)
{
    platform::guarded("", [&] { booAbrirConProgramaAsociado(p_strCarpeta); });
}

}  // namespace B_API
