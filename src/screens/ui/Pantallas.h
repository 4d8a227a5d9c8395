// Putting a screen definition on a Qt form: the captions of the language
// ("E" Basque, anything else Castilian) on the listed controls, the form
// centred first on request. Calling it again with another language replaces
// every listed caption.
#pragma once

#include <string>

#include "screens/clsDefinicionPantalla.h"

class QWidget;

namespace screensui {

// Every entry is tried; controls that are missing are reported and skipped.
bool booInicializarPantalla(const clsDefinicionPantalla& p_Definicion, QWidget* p_Form, const std::string& p_strIdioma,
                            bool p_booCentrar);

}  // namespace screensui
