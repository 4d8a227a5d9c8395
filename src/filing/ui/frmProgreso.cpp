/*
 * Shows a long operation's progress in a fixed-size dialog driven by calls from the running
 * operation. Title, message and Cancel text are stored when set and reach the widgets at once only
 * while m_booCargado holds; otherwise showEvent copies them over. That flag is raised by showEvent
 * and dropped by closeEvent, Descargar and Clear. Incrementar adds to the advance, scales it by
 * the total from setTotal and redraws the bar. Pumping events runs waiting handlers inside these
 * calls, so a Cancel click is noted in the middle of an update.
 */
#include "filing/ui/frmProgreso.h"

#include "base/ui/ControlNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmProgreso::frmProgreso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmProgreso");
    setWindowTitle(QStringLiteral("Nombre de la aplicación"));
    setFixedSize(baseui::pixels(5415), baseui::pixels(1950));
    setFont(baseui::formFont(8));

    m_lblProceso = new QLabel(this);
    m_lblProceso->setObjectName("lblProceso");
    m_lblProceso->setAlignment(Qt::AlignCenter);
    m_lblProceso->setWordWrap(true);
    m_lblProceso->setGeometry(baseui::pixels(120), baseui::pixels(120), baseui::pixels(5175), baseui::pixels(465));

    m_fraEtiqueta = new QFrame(this);
    m_fraEtiqueta->setObjectName("fraEtiqueta");
    m_fraEtiqueta->setFrameShape(QFrame::Panel);
    m_fraEtiqueta->setFrameShadow(QFrame::Sunken);
    m_fraEtiqueta->setGeometry(baseui::pixels(210), baseui::pixels(660), baseui::pixels(static_cast<int>(kAnchoMarco)),
                               baseui::pixels(330));

    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setObjectName("lblProgreso");
    m_lblProgreso->setAutoFillBackground(true);
    m_lblProgreso->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 192);"));
    // The bar starts with no width; drawBar later changes the width alone and keeps this height.
    m_lblProgreso->setGeometry(baseui::pixels(10), baseui::pixels(30), 0, baseui::pixels(270));
    m_lblProgreso->hide();

    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setObjectName("lblProcesoGeneral");
    m_lblProcesoGeneral->setGeometry(baseui::pixels(210), baseui::pixels(1200), baseui::pixels(3660), baseui::pixels(420));

    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    m_cmdCancelar->setGeometry(baseui::pixels(3960), baseui::pixels(1170), baseui::pixels(1245), baseui::pixels(435));
    // Without this, Enter could press Cancel, since buttons in a QDialog are auto-default.
    m_cmdCancelar->setAutoDefault(false);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { m_booCancelarPulsado = true; });
}

void frmProgreso::pump() { QApplication::processEvents(); }

void frmProgreso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Raised before the pump below, so a setter called by a handler during that pump already
    // updates the widgets.
    m_booCargado = true;
    m_lblProceso->setText(qt(m_strMensaje));
    setWindowTitle(qt(m_strTitulo));
    m_cmdCancelar->setText(qt(m_strCancelar));
    // The enabled state reaches the button only here, so setHabilitarCancelar has to be called
    // before the window is shown.
    m_cmdCancelar->setEnabled(m_booHabilitarCancelar);
    // One window height above the centred place, as the window was placed.
    if (QScreen* screen = this->screen()) {
        // On a screen 1080 high with a frame of 200, the centred top is 440 and the window goes to
        // 240; max() keeps it from rising above the screen's top edge.
        const QRect area = screen->geometry();
        const QRect frame = frameGeometry();
        move(area.x() + (area.width() - frame.width()) / 2,
             area.y() + std::max(0, (area.height() - frame.height()) / 2 - frame.height()));
    }
    m_lblProgreso->hide();
    pump();
}

