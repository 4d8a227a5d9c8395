// The image size probe: the width and height in pixels of a picture file,
// read from its bitmap header. The PDF output measures with it the pictures
// whose names do not carry their size.
#pragma once

#include <string>

namespace printengine {

class F_IMAGEN {
public:
    // False, both sizes 0, after a box titled "booObtenerDimensiones" when
    // the file is missing or not a bitmap.
    bool booObtenerDimensiones(const std::string& p_strFic, double& p_dblWidth, double& p_dblHeight);
    void Descargar() {}
};

}  // namespace printengine
