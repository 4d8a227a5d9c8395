// The print operation of a letter's main window, the same for the three
// kinds: the stored letter loaded again, its derived texts, the whole-letter
// checks, the print options, the signature line, then the pages of the
// letter's print document composed once into a page-record file and that
// file printed once per copy. Printing stores nothing with the letter.
#pragma once

#include <functional>
#include <string>

namespace documents {

class clsDocumento;
class clsImpresion;

// What the window does around the work: the hourglass on and off, and one
// turn of the window system after the checks, so it repaints before the
// options dialog.
struct AvisosVentana {
    std::function<void(bool)> Reloj;
    std::function<void()> ProcesarEventos;
};

// The letter stored under the letter object's key printed; the window's
// caption is the pages' title. False when nothing was printed, or a copy
// failed (told to the user).
bool ImprimirDocumento(clsDocumento& p_objCarta, clsImpresion& p_objImpresion, const std::string& p_strIdioma,
                       const std::string& p_strTitulo, const AvisosVentana& p_Avisos = {});

}  // namespace documents
