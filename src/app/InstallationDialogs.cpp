// The seam of the installation's questions and its batch answers.

#include "app/InstallationDialogs.h"

namespace app {

namespace {

// Answers as a user who takes the defaults: a local installation, no folder
// and no file chosen, nothing taken over.
class BatchInstallationDialogs : public InstallationDialogs {
public:
    bool booElegirInstalacionRed() override { return false; }
    bool booElegirCarpetaRed(std::string&) override { return false; }
    bool booElegirBDAnterior(const std::string&, std::string&) override { return false; }
    bool booTraspasarEjercicioAnterior(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
};

std::unique_ptr<InstallationDialogs>& installed()
{
    static std::unique_ptr<InstallationDialogs> dialogs;
    return dialogs;
}

}  // namespace

InstallationDialogs& installationDialogs()
{
    static BatchInstallationDialogs batch;
    return installed() ? *installed() : static_cast<InstallationDialogs&>(batch);
}

std::unique_ptr<InstallationDialogs> installInstallationDialogs(std::unique_ptr<InstallationDialogs> dialogs)
{
    std::unique_ptr<InstallationDialogs> previous = std::move(installed());
    installed() = std::move(dialogs);
    return previous;
}

}  // namespace app
