// The backup manager's windows behind its seam: F_ELEGIR, F_GUARDAR and the
// contents report, which its opener awaits in a local event loop. The
// program installs them once its QApplication exists.
#pragma once

namespace backupui {

void installQtVentanasCopia();

}  // namespace backupui
