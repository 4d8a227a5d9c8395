// The program's start-up sequence (TQ340_MAIN.Main): one fixed series of
// guarded steps that completes the installation, claims this user's slot of
// the work folder, opens the databases, creates and loads every global
// manager, patches the user database, takes over the previous year's data on
// the very first run, opens the main window and then checks for updates. A failed step
// marks the start as failed and the later guarded steps skip themselves; the
// end of a failed start is its message and the release of the globals. The
// windows it shows are handed in, so this core stays free of Qt.
#pragma once

#include <functional>
#include <string>

namespace B_Utilidades_Comun {
struct ProgramVersion;
}

namespace app {

// What the start-up asks of the user interface.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // Obtains and shows the start-up window with its application and year
    // texts; false when there is none.
    virtual bool booMostrarInicio(const std::string& p_strAplicacion, const std::string& p_strEjercicio) = 0;
    // The progress text of the step now running (the window adds " ...").
    virtual void Progreso(const std::string& p_strMensaje) = 0;
    virtual void CerrarInicio() = 0;
    // Creates and shows the main window with the language read at start.
    virtual void AbrirPrincipal(const std::string& p_strIdioma) = 0;
    // Runs the automatic update check once the main window is up, never
    // before it: a server that does not answer must not hold the start.
    virtual void ComprobarTrasAbrir(std::function<void()> p_comprobacion) = 0;
    // The check found a newer version: the main window offers it.
    virtual void AvisarNuevaVersion(const std::string& p_strMensaje) = 0;
};

// The version of this build; a revision other than 0 is a test build.
B_Utilidades_Comun::ProgramVersion versionPrograma();
bool booVersionPruebas();

}  // namespace app

namespace TQ340_MAIN {

// Runs the sequence; true when the main window was opened. After false the
// globals are released and no window of the start remains (the network
// access object, when it was created, goes at the program's end).
bool Main(app::StartupWindows& p_Ventanas);

}  // namespace TQ340_MAIN
