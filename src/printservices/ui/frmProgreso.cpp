/*
 * Shows how far a long process has come and repaints step, bar and percentage on the spot, so that
 * they appear even while the caller gives the event loop no turn. Progreso runs Cargar first, and
 * the first Cargar clears the title and the step, so a caller sets those after it. Step texts
 * enter through ProcesoEnCurso, which draws them or leaves them to the timer; both ways end in
 * DibujarProceso. The Cancel button and the user's close ask the same question, and a Yes sets
 * booCancelado, which nothing here sets back.
 */
#include "printservices/ui/frmProgreso.h"

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace printservices {

namespace {

QFrame* greyFrame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    baseui::setTwipsGeometry(frame, left, top, width, height);
    baseui::setBackColour(frame, QColor(0xE0, 0xE0, 0xE0));
    return frame;
}

}  // namespace

frmProgreso::frmProgreso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmProgreso");
    setWindowTitle(QStringLiteral("Nombre de la aplicación"));
    setFixedSize(baseui::pixels(5235), baseui::pixels(2190));
    setFont(baseui::formFont(8.25));
    // Showing the window must not take the focus from the one the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_frame1 = greyFrame(this, "Frame1", 0, 0, 5265, 1575);
    m_lblProceso = new QLabel(m_frame1);
    m_lblProceso->setObjectName("lblProceso");
    m_lblProceso->setAlignment(Qt::AlignCenter);
    m_lblProceso->setWordWrap(true);
    baseui::setTwipsGeometry(m_lblProceso, 210, 270, 4875, 555);

    m_fraEtiqueta = greyFrame(m_frame1, "fraEtiqueta", 150, 930, kAnchoBarra, 540);
    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setObjectName("lblProgreso");
    baseui::setBackColour(m_lblProgreso, QColor(0x00, 0x00, 0xFF));
    baseui::setTwipsGeometry(m_lblProgreso, kIzquierdaBarra, 160, 0, 315);
    m_lblProgreso->hide();

    m_lblPorcentajeProgreso = new QLabel(m_fraEtiqueta);
    m_lblPorcentajeProgreso->setObjectName("lblPorcentajeProgreso");
    m_lblPorcentajeProgreso->setFont(baseui::formFont(8.25, true));
    m_lblPorcentajeProgreso->setAlignment(Qt::AlignCenter);
    m_lblPorcentajeProgreso->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    baseui::setTwipsGeometry(m_lblPorcentajeProgreso, kIzquierdaBarra, 210, 0, 195);
    m_lblPorcentajeProgreso->hide();

    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setObjectName("cmdCancelar");
    // Otherwise QDialog could take this as its default button, and Enter would press it.
    m_cmdCancelar->setAutoDefault(false);
    baseui::setTwipsGeometry(m_cmdCancelar, 3660, 1680, 1485, 435);

    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setObjectName("lblProcesoGeneral");
    baseui::setTwipsGeometry(m_lblProcesoGeneral, 180, 1800, 3315, 255);

    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        // A confirmed Cancel only raises the flag: the window stays open until the caller sees it
        // and stops.
        if (booConfirmarCancelacion()) booCancelado = true;
    });

    m_tmrProceso = new QTimer(this);
    m_tmrProceso->setSingleShot(true);
    connect(m_tmrProceso, &QTimer::timeout, this, &frmProgreso::DibujarProceso);
}

// Say a step was drawn at 0 ms. One told at 15 starts the timer for the 25 ms left; one told at 30
// only replaces the pending text, and that text is drawn at 40. If the event loop gets no turn by
// then, the next call after the pause draws instead of the timer.
void frmProgreso::ProcesoEnCurso(const QString& p_strTexto)
{
    m_strProcesoPendiente = p_strTexto;
    // Before the first drawing the clock is not valid; that counts as a full pause, so the first
    // step is drawn at once.
    const qint64 pasado = m_relojProceso.isValid() ? m_relojProceso.elapsed() : kPausaDibujoMs;
    if (pasado >= kPausaDibujoMs) {
        DibujarProceso();
        return;
    }
    if (!m_tmrProceso->isActive()) m_tmrProceso->start(static_cast<int>(kPausaDibujoMs - pasado));
}

void frmProgreso::DibujarProceso()
{
    // When a call draws directly while the timer is still running, the timer would only draw the
    // same text again.
    m_tmrProceso->stop();
    m_lblProceso->setText(m_strProcesoPendiente);
    m_lblProceso->repaint();
    m_relojProceso.start();
}

void frmProgreso::Cargar()
{
    if (m_booCargado) return;
    m_booCargado = true;
    // Anything but "C", compared without outer blanks or case, gives "E", an empty strIdioma
    // included. It is read only once, so it has to be set before the first Cargar or Progreso.
    const std::string language = runtime::trimUpper(strIdioma) == "C" ? "C" : "E";
    m_cmdCancelar->setText(QString::fromStdString(runtime::systemTextIn(language, "printservices.progressCancel")));
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setWindowTitle(QString());
    // A step still waiting from before the load is dropped along with its text.
    m_tmrProceso->stop();
    m_strProcesoPendiente.clear();
    m_lblProceso->clear();
    m_intAnchoBarra = 0;
    m_lblProgreso->resize(0, m_lblProgreso->height());
    repaint();
}

