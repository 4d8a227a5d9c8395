// The declarant entry form. Leaving a box re-formats the screen from memory,
// so the contact name follows the declarant's name while the declarant is its
// own contact person; the question about unsaved changes is asked only when
// Esc is pressed in a box that was changed.
#include "declarants/ui/F_DECLARANTE.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "app/TQ340_MAIN.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "declarants/DeclarantSupport.h"
#include "declarants/ui/DeclarantForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/GestorPantallasQt.h"
#include "validation/clsValNIF.h"

namespace {

// Builds the entry form in code, loads it on the first show and moves values between its boxes and
// a collection holding one declarant. Form_Load takes the given Datos or starts a new record, and
// booMEM_PAN fills the boxes; leaving a changed box or clicking an option runs booPAN_MEM and
// booMEM_PAN again through Refrescar. booCargando mutes the change handlers during a fill, and
// booModificado marks edits made since. Aceptar reads, validates and saves, and sets DatosGrabados
// and booAceptar before it closes the form, because closeEvent emits the signal on which the
// opener reads them.
constexpr const char* kPantalla = "F_DECLARANTE";
constexpr const char* kObjeto = "DECLARANTE";

QLabel* label(QWidget* parent, int index, const char* text, int left, int top, int width, int height,
              bool bold = false)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName("lbl", index));
    caption->setFont(baseui::formFont(8.25, bold));
    baseui::setTwipsGeometry(caption, left, top, width, height);
    return caption;
}

// Called inside the guarded blocks of booPAN_MEM and booMEM_PAN, so a missing screen interface
// ends that transfer as a failure.
clsInterfazPantalla& interfaz()
{
    clsInterfazPantalla* screen = declarantsui::pantallas().interfaz(kPantalla);
    if (!screen) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *screen;
}

objects::clsgestorObjetos& objetos()
{
    const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
    if (!dictionary) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *dictionary;
}

// Hourglass for the life of the step.
struct Reloj {
    // Qt stacks override cursors, so nested steps are fine: Opt_Click and the booPAN_MEM it leads
    // to push and pop one each, and the hourglass lasts until the outer one ends.
    Reloj() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

F_DECLARANTE::F_DECLARANTE(QWidget* parent) : QWidget(parent) { build(); }

F_DECLARANTE::~F_DECLARANTE()
{
    // The boxes lose the focus while the window is taken down; nothing of
    // this form may run by then.
    for (ctlTextBox* box : m_txt) disconnect(box, nullptr, this, nullptr);
}

void F_DECLARANTE::build()
{
    setObjectName(kPantalla);
    setWindowTitle(QString::fromUtf8("Datos del Declarante_"));
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(8775), baseui::pixels(3675));

    m_fra1 = new QFrame(this);
    m_fra1->setObjectName(baseui::controlObjectName("fra", 1));
    baseui::setBackColour(m_fra1, QColor(0xC0, 0xC0, 0xC0));
    baseui::setTwipsGeometry(m_fra1, 0, 15, 8835, 3675);

    auto* title = new QLabel(QString::fromUtf8("Datos del Declarante_"), m_fra1);
    title->setObjectName(baseui::controlObjectName("lblTitulo", 0));
    title->setFont(baseui::formFont(12));
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setIndent(baseui::pixels(120));
    baseui::setTwipsGeometry(title, 0, 0, 8850, 345);

