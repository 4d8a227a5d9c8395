/*
 * Keeps one process-wide set of shell services, empty until installed, and uses its screen manager
 * to look up a screen definition and apply it to a window.
 */
#include "bookswindow/ui/ShellServices.h"

#include <utility>

#include "books/TQ340_MAIN.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

namespace bookswindowui {

ShellServices& shellServices()
{
    static ShellServices services;
    return services;
}

// Assigns over the single instance, so references handed out earlier see the new services.
void installShellServices(ShellServices services) { shellServices() = std::move(services); }

void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form)
{
    const auto& manager = shellServices().pantallas;
    if (!manager) return;
    const runtime::Variant* item = manager->Definiciones->find(p_strPantalla);
    if (!item) return;
    auto definition = item->objectAs<clsDefinicionPantalla>();
    if (definition) screensui::booInicializarPantalla(*definition, p_Form, TQ340_MAIN::strIdiomaAplicacion(), false);
}

}  // namespace bookswindowui
