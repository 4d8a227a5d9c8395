// What the Qt side gives the print engine: the printer surface over the
// system's queues and the drawn mark pictures.
#pragma once

#include <memory>

namespace printengineui {

class QtPrinterSurface;

// Installs the surface and the pictures; returns the surface.
std::shared_ptr<QtPrinterSurface> installPrintEngineUi();

}  // namespace printengineui
