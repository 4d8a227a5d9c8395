// The error list's message dialogue run over a window: its boxes are Qt
// message boxes modal on that window, so a form that checks its data asks
// the user in front of itself. The user-interface seam in force before the
// call is put back afterwards.
#pragma once

#include <string>

class QWidget;
class clsListaErrores;

namespace messages_ui {

// The outcome of the dialogue, as clsListaErrores::GestionMensaje gives it.
struct MessageDialogResult {
    bool booHayErrorGrave = false;
    bool booContinuar = true;
    bool booEnfocar = false;
    std::string strObjeto;
    std::string strPropiedad;
};

MessageDialogResult GestionMensaje(QWidget* p_ventana, clsListaErrores& p_lista, const std::string& p_strIdioma,
                                       const std::string& p_strTitulo, bool p_booSimboloError = false);

}  // namespace messages_ui
