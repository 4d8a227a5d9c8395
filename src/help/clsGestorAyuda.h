// The help component's public class. An HTML document opens in the
// component's browser window, which the UI layer installs; any other type
// opens with the program the desktop associates with it. The class keeps no
// state but the help folder.
#pragma once

#include "runtime/Object.h"
#include "runtime/Variant.h"

#include <functional>
#include <string>

namespace help {

class clsGestorAyuda : public runtime::Object {
public:
    std::string typeName() const override { return "clsGestorAyuda"; }

    std::string strRuta;  // the help folder of MostrarAyuda

    // Opens the document "<folder>/<name>_<language>.<type>"; the marker is
    // the address's anchor. Returns once the document is handed over (the
    // browser window: once the user has closed it). Always an empty value.
    runtime::Variant Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                           const std::string& p_strIdioma, const std::string& p_strMarcador = {},
                           const std::string& p_strExtenFichero = "HTML");
    // The same in the folder of strRuta.
    void MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                      const std::string& p_strMarcador = {}, const std::string& p_strExtenFichero = "HTML");

    // The document's path as Ayuda composes it.
    static std::string strRutaDocumento(const std::string& p_strRuta, const std::string& p_strNombre,
                                        const std::string& p_strIdioma, const std::string& p_strExtenFichero);
};

// The browser window: shows the address modally in the language given, and
// returns when the user has closed it.
using HelpBrowser = std::function<void(const std::string& idioma, const std::string& url)>;
// Installs the window; gives back the one before. Without one, HTML
// documents go to the desktop like any other type.
HelpBrowser installHelpBrowser(HelpBrowser browser);

// Registers "Helvan.clsGestorAyuda".
void registerComponents();

}  // namespace help
