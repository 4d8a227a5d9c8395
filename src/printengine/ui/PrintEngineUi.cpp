/*
 * Creates one printer surface, shares it between the print engine and the caller, then loads the
 * mark pictures and installs the preview.
 */
#include "printengine/ui/PrintEngineUi.h"

#include "printengine/ui/F_IMAGENES.h"
#include "printengine/ui/F_PREVIEW.h"
#include "printengine/ui/QtPrinterSurface.h"

namespace printengineui {

std::shared_ptr<QtPrinterSurface> installPrintEngineUi()
{
    auto surface = std::make_shared<QtPrinterSurface>();
    printengine::installPrinterSurface(surface);
    F_IMAGENES::Cargar();
    installPreview();
    return surface;
}

}  // namespace printengineui
