// Installs the viewer's windows behind its entry class: the viewer window
// that Mostrar shows, and the print-selection dialog with the change of
// printer and copies that ElegirImpresora makes.
#pragma once

namespace viewerui {

void installViewerWindows();

}  // namespace viewerui
