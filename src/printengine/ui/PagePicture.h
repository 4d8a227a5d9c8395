// The picture of a stored page as the preview shows it: its blank form at
// the form's own size, 15 twips to the pixel, with the page's fields drawn
// on it by the engine's page drawing.
#pragma once

#include "printengine/B_FUN_IMAGEN.h"

#include <QImage>

#include <string>

namespace printengineui {

// False when the page's blank form cannot be found or read; the picture
// then holds the fields on white with the missing form named at its corner.
bool booCargarImpresoEnImagen(QImage& p_img, const printengine::PropertyCollection& p_colDOC,
                              const printengine::PaginaAlmacenada& p_Pagina, const std::string& p_strCarpetaImagenes);

}  // namespace printengineui
