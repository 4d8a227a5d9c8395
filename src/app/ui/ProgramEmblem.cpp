// The emblem is painted, not loaded: a shield in the council's colours.
#include "app/ui/ProgramEmblem.h"

#include <QPainter>
#include <QPainterPath>

namespace appui {

QPixmap councilEmblem(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.height() * 0.72;
    const double x = (size.width() - w) / 2.0;
    const double h = size.height() - 8.0;
    QPainterPath shield;
    shield.moveTo(x, 4);
    shield.lineTo(x + w, 4);
    shield.lineTo(x + w, 4 + h * 0.55);
    shield.quadTo(x + w, 4 + h * 0.85, x + w / 2, 4 + h);
    shield.quadTo(x, 4 + h * 0.85, x, 4 + h * 0.55);
    shield.closeSubpath();
    painter.setPen(QPen(QColor(90, 60, 10), 3));
    painter.setBrush(QColor(180, 20, 30));
    painter.drawPath(shield);
    // A green band and an oak of three crowns: the council's arms, plainly drawn.
    painter.setClipPath(shield);
    painter.fillRect(QRectF(x, 4 + h * 0.62, w, h * 0.14), QColor(20, 110, 50));
    painter.setClipping(false);
    painter.setBrush(QColor(240, 200, 60));
    painter.setPen(QPen(QColor(90, 60, 10), 2));
    const double cx = x + w / 2;
    painter.drawRect(QRectF(cx - w * 0.04, 4 + h * 0.35, w * 0.08, h * 0.27));
    for (double dx : {-0.16, 0.0, 0.16})
        painter.drawEllipse(QPointF(cx + dx * w, 4 + h * (dx == 0.0 ? 0.22 : 0.3)), w * 0.12, w * 0.1);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    // Drawn large enough for its strokes; smaller sizes are scaled down.
    for (int side : {32, 64}) icon.addPixmap(councilEmblem(QSize(side, side)));
    return icon;
}

}  // namespace appui
