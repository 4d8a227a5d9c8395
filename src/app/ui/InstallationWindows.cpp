// The installation's questions answered through the Qt dialogs.
#include "app/ui/InstallationWindows.h"

#include "app/ui/F_BUSCAR_BD.h"
#include "app/ui/F_RED.h"
#include "app/ui/F_RUTA_BD.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace appui {

// Answers the installation's questions by running one modal dialog per question and reading its
// public fields once exec returns. The two path questions write the caller's string only after an
// accepted dialog, so a cancel leaves it as it was. The take-over function waits in one static
// slot and is copied into the windows object on installation, so setDefaultTakeOver has to run
// before installInstallationWindows.
bool InstallationWindows::booElegirInstalacionRed()
{
    F_RED dialog;
    dialog.exec();
    return dialog.booRed;
}

bool InstallationWindows::booElegirCarpetaRed(std::string& ruta)
{
    F_RUTA_BD dialog;
    dialog.exec();
    if (!dialog.booAceptado) return false;
    ruta = dialog.strRuta;
    return true;
}

bool InstallationWindows::booElegirBDAnterior(const std::string& aplicacion, std::string& ruta)
{
    F_BUSCAR_BD dialog;
    dialog.strAplicacion = aplicacion;
    dialog.strBDE = ruta;
    dialog.exec();
    if (!dialog.booAceptado) return false;
    ruta = dialog.strBDE;
    return true;
}

bool InstallationWindows::booTraspasarEjercicioAnterior(const std::string& idioma, const std::string& anterior,
                                                        const std::string& destino)
{
    if (takeOver) return takeOver(idioma, anterior, destino);
    platform::MsgBox(runtime::systemText("app.takeOverNotAvailable"), platform::vb::Information,
                     "Ardenako Kontseilua");
    return true;
}

namespace {
InstallationWindows::TakeOver& defaultTakeOver()
{
    // Built on the first call, so it is ready even when a library registers its function during
    // static initialization.
    static InstallationWindows::TakeOver takeOver;
    return takeOver;
}
}  // namespace

void setDefaultTakeOver(InstallationWindows::TakeOver p_takeOver) { defaultTakeOver() = std::move(p_takeOver); }

void installInstallationWindows()
{
    auto windows = std::make_unique<InstallationWindows>();
    windows->takeOver = defaultTakeOver();
    app::installInstallationDialogs(std::move(windows));
}

}  // namespace appui
