// The built-in answers of the backup windows, for runs without a screen.
#include "backup/VentanasCopia.h"

#include "backup/ClsLLamarInforme.h"

namespace backup {

namespace {
// A static inside the function exists from its first use, whatever the start-up order of other
// files; null stands for the built-in windows.
std::unique_ptr<VentanasCopia>& installedWindows()
{
    static std::unique_ptr<VentanasCopia> windows;
    return windows;
}
}  // namespace

// The path is cleared so that a cancelled choice leaves no earlier value behind.
bool VentanasCopia::booElegirArchivo(const std::string&, const std::string&, const std::vector<FiltroArchivo>&,
                                     std::string& p_strArchivo)
{
    p_strArchivo.clear();
    return false;
}

bool VentanasCopia::booGuardarArchivo(const std::string&, const std::string&, const std::string&,
                                      std::string& p_strArchivo)
{
    p_strArchivo.clear();
    return false;
}

void VentanasCopia::MostrarInforme(ClsLLamarInforme& p_Informe) { p_Informe.booAceptar = false; }

// The reference must not be kept across installVentanasCopia, whose caller then owns the previous
// windows and may destroy them.
VentanasCopia& ventanasCopia()
{
    static VentanasCopia builtIn;
    return installedWindows() ? *installedWindows() : builtIn;
}

std::unique_ptr<VentanasCopia> installVentanasCopia(std::unique_ptr<VentanasCopia> ventanas)
{
    std::unique_ptr<VentanasCopia> previous = std::move(installedWindows());
    installedWindows() = std::move(ventanas);
    return previous;
}

}  // namespace backup
