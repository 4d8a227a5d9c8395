/*
 * Composes the path of a help document and hands it to whatever can show it. HTML goes to the
 * installed browser function, if there is one; everything else, and HTML without a browser, goes
 * through a lookup of the desktop's associated program, which ends in opening the document or in a
 * message. The installed function is the one piece of shared state, replaced through
 * installHelpBrowser.
 */
#include "help/clsGestorAyuda.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "platform/ComponentRegistry.h"
#include "platform/DesktopAssociation.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace help {

namespace {

// A function-local static is built on first use, so a window can be installed regardless of the
// order in which other statics are initialised. It starts empty, which Ayuda tests before calling
// it.
HelpBrowser& installedBrowser()
{
    static HelpBrowser browser;
    return browser;
}

constexpr const char* kTitulo = "Gestor Ayuda";

// The desktop wants an address: the document's absolute path as a file URL.
std::string fileAddress(const std::string& path)
{
    // With an error_code, a path that cannot be made absolute does not throw; the path is then
    // used as given.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return "file://" + (ec ? path : absolute.lexically_normal().string());
}

}  // namespace

HelpBrowser installHelpBrowser(HelpBrowser browser)
{
    return std::exchange(installedBrowser(), std::move(browser));
}

std::string clsGestorAyuda::strRutaDocumento(const std::string& p_strRuta, const std::string& p_strNombre,
                                             const std::string& p_strIdioma, const std::string& p_strExtenFichero)
{
    // Name "manual", language "E" and type "HTML" make the path end in "manual_E.HTML".
    return QLG_FIC::strComponerRuta(p_strRuta, p_strNombre) + "_" + p_strIdioma + "." + p_strExtenFichero;
}

runtime::Variant clsGestorAyuda::Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                                       const std::string& p_strIdioma, const std::string& p_strMarcador,
                                       const std::string& p_strExtenFichero)
{
    std::string documento;
    platform::guarded(kTitulo, [&] { documento = strRutaDocumento(p_strRuta, p_strNombre, p_strIdioma,
                                                                   p_strExtenFichero); });
    // Exact capitals: "html" goes to the associated program.
    if ((p_strExtenFichero == "HTML" || p_strExtenFichero == "HTM") && installedBrowser()) {
        platform::guarded(kTitulo, [&] { installedBrowser()(p_strIdioma, documento + "#" + p_strMarcador); });
        return {};
    }
    platform::guarded(kTitulo, [&] {
        // The lookup takes the plain path; only the opening call below needs the file address.
        const platform::Association found = platform::findAssociatedProgram(documento);
        switch (found.answer) {
        case platform::AssociationAnswer::Found:
            // The anchor is not passed: a program other than a browser would
            // read it as part of the file name.
            B_API::booAbrirConProgramaAsociado(fileAddress(documento));
            break;
        case platform::AssociationAnswer::FileNotFound:
            platform::MsgBox(runtime::systemText("help.fileNotFound", {documento}), platform::vb::OKOnly);
            break;
        case platform::AssociationAnswer::NoAssociation:
            platform::MsgBox(runtime::systemText("help.noAssociation", {documento}), platform::vb::OKOnly);
            break;
        }
    });
    return {};
}

void clsGestorAyuda::MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                                  const std::string& p_strMarcador, const std::string& p_strExtenFichero)
{
    platform::quietly([&] { Ayuda(strRuta, p_strNombre, p_strIdioma, p_strMarcador, p_strExtenFichero); });
}

void registerComponents()
{
    platform::ComponentRegistry::registerClassUnder<clsGestorAyuda>({"Helvan"}, "clsGestorAyuda");
}

}  // namespace help
