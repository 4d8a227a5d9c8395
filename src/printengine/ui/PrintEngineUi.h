// What the Qt side gives the print engine: the printer surface over the
// system's queues, the drawn mark pictures and the preview window.
#pragma once

#include <memory>

namespace printengineui {

class QtPrinterSurface;

// Installs the surface, the pictures and the preview; returns the surface.
std::shared_ptr<QtPrinterSurface> installPrintEngineUi();

}  // namespace printengineui
