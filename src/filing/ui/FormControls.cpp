/*
 * Gives the filing windows a grey background, a fixed-pitch font and plain text printing.
 */
#include "filing/ui/FormControls.h"

#include <QPainter>
#include <QPrinter>

namespace filingui {

void paintGrey(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    widget->setPalette(palette);
}

QFont fixedFont(double points)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(points);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

bool printLines(QPrinter& printer, const std::vector<std::string>& lines, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The font is tied to the printer so that the line height is measured in its resolution, not
    // the screen's.
    painter.setFont(QFont(font, &printer));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    // y is a baseline, so the first line starts one line height down. With a height of 1000 and
    // lines of 300, baselines fall at 300, 600 and 900; 1200 opens a new page.
    int y = lineHeight;
    for (const std::string& line : lines) {
        if (y > painter.viewport().height()) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, QString::fromStdString(line));
        y += lineHeight;
    }
    painter.end();
    return true;
}

}  // namespace filingui
