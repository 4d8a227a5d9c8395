// Screen texts and messages of the returns windows.
#include "returns/ui/ReturnsScreens.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_FIC.h"
#include "books/BookServices.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

namespace returnsui {

// The comparison is exact: "e" or an empty text also gives "C".
std::string strIdiomaValido(const std::string& p_strIdioma) { return p_strIdioma == "E" ? "E" : "C"; }

void AplicarPantalla(const std::string& p_strPantalla, QWidget* p_Form, const std::string& p_strIdioma,
                     bool p_booCentrar)
{
    const auto& screens = TQ340_MAIN::globales().gobjGestorPantallas;
    // Without a screen manager or a window there is nothing to fill, and the call returns
    // silently.
    if (!screens || !p_Form) return;
    if (const clsDefinicionPantalla* definition = screens->definicion(p_strPantalla))
        screensui::booInicializarPantalla(*definition, p_Form, strIdiomaValido(p_strIdioma), p_booCentrar);
}

std::string strMensaje(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strDefecto,
                       const std::string& p_strIdioma)
{
    // Starts empty and is assigned only by a lookup that completes, so a missing message manager
    // and an empty message both end in the default at the return. The caller's default is returned
    // as given, whatever the language.
    std::string text;
    const auto& messages = books::bookServices().mensajes;
    if (messages)
        platform::quietly([&] { text = messages->strMensaje(p_strObjeto, p_lngNumero, strIdiomaValido(p_strIdioma)); });
    return text.empty() ? p_strDefecto : text;
}

std::string strFicheroListado()
{
    // Composed anew at each call from the installation folder; this only names the file and
    // neither creates nor opens it.
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "LISTADO.TXT");
}

}  // namespace returnsui