    auto* panel = new QFrame(m_fra1);
    panel->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(panel, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(panel, -45, 330, 8925, 2640);

    label(panel, 0, "Nif_", 285, 285, 1200, 225);
    label(panel, 1, "Apellidos y Nombre o Razón Social_", 1545, 285, 4725, 225);
    label(panel, 15, "Nif del representante _", 6345, 285, 2250, 225);
    // Left, top, width and height in twips, by box index: 0 NIF, 1 name, 2 representative's NIF, 3
    // contact name, 4 telephone. The other methods rely on these indexes.
    const int boxes[5][4] = {{255, 525, 1185, 285},  {1515, 525, 4755, 285}, {6360, 525, 1275, 285},
                             {2220, 1860, 4830, 285}, {2220, 2190, 1275, 285}};
    for (int i = 0; i < 5; ++i) {
        m_txt[i] = new ctlTextBox(panel);
        m_txt[i]->setObjectName(baseui::controlObjectName("txt", i));
        baseui::setTwipsGeometry(m_txt[i], boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
        connect(m_txt[i], &ctlTextBox::Change, this, [this] {
            if (!booCargando) booModificado = true;
        });
        connect(m_txt[i], &ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }

    auto* line = new QFrame(panel);
    line->setObjectName(baseui::controlObjectName("Line1", 2));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    baseui::setTwipsGeometry(line, 270, 1290, 8160, 30);

    label(panel, 14, "Persona de contacto_", 375, 990, 4000, 240, true);
    // Slot 0 stays empty so that array index, control name and Opt_Click argument are one number:
    // 1 for the declarant itself, 2 for another person.
    const char* options[3] = {nullptr, "Es el Declarante_", "Es otra persona_"};
    const int optionLefts[3] = {0, 285, 2400};
    for (int i = 1; i <= 2; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(options[i]), panel);
        m_opt[i]->setObjectName(baseui::controlObjectName("Opt", i));
        baseui::setTwipsGeometry(m_opt[i], optionLefts[i], 1440, 2070, 300);
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    label(panel, 30, "Apellidos y Nombre_", 300, 1890, 1875, 225);
    label(panel, 29, "Teléfono_", 300, 2220, 1875, 225);

    const char* captions[2] = {"&Aceptar_", "&Cancelar_"};
    const int lefts[2] = {6240, 7440};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), m_fra1);
        m_cmd[i]->setObjectName(baseui::controlObjectName("cmd", i));
        m_cmd[i]->setAutoDefault(false);
        baseui::setTwipsGeometry(m_cmd[i], lefts[i], 3075, 1215, 495);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // The resulting order is NIF, name, representative, the two options, contact name, telephone,
    // Accept, Cancel. At i = 2 the chain leaves the boxes for the options, which were created
    // after all five boxes.
    for (int i = 0; i < 4; ++i) setTabOrder(m_txt[i], i == 2 ? static_cast<QWidget*>(m_opt[1]) : m_txt[i + 1]);
    setTabOrder(m_opt[1], m_opt[2]);
    setTabOrder(m_opt[2], m_txt[3]);
    setTabOrder(m_txt[4], m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);

    // Esc is the cancel button's key.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc acts only while the focus is in this form or one of its children, so it does not reach
    // across to other windows in the same frame.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { cmd_Click(1); });
    (new declarantsui::EnterComoTab(this))->Vigilar();
}

void F_DECLARANTE::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once; loading again would overwrite what the user has typed.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_DECLARANTE::Form_Load()
{
    platform::guarded("Carga de Pantalla", [&] {
        declarantsui::AplicarPantalla(kPantalla, this, strIdioma);
        screensui::InicializarInterfaz(declarantsui::pantallas(), this, objetos(), kPantalla, strIdioma);
        // Until this is set txt_LostFocus returns at once, so focus moves before the screen
        // interface is ready do not re-read the boxes.
        booActivo = true;
        if (!Datos) Datos = runtime::Collection::create();
        // An empty Datos, which is also its default, means a new declarant. booAlta then goes on
        // to booGUARDAR; with a stored declarant it stays false and the NIF box is disabled.
        if (Datos->isEmpty()) {
            if (!objDeclarante.booCargar(*Datos, "")) return;
            booAlta = true;
        } else {
            screensui::DesHabilitar(declarantsui::pantallas(), kObjeto, "NIF", this, kPantalla, false);
        }
        if (!objDeclarante.booCALCULAR(declarants::detail::instanceOf(*Datos))) return;
        booMEM_PAN(*Datos);
    });
    // Loading is no edit, even when it stopped half way: Esc right after opening closes the form
    // without a question.
    booModificado = false;
    // A new declarant starts in box 0, the NIF; a stored one starts in box 1, the name, because
    // its NIF box is disabled.
    if (m_txt[booAlta ? 0 : 1]->isEnabled()) m_txt[booAlta ? 0 : 1]->setFocus();
}

// Replaces the declarant in p_Datos with a fresh one and fills it from the boxes. The calculation
// comes last because it needs the typed values and the contact type. A false result can leave a
// partly filled instance in p_Datos, so the callers pass a collection of their own and drop it
// then.
bool F_DECLARANTE::booPAN_MEM(runtime::Collection& p_Datos)
{
    Reloj reloj;
    return platform::guarded("PAN->MEM", [&] {
        auto declarant = runtime::Collection::create();
        if (!objDeclarante.booNUEVO(*declarant)) return false;
        if (p_Datos.contains(kObjeto)) p_Datos.remove(kObjeto);
        p_Datos.add(runtime::Variant(declarant), kObjeto);
        screensui::QtFormControls controls(this);
        if (!interfaz().booPAN_MEM(controls, p_Datos, objetos())) return false;
        // The contact type has no text box, so it is taken from the options here: D for the
        // declarant itself, empty for another person.
        objetos().AsignarValor(kObjeto, "TIPO_CON", runtime::Variant(std::string(m_opt[1]->isChecked() ? "D" : "")),
                               *declarant);
        return objDeclarante.booCALCULAR(*declarant);
    });
}

bool F_DECLARANTE::booMEM_PAN(runtime::Collection& p_Datos)
{
    Reloj reloj;
    // Covers the setChecked below as well as the boxes. It is reset after the guarded block, so a
    // failed fill does not leave the change handlers muted.
    booCargando = true;
    const bool ok = platform::guarded("MEM->PAN", [&] {
        screensui::QtFormControls controls(this);
        if (!interfaz().booMEM_PAN(controls, p_Datos, objetos())) return false;
        std::string kind;
        // Only D, whatever its case or surrounding spaces, selects option 1; an empty or different
        // type selects option 2.
        objetos().RecuperarValor(kObjeto, "TIPO_CON", kind, declarants::detail::instanceOf(p_Datos));
        (runtime::trimUpper(kind) == "D" ? m_opt[1] : m_opt[2])->setChecked(true);
        return true;
    });
    booCargando = false;
    booModificado = false;
    return ok;
}

void F_DECLARANTE::Refrescar()
{
    // Works on a temporary collection, so Datos keeps what the opener passed. When reading fails,
    // the boxes keep the text as typed.
    runtime::Collection temporary;
    if (booPAN_MEM(temporary)) booMEM_PAN(temporary);
}

void F_DECLARANTE::txt_LostFocus(int p_intIndice)
{
    // False before loading and again after closing, when the boxes can still lose the focus.
    if (!booActivo) return;
    platform::guarded("txt_LostFocus", [&] {
        bool otherContact = false;
        // Boxes 0 and 2 hold NIFs and are put in the validator's format before the screen is
        // refreshed, so the refresh already reads the formatted text. An empty box is left alone.
        if (p_intIndice == 0 || p_intIndice == 2) {
            Reloj reloj;
            const std::string text = m_txt[p_intIndice]->Text();
            if (!text.empty()) {
                validation::clsValNIF validator;
                validator.booAutoFormato(true);
                validator.strValor(text);
                m_txt[p_intIndice]->setText(validator.strValor());
                // A company cannot be its own contact person: a new one is
                // not left on the option its validation then refuses.
                otherContact = p_intIndice == 0 && booAlta && m_opt[1]->isChecked() && validator.booVal_Correcto() &&
                               !validator.booPF();
            }
        }
        if (otherContact) {
            // setChecked does not emit clicked, so Opt_Click does not run and its clearing of the
            // contact name and its refresh are done here. Example: in a new record with option 1
            // checked, a valid company NIF in box 0 moves the choice to option 2.
            m_opt[2]->setChecked(true);
            m_txt[3]->setText("");
            Refrescar();
        } else if (booModificado) {
            Refrescar();
        }
    });
}

void F_DECLARANTE::Opt_Click(int p_intIndice)
{
    if (booCargando) return;
    Reloj reloj;
    // Another person starts with an empty name, while with option 1 the name is left to the
    // refresh. The telephone is cleared in both cases, since it belonged to the previous contact.
    if (p_intIndice == 2) m_txt[3]->setText("");
    m_txt[4]->setText("");
    Refrescar();
}

void F_DECLARANTE::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) {
        Aceptar();
        return;
    }
    platform::guarded("Acción", [&] {
        // With no edit pending the form closes at once. Otherwise Yes saves and closes only if
        // Aceptar gets to its end, No closes without saving, and Cancel matches neither test and
        // keeps the form open.
        if (!booModificado) {
            Descargar();
            return;
        }
        const int answer =
            platform::MsgBox(TQ340_MAIN::strObtenerMensaje("PAN", 10, strIdioma),
                             platform::vb::YesNoCancel | platform::vb::Question, windowTitle().toStdString());
        if (answer == platform::vb::Yes) Aceptar();
        else if (answer == platform::vb::No) Descargar();
    });
}

