// The new-NIF dialog. Its checks run in a fixed order and stop at the first
// that fails; the failure's message is shown in the dialog's caption, and the
// typed text is selected again for another try.
#include "declarants/ui/F_NIF.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/ui/ControlNames.h"
#include "declarants/clsModNifPrivada.h"
#include "declarants/ui/DeclarantForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/Text.h"
#include "validation/clsValNIF.h"

// Lays out the dialog in twips and carries one change of NIF from the typed text to the database.
// The opener's strNif is moved to m_strNifAnterior on the first show, so the inputs must be set
// before that. Key and focus events of the text box pass through eventFilter, which raises letters
// to capitals and lets txt_LostFocus reformat the text. Cmd_Click then runs the checks and
// booCambiar, and fills strNif and booModificado only when the change succeeds.
F_NIF::F_NIF(declarants::clsModNifPrivada& p_objModNifPrivada, QWidget* parent)
    : QDialog(parent), m_owner(p_objModNifPrivada)
{
    setObjectName("F_NIF");
    setWindowTitle(QString::fromUtf8("Modificar Nif_"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(3915), baseui::pixels(1785));

    auto* band = new QWidget(this);
    band->setObjectName("Frame1");
    baseui::setBackColour(band, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(band, -15, 0, 3930, 1185);
    auto* prompt = new QLabel(QString::fromUtf8("Introduzca el nuevo Nif_"), band);
    prompt->setObjectName(baseui::controlObjectName("Lbl", 1));
    baseui::setTwipsGeometry(prompt, 240, 300, 3435, 300);
    auto* caption = new QLabel(QString::fromUtf8("Nif _"), band);
    caption->setObjectName(baseui::controlObjectName("Lbl", 0));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    baseui::setTwipsGeometry(caption, 600, 705, 780, 300);

    m_txt = new QLineEdit(band);
    m_txt->setObjectName(baseui::controlObjectName("txt", 0));
    m_txt->setFrame(false);
    m_txt->setAlignment(Qt::AlignCenter);
    // The limit also cuts text set by the program, so what txt_LostFocus writes back holds nine
    // characters at most.
    m_txt->setMaxLength(9);
    baseui::setTwipsGeometry(m_txt, 1470, 705, 1305, 300);
    m_txt->installEventFilter(this);

    const char* captions[2] = {"&Aceptar_", "&Cancelar_"};
    const int lefts[2] = {1590, 2715};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_cmd[i]->setObjectName(baseui::controlObjectName("Cmd", i));
        // With autoDefault left on, Enter in the text box would press a button of the dialog.
        m_cmd[i]->setAutoDefault(false);
        baseui::setTwipsGeometry(m_cmd[i], lefts[i], 1305, 1125, 405);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    setTabOrder(m_txt, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    (new declarantsui::EnterComoTab(this))->Vigilar();
}

void F_NIF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again gets another show event. Loading twice would take strNif, by
    // then a result or empty, for the present NIF and wipe the outcome.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_NIF::Form_Load()
{
    platform::guarded("Form load", [&] {
        booModificado = false;
        // The copy comes before the clear: from here on strNif is an output and m_strNifAnterior
        // alone knows the present NIF.
        m_strNifAnterior = strNif;
        strNif.clear();
        declarantsui::AplicarPantalla(strNombre, this, strIdioma);
        m_txt->clear();
        m_txt->setFocus();
    });
}

bool F_NIF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txt) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // A typed letter becomes a capital; every other key passes as it is.
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text[0].isLower()) {
                // The capital is sent as a new event, which passes this filter again; its text is
                // no longer lower case, so it goes on to the box and the exchange ends. Returning
                // true drops the original letter. Pasted text does not come this way and keeps its
                // case.
                QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper());
                QApplication::sendEvent(m_txt, &upper);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // The filter sees the event before the box does, so the selection waits for the next
            // turn of the event loop, after the box's own focus handling. With m_txt as context,
            // the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, m_txt, [this] { m_txt->selectAll(); });
            break;
        case QEvent::FocusOut:
            txt_LostFocus();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void F_NIF::txt_LostFocus()
{
    platform::quietly([&] {
        validation::clsValNIF validator;
        validator.booAutoFormato(true);
        validator.strValor(m_txt->text().toStdString());
        // The value read back from the validator replaces the typed text, so Cmd_Click later
        // checks and stores this form and not the keystrokes.
        if (booFormatearNifIncorrecto) m_txt->setText(QString::fromStdString(validator.strValor()));
    });
}

// Both collections use the NIF as key, which pairs a message with its NIF. Adding a NIF again with
// a blank message changes nothing and still succeeds, and a message may follow later for a NIF
// first added without one.
bool F_NIF::booAgregarNif(const std::string& p_strCampoNif, const std::string& p_strMensajeProhibido)
{
    return platform::guarded("Agregar Nif", [&] {
        runtime::Error error;
        if (!m_colNifProhibido.contains(p_strCampoNif))
            platform::check(m_colNifProhibido.add(runtime::Variant(p_strCampoNif), p_strCampoNif, &error), error);
        // A second message of its own for one NIF is a failure.
        if (!runtime::trim(p_strMensajeProhibido).empty())
            platform::check(m_colMensajeProhibido.add(runtime::Variant(p_strMensajeProhibido), p_strCampoNif, &error),
                            error);
        return true;
    });
}

bool F_NIF::booValidarNuevoNif(const std::string& p_strNif, std::string& p_strMensaje)
{
    return platform::guarded("Validar Nif", [&] {
        const std::string key = runtime::trim(p_strNif);
        // Forbidden NIFs are looked up first, so they are refused even when
        // booAdmitirNifIncorrecto lets invalid ones through. Blank text skips the lookup and is
        // left to the validator.
        if (!key.empty() && m_colNifProhibido.contains(key)) {
            const runtime::Variant* own = m_colMensajeProhibido.find(key);
            // A NIF without a message of its own gets the common one.
            if (!own || !own->toString(p_strMensaje)) p_strMensaje = strMensajeProhibido;
            return false;
        }
        if (!booAdmitirNifIncorrecto) {
            validation::clsValNIF validator;
            validator.intAppRevision(intAppRevision);
            validator.strValor(p_strNif);
            if (!validator.booVal_Correcto()) {
                p_strMensaje = m_owner.strMSG_NifIncorrecto;
                return false;
            }
        }
        return true;
    });
}

bool F_NIF::booCambiar(const std::string& p_strNif, std::string& p_strMensaje)
{
    db::Database database;
    db::Error error;
    // The failure raised here ends the guarded block in Cmd_Click, which then treats the attempt
    // as failed. The connection is local to this call.
    if (!database.open(m_owner.strBaseDatos, db::OpenOptions{}, error)) platform::raiseFailure(error);
    bool existing = false;
    const bool changed = m_owner.objModNif.booModificacionNif(
        strTabla, strCampo, strMensajeDup, m_strNifAnterior, p_strNif, database, p_strMensaje, strcampoOpcional,
        varValorOpcional, strCampoMarcaError, varValorErrorNif, existing);
    // Kept whether or not the change was made, so the opener can read it after a refusal too.
    booNifNuevoExistente = existing;
    return changed;
}

void F_NIF::Cmd_Click(int p_intIndice)
{
    QCoreApplication::processEvents();
    booModificado = false;
    // The last attempt's result is cleared first, so a refusal or Cancel never leaves an earlier
    // NIF behind.
    strNif.clear();
    std::string message;
    bool failed = false;
    const bool ran = platform::guarded("Cmd Click", [&] {
        const std::string typed = m_txt->text().toStdString();
        if (!m_owner.booCargarMensajes()) return;
        if (p_intIndice == 1) {
            reject();
            return;
        }
        // Set before the first check so that each early return below counts as a failure; only a
        // completed change resets it. Cancel leaves before this point and so skips the retry.
        failed = true;
        // The comparison is exact: with "12345678Z" as the present NIF, typing "12345678Z" stops
        // here, before any validator or connection is used.
        if (typed == m_strNifAnterior) {
            message = m_owner.strMSG_NoSeModificoNif;
            return;
        }
        if (!booValidarNuevoNif(typed, message)) return;
        if (!m_owner.booValidarNif(strTabla, typed, message)) return;
        if (!booCambiar(typed, message)) return;
        failed = false;
        // The results are set before accept() because the opener reads them once the modal loop
        // ends.
        strNif = typed;
        booModificado = true;
        accept();
    });
    // A raised failure leaves the block without reaching its end, perhaps before failed was set.
    if (!ran) failed = true;
    if (!failed) return;
    if (!message.empty()) platform::MsgBox(message, platform::vb::Information, windowTitle().toStdString());
    m_txt->setFocus();
    m_txt->selectAll();
}
