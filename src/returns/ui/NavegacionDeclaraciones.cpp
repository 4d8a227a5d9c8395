// The returns list's way to the main window.
#include "returns/ui/NavegacionDeclaraciones.h"

#include <utility>

namespace returnsui {

NavegacionDeclaraciones& navegacion()
{
    static NavegacionDeclaraciones installed;
    return installed;
}

void installNavegacion(NavegacionDeclaraciones p_Navegacion) { navegacion() = std::move(p_Navegacion); }

}  // namespace returnsui
