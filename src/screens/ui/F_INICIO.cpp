// The start-up window, laid out in twips as drawn.
#include "screens/ui/F_INICIO.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "base/ui/ControlNames.h"
#include "runtime/SystemTexts.h"

namespace {

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height, Qt::Alignment alignment)
{
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    made->setAlignment(alignment);
    made->setAttribute(Qt::WA_TranslucentBackground);
    return made;
}

}  // namespace

F_INICIO::F_INICIO(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("F_INICIO");
    setFixedSize(baseui::pixels(4320), baseui::pixels(5565));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(colours);

    lblCaption = label(this, "lblCaption", 90, 0, 4035, 345, Qt::AlignHCenter | Qt::AlignTop);
    lblCaption->setFont(baseui::formFont(18));
    lblAplicacion = label(this, "lblAplicacion", 105, 480, 4035, 1830, Qt::AlignHCenter | Qt::AlignTop);
    lblAplicacion->setFont(baseui::formFont(14.25));
    lblAplicacion->setWordWrap(true);
    lblEjercicio = label(this, "lblEjercicio", 90, 2310, 4035, 330, Qt::AlignHCenter | Qt::AlignTop);
    lblEjercicio->setFont(baseui::formFont(14.25));
    lblMensaje = label(this, "lblMensaje", 15, 5265, 4245, 195, Qt::AlignLeft | Qt::AlignVCenter);
    lblMensaje->setFont(baseui::formFont(8));
}

void F_INICIO::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    lblCaption->setText(QString::fromStdString(strCaption));
    baseui::fitLabelText(lblCaption);
    lblAplicacion->setText(QString::fromStdString(strAplicacion));
    baseui::fitLabelText(lblAplicacion);
    lblEjercicio->setText(QString::fromStdString(strEjercicio));
    baseui::fitLabelText(lblEjercicio);
    strMensaje(runtime::systemText("screens.startingApplication"));
}

void F_INICIO::strMensaje(const std::string& p_strMensaje)
{
    lblMensaje->setText(QString::fromStdString(p_strMensaje + " ..."));
    // Only the progress line changes, so only it is painted again; and not
    // more often than a screen shows frames: steps that follow each other
    // faster than that cost more in painting than in work, and could not be
    // read. The line always holds the latest message for the next paint.
    if (isVisible() && (!m_pintado.isValid() || m_pintado.hasExpired(kIntervaloPintadoMs))) {
        lblMensaje->repaint();
        m_pintado.start();
    }
    QCoreApplication::processEvents();
}

void F_INICIO::Descargar() { close(); }
