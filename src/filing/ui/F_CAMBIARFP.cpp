// The change of payment form. The fields take digits only, show their text
// selected in white on blue while they have the focus, and are emptied and
// disabled while the payment letter is chosen.
#include "filing/ui/F_CAMBIARFP.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "filing/ui/FormControls.h"
#include "platform/Failure.h"

namespace {

// Sets the selection colours to the same pair as the plain text. A box whose text is all selected
// therefore looks even: on focus the letters are white and the whole box, its empty part included,
// is blue.
void colours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Highlight, background);
    widget->setPalette(palette);
}

}  // namespace

// Keeps a reference to p_Cambio, so the caller's object must outlive the dialog. The controls are
// children of the dialog or of m_Fra, and Qt deletes them with it. No text or value is set here:
// Cargar does that when the dialog is shown.
F_CAMBIARFP::F_CAMBIARFP(filing::CambioFormaPago& p_Cambio, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_Cambio(p_Cambio)
{
    using filingui::makeControl;
    setObjectName(QStringLiteral("F_CAMBIARFP"));
    // The designed sizes hold the texts at the designed 8.25 points.
    QFont designed = font();
    designed.setPointSizeF(8.25);
    setFont(designed);
    setFixedSize(baseui::pixels(4200), baseui::pixels(2370));
    m_Fra = makeControl<QFrame>(this, "Fra", -1, 0, 0, 4185, 1725);
    filingui::paintGrey(m_Fra);
    // Options, captions and fields are a little wider than drawn: the Basque
    // captions and ten digits of today's fonts need it.
    m_Opt = {makeControl<QRadioButton>(m_Fra, "Opt", 0, 225, 225, 2100, 255),
             makeControl<QRadioButton>(m_Fra, "Opt", 1, 195, 1215, 2100, 270)};
    m_Lbl = {makeControl<QLabel>(m_Fra, "Lbl", 0, 525, 570, 780, 270),
             makeControl<QLabel>(m_Fra, "Lbl", 1, 1320, 570, 735, 270),
             makeControl<QLabel>(m_Fra, "Lbl", 2, 2055, 570, 420, 270),
             makeControl<QLabel>(m_Fra, "Lbl", 3, 2475, 570, 1700, 270)};
    // Left and width are in twips, length is in digits: 4 + 4 + 2 + 10 makes an account of 20
    // digits. The order of the rows is the order of m_Txt, which Cargar and Pulsar rely on when
    // they pair the boxes with entity, branch, DC and account.
    struct Field {
        int left, width, length;
    } fields[] = {{615, 495, 4}, {1365, 495, 4}, {2040, 315, 2}, {2565, 1260, 10}};
    for (int i = 0; i < 4; ++i) {
        auto* box = makeControl<QLineEdit>(m_Fra, "Txt", i, fields[i].left, 825 - 30, fields[i].width, 270);
        box->setFrame(false);
        box->setMaxLength(fields[i].length);
        // The key filter sees typed characters only; the validator also holds back text that
        // arrives another way, such as a paste from the context menu. The box is its parent and
        // deletes it.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->installEventFilter(this);
        colours(box, Qt::black, Qt::white);
        m_Txt.push_back(box);
    }
    // The buttons belong to the dialog and not to m_Fra, so Cancel can still be pressed when
    // Cargar disables the frame.
    m_cmd = {makeControl<QPushButton>(this, "cmd", 0, 1785, 1875, 1095, 390),
             makeControl<QPushButton>(this, "cmd", 1, 2985, 1875, 1095, 390)};
    // A change of option makes both radio buttons emit toggled, one with false and one with true.
    // Reacting to true alone gives one call of ElegirOpcion for each change.
    connect(m_Opt[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on) ElegirOpcion(true);
    });
    connect(m_Opt[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) ElegirOpcion(false);
    });
    for (std::int16_t i = 0; i < 2; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Pulsar(i); });
}

