// The control binder. Registrations are instances of the two record kinds of
// its small object store; the layout is always computed from the registered
// geometry, so successive resizes never accumulate. Sizes are twips.
#include "base/ui/clsManejadorControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QWidget>

#include <utility>

#include "runtime/Text.h"
#include "base/ControlLayout.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace {

using platform::vb::Information;

// The description comes last here but third in the store's call, so the long texts end each line
// of the declaration table.
void declare(clsMiniGesObj& store, const char* object, const char* property, const std::string& type,
             bool mandatory, const char* defaultValue, const char* description, const std::string& separatorIn)
{
    // The store's call gets named locals for its last two arguments; whatever it might leave in
    // them ends with this function, and the caller's separator stays as it was.
    std::string field, separator = separatorIn;
    store.booAgregarPropiedad(object, property, description, type, mandatory, defaultValue, field, separator);
}

// Callers use the result without testing it for null, so a missing control must leave through
// raiseMissingControl and never reach the return.
QWidget* locate(const QWidget* window, const std::string& name, std::int32_t index)
{
    QWidget* control = baseui::findControl(window, name, index);
    if (!control) baseui::raiseMissingControl(name, index);
    return control;
}

}  // namespace

// Declares the two record kinds before any control can be registered. The names are plain string
// keys, repeated in the Asignar methods, readRemembered, Resize and the load and save loops, so
// renaming one here means renaming it there too. The reference size stays at -1 by -1, which
// booInicializado reads as not initialised, until one of the Inicializar methods sets it.
clsManejadorControles::clsManejadorControles(clsMiniGesObj::Variante p_Variante)
    : m_store(p_Variante), m_savedStates(runtime::Collection::create())
{
    const std::string sep = p_Variante == clsMiniGesObj::Variante::Impresion ? clsMiniGesObj::kSinDefinir : "";
    // This lambda hides the function of the same name and supplies the store and separator to it.
    // The leading :: in its body is needed, since the plain name would mean the lambda itself.
    const auto declare = [&](const char* object, const char* property, const std::string& type, bool mandatory,
                             const char* defaultValue, const char* description) {
        ::declare(m_store, object, property, type, mandatory, defaultValue, description, sep);
    };
    const std::string STR = m_store.strTipoString(), LNG = m_store.strTipoLong(), BOO = m_store.strTipoBoolean();
    m_store.booAgregarObjeto("OBJ1", "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", "");
    declare("OBJ1", "strNombre", STR, true, "", "Propiedad Name del control");
    // A negative index stands for a control without one; Resize names the index in its message
    // only from 0 upwards.
    declare("OBJ1", "lngIndex", LNG, false, "-1", "Propiedad Index del control");
    declare("OBJ1", "lngLeft", LNG, true, "0", "Propiedad Left del control");
    declare("OBJ1", "lngTop", LNG, true, "0", "Propiedad Top del control");
    declare("OBJ1", "lngWidth", LNG, true, "0", "Propiedad Width del control");
    declare("OBJ1", "lngHeight", LNG, true, "0", "Propiedad Height del control");
    declare("OBJ1", "booControlAncho", BOO, false, "False", "Indica si vamos a controlar la anchura del control");
    declare("OBJ1", "booControlAlto", BOO, false, "False", "Indica si vamos a controlar la altura del control");
    declare("OBJ1", "booControlHorizontal", BOO, false, "False",
            "Indica si vamos a controlar la posición horizontal del control");
    declare("OBJ1", "booControlVertical", BOO, false, "False",
            "Indica si vamos a controlar la posición vertical del control");
    // One proportion serves both the size and the position on its axis: this one goes with width
    // and left, lngProporcionAlto with height and top.
    declare("OBJ1", "lngProporcionAncho", LNG, false, "1", "Indica la proporción del control de anchura.");
    declare("OBJ1", "lngProporcionAlto", LNG, false, "1", "Indica la proporción del control de altura.");
    m_store.booAgregarObjeto("OBJ2", "Control cuyo valor se guarda/recupera automáticamente", "");
    declare("OBJ2", "strNombre", STR, true, "", "Propiedad Name del Control");
    declare("OBJ2", "lngIndex", LNG, true, "", "Propiedad Index del Control");
    declare("OBJ2", "strSECCION", STR, true, "", "Nombre de la sección donde se guarda.");
    declare("OBJ2", "strVARIABLE", STR, true, "", "Nombre de la variable donde se guarda.");
    declare("OBJ2", "strVDEFECTO", STR, true, "", "Valor por defecto para el control.");
}

