// The progress panel, laid out in twips as drawn, with its raised frame.
#include "app/ui/F_MENSAJES.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

#include "base/ui/ControlNames.h"

using baseui::pixels;

// A frameless tool window shows a message and a progress bar that its owner moves forward by
// calls. The owner sets the message and the maximum, then calls Incrementar once per step,
// counting from the 0 set here. Each show centres the panel over its parent, and paintEvent draws
// the raised edge that replaces a window frame.
F_MENSAJES::F_MENSAJES(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("F_MENSAJES");
    setFixedSize(pixels(4680), pixels(1515));
    lbl = new QLabel(this);
    lbl->setObjectName(baseui::controlObjectName("lbl", 0));
    lbl->setGeometry(pixels(240), pixels(420), pixels(4215), pixels(315));
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setFont(baseui::formFont(8.25, true));
    lbl->setAttribute(Qt::WA_TranslucentBackground);
    QPalette text = lbl->palette();
    text.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    lbl->setPalette(text);
    pgb = new QProgressBar(this);
    pgb->setObjectName("pgb");
    pgb->setGeometry(pixels(225), pixels(840), pixels(4215), pixels(330));
    pgb->setTextVisible(false);
    pgb->setMinimum(0);
    pgb->setValue(pgb->minimum());
}

void F_MENSAJES::strMensaje(const std::string& p_strMensaje) { lbl->setText(QString::fromStdString(p_strMensaje)); }

// The current value is not set back to 0 here. A maximum of 0 equals the minimum, which Qt shows
// as a busy indicator.
void F_MENSAJES::lngMaximo(std::int32_t p_lngMaximo) { pgb->setMaximum(p_lngMaximo); }

// QProgressBar ignores values above its maximum, so with a maximum of 3 a fourth call leaves the
// bar full.
void F_MENSAJES::Incrementar() { pgb->setValue(pgb->value() + 1); }

void F_MENSAJES::showEvent(QShowEvent* event)
{
    // Without a parent there is nothing to centre on, and the position is left alone.
    if (QWidget* owner = parentWidget()) {
        const QRect around = owner->frameGeometry();
        move(around.x() + (around.width() - width()) / 2, around.y() + (around.height() - height()) / 2);
    }
    QWidget::showEvent(event);
}

void F_MENSAJES::paintEvent(QPaintEvent*)
{
    // Light lines at the top and left and dark ones at the bottom and right make the panel look
    // raised; the dark pair comes last and covers the shared corners.
    QPainter painter(this);
    const int last = width() - 1, bottom = height() - 1;
    painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 2));
    painter.drawLine(0, 1, last, 1);
    painter.drawLine(1, 0, 1, bottom);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 2));
    painter.drawLine(0, bottom, last, bottom);
    painter.drawLine(last, 0, last, bottom);
}
