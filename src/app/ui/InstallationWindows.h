// The Qt side of the installation's questions: the installation-type dialog,
// the network-folder dialog and the previous year's database chooser behind
// the core's InstallationDialogs seam. The take-over window of the previous
// year belongs to the import and export of returns, which hands it in; a
// build without it says the take-over is not available and the start goes on.
#pragma once

#include "app/InstallationDialogs.h"

#include <functional>
#include <string>

namespace appui {

class InstallationWindows : public app::InstallationDialogs {
public:
    using TakeOver = std::function<bool(const std::string& idioma, const std::string& anterior,
                                        const std::string& destino)>;

    bool booElegirInstalacionRed() override;
    bool booElegirCarpetaRed(std::string& ruta) override;
    bool booElegirBDAnterior(const std::string& aplicacion, std::string& ruta) override;
    bool booTraspasarEjercicioAnterior(const std::string& idioma, const std::string& anterior,
                                       const std::string& destino) override;

    // The take-over window, when a library of this build offers one.
    TakeOver takeOver;
};

// Installs the Qt windows as the installation's dialogs.
void installInstallationWindows();
// The take-over window that installInstallationWindows puts in, given by
// the library that has one before the start-up runs.
void setDefaultTakeOver(InstallationWindows::TakeOver p_takeOver);

}  // namespace appui