// An MDI child is the content of a QMdiSubWindow, and the title bar and borders belong to that
// parent. The parent is therefore measured for a child, so that both kinds of window give an outer
// size comparable with the reference.
std::int32_t clsManejadorControles::outerWidth(const QWidget* window)
{
    const QWidget* frame = isMdiChild(window) ? window->parentWidget() : window;
    return baseui::twips(frame->frameGeometry().width());
}

std::int32_t clsManejadorControles::outerHeight(const QWidget* window)
{
    const QWidget* frame = isMdiChild(window) ? window->parentWidget() : window;
    return baseui::twips(frame->frameGeometry().height());
}

bool clsManejadorControles::isMdiChild(const QWidget* window)
{
    // Only the direct parent counts: a widget nested deeper inside an MDI child gives false, and
    // so does one without a parent, because qobject_cast passes null through.
    return qobject_cast<const QMdiSubWindow*>(window->parentWidget()) != nullptr;
}

// The texts returned here are the ones setValueOf takes back, so the two must change together.
// ctlTextBox needs its own test because it is a QWidget holding a line edit, not a QLineEdit; its
// Text() is trimmed, while a plain QLineEdit gives its text as typed.
std::string clsManejadorControles::valueOf(QWidget* control)
{
    if (auto* box = qobject_cast<ctlTextBox*>(control)) return box->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* check = qobject_cast<QCheckBox*>(control))
        return check->checkState() == Qt::Checked ? "1" : check->checkState() == Qt::PartiallyChecked ? "2" : "0";
    if (auto* radio = qobject_cast<QRadioButton*>(control)) return radio->isChecked() ? "True" : "False";
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
    // No value is returned after this call, so it has to leave by raising.
    baseui::raiseNoSuchProperty();
}

void clsManejadorControles::setValueOf(QWidget* control, const std::string& value)
{
    const QString text = QString::fromStdString(value);
    if (auto* box = qobject_cast<ctlTextBox*>(control)) return box->setText(value);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->setText(text);
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        // A check box's value is 0, 1 or 2; any other text does not convert.
        const std::string v = runtime::trim(value);
        // Empty text fails here as well, so a check box registered with an empty default raises
        // failure 13 when that default comes back, and keeps the state it had.
        if (v != "0" && v != "1" && v != "2") throw platform::Failure(runtime::systemText("runtime.typeMismatch"), 13);
        check->setCheckState(v == "1" ? Qt::Checked : v == "2" ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        const std::string v = runtime::toUpper(runtime::trim(value));
        // Whatever is not one of these three forms counts as false, empty text included; unlike
        // the check box, a radio button raises nothing for odd text.
        radio->setChecked(v == "TRUE" || v == "-1" || v == "1");
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // An editable combo box takes any text. A fixed list takes only an entry it holds:
        // findText gives -1 for an absent text, and setCurrentIndex(-1) leaves nothing selected.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
        return;
    }
    baseui::raiseNoSuchProperty();
}

// Takes the window's present outer size as the reference, so it belongs before the registrations
// and while the controls still stand where they were designed. For an MDI child it only shows a
// message and leaves the reference unchanged.
void clsManejadorControles::InicializarFormularioNormal(QWidget* p_Form)
{
    if (isMdiChild(p_Form)) {
        platform::MsgBox(runtime::systemText("base.mdiChildNeedsItsCall"));
        return;
    }
    m_referenceWidth = outerWidth(p_Form);
    m_referenceHeight = outerHeight(p_Form);
}

// The caller gives the reference size instead of having it measured. Resize subtracts the outer
// size in twips from it, so both numbers must be outer twips too; a negative one leaves the binder
// not initialised.
void clsManejadorControles::InicializarFormularioMdiChild(QWidget* p_Form, std::int32_t p_lngAncho,
                                                          std::int32_t p_lngAlto)
{
    if (!isMdiChild(p_Form)) {
        platform::MsgBox(runtime::systemText("base.normalFormNeedsItsCall"));
        return;
    }
    m_referenceWidth = p_lngAncho;
    m_referenceHeight = p_lngAlto;
}