void F_DECLARANTE::Aceptar()
{
    // Lets pending events run before the boxes are read.
    QCoreApplication::processEvents();
    booAceptar = false;
    Reloj reloj;
    platform::guarded("Acción", [&] {
        auto data = runtime::Collection::create();
        if (!booPAN_MEM(*data)) return;
        std::string object, property, message;
        // On refusal the validation names the object and property at fault and the focus goes to
        // that field; with no property named the focus stays. The form remains open either way.
        if (!objDeclarante.booVALIDAR(*data, strIdioma, object, property, true, message)) {
            if (!runtime::trim(property).empty())
                screensui::Enfocar(declarantsui::pantallas(), object, property, this, kPantalla);
            return;
        }
        // Cleared before saving and set only after booGUARDAR succeeds, so a failed attempt leaves
        // no result for the opener. Descargar comes last because closing announces the result.
        DatosGrabados.reset();
        if (!objDeclarante.booGUARDAR(*data, booAlta, strIdioma)) return;
        DatosGrabados = data;
        booAceptar = true;
        Descargar();
    });
}

void F_DECLARANTE::Descargar()
{
    // Inside the main window the frame closes, and closes the form with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

void F_DECLARANTE::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A second close event must not emit Descargado again. booActivo drops before the signal, so
    // the opener already finds it false.
    if (m_unloaded) return;
    m_unloaded = true;
    booActivo = false;
    emit Descargado();
}

void F_DECLARANTE::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platform::guarded("Carga...", [&] {
        // Centres the frame, but never to the left of 0: with a form 1000 wide and a frame of 600
        // left is 200, while a form 500 wide gives -50, which becomes 0 and keeps the left edge
        // visible.
        const int left = (width() - m_fra1->width()) / 2;
        const int top = (height() - m_fra1->height()) / 2 - baseui::pixels(150);
        m_fra1->move(std::max(0, left), std::max(0, top));
    });
}
