#include "filing/ui/CargarMensajes.h"

#include "base/ui/ControlNames.h"
#include "filing/clsGesMSG.h"
#include "platform/Failure.h"

#include <QVariant>
#include <QWidget>

namespace filingui {

void setTag(QWidget* p_Control, const char* p_strCodigo) { p_Control->setProperty("tag", QString::fromUtf8(p_strCodigo)); }

void CargarMensajes(QWidget* p_Formulario, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption)
{
    if (!p_strCodigoCaption.empty())
        platform::quietly([&] { p_Formulario->setWindowTitle(QString::fromStdString(p_Mensajes.strMensaje(p_strCodigoCaption))); });
    for (QWidget* control : p_Formulario->findChildren<QWidget*>()) {
        const QString tag = control->property("tag").toString();
        if (tag.isEmpty()) continue;
        platform::quietly([&] {
            baseui::setCaption(control, QString::fromStdString(p_Mensajes.strMensaje(tag.toStdString())));
        });
    }
}

}  // namespace filingui