// Guards the registrations and Resize: the caller returns at once on false, as the user has
// already been told.
bool clsManejadorControles::initialisedOrSay() const
{
    if (booInicializado()) return true;
    platform::MsgBox(runtime::systemText("base.binderNotInitialised"), Information, runtime::systemText("base.titleDevelopment"));
    return false;
}

// Records where the control stands at this moment, which is the base of each later layout, so it
// must be called while the window has its reference size. The control is kept by name and index,
// not by pointer, and is looked up again at each Resize. Registering it twice adds two records,
// and the later one is applied last.
void clsManejadorControles::AsignarControlAdaptable(QWidget* p_Control, bool p_booControlAncho, bool p_booControlAlto,
                                                    bool p_booControlHorizontal, bool p_booControlVertical,
                                                    std::int32_t p_lngProporcionAncho,
                                                    std::int32_t p_lngProporcionAlto)
{
    if (!initialisedOrSay()) return;
    auto instance = runtime::Collection::create();
    if (!m_store.booCrearObjeto("OBJ1", *instance)) return;
    const baseui::ControlId id = baseui::controlId(p_Control);
    // With a fourth argument the store's accessors write the property; with three, as in Resize,
    // they read it.
    m_store.strValor(*instance, "OBJ1", "strNombre", id.name);
    m_store.lngValor(*instance, "OBJ1", "lngIndex", id.index);
    // geometry() is relative to the control's parent, the same frame of reference that move() uses
    // when Resize puts the new position back.
    const QRect g = p_Control->geometry();
    m_store.lngValor(*instance, "OBJ1", "lngHeight", baseui::twips(g.height()));
    m_store.lngValor(*instance, "OBJ1", "lngWidth", baseui::twips(g.width()));
    m_store.lngValor(*instance, "OBJ1", "lngLeft", baseui::twips(g.x()));
    m_store.lngValor(*instance, "OBJ1", "lngTop", baseui::twips(g.y()));
    m_store.booValor(*instance, "OBJ1", "booControlAncho", p_booControlAncho);
    m_store.booValor(*instance, "OBJ1", "booControlAlto", p_booControlAlto);
    m_store.booValor(*instance, "OBJ1", "booControlHorizontal", p_booControlHorizontal);
    m_store.booValor(*instance, "OBJ1", "booControlVertical", p_booControlVertical);
    m_store.lngValor(*instance, "OBJ1", "lngProporcionAncho", p_lngProporcionAncho);
    m_store.lngValor(*instance, "OBJ1", "lngProporcionAlto", p_lngProporcionAlto);
    // The record joins the list only once it is filled, so Resize does not meet a half-written
    // one.
    m_adaptable.push_back(instance);
}

// Needs the reference size to be set, although no geometry is stored here. Section and key are
// trimmed now; the default is stored as given and trimmed when readRemembered uses it.
void clsManejadorControles::AsignarControlConMemoria(QWidget* p_Control, const std::string& p_strSeccion,
                                                     const std::string& p_strVariable,
                                                     const std::string& p_strValorDefecto)
{
    const std::string section = runtime::trim(p_strSeccion);
    const std::string key = runtime::trim(p_strVariable);
    if (!initialisedOrSay()) return;
    auto instance = runtime::Collection::create();
    if (!m_store.booCrearObjeto("OBJ2", *instance)) return;
    const baseui::ControlId id = baseui::controlId(p_Control);
    m_store.strValor(*instance, "OBJ2", "strNombre", id.name);
    m_store.lngValor(*instance, "OBJ2", "lngIndex", id.index);
    m_store.strValor(*instance, "OBJ2", "strSECCION", section);
    m_store.strValor(*instance, "OBJ2", "strVARIABLE", key);
    m_store.strValor(*instance, "OBJ2", "strVDEFECTO", p_strValorDefecto);
    m_remembered.push_back(instance);
}

// Gives the trimmed value of the registration's key, with the default handed to the INI read as
// its fallback. If the read itself fails, the result is empty text and not the default.
std::string clsManejadorControles::readRemembered(const runtime::Collection& registration, const std::string& iniFile)
{
    const std::string section = m_store.strValor(registration, "OBJ2", "strSECCION");
    const std::string key = m_store.strValor(registration, "OBJ2", "strVARIABLE");
    const std::string fallback = runtime::trim(m_store.strValor(registration, "OBJ2", "strVDEFECTO"));
    std::string value;
    if (!platform::quietly([&] { value = platform::IniFile::readString(iniFile, section, key, fallback, 256); }))
        return {};
    return runtime::trim(value);
}

