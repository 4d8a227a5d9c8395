// The binder's Tag index: the value of a control read or written by naming
// its tag. The index points at the form's controls and owns none of them; it
// follows their lifetime, so a control deleted after the index was built is
// a control without the property, passed over.
#include "base/ui/clsManejadorControles.h"

#include "base/ui/ControlNames.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

std::string tagKey(const std::string& tag) { return runtime::toUpper(runtime::trim(tag)); }

// The control's Text, else its caption; false when it has neither.
bool readText(QWidget* control, QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) text = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) text = rich->toPlainText();
    else if (auto* combo = qobject_cast<QComboBox*>(control)) text = combo->currentText();
    else if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control)) text = group->title();
    else return false;
    return true;
}

void writeText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) combo->setEditText(text);
    else baseui::setCaption(control, text);
}

void notFound(const std::string& tag)
{
    platform::MsgBox(runtime::systemText("base.tagNoEncontrado", {tag}), platform::vb::Information);
}

}  // namespace

void clsManejadorControles::RecuperarTagControles(QWidget* p_Form)
{
    m_tags.clear();
    for (QWidget* control : p_Form->findChildren<QWidget*>()) {
        const std::string tag = tagKey(control->property("tag").toString().toStdString());
        if (tag.empty()) continue;
        if (!m_tags.emplace(tag, control).second)
            platform::MsgBox(runtime::systemText("base.tagDuplicado", {tag}), platform::vb::OKOnly);
    }
}

void clsManejadorControles::strValorControl(const std::string& p_strTag, const std::string& p_strValor)
{
    const std::string tag = tagKey(p_strTag);
    if (tag.empty()) return;
    const auto found = m_tags.find(tag);
    if (found == m_tags.end()) return notFound(tag);
    if (found->second) writeText(found->second, QString::fromStdString(p_strValor));
}

std::string clsManejadorControles::strValorControl(const std::string& p_strTag) const
{
    const std::string tag = tagKey(p_strTag);
    const auto found = m_tags.find(tag);
    if (found == m_tags.end()) {
        notFound(tag);
        return {};
    }
    QString text;
    if (!found->second || !readText(found->second, text)) return {};
    return runtime::trim(text.toStdString());
}
