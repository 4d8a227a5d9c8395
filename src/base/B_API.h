// Opening a document or an address with the program the desktop associates
// with it (xdg-open, started directly, never through a shell). The owner
// window of the system's call has no part here; keeping a window above the
// others (QLG_WIN) belongs to the UI layer.
#pragma once

#include <functional>
#include <string>

namespace B_API {

// True when the request was handed to the desktop; whether a program was
// found for it is not examined. A failure to start the opener is shown
// titled "Abrir con programa asociado" and gives false. A relative document
// path is taken inside `carpeta` when one is given.
bool booAbrirConProgramaAsociado(const std::string& documento, const std::string& parametros = {},
                                 const std::string& carpeta = {});

// What hands one document or address to the desktop: false, with the reason,
// when it could not. Tests install their own; null restores xdg-open.
using DesktopOpener = std::function<bool(const std::string& target, std::string& error)>;
DesktopOpener installDesktopOpener(DesktopOpener opener);

}  // namespace B_API