// The delegated constructor declares the record kinds first; the path set here is what the load
// and save calls without a file name use.
clsManejadorControles::clsManejadorControles(std::string p_strFicheroConfiguracion)
    : clsManejadorControles(clsMiniGesObj::Variante::Principal)
{
    strFicheroConfiguracion = std::move(p_strFicheroConfiguracion);
}

std::string clsManejadorControles::strFicheroLibreria(const std::string& p_strCarpeta,
                                                      const std::string& p_strLibreria)
{
    std::string path = p_strCarpeta;
    // An empty folder gets no slash, so "" with "LIB" gives the relative name "LIB.INI", while
    // "/conf" with "LIB" gives "/conf/LIB.INI".
    if (!path.empty() && path.back() != '/') path += '/';
    return path + p_strLibreria + ".INI";
}

// Each registration has its own guard, so a missing control or a value that does not convert costs
// only that control and the loop goes on. The form is just the place to search: the same
// registrations apply to whichever form is passed.
void clsManejadorControles::CargarControlesConMemoria(QWidget* p_Form, const std::string& p_strFicheroIni)
{
    for (const auto& registration : m_remembered) {
        platform::guarded("Cargar Controles con Memoria", [&] {
            const std::string value = readRemembered(*registration, p_strFicheroIni);
            QWidget* control = locate(p_Form, m_store.strValor(*registration, "OBJ2", "strNombre"),
                                      m_store.lngValor(*registration, "OBJ2", "lngIndex"));
            setValueOf(control, value);
        });
    }
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget* p_Form, const std::string& p_strFicheroIni)
{
    for (const auto& registration : m_remembered) {
        platform::guarded("Guardar Controles con Memoria", [&] {
            // Read first as a stand-by: if valueOf raises below, the assignment does not happen
            // and this value is written back, which may be the default when the file had no value.
            std::string value = readRemembered(*registration, p_strFicheroIni);
            // A control that is not found leaves the guarded block here, before the write, so its
            // key in the file is untouched.
            QWidget* control = locate(p_Form, m_store.strValor(*registration, "OBJ2", "strNombre"),
                                      m_store.lngValor(*registration, "OBJ2", "lngIndex"));
            // A control whose value cannot be read keeps the key's value.
            platform::quietly([&] { value = valueOf(control); });
            // A failed write is passed over without a message, and the next control is still
            // saved.
            platform::quietly([&] {
                platform::IniFile::writeString(p_strFicheroIni, m_store.strValor(*registration, "OBJ2", "strSECCION"),
                                               m_store.strValor(*registration, "OBJ2", "strVARIABLE"), value);
            });
        });
    }
}

