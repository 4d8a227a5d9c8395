// Small pictures drawn with a painter on a 16 x 16 pixmap.
#include "lists/ui/ListIcons.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace listsui {

namespace {

// Runs the given drawing on a fresh pixmap and wraps the result as an icon. Every picture below
// goes through it, so size, transparency and smoothing are set in one place. The callback has
// finished by the time this returns and is not kept.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 16);
    // A new pixmap starts with undefined pixels, so it is cleared before anything is drawn; what
    // the drawing leaves untouched stays see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

QIcon triangle(bool up, QColor colour)
{
    return drawn([=](QPainter& p) {
        QPainterPath path;
        if (up) {
            path.moveTo(8, 3);
            path.lineTo(14, 13);
            path.lineTo(2, 13);
        } else {
            path.moveTo(2, 3);
            path.lineTo(14, 3);
            path.lineTo(8, 13);
        }
        path.closeSubpath();
        p.fillPath(path, colour);
    });
}

}  // namespace

QIcon iconoBuscar()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
    });
}

QIcon iconoOrdenar()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawLine(QPointF(4, 2), QPointF(4, 14));
        p.drawLine(QPointF(1, 11), QPointF(4, 14));
        p.drawLine(QPointF(7, 11), QPointF(4, 14));
        p.setPen(QPen(Qt::black, 1.5));
        // The bars grow downwards: y of 3, 7 and 11 gives lengths of 2, 4 and 6, ending at x = 11,
        // 13 and 15.
        for (int y : {3, 7, 11}) p.drawLine(QPointF(9, y), QPointF(9 + (y + 1) / 2, y));
    });
}

QIcon iconoImprimir()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // Corners on half pixels let the antialiased outline, 1 wide, fill whole pixels instead of
        // blurring over two.
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        // Drawn last, so the sheet lies over the grey body, which reaches down to y = 12.5.
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    });
}

QIcon iconoMarcaNif() { return drawn([](QPainter& p) { p.setBrush(QColor(0, 128, 0)); p.drawEllipse(QRectF(3, 3, 10, 10)); }); }
QIcon iconoMarcaError() { return drawn([](QPainter& p) { p.setBrush(QColor(200, 0, 0)); p.drawEllipse(QRectF(3, 3, 10, 10)); }); }
QIcon iconoAscendente() { return triangle(true, QColor(0, 0, 128)); }
QIcon iconoDescendente() { return triangle(false, QColor(128, 0, 0)); }

}  // namespace listsui
