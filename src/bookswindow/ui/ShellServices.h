// What the invoice windows ask of the application shell, kept behind one
// small seam until the shell installs it: the screen manager whose
// definitions give the windows their captions, and the program's INI file
// where lists keep their settings. Tests install their own.
#pragma once

#include <memory>
#include <string>

class clsGestorErrores;
class clsGestorPantallas;
class QWidget;

namespace bookswindowui {

struct ShellServices {
    std::shared_ptr<clsGestorPantallas> pantallas;  // the global screen manager
    std::string ficheroIni;                         // TQ340_MAIN.strFicheroINI
    std::shared_ptr<clsGestorErrores> errores;      // the error manager, for validation findings
};

ShellServices& shellServices();
void installShellServices(ShellServices services);

// Puts the screen definition of that name on the window in the current
// language; a screen the manager lacks leaves the built-in captions.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form);

}  // namespace bookswindowui
