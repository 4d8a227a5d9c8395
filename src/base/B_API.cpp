// The desktop opener. The document goes to xdg-open as one argument, so a
// path with blanks needs no quotes; the opener is not waited for.
#include "base/B_API.h"

#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/Process.h"
#include "runtime/SystemTexts.h"

#include <cerrno>
#include <utility>

namespace B_API {

namespace {

bool xdgOpen(const std::string& target, std::string& error) {
    platform::Process opener;
    // The child keeps running when `opener` goes, and is reaped later.
    if (opener.start("xdg-open", {target}, &error)) return true;
    // Without the desktop's opener the document is still there: say what is
    // missing, once, naming the document.
    if (opener.startError() == ENOENT) error = runtime::systemText("base.noDesktopOpener", {target});
    return false;
}

DesktopOpener& installed() {
    static DesktopOpener opener;
    return opener;
}

bool isAddress(const std::string& text) {
    return text.find("://") != std::string::npos || text.rfind("mailto:", 0) == 0;
}

}  // namespace

DesktopOpener installDesktopOpener(DesktopOpener opener) { return std::exchange(installed(), std::move(opener)); }

bool booAbrirConProgramaAsociado(const std::string& documento, const std::string& parametros,
                                 const std::string& carpeta) {
    (void)parametros;  // xdg-open takes no parameters for the program it picks
    return platform::guarded("Abrir con programa asociado", [&] {
        if (documento.empty()) throw platform::Failure(runtime::systemText("base.documentMissing"));
        std::string target = documento;
        if (!isAddress(target) && target.front() != '/' && !carpeta.empty()) {
            target = QLG_FIC::strComponerRuta(carpeta, target);
        }
        // A document named like an option must still be read as a file.
        if (target.front() == '-') target = "./" + target;
        std::string error;
        const bool handed = installed() ? installed()(target, error) : xdgOpen(target, error);
        if (!handed) throw platform::Failure(error.empty() ? runtime::systemText("base.cannotOpen", {target}) : error);
    });
}

}  // namespace B_API
