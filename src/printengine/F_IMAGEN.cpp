// The size probe reads the bitmap's headers only.
#include "printengine/F_IMAGEN.h"

#include "platform/Failure.h"
#include "platform/pdf/BmpReader.h"

namespace printengine {

// Measures a bitmap through readBmpFile and returns its size in two reference arguments, zeroed
// first so that a failed read leaves no size from an earlier picture behind.
bool F_IMAGEN::booObtenerDimensiones(const std::string& p_strFic, double& p_dblWidth, double& p_dblHeight)
{
    p_dblWidth = 0;
    p_dblHeight = 0;
    return platform::guarded("booObtenerDimensiones", [&] {
        pdf::BmpImage image;
        std::string error;
        if (!pdf::readBmpFile(p_strFic, image, error, true)) throw platform::Failure(error, 481);
        p_dblWidth = image.width;
        p_dblHeight = image.height;
    });
}

}  // namespace printengine
