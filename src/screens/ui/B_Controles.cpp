// Control kinds on Qt widgets. Custom controls are reached through their Qt
// properties by name, as any control that offers those properties may be
// bound; standard widgets through their own members.
#include "screens/ui/B_Controles.h"

#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace B_Controles {

namespace {

// Finds a control on a form, then captions, reads, writes or prepares it by branching on the text
// of its kind, which leads to one widget class or to a Qt property reached by name. A control that
// does not fit its kind ends in a raise from the small helpers, and the operations run inside
// platform::guarded under a title of their own. QtFormControls puts them behind FormControls and
// keeps the control last found, so booAsignarControl has to succeed before the calls that prepare,
// read or write.
QString q(const std::string& text) { return QString::fromStdString(text); }

// A property the control must offer; 438 when it has none.
void setNamed(QObject* control, const char* name, const QVariant& value)
{
    // The index is tested first because setProperty with an undeclared name would leave a dynamic
    // property behind on the object. A declared property that refuses the value, being read-only
    // or of an incompatible type, makes setProperty return false and raises as well.
    if (!control || control->metaObject()->indexOfProperty(name) < 0 || !control->setProperty(name, value))
        baseui::raiseNoSuchProperty();
}

QString getNamed(const QObject* control, const char* name)
{
    // Without this test an undeclared property would come back as an invalid QVariant and read as
    // empty text, the same as an empty control.
    if (!control || control->metaObject()->indexOfProperty(name) < 0) baseui::raiseNoSuchProperty();
    return control->property(name).toString();
}

// Gives a pointer that is never null: qobject_cast yields null both for a null control and for one
// of another class, and either case raises. Subclasses of T pass. A row of kind "TEXTBOX" bound to
// a QLabel therefore raises instead of reaching QLineEdit members.
template <class T>
T* as(QObject* control)
{
    T* typed = qobject_cast<T*>(control);
    if (!typed) baseui::raiseNoSuchProperty();
    return typed;
}

// The order of the casts matters. An action is no widget, so it is tried by itself first; a group
// box needs setTitle; only a top-level widget takes the text as window title; the rest goes to
// baseui::setCaption, whose false answer becomes a raise.
void setCaptionOf(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control)) action->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(control); widget && widget->isWindow()) widget->setWindowTitle(text);
    else if (!baseui::setCaption(qobject_cast<QWidget*>(control), text)) baseui::raiseNoSuchProperty();
}

// Actions need their own branch because QAction does not derive from QWidget; anything that is
// neither raises through as().
void setToolTipOf(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control)) action->setToolTip(text);
    else as<QWidget>(control)->setToolTip(text);
}