// isHidden tells whether the bar itself was hidden; isVisible would also be false whenever the
// window is not on screen.
bool frmProgreso::booBarraVisible() const { return !m_lblProgreso->isHidden(); }

std::string frmProgreso::strPorcentaje() const { return m_lblPorcentajeProgreso->text().toStdString(); }

// Measures the text the label holds now, so the text must be set before the call. The left edge
// used is the current one; Progreso corrects it afterwards where centring needs the new width.
void frmProgreso::colocarPorcentaje()
{
    m_intAnchoPorcentaje = baseui::twips(m_lblPorcentajeProgreso->fontMetrics().horizontalAdvance(
        m_lblPorcentajeProgreso->text()));
    baseui::setTwipsGeometry(m_lblPorcentajeProgreso, m_intIzquierdaPorcentaje, 210, m_intAnchoPorcentaje, 195);
}

// At 50 the bar is 4995 / 2 = 2497.5, rounded to 2498 twips, and the text is centred on 1249 + 60
// = 1309 from the frame's left. From 100 up the bar is full and the text stays "100%".
void frmProgreso::Progreso(runtime::Currency p_curPorcentaje)
{
    Cargar();
    const double p = p_curPorcentaje.toDouble();
    // A negative width is refused: the bar keeps its width.
    if (p < 0) return;
    if (p > 0 && p == m_dblMostrado) return;
    if (p >= 100) {
        m_intAnchoBarra = kAnchoBarra;
        m_lblPorcentajeProgreso->setText(QStringLiteral("100%"));
        m_intIzquierdaPorcentaje = kAnchoBarra / 2 + kIzquierdaBarra;
        colocarPorcentaje();
        // The left edge held the bar's middle until here; half the measured text is taken off to
        // centre it.
        m_intIzquierdaPorcentaje -= m_intAnchoPorcentaje / 2;
    } else if (p == 0) {
        m_lblProgreso->hide();
        m_lblPorcentajeProgreso->hide();
        m_intIzquierdaPorcentaje = kIzquierdaBarra;
        m_intAnchoBarra = 0;
        m_lblProgreso->resize(0, m_lblProgreso->height());
        colocarPorcentaje();
        // With -1 kept, the next positive value is drawn even if it equals the one shown before
        // hiding. The label keeps its old text, which strPorcentaje still returns.
        m_dblMostrado = -1;
        return;
    } else {
        m_intAnchoBarra = static_cast<int>(std::lround(p * kAnchoBarra / 100));
        m_lblPorcentajeProgreso->setText(QString::fromStdString(regional::generalNumber(p) + "%"));
        // A bar this short has no room for centred text: at 5 it is 250 twips wide. The text
        // starts at the bar's left edge instead.
        if (p < 6) {
            m_intIzquierdaPorcentaje = kIzquierdaBarra;
            colocarPorcentaje();
        } else {
            colocarPorcentaje();
            m_intIzquierdaPorcentaje = static_cast<int>(std::lround(p * kAnchoBarra / 100 / 2)) + kIzquierdaBarra -
                                       m_intAnchoPorcentaje / 2;
        }
    }
    baseui::setTwipsGeometry(m_lblProgreso, kIzquierdaBarra, 160, m_intAnchoBarra, 315);
    baseui::setTwipsGeometry(m_lblPorcentajeProgreso, m_intIzquierdaPorcentaje, 210, m_intAnchoPorcentaje, 195);
    m_lblProgreso->show();
    m_lblPorcentajeProgreso->show();
    m_lblPorcentajeProgreso->raise();
    // The bar is painted before the percentage, which lies over it with a transparent background.
    m_lblProgreso->repaint();
    m_lblPorcentajeProgreso->repaint();
    m_dblMostrado = p;
}

bool frmProgreso::booConfirmarCancelacion()
{
    return platform::MsgBox(strMensajeCancelacion, platform::vb::YesNo + platform::vb::Question,
                            windowTitle().toStdString()) == platform::vb::Yes;
}

// A No leaves the window open. A Yes sets the same flag as the Cancel button, but here the window
// closes as well.
void frmProgreso::closeEvent(QCloseEvent* event)
{
    // The user's close asks the cancellation question; the program's own does not.
    if (event->spontaneous()) {
        if (!booConfirmarCancelacion()) {
            event->ignore();
            return;
        }
        booCancelado = true;
    }
    QDialog::closeEvent(event);
}

void frmProgreso::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape by rejecting, which hides the window with booCancelado still
    // false.
    if (event->key() == Qt::Key_Escape) return;  // only Cancel or the close box cancel
    QDialog::keyPressEvent(event);
}

}  // namespace printservices
