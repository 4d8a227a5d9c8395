/*
 * Replaces the captions of a form's controls with messages looked up by the tag that setTag stored
 * on each of them, then fits the wrapped labels to their new text. The loading must come before
 * the fitting.
 */
#include "updates/ui/MexlunCaptions.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "updates/clsGesMsgDll.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace updatesui {
namespace {

// Returns false for other kinds of control and leaves caption as it was.
bool captionOf(QWidget* control, QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(control)) caption = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) caption = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control)) caption = group->title();
    else return false;
    return true;
}

}  // namespace

void setTag(QWidget* p_Control, const char* p_strTag) { p_Control->setProperty("tag", QString::fromUtf8(p_strTag)); }

void CargarMensajesFormulario(const clsGesMsgDll& p_objGesMsg, QWidget* p_Form)
{
    // The search is recursive, so controls inside nested frames are covered too. Each is handled
    // in its own quietly call.
    for (QWidget* control : p_Form->findChildren<QWidget*>()) {
        platform::quietly([&] {
            const std::string tag = control->property("tag").toString().toStdString();
            QString caption;
            if (tag.empty() || !captionOf(control, caption) || caption.isEmpty()) return;
            const std::int32_t code = clsGesMsgDll::lngCodigoEtiqueta(tag);
            if (code == 0 && tag.size() < 2) return;
            std::string trimmed = tag;
            while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
            // After leading spaces, the tag must begin with M in either case: " m5" passes, "X5"
            // does not.
            if (trimmed.empty() || (trimmed[0] != 'M' && trimmed[0] != 'm')) return;
            baseui::setCaption(control,
                               QString::fromStdString(p_objGesMsg.strMensaje(code, caption.toStdString())));
        });
    }
}

void fitWrappedLabels(QWidget* p_Form)
{
    for (QLabel* label : p_Form->findChildren<QLabel*>())
        if (label->wordWrap() && !label->text().isEmpty()) baseui::fitLabelText(label, 6.5);
}

}  // namespace updatesui
