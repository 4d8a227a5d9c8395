/*
 * Paints in memory on a transparent pixmap, first the filled square with its darker outline and
 * then the letter over it.
 */
#include "base/ui/Badge.h"

#include <QPainter>
#include <QPixmap>

#include "base/ui/ControlNames.h"

namespace baseui {

QIcon badge(const QColor& colour, const QString& letter)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    // The half-pixel inset puts the one-pixel outline on whole pixels, 0 to 1 and 15 to 16, so no
    // edge is cut.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(formFont(7, true));
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

}  // namespace baseui
