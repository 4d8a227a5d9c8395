// The declarant windows as the main window opens them by class identifier:
// "Ostrelo.F_DECLARANTE_LISTA", whose Returns command goes back through the
// main window's ListaDeclaraciones, and "Ostrelo.clsDeclarante", whose
// booNUEVO makes the empty declarant the menu hands to the list.
#pragma once

namespace appui {

bool registerDeclarantWindows();

}  // namespace appui
