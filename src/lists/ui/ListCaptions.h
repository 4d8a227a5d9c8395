// The captions of the list control's dialogs from the screen manager, by
// screen name, in the language of a text offset (0 Castilian, 100 Basque).
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace listsui {

void aplicarPantalla(QWidget* p_Form, const std::string& p_strPantalla, std::int16_t p_intIdioma);
// "C" or "E" for a text offset.
inline std::string idiomaDe(std::int16_t p_intIdioma) { return p_intIdioma == 100 ? "E" : "C"; }

}  // namespace listsui
