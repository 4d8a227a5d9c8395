/*
 * Passes the calls of a print run on to one progress window, which lives as long as this object.
 * Most of them load the window first and run under quietly, so that trouble with the display does
 * not end the run. The cancelled flag is kept in the window, and both the user's clicks and the
 * termination timer need events to be served, which ProcesarEventos does between records.
 */
#include "printservices/ui/clsGestorProgreso.h"

#include "platform/Failure.h"
#include "printservices/ui/frmProgreso.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace printservices {

clsGestorProgreso::clsGestorProgreso() : m_frmProgreso(std::make_unique<frmProgreso>())
{
    // The default question, which strMensajeCancelacion can replace.
    m_frmProgreso->strMensajeCancelacion = runtime::systemText("printservices.cancelQuestion");
}

clsGestorProgreso::~clsGestorProgreso()
{
    if (m_booCursor) QApplication::restoreOverrideCursor();
    m_frmProgreso->hide();
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) { m_frmProgreso->strIdioma = p_strIdioma; }

void clsGestorProgreso::Mostrar()
{
    platform::quietly([&] {
        m_frmProgreso->Cargar();
        m_frmProgreso->show();
        // Qt stacks override cursors, so a second Mostrar must not add another: the destructor
        // takes off only one.
        if (!m_booCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
        m_booCursor = true;
        // Lets the window be painted before the caller goes on with its work.
        QApplication::processEvents();
    });
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strTexto)
{
    platform::quietly([&] {
        m_frmProgreso->Cargar();
        m_frmProgreso->ProcesoEnCurso(QString::fromStdString(p_strTexto));
    });
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strFichero)
{
    platform::quietly([&] {
        m_frmProgreso->Cargar();
        const QPixmap picture(QString::fromStdString(p_strFichero));
        // A picture that cannot be loaded leaves the present icon in place.
        if (!picture.isNull()) m_frmProgreso->setWindowIcon(QIcon(picture));
        m_frmProgreso->repaint();
    });
}

void clsGestorProgreso::curProgreso(runtime::Currency p_curPorcentaje)
{
    platform::quietly([&] { m_frmProgreso->Progreso(p_curPorcentaje); });
}

runtime::Currency clsGestorProgreso::curProgreso() const
{
    // Halves to the even number, as the runtime's rounding of a currency does.
    const double percent = std::nearbyint(m_frmProgreso->intAnchoBarra() * 100.0 / curAnchoBarra);
    // Works back from the bar's width: 1249 of 4995 is 25.005 and gives 25. The whole percent is
    // then scaled to the raw units of a Currency.
    return runtime::Currency::fromRaw(static_cast<std::int64_t>(percent) * runtime::Currency::Scale);
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTexto)
{
    platform::quietly([&] {
        m_frmProgreso->Cargar();
        m_frmProgreso->setWindowTitle(QString::fromStdString(p_strTexto));
        m_frmProgreso->repaint();
    });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strTexto)
{
    platform::quietly([&] {
        m_frmProgreso->Cargar();
        m_frmProgreso->lblProcesoGeneral()->setText(QString::fromStdString(p_strTexto));
        m_frmProgreso->lblProcesoGeneral()->repaint();
    });
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strTexto)
{
    m_frmProgreso->strMensajeCancelacion = p_strTexto;
}

bool clsGestorProgreso::booCancelado() const { return m_frmProgreso->booCancelado; }

}  // namespace printservices

namespace printservices {

void clsGestorProgreso::AtenderTerminacion(std::function<bool()> p_Pedida)
{
    // A second call replaces the timer, and the earlier one's connection goes with it. The member
    // is declared after m_frmProgreso and so destroyed before it, which keeps the handler from
    // reaching a window that is gone.
    m_tmrTerminacion = std::make_unique<QTimer>();
    QObject::connect(m_tmrTerminacion.get(), &QTimer::timeout, [this, pedida = std::move(p_Pedida)] {
        // An empty function counts as no request.
        if (!pedida || !pedida()) return;
        m_frmProgreso->booCancelado = true;
        // The timer goes on ticking, so a box opened later, or one under the box just closed, is
        // closed at a following tick.
        if (QWidget* caja = QApplication::activeModalWidget()) caja->close();
    });
    m_tmrTerminacion->start(kPausaTerminacionMs);
}

void clsGestorProgreso::ProcesarEventos()
{
    // The clock is not valid before the first call, so that one serves at once. After it, calls at
    // 4 and 9 ms return directly and one at 10 ms serves.
    if (m_relojEventos.isValid() && m_relojEventos.elapsed() < kPausaEventosMs) return;
    // Restarted before the events are served, so a call made from inside a handler within the
    // pause returns at once.
    m_relojEventos.start();
    platform::quietly([] { QApplication::processEvents(); });
}

}  // namespace printservices
