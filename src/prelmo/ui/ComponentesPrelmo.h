// What the print module's start-up puts into the seams of its libraries: the
// printer surface, the preview and its page images, the engine's and the
// transmission's components, the common-format writer, the desktop opener,
// and the makers of the validator, the outputs and the XML generator.
#pragma once

#include <memory>

#include "prelmo/Interfaces.h"

namespace printengineui {
class QtPrinterSurface;
}

namespace prelmoui {

// Once, after the QApplication and the user interface exist; the surface
// lives as long as the caller keeps it.
std::shared_ptr<printengineui::QtPrinterSurface> InstalarComponentes();
prelmo::Factorias factoriasPrelmo();

}  // namespace prelmoui
