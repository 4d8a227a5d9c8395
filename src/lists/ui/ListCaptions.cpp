// Putting a screen definition of the installed screen manager on a dialog.
#include "lists/ui/ListCaptions.h"

#include "lists/ListServices.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

namespace listsui {

void aplicarPantalla(QWidget* p_Form, const std::string& p_strPantalla, std::int16_t p_intIdioma)
{
    const auto& screens = lists::listServices().pantallas;
    if (!screens) return;
    if (const clsDefinicionPantalla* definition = screens->definicion(p_strPantalla))
        screensui::booInicializarPantalla(*definition, p_Form, idiomaDe(p_intIdioma), false);
}

}  // namespace listsui
