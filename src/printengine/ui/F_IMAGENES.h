// The two pictures of the invalid-copy mark, drawn here rather than kept as
// files: 209 × 137 pixels at 96 dots per inch (3135 × 2055 twips), white
// with the text in grey 128 in an italic face, rising 30 degrees from the
// lower-left corner. Only white and that grey occur, so painted with white
// left out they let the page show everywhere but under the letters. The
// texts follow the program's language.
#pragma once

#include "printengine/B_PRINTER.h"

#include <QImage>

namespace F_IMAGENES {

inline constexpr int kAncho = 209;
inline constexpr int kAlto = 137;

// "Ejemplar no válido para su presentación" on one line.
QImage picEjemplarNoValido();
// The same line and, below it and parallel, "Versión en Desarrollo".
QImage picEjemplarNoValidoDesarrollo();
printengine::Picture toPicture(const QImage& image);
// Hands the engine both pictures, drawn when a page first needs them, in
// the language of this call.
void Cargar();

}  // namespace F_IMAGENES
