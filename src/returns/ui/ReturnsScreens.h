// What the returns windows share: their screen texts and messages in the
// window's language, the title of the boxes that belong to no procedure, and
// the file the text listings of the windows are written to.
#pragma once

#include <cstdint>
#include <string>

#include <QString>

class QWidget;

namespace returnsui {

inline constexpr const char* kTituloConsejo = "Ardenako Kontseilua";

inline QString q(const std::string& text) { return QString::fromStdString(text); }

// "E" stays "E"; anything else is Castilian.
std::string strIdiomaValido(const std::string& p_strIdioma);

// Puts the screen definition of that name on the window in the language;
// when the screen manager lacks it the window keeps its design captions.
void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma,
                     bool p_booCentrar);

// The message in the language, or the default when the table has none.
std::string strMensaje(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strDefecto,
                       const std::string& p_strIdioma);

// "LISTADO.TXT", replaced at every save. The program folder is read-only, so
// it lives in the installation folder with the other files the program writes.
std::string strFicheroListado();

}  // namespace returnsui
