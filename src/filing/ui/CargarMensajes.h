// Captions of a window of the presentation manager from its message table:
// the window's caption from a message code, and every control whose tag (the
// property "tag") names a message gets that message as its caption. A control
// without a caption, or any other failing step, is skipped without a message.
#pragma once

#include <string>

class QWidget;
class clsGesMSG;

namespace filingui {

void CargarMensajes(QWidget* p_Formulario, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption);
// Gives a control its message tag.
void setTag(QWidget* p_Control, const char* p_strCodigo);

}  // namespace filingui
