/*
 * Walks a form's child widgets and replaces the message codes in their "tag" property and tooltips
 * with texts from a clsGesMSG table. The tags, which setTag() can store, must be in place before
 * CargarMensajes() runs. The mode decides how a tag is read, and the bool overload only chooses a
 * mode. Title, captions and tooltips are set in separate quietly() calls, so a failure in one does
 * not stop the others.
 */
#include "base/ui/CargarMensajes.h"

#include "base/clsGesMSG.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

#include <QVariant>
#include <QWidget>

namespace baseui {

namespace {

// The code after a prefix of the upper-cased, trimmed text; "" when the
// text does not begin with it.
std::string codeAfter(const std::string& text, std::string_view prefix)
{
    // The code comes back upper-cased as well: " msg:ab1 " with the prefix "MSG:" gives "AB1". The
    // prefix itself must be passed in upper case.
    const std::string folded = runtime::toUpper(runtime::trim(text));
    if (folded.compare(0, prefix.size(), prefix) != 0) return {};
    return runtime::trim(folded.substr(prefix.size()));
}

std::string textOrCode(const clsGesMSG& messages, const std::string& code)
{
    const std::string text = messages.strMensaje(code);
    return text.empty() ? code : text;
}

}  // namespace

void setTag(QWidget* p_Control, const char* p_strCodigo) { p_Control->setProperty("tag", QString::fromUtf8(p_strCodigo)); }

void CargarMensajes(QWidget* p_Form, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption,
                    ModoEtiquetas p_Modo)
{
    if (!p_strCodigoCaption.empty())
        platform::quietly([&] { p_Form->setWindowTitle(QString::fromStdString(p_Mensajes.strMensaje(p_strCodigoCaption))); });
    for (QWidget* control : p_Form->findChildren<QWidget*>()) {
        const std::string tag = control->property("tag").toString().toStdString();
        if (p_Modo == ModoEtiquetas::EtiquetaEntera) {
            if (tag.empty()) continue;
            // Does not go through textOrCode(), so an empty message empties the caption instead of
            // showing the code.
            platform::quietly([&] { setCaption(control, QString::fromStdString(p_Mensajes.strMensaje(tag))); });
            continue;
        }
        platform::quietly([&] {
            const std::string code = p_Modo == ModoEtiquetas::PrefijoMSG ? codeAfter(tag, "MSG:")
                                                                          : runtime::toUpper(runtime::trim(tag));
            if (!code.empty()) setCaption(control, QString::fromStdString(textOrCode(p_Mensajes, code)));
        });
        platform::quietly([&] {
            // The replaced tooltip no longer carries its code, whereas the tag keeps its own and
            // can be loaded again from another table.
            const std::string code = codeAfter(control->toolTip().toStdString(), "TTT:");
            if (!code.empty()) control->setToolTip(QString::fromStdString(textOrCode(p_Mensajes, code)));
        });
    }
}

void CargarMensajes(QWidget* p_Form, const clsGesMSG& p_Mensajes, const std::string& p_strCodigoCaption,
                    bool p_booCargarMensajesConPrefijoMSG)
{
    CargarMensajes(p_Form, p_Mensajes, p_strCodigoCaption,
                   p_booCargarMensajesConPrefijoMSG ? ModoEtiquetas::PrefijoMSG : ModoEtiquetas::SinPrefijo);
}

}  // namespace baseui
