// Captions of a window of the library from its message table: every control
// whose tag is "M" and a number takes that text; a code not loaded shows as
// "$" and the caption it had, so a missing text is seen at once.
#pragma once

class QWidget;
class clsGesMsgDll;

namespace updatesui {

void CargarMensajesFormulario(const clsGesMsgDll& p_objGesMsg, QWidget* p_Form);
// Gives a control its tag.
void setTag(QWidget* p_Control, const char* p_strTag);
// Labels that must wrap and be read whole: their font shrinks to fit.
void fitWrappedLabels(QWidget* p_Form);

}  // namespace updatesui
