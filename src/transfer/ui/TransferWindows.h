// What the windows of the import and export of returns share: the screen
// definitions put on a window in a language, their message texts, and the
// registration of the windows the main window opens by class identifier.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace transferui {

// The screen definition of that name in the language ("E" Basque, else
// Castilian); a screen the manager lacks leaves the built-in captions.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma);
// The message of the object in the language, its placeholder of the fiscal
// year filled; the default when the table has none.
std::string strTexto(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strIdioma,
                     const std::string& p_strDefecto = {});

// Registers "Ostrelo.F_IMP340" and "Ostrelo.F_PROC_DEC", puts the progress
// and report windows behind the official-file import and the take-over
// window behind the start-up's question.
bool registerTransferComponents();

}  // namespace transferui
