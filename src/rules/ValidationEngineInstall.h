// The program's validation engine, gobjGestorValidar: created at start-up over
// the installed object dictionary, initialised with the program's object
// names and installed as the validator the invoice records call. The books
// reach it through their services, as they cannot link the engine above them.
#pragma once

#include <memory>

namespace rules {

class clsGestorValidar340;

// The engine installed; empty, with nothing installed, when the
// initialisation fails.
std::shared_ptr<clsGestorValidar340> installValidationEngine();

}  // namespace rules
