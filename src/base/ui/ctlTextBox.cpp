// The formatted text box. Keys that carry a printable character go through
// the field's filter; editing keys and shortcuts (no text, or a control
// character other than a line end) reach the editor as they are, so a paste
// is not filtered and only the cut on leaving applies to it.
#include "base/ui/ctlTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include "runtime/Text.h"
#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/CodePage.h"

namespace {

constexpr std::int32_t White = 0x00FFFFFF;
constexpr std::int32_t Black = 0x00000000;
constexpr std::int32_t PureBlue = 0x00FF0000;  // 0x00BBGGRR

QColor colourOf(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

namespace baseui {

TextBoxInner::TextBoxInner(ctlTextBox* owner) : QLineEdit(owner), m_owner(owner)
{
    setFrame(false);
    setMaxLength(32767);
}

void TextBoxInner::keyPressEvent(QKeyEvent* event)
{
    if (m_owner->filterKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A line end never reaches the box, but goes on to the form, whose
    // default button it presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->ignore();
}

void TextBoxInner::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_owner->gotFocus();
}

void TextBoxInner::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_owner->lostFocus();
    // The focus going to another window is not leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit m_owner->LostFocus();
}

}  // namespace baseui

ctlTextBox::ctlTextBox(QWidget* parent) : QWidget(parent), m_inner(new baseui::TextBoxInner(this))
{
    setFocusProxy(m_inner);
    setAutoFillBackground(true);
    paint(White, Black);
    connect(m_inner, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

// The inner box goes first, while this box is whole: a focused box loses
// its focus as it goes, and that must not call into a half-destroyed box.
ctlTextBox::~ctlTextBox()
{
    delete m_inner;
    m_inner = nullptr;
}

void ctlTextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The inner box fills the control, one twip-row (a pixel) above its top.
    m_inner->setGeometry(0, -1, width(), height() + 1);
}

textboxrules::Settings ctlTextBox::settings() const
{
    textboxrules::Settings s;
    s.format = m_format;
    s.sign = m_sign;
    s.upperCase = m_upperCase;
    s.maximumDigits = lngNumeroMaximoDigitos;
    s.decimals = lngDecimales;
    s.anyCharacter = booCualquierCaracter;
    s.letters = booAlfabeticos;
    s.digits = booDigitos;
    s.spaces = booEspacios;
    s.otherCharacters = strOtrosCaracteres;
    s.forbidden = strProhibidos;
    return s;
}

bool ctlTextBox::filterKey(QKeyEvent* event)
{
    const std::string typed = event->text().toStdString();
    if (typed.empty()) return true;
    const auto first = static_cast<unsigned char>(typed[0]);
    if (typed.size() == 1 && first < 32 && first != '\n' && first != '\r') return true;
    const textboxrules::Settings rules = settings();
    std::string accepted;
    std::size_t length = runtime::charCount(m_inner->text().toStdString());
    for (std::string_view c : runtime::characters(typed)) {
        std::string character(c);
        if (!textboxrules::acceptTyped(rules, character, length, m_maxLength, m_inner->hasSelectedText())) continue;
        accepted += character;
        ++length;
    }
    if (accepted == typed) return true;
    if (!accepted.empty()) m_inner->insert(QString::fromStdString(accepted));
    return false;
}

void ctlTextBox::gotFocus()
{
    strValorGotFocus = m_inner->text().toStdString();
    m_inner->setSelection(0, static_cast<int>(m_inner->text().size()));
    paint(PureBlue, White);
}

void ctlTextBox::lostFocus()
{
    m_inner->deselect();
    m_inner->setCursorPosition(0);
    paint(White, Black);
    const std::string text = m_inner->text().toStdString();
    const std::string cut = textboxrules::textOnLeaving(settings(), text);
    if (cut != text) m_inner->setText(QString::fromStdString(cut));
}

void ctlTextBox::paint(std::int32_t back, std::int32_t fore)
{
    m_backColor = back;
    QPalette palette = m_inner->palette();
    palette.setColor(QPalette::Base, colourOf(back));
    palette.setColor(QPalette::Text, colourOf(fore));
    m_inner->setPalette(palette);
}

bool ctlTextBox::booTabStop() const { return m_inner->focusPolicy() & Qt::TabFocus; }

void ctlTextBox::setBooTabStop(bool value)
{
    m_inner->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string ctlTextBox::strCaracteresAceptados() const { return textboxrules::acceptedCharacters(settings()); }

void ctlTextBox::Enfocar()
{
    m_inner->setFocus(Qt::OtherFocusReason);
    gotFocus();
    QApplication::processEvents();
}

void ctlTextBox::setStrCodigo(const std::string& value) { m_codigo = runtime::toUpper(runtime::trim(value)); }

std::int32_t ctlTextBox::lngCodigo() const
{
    std::int32_t code = 0;
    if (!regional::roundToLong(regional::Val(m_codigo), code)) code = 0;
    return code;
}

std::string ctlTextBox::Text() const { return runtime::trim(m_inner->text().toStdString()); }

void ctlTextBox::setText(const std::string& value) { m_inner->setText(QString::fromStdString(runtime::trim(value))); }

void ctlTextBox::setLngMaxLength(std::int32_t value)
{
    m_maxLength = value;
    m_inner->setMaxLength(value > 0 ? value : 32767);
}

void ctlTextBox::setStrToolTipText(const std::string& value) { m_inner->setToolTip(QString::fromStdString(value)); }

void ctlTextBox::setIntAlineacion(std::int32_t value)
{
    m_alignment = value;
    const Qt::Alignment horizontal = value == 1 ? Qt::AlignRight : value == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_inner->setAlignment(horizontal | Qt::AlignVCenter);
}

bool ctlTextBox::Enabled() const { return m_inner->isEnabled(); }

void ctlTextBox::setEnabledBox(bool value)
{
    m_inner->setEnabled(value);
    paint(White, Black);
}

void ctlTextBox::setLngBackColor(std::int32_t value)
{
    QPalette palette = m_inner->palette();
    palette.setColor(QPalette::Base, colourOf(value));
    m_inner->setPalette(palette);
    m_backColor = value;
}

void ctlTextBox::setStrFormato(const std::string& value) { m_format = textboxrules::formatName(value); }