// Codes other than 1 and 2 align left. The vertical flag is added in every case because
// setAlignment replaces both directions at once; code 2 gives AlignHCenter with AlignVCenter.
Qt::Alignment qtAlignment(std::int32_t code)
{
    return (code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// Case and outer blanks do not count: " der " gives 1. An empty or unknown text gives 0, so there
// is no failing input.
std::int32_t intCodigoAlineacion(const std::string& p_strAlineacion)
{
    const std::string code = runtime::trimUpper(p_strAlineacion);
    return code == "DER" ? 1 : code == "CEN" ? 2 : 0;
}

// p_Control is written only when a control was found; a raise inside the guarded body leaves the
// caller's pointer as it was.
bool booAsignarControl(QWidget* p_Form, const std::string& p_strControl, std::int32_t p_lngIndice,
                       const std::string& p_strTipoControl, QObject*& p_Control)
{
    return platform::guarded("Asignar control", [&] {
        // The kind is compared exactly here, without trimming or change of case. For the form
        // itself, name and index serve only the failure report.
        if (p_strTipoControl == "FORM") {
            if (!p_Form) baseui::raiseMissingControl(p_strControl, p_lngIndice);
            p_Control = p_Form;
            return;
        }
        QObject* found = baseui::findControl(p_Form, p_strControl, p_lngIndice);
        if (!found && p_Form) {
            // Menu entries are actions, not widgets.
            const QString name = baseui::controlObjectName(p_strControl, p_lngIndice);
            // The search runs through the action objects owned by the form at any depth; an action
            // merely added to one of its menus but owned elsewhere is not found. The first match
            // wins.
            for (QAction* action : p_Form->findChildren<QAction*>())
                if (action->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                    found = action;
                    break;
                }
        }
        if (!found) baseui::raiseMissingControl(p_strControl, p_lngIndice);
        p_Control = found;
    });
}

void AsignarDescripcionControl(QObject* p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion)
{
    platform::guarded("Control: Asignar Descripción", [&] {
        // Kinds are normalised here, so "Label" works as "LABEL". Text boxes and combo boxes pass
        // in silence; only a kind outside both lists brings the message box.
        const std::string kind = runtime::trimUpper(p_strTipoControl);
        // A form's caption is its window title, also while it lies inside the
        // main window's frame (a child window is not a window of its own).
        if (auto* form = qobject_cast<QWidget*>(p_Control); form && kind == "FORM")
            form->setWindowTitle(q(p_strDescripcion));
        else if (kind == "LABEL" || kind == "CHECK" || kind == "OPTION" || kind == "FORM" || kind == "BOTON" ||
                 kind == "FRAME" || kind == "MENU")
            setCaptionOf(p_Control, q(p_strDescripcion));
        else if (kind != "TEXTBOX" && kind != "CUSTOM_TEXTBOX" && kind != "CUSTOM_SINO" && kind != "COMBO")
            platform::MsgBox(runtime::systemText("screens.unknownControlKind",
                                                 {p_strTipoControl,
                                                  p_Control ? p_Control->objectName().toStdString() : std::string()}),
                             platform::vb::Information, "Asignar Descripcion");
    });
}

void RecuperarValorControl(QObject* p_Control, const std::string& p_strTipoControl, std::string& p_strValor)
{
    // Cleared before the guarded part, so a failed read gives empty text and not what the caller's
    // string held before.
    p_strValor.clear();
    platform::guarded("Control: Recuperar valor", [&] {
        const std::string kind = runtime::trimUpper(p_strTipoControl);
        if (kind == "COMBO") {
            auto* combo = as<QComboBox>(p_Control);
            // With no entry selected the index is -1 and the value stays empty. What is returned
            // is the item data, not the text shown.
            if (combo->currentIndex() > -1) p_strValor = combo->currentData().toString().toStdString();
        } else if (kind == "TEXTBOX") {
            p_strValor = runtime::trim(as<QLineEdit>(p_Control)->text().toStdString());
        } else if (kind == "CUSTOM_TEXTBOX" || kind == "CUSTOM_SINO") {
            p_strValor = runtime::trim(getNamed(p_Control, "Text").toStdString());
        } else if (kind == "CHECK") {
            // A partially checked box reads as "N", since only Qt::Checked gives "S".
            p_strValor = as<QCheckBox>(p_Control)->checkState() == Qt::Checked ? "S" : "N";
        } else if (kind == "OPTION") {
            p_strValor = as<QRadioButton>(p_Control)->isChecked() ? "S" : "N";
        } else if (kind == "LABEL") {
            p_strValor = runtime::trim(as<QLabel>(p_Control)->text().toStdString());
        } else {
            // Kinds without a value, such as FORM, BOTON, FRAME and MENU, also end here, and the
            // caller receives empty text.
            platform::MsgBox(runtime::systemText("screens.controlKindNotHandled", {p_strTipoControl}),
                             platform::vb::Information, "Recuperar Valor");
        }
    });
}

void AsignarValorControl(QObject* p_Control, const std::string& p_strTipoControl, const std::string& p_strValor)
{
    platform::guarded("Control: Asignar Valor", [&] {
        const std::string kind = runtime::trimUpper(p_strTipoControl);
        const std::string flag = runtime::trimUpper(p_strValor);
        if (kind == "COMBO") {
            auto* combo = as<QComboBox>(p_Control);
            const std::string value = runtime::trim(p_strValor);
            double read = 0;
            // An empty or non-numeric text leaves the combo box on its present entry; the return
            // leaves only the guarded body.
            if (value.empty() || !regional::readNumber(value, read)) return;
            // The codes are 16-bit, rounded half to even: a value beyond that is an overflow (6).
            const double number = std::nearbyint(read);
            // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5
            // becomes 32768 and raises. The test also keeps the cast to int below within range.
            if (number < -32768 || number > 32767) platform::raiseFailure(6);
            for (int entry = 0; entry < combo->count(); ++entry)
                if (combo->itemData(entry).toInt() == static_cast<int>(number)) {
                    // The first entry with the code is taken. When no entry has it, the loop ends
                    // and the selection does not change.
                    combo->setCurrentIndex(entry);
                    return;
                }
        } else if (kind == "TEXTBOX") {
            as<QLineEdit>(p_Control)->setText(q(p_strValor));
        } else if (kind == "CUSTOM_TEXTBOX" || kind == "CUSTOM_SINO") {
            setNamed(p_Control, "Text", q(p_strValor));
        } else if (kind == "CHECK") {
            // Only "S" checks the box. Options work the other way round, as anything but "N"
            // checks them: an empty value unchecks a check box but checks an option.
            as<QCheckBox>(p_Control)->setCheckState(flag == "S" ? Qt::Checked : Qt::Unchecked);
        } else if (kind == "OPTION") {
            auto* option = as<QRadioButton>(p_Control);
            // An exclusive group cannot clear its checked button by itself.
            const bool exclusive = option->autoExclusive();
            // Exclusivity is lifted only for clearing. With other values it stays on, so that Qt
            // unchecks the sibling buttons when this one is checked.
            if (flag == "N") option->setAutoExclusive(false);
            option->setChecked(flag != "N");
            // Puts back the value read above, so a button that was not exclusive does not become
            // so.
            option->setAutoExclusive(exclusive);
        } else if (kind == "LABEL") {
            as<QLabel>(p_Control)->setText(q(p_strValor));
        } else {
            platform::MsgBox(runtime::systemText("screens.controlKindNotHandled", {p_strTipoControl}),
                             platform::vb::Information, "Asignar Valor");
        }
    });
}

void InicializarControl(QObject* p_Control, const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                        const std::string& p_strFormato, bool p_booSigno, bool p_booMayusculas,
                        std::int32_t p_lngMaxLength, const std::string& p_strToolTipText, std::int32_t p_lngDecimales,
                        std::int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos)
{
    // Each property on its own: one the control lacks does not stop the others.
    auto step = [](auto&& body) { platform::guarded("Inicializar Control", body); };
    const std::string& kind = p_strTipoControl;  // compared exactly, as the tables write it
    const bool custom = kind == "CUSTOM_TEXTBOX";
    // A length of zero or less means no limit of its own, and 32767 is QLineEdit's default
    // maximum. setMaxLength cuts text already present, so the length belongs before the value. The
    // custom box gets the number unchanged.
    if (kind == "TEXTBOX") step([&] { as<QLineEdit>(p_Control)->setMaxLength(p_lngMaxLength > 0 ? p_lngMaxLength : 32767); });
    if (custom) step([&] { setNamed(p_Control, "lngMaxLength", p_lngMaxLength); });
    const std::int32_t alignment = intCodigoAlineacion(p_strAlineacion);
    if (custom) {
        step([&] { setNamed(p_Control, "strFormato", q(p_strFormato)); });
        step([&] { setNamed(p_Control, "booSigno", p_booSigno); });
        step([&] { setNamed(p_Control, "booMayusculas", p_booMayusculas); });
        step([&] { setNamed(p_Control, "lngDecimales", p_lngDecimales); });
        step([&] { setNamed(p_Control, "lngNumeroMaximoDigitos", p_lngNumeroMaximoDigitos); });
    }
    // The custom kinds take the tooltip through their own property; the others, menu actions
    // included, through Qt's tooltip.
    if (custom || kind == "CUSTOM_SINO") step([&] { setNamed(p_Control, "strToolTipText", q(p_strToolTipText)); });
    else step([&] { setToolTipOf(p_Control, q(p_strToolTipText)); });
    // The custom box expects the code 0, 1 or 2, whereas the QLineEdit below needs it translated
    // into Qt flags.
    if (custom) step([&] { setNamed(p_Control, "intAlineacion", alignment); });
    if (kind == "TEXTBOX") step([&] { as<QLineEdit>(p_Control)->setAlignment(qtAlignment(alignment)); });
    if (custom) {
        step([&] { setNamed(p_Control, "booCualquierCaracter", p_booCualquierCaracter); });
        step([&] { setNamed(p_Control, "booAlfabeticos", p_booAlfabeticos); });
        step([&] { setNamed(p_Control, "booDigitos", p_booDigitos); });
        step([&] { setNamed(p_Control, "booEspacios", p_booEspacios); });
        step([&] { setNamed(p_Control, "strOtrosCaracteres", q(p_strOtrosCaracteres)); });
        step([&] { setNamed(p_Control, "strProhibidos", q(p_strProhibidos)); });
    }
}

}  // namespace B_Controles

namespace screensui {

// m_Control changes only on success. After a false result the control found earlier is still the
// current one, so a caller that went on would read or write that control.
bool QtFormControls::booAsignarControl(const std::string& p_strControl, std::int32_t p_lngIndice,
                                       const std::string& p_strTipoControl)
{
    QObject* found = nullptr;
    if (!B_Controles::booAsignarControl(m_Form, p_strControl, p_lngIndice, p_strTipoControl, found)) return false;
    m_Control = found;
    return true;
}

// Spreads the format over the single parameters; lngLongitud becomes the maximum length.
void QtFormControls::InicializarControl(const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                                        const clsFormato& f, const std::string& p_strToolTipText)
{
    B_Controles::InicializarControl(m_Control, p_strTipoControl, p_strAlineacion, f.strFormatoGenerico, f.booSigno,
                                    f.booMayusculas, f.lngLongitud, p_strToolTipText, f.lngDecimales,
                                    f.lngNumeroMaximoDigitos, f.booCualquierCaracter, f.booAlfabeticos, f.booDigitos,
                                    f.booEspacios, f.strOtrosCaracteres, f.strProhibidos);
}

// Empty text can mean an empty control, a combo box without selection or a failed read; the result
// does not tell them apart.
std::string QtFormControls::RecuperarValorControl(const std::string& p_strTipoControl)
{
    std::string value;
    B_Controles::RecuperarValorControl(m_Control, p_strTipoControl, value);
    return value;
}

void QtFormControls::AsignarValorControl(const std::string& p_strTipoControl, const std::string& p_strValor)
{
    B_Controles::AsignarValorControl(m_Control, p_strTipoControl, p_strValor);
}

}  // namespace screensui
