// What the library's classes show: the update wizard, the notice of an
// automatic search that did not come back, and the settings dialog. The Qt
// windows install themselves here at the program's start; tests install
// their own stand-ins. Without any, nothing is shown and the notice answers
// "retry".
#pragma once

#include <functional>
#include <memory>

class clsGesMsgDll;
class UpdateWizardFlow;
class ParamAppDialog;

namespace updates {

class UpdatesWindows {
public:
    virtual ~UpdatesWindows() = default;
    // Shows the wizard modally; returns when it has closed.
    virtual void MostrarAsistente(UpdateWizardFlow& p_Asistente) = 0;
    // Shows the notice modally; its intOpcion (0 retry, 1 switch off).
    virtual int MostrarAviso(clsGesMsgDll& p_objGesMsg) = 0;
    // Shows the settings dialog modally.
    virtual void MostrarParametros(ParamAppDialog& p_Dialogo) = 0;
    // Runs a download that shows and asks nothing, and returns when it has
    // ended. The windows' own may run it on a thread of its own and keep the
    // windows answering meanwhile; without them it runs in place.
    virtual void EsperarDescarga(const std::function<void()>& p_Descarga) { p_Descarga(); }
};

// Installs the windows and returns the previous ones.
std::shared_ptr<UpdatesWindows> instalarVentanas(std::shared_ptr<UpdatesWindows> p_Ventanas);
UpdatesWindows* ventanas();

}  // namespace updates
