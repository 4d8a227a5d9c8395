// Captions of a window from a clsGesMSG table. The window's caption comes
// from a code; each control's from its tag (the property "tag"). In the
// print module's mode only a tag "MSG:code" names a message and a tooltip
// "TTT:code" is replaced too, each falling back to the code itself; in the
// presentation manager's mode every non-empty tag is a code as it stands and
// tooltips are left alone. A failing step on one control is skipped.
#pragma once

#include <string>

class QWidget;
class clsGesMSG;

namespace baseui {

enum class ModoEtiquetas {
    EtiquetaEntera,  // the presentation manager's: the whole tag, no tooltips
    PrefijoMSG,      // the print module's: "MSG:" tags and "TTT:" tooltips
    SinPrefijo,      // the print module's without prefix: whole tags, "TTT:" tooltips
};

void CargarMensajes(QWidget* p_Form, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption,
                    ModoEtiquetas p_Modo);
// The print module's form of the call.
void CargarMensajes(QWidget* p_Form, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption,
                    bool p_booCargarMensajesConPrefijoMSG);
// Gives a control its message tag.
void setTag(QWidget* p_Control, const char* p_strCodigo);

}  // namespace baseui
