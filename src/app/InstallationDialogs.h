// The windows the installation and the previous year's take-over ask the user
// through, so that the core classes stay free of Qt: the program installs the
// Qt implementation (app/ui/InstallationWindows.h) at start-up, tests install
// their own, and until then a batch one answers as a user who settles for the
// defaults (a local installation, nothing chosen, no take-over).
#pragma once

#include <memory>
#include <string>

namespace app {

class InstallationDialogs {
public:
    virtual ~InstallationDialogs() = default;

    // The installation-type dialog: true when a network installation was
    // chosen.
    virtual bool booElegirInstalacionRed() = 0;
    // The network-folder dialog: true with the accepted folder (which then
    // exists) in `ruta`; false when cancelled.
    virtual bool booElegirCarpetaRed(std::string& ruta) = 0;
    // The chooser of the previous year's database: `ruta` comes in as the
    // proposed path and goes out as the accepted one; false when cancelled.
    virtual bool booElegirBDAnterior(const std::string& aplicacion, std::string& ruta) = 0;
    // The take-over of the previous year's presenter and declarants from
    // `anterior` into `destino`, in the language; returns when it is done or
    // declined. False when the copy failed (the window told the user so):
    // the start-up goes on.
    virtual bool booTraspasarEjercicioAnterior(const std::string& idioma, const std::string& anterior,
                                               const std::string& destino) = 0;
};

// The installed implementation (the batch one until another is installed).
InstallationDialogs& installationDialogs();
// Installs an implementation; returns the previous one (null for the batch).
std::unique_ptr<InstallationDialogs> installInstallationDialogs(std::unique_ptr<InstallationDialogs> dialogs);

}  // namespace app