// Lays out each registered control from its recorded geometry and the window's change of size. The
// test for an empty list comes first, so a window that registered nothing gets no message about a
// missing reference size.
void clsManejadorControles::Resize(QWidget* p_Form)
{
    if (m_adaptable.empty()) return;
    if (!initialisedOrSay()) return;
    // The differences are reference minus present size, so they are negative when the window has
    // grown: a reference of 9000 and a width of 9600 give -600. controllayout::newValue receives
    // them with that sign.
    const std::int32_t dw = m_referenceWidth - outerWidth(p_Form);
    const std::int32_t dh = m_referenceHeight - outerHeight(p_Form);
    constexpr const char* Title = "Resize Control";
    for (const auto& registration : m_adaptable) {
        const runtime::Collection& r = *registration;
        // These three live outside the guarded block so that the message after a failure can still
        // name the control that was sought.
        QWidget* control = nullptr;
        std::string name;
        std::int32_t index = -1;
        const bool found = platform::guarded(Title, [&] {
            name = m_store.strValor(r, "OBJ1", "strNombre");
            index = m_store.lngValor(r, "OBJ1", "lngIndex");
            control = locate(p_Form, name, index);
            return true;
        });
        if (!found) {
            // The name is empty if reading the registration failed before the search, and then
            // there is no control to name.
            if (!control && !name.empty())
                platform::MsgBox(index >= 0 ? runtime::systemText("base.controlNotFoundAt", {name, std::to_string(index)})
                                            : runtime::systemText("base.controlNotFound", {name}),
                                 Information);
            continue;
        }
        // One step per property: a failed step loses only that property.
        auto step = [&](const char* flag, const char* registered, const char* proportion, std::int32_t difference,
                        auto apply) {
            platform::guarded(Title, [&] {
                // An axis that was not asked for at registration leaves the control's property as
                // it is.
                if (!m_store.booValor(r, "OBJ1", flag)) return;
                bool divisionFailed = false;
                std::int32_t value = 0;
                // The result is in twips like the registered value, and is turned into pixels only
                // on its way to the widget. When newValue gives false, nothing is applied.
                if (controllayout::newValue(m_store.lngValor(r, "OBJ1", registered), difference,
                                            m_store.lngValor(r, "OBJ1", proportion), value, &divisionFailed))
                    apply(baseui::pixels(value));
                // Thrown inside the guard, so a failed division ends this step alone and the
                // control's other properties are still worked out.
                if (divisionFailed) throw platform::Failure(runtime::standardDescription(11), 11);
            });
        };
        // Each step changes one property and reads its partner from the control as it stands now,
        // so the four do not undo each other and a skipped one keeps its present value.
        step("booControlAlto", "lngHeight", "lngProporcionAlto", dh,
             [&](int v) { control->resize(control->width(), v); });
        step("booControlVertical", "lngTop", "lngProporcionAlto", dh, [&](int v) { control->move(control->x(), v); });
        step("booControlAncho", "lngWidth", "lngProporcionAncho", dw,
             [&](int v) { control->resize(v, control->height()); });
        step("booControlHorizontal", "lngLeft", "lngProporcionAncho", dw,
             [&](int v) { control->move(v, control->y()); });
    }
}

// Takes a snapshot of the enabled flags, replacing the one before. It must run before
// DeshabilitarControles: taken afterwards, it would record the controls as disabled and the
// restore would leave them so. Qt's isEnabled() is also false for a child of a disabled parent,
// and restoring that would disable the child in its own right, hence ownEnabled.
void clsManejadorControles::GuardarEstadoControles(QWidget* p_Form)
{
    m_savedStates->clear();
    platform::guarded("Guardar Estado Controles", [&] {
        for (QWidget* control : baseui::windowControls(p_Form)) {
            const baseui::ControlId id = baseui::controlId(control);
            auto state = runtime::Collection::create();
            // No index is stored as empty text, which RecuperarEstadoControles turns back into -1;
            // index 3 travels as "3".
            state->add(id.index < 0 ? std::string() : std::to_string(id.index), "INDEX");
            state->add(id.name, "NAME");
            state->add(baseui::ownEnabled(control), "ENABLED");
            m_savedStates->add(state);
        }
    });
}

// Puts back the flags of the last snapshot. Controls are sought again by name and index, and each
// has its own guard, so one deleted meanwhile does not stop the rest. Controls added since the
// snapshot are not touched, and the snapshot is kept, so a second call repeats the same restore.
void clsManejadorControles::RecuperarEstadoControles(QWidget* p_Form)
{
    platform::guarded("Recuperar estado controles", [&] {
        for (const runtime::Variant& item : *m_savedStates) {
            platform::guarded("Restaurar Control", [&] {
                const runtime::Collection& state = *item.collectionPtr();
                runtime::Variant index, name, enabled;
                state.item("INDEX", index);
                state.item("NAME", name);
                state.item("ENABLED", enabled);
                std::string indexText, nameText;
                index.toString(indexText);
                name.toString(nameText);
                // Starts as true, so a control comes back enabled unless the stored value says
                // otherwise.
                bool flag = true;
                enabled.toBoolean(flag);
                const std::int32_t number = indexText.empty() ? -1 : std::stoi(indexText);
                locate(p_Form, nameText, number)->setEnabled(flag);
            });
        }
    });
}

// Saves nothing itself: without an earlier GuardarEstadoControles there is no record of which
// controls were enabled.
void clsManejadorControles::DeshabilitarControles(QWidget* p_Form)
{
    for (QWidget* control : baseui::windowControls(p_Form)) control->setEnabled(false);
}