// A spontaneous event comes from the window system and is refused. A close() made in code is not
// spontaneous, so it passes and returns the setters to storing only.
void frmProgreso::closeEvent(QCloseEvent* event)
{
    // No close box: only Descargar closes the window.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    m_booCargado = false;
    QDialog::closeEvent(event);
}

void frmProgreso::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;  // Escape does not close it either
    QDialog::keyPressEvent(event);
}

void frmProgreso::setTitulo(const std::string& p_strTitulo)
{
    m_strTitulo = p_strTitulo;
    if (!m_booCargado) return;
    setWindowTitle(qt(p_strTitulo));
    pump();
}

void frmProgreso::setCancelar(const std::string& p_strCancelar)
{
    m_strCancelar = p_strCancelar;
    if (!m_booCargado) return;
    m_cmdCancelar->setText(qt(p_strCancelar));
    pump();
}

void frmProgreso::setMensaje(const std::string& p_strMensaje)
{
    m_strMensaje = p_strMensaje;
    if (!m_booCargado) return;
    m_lblProceso->setText(qt(p_strMensaje));
    pump();
}

// Unlike the title and message, this text is not stored: given before the window is shown, it is
// dropped.
void frmProgreso::setProceso(const std::string& p_strProceso)
{
    if (!m_booCargado) return;
    m_lblProcesoGeneral->setText(qt(p_strProceso));
    m_lblProcesoGeneral->repaint();
    pump();
}

// Starts a new count even while the window is not loaded. A total of zero or less is accepted and
// keeps the bar at width 0.
void frmProgreso::setTotal(std::int32_t p_lngTotal)
{
    m_lngAvance = 0;
    m_lngTotal = p_lngTotal;
    m_dblAncho = 0;
    drawBar();
}

void frmProgreso::drawBar()
{
    m_lblProgreso->resize(baseui::pixels(static_cast<std::int32_t>(std::lround(m_dblAncho))), m_lblProgreso->height());
}

void frmProgreso::Incrementar(std::int32_t p_lngCantidad, const std::string& p_strMensaje)
{
    if (!m_booCargado) return;
    if (m_lblProgreso->isHidden()) m_lblProgreso->show();
    // This exact text means that the current message stays; an empty string would blank it.
    if (p_strMensaje != "@@##~%") setMensaje(p_strMensaje);
    // A negative amount leaves advance and bar alone, but the message is still updated and events
    // still run.
    if (p_lngCantidad >= 0) {
        m_lngAvance += p_lngCantidad;
        if (m_lngTotal <= 0) {
            m_dblAncho = 0;
        } else {
            // With a total of 200 and an advance of 50 the width is 4895 / 200 * 50 = 1223.75
            // twips. An advance of 210 would give 5139.75, beyond the frame, and is cut to 4945.
            m_dblAncho = (kAnchoMarco - 100) / static_cast<double>(m_lngTotal) * static_cast<double>(m_lngAvance);
            if (m_dblAncho > kAnchoMarco) m_dblAncho = kAnchoMarco - 50;
        }
        drawBar();
        m_lblProgreso->repaint();
    }
    pump();
}

void frmProgreso::Avanzar(const std::string& p_strMensaje) { Incrementar(m_lngIncremento, p_strMensaje); }

void frmProgreso::Descargar()
{
    // hide() sends no close event, so the flag is dropped here; the stored texts and the Cancel
    // flag stay readable afterwards.
    m_booCargado = false;
    hide();
    pump();
}

// Resets the stored state without touching the widgets. Total, step and bar width stay as they
// were; setTotal restarts the width.
void frmProgreso::Clear()
{
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_lngAvance = 0;
    m_booHabilitarCancelar = false;
    m_booCancelarPulsado = false;
    m_booCargado = false;
}

void frmProgreso::Mostrar() { show(); }

// isHidden() reads the label's own state, so the answer does not depend on the window being on
// screen.
bool frmProgreso::booBarraVisible() const { return !m_lblProgreso->isHidden(); }
