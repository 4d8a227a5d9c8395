/*
 * Shows the progress of a long operation that runs in the same thread as the window. The caller
 * sets the public options, loads the window and reports steps; each step moves the bar and then
 * handles pending events, so the window repaints and a click on Cancel arrives. Cancel only raises
 * a flag that the caller has to look at. The loaded flag ties it together: steps count only while
 * it is set, and unloading or closing clears it.
 */
#include "base/ui/F_AVANCE.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace baseui {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Handles waiting events in the middle of the caller's work. Other handlers may run here,
// including the closing of this window, so the loaded flag can have changed on return.
void pumpMessages() { QApplication::processEvents(); }

}  // namespace

F_AVANCE::F_AVANCE(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("F_AVANCE");
    setWindowTitle(QStringLiteral("Ardenako Kontseilua"));
    // Fixed dialog border, no control box, not in the task bar, always on top.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setCursor(Qt::BusyCursor);
    setFixedSize(pixels(4740), pixels(1545));

    m_lblTitulo = new QLabel(this);
    m_lblTitulo->setObjectName("lblTitulo");
    m_lblTitulo->setFont(formFont(8.25, true));
    setTwipsGeometry(m_lblTitulo, 90, 150, 4485, 255);
    m_lblMensaje = new QLabel(this);
    m_lblMensaje->setObjectName("lblMensaje");
    m_lblMensaje->setFont(formFont(8.25));
    m_lblMensaje->setWordWrap(true);
    setTwipsGeometry(m_lblMensaje, 180, 600, 3015, 375);
    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    // Child widgets take over the busy cursor of the dialog; the button gets the arrow back to
    // show that it can be pressed.
    m_cmdCancelar->setCursor(Qt::ArrowCursor);
    m_cmdCancelar->setFont(formFont(8.25));
    setTwipsGeometry(m_cmdCancelar, 3360, 570, 1125, 435);
    m_pgb = new QProgressBar(this);
    m_pgb->setObjectName("Pgb");
    m_pgb->setTextVisible(false);
    // The bar fills the lowest 375 twips over the full width, so the fixed size must be set before
    // this line.
    m_pgb->setGeometry(0, height() - pixels(375), width(), pixels(375));
    m_timer = new QTimer(this);

    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });
    // The option is read at each tick: clearing booAutoIncremento halts the bar even while the
    // timer is still running.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (booAutoIncremento) Avanzar(kSinMensaje);
    });
}

void F_AVANCE::strTitulo(const std::string& p_strTitulo)
{
    m_strTitulo = p_strTitulo;
    if (!m_booCargado) return;
    m_lblTitulo->setText(qt(m_strTitulo));
    pumpMessages();
}

void F_AVANCE::strCancelar(const std::string& p_strCancelar)
{
    m_strCancelar = p_strCancelar;
    if (!m_booCargado) return;
    m_cmdCancelar->setText(qt(m_strCancelar));
    pumpMessages();
}

void F_AVANCE::strMensaje(const std::string& p_strMensaje)
{
    m_strMensaje = p_strMensaje;
    if (!m_booCargado) return;
    m_lblMensaje->setText(qt(m_strMensaje));
    pumpMessages();
}

void F_AVANCE::Cargar()
{
    if (m_booCargado) return;
    // Set first, so that a showing of the window during the load does not start it again.
    m_booCargado = true;
    platform::quietly([this] {
        m_lblMensaje->setText(qt(m_strMensaje));
        m_lblTitulo->setText(qt(m_strTitulo));
        m_cmdCancelar->setText(qt(m_strCancelar));
        m_cmdCancelar->setEnabled(booHabilitarCancelar);
        m_cmdCancelar->setVisible(booVisibleCancelar);
    });
    platform::quietly([this] {
        // A maximum below the minimum is raised to it: 50 and 10 give the range 50 to 50, in which
        // no step moves the bar.
        m_pgb->setRange(lngMinimo, std::max(lngMinimo, lngMaximo));
        m_pgb->setValue(lngMinimo);
    });
    platform::quietly([this] {
        if (!booAutoIncremento) return;
        // Seconds to milliseconds: the default of 0.3 becomes 300.
        m_timer->setInterval(static_cast<int>(dblSegundos * 1000));
        m_timer->start();
    });
    platform::quietly([this] {
        // One window height above the vertical centre of the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // On a 1920 by 1080 screen, a 316 by 103 window goes to x = 802 and y = 488 - 103 =
            // 385.
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 - height());
        }
    });
    update();
    pumpMessages();
}

void F_AVANCE::showEvent(QShowEvent* event)
{
    Cargar();
    QDialog::showEvent(event);
}

void F_AVANCE::Avanzar(const std::string& p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }

void F_AVANCE::Incrementar(std::int32_t p_lngValor, const std::string& p_strMensaje)
{
    if (!m_booCargado) return;
    platform::quietly([&] {
        // This message is not stored: a later load shows the last text given to strMensaje again.
        if (p_strMensaje != kSinMensaje) m_lblMensaje->setText(qt(p_strMensaje));
        // A full bar goes back to the minimum and takes its step in the same call: with range 1 to
        // 100 and step 5, it moves from 100 to 6.
        if (m_pgb->value() >= m_pgb->maximum() && booAutoReverse) m_pgb->setValue(m_pgb->minimum());
        if (m_pgb->value() < m_pgb->maximum()) {
            // Added in 64 bits so that a large step cannot overflow, then limited to the maximum:
            // 98 + 5 = 103 becomes 100.
            const std::int64_t next = static_cast<std::int64_t>(m_pgb->value()) + p_lngValor;
            m_pgb->setValue(static_cast<int>(std::min<std::int64_t>(next, m_pgb->maximum())));
        }
    });
    pumpMessages();
}

void F_AVANCE::Descargar(bool p_booAvanceRapido)
{
    if (p_booAvanceRapido && m_booCargado) {
        m_cmdCancelar->setEnabled(false);
        // With both options off, a timer tick handled during the loop can neither move the bar nor
        // send it back to the start. They stay off for the next load unless set again.
        booAutoReverse = false;
        booAutoIncremento = false;
        // A step of zero or less would never reach the end: the bar is then
        // left where it is.
        while (lngIncremento > 0 && m_booCargado && m_pgb->value() < m_pgb->maximum()) Avanzar(kSinMensaje);
    }
    hide();
    Descargado();
}

// Leaves the texts and booCancelarPulsado as they are, so the caller can still ask after unloading
// whether Cancel was pressed. The next showing loads the window anew.
void F_AVANCE::Descargado()
{
    m_timer->stop();
    m_booCargado = false;
}

// Puts the options back to their initial values without touching the controls. Steps are then
// ignored until the next load.
void F_AVANCE::Clear()
{
    lngMinimo = 1;
    lngMaximo = 100;
    lngIncremento = 1;
    booHabilitarCancelar = false;
    booVisibleCancelar = true;
    booAutoReverse = false;
    booAutoIncremento = false;
    dblSegundos = 0.3;
    booCancelarPulsado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_booCargado = false;
}

void F_AVANCE::keyPressEvent(QKeyEvent* event)
{
    // Escape presses Cancel, and only while Cancel can be pressed.
    if (event->key() == Qt::Key_Escape) {
        if (m_cmdCancelar->isEnabled() && m_cmdCancelar->isVisible()) m_cmdCancelar->click();
        // Escape ends here even when Cancel is unavailable; passed on to QDialog, it would dismiss
        // the window while the operation still runs.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_AVANCE::closeEvent(QCloseEvent* event)
{
    Descargado();
    QDialog::closeEvent(event);
}

}  // namespace baseui
