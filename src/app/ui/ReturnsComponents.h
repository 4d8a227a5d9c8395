// The returns windows as the main window reaches them: the returns list as
// "Ostrelo.F_DECLARACION_LISTA" (properties colDeclarante, colDeclaracion,
// strIdioma), and the list's way back to the main window's books window and
// declarant list.
#pragma once

namespace appui {

// True when the names were registered; safe to call more than once.
bool registerReturnsComponents();

}  // namespace appui