void F_CAMBIARFP::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Loading then would overwrite what the user has typed, so the values are loaded
    // only when the program shows the dialog.
    if (!event->spontaneous()) {
        Cargar();
        if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void F_CAMBIARFP::Cargar()
{
    const auto& texts = m_Cambio.textos();
    platform::guarded("Form Load", [&] {
        setWindowTitle(QString::fromUtf8(texts.caption));
        m_cmd[0]->setText(QString::fromUtf8(texts.aceptar));
        m_cmd[1]->setText(QString::fromUtf8(texts.cancelar));
        m_Opt[0]->setText(QString::fromUtf8(texts.domiciliacion));
        m_Opt[1]->setText(QString::fromUtf8(texts.cartaPago));
        const char* captions[] = {texts.entidad, texts.sucursal, texts.dc, texts.cuenta};
        for (int i = 0; i < 4; ++i) m_Lbl[i]->setText(QString::fromUtf8(captions[i]));
    });
    platform::guarded("Form Load", [&] {
        QRadioButton* chosen = m_Opt[m_Cambio.booDomiciliacion ? 0 : 1];
        // setChecked emits toggled only on a change. When the wanted option is already checked, as
        // on a second showing with the same choice, the handler would not run, so the fields are
        // set by a direct call.
        if (chosen->isChecked())
            ElegirOpcion(m_Cambio.booDomiciliacion);
        else
            chosen->setChecked(true);
    });
    platform::guarded("Form Load", [&] {
        // Disabling the frame disables the options and fields inside it. Accept lies outside and
        // needs its own call; Cancel stays enabled as the way out.
        m_Fra->setEnabled(!m_Cambio.booDeshabilitado);
        m_cmd[0]->setEnabled(!m_Cambio.booDeshabilitado);
    });
    // After the option: a payment letter with stored parts shows them in its
    // disabled fields.
    platform::guarded("MEM_PAN", [&] {
        const std::string* parts[] = {&m_Cambio.strEntidad, &m_Cambio.strSucursal, &m_Cambio.strDC,
                                      &m_Cambio.strCuenta};
        for (int i = 0; i < 4; ++i) {
            m_Txt[i]->setText(QString::fromStdString(*parts[i]));
            m_Txt[i]->setCursorPosition(0);
        }
    });
}

// Choosing the payment letter empties the four boxes, and going back to direct debit enables them
// but does not bring the digits back.
void F_CAMBIARFP::ElegirOpcion(bool p_booDomiciliacion)
{
    platform::quietly([&] {
        for (QLineEdit* box : m_Txt) {
            if (!p_booDomiciliacion) box->clear();
            box->setEnabled(p_booDomiciliacion);
        }
    });
}

bool F_CAMBIARFP::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Digits, backspace and tab; any other character is discarded.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // These keys carry control characters as their text, which the digit test below would
        // discard, so they are let through first. Keys without any text, such as the arrows, pass
        // that test.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (!text.isEmpty() && !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')) return true;
        return false;
    }
    case QEvent::FocusIn:
        colours(box, Qt::white, QColor(0, 0, 255));
        // Queued so that it runs after the event in progress: a mouse click that gives the focus
        // also places the cursor, which would undo a selection made at once.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    case QEvent::FocusOut:
        colours(box, Qt::black, Qt::white);
        box->deselect();
        box->setCursorPosition(0);
        return false;
    default: return QDialog::eventFilter(watched, event);
    }
}

void F_CAMBIARFP::Pulsar(std::int16_t p_intBoton)
{
    // Lets waiting events, such as a queued selectAll, finish before the fields are read.
    QApplication::processEvents();
    bool refused = false;
    const bool ran = platform::guarded("Clik Botón", [&] {
        if (p_intBoton == 0) {
            filing::CambioFormaPago::Pantalla screen;
            screen.booDomiciliacion = m_Opt[0]->isChecked();
            screen.strEntidad = m_Txt[0]->text().toStdString();
            screen.strSucursal = m_Txt[1]->text().toStdString();
            screen.strDC = m_Txt[2]->text().toStdString();
            screen.strCuenta = m_Txt[3]->text().toStdString();
            // A false result from Aceptar means the account was not taken. The dialog then stays
            // open with the digits as typed.
            refused = !m_Cambio.Aceptar(screen);
        } else {
            m_Cambio.Cancelar();
        }
    });
    // Closes only when the action ran through and was not refused. Cancel never sets refused, so
    // for that button a failure alone keeps the dialog open.
    if (ran && !refused) done(p_intBoton == 0 ? Accepted : Rejected);
}

// No control box: only the buttons close the dialog, so Escape does not.
void F_CAMBIARFP::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Turns down close requests from the window system, such as Alt+F4; Pulsar ends the dialog through
// done().
void F_CAMBIARFP::closeEvent(QCloseEvent* event) { event->ignore(); }
