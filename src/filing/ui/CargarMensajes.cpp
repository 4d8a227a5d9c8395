#include "filing/ui/CargarMensajes.h"

#include "base/ui/CargarMensajes.h"

namespace filingui {

void setTag(QWidget* p_Control, const char* p_strCodigo) { baseui::setTag(p_Control, p_strCodigo); }

void CargarMensajes(QWidget* p_Formulario, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption)
{
    baseui::CargarMensajes(p_Formulario, p_Mensajes, p_strCodigoCaption, baseui::ModoEtiquetas::EtiquetaEntera);
}

}  // namespace filingui
