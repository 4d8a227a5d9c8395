// Control names and captions of the Qt forms.
#include "base/ui/ControlNames.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace baseui {

// Divides as floating point before rounding: 100 twips are 6.67 pixels and give 7, where integer
// division would give 6.
int pixels(std::int32_t twips) { return static_cast<int>(std::lround(double(twips) / TwipsPerPixel)); }

void setTwipsGeometry(QWidget* control, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // Each value is rounded by itself, so a right edge may differ by a pixel from its own
    // conversion: left 22 and width 22 give 1 + 1 = 2, while 44 twips give 3.
    control->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

void setBackColour(QWidget* area, const QColor& colour)
{
    // Without this a plain child widget does not paint its own background, and the palette colour
    // would not show.
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
}

QString controlObjectName(const std::string& name, std::int32_t index)
{
    const QString base = QString::fromStdString(name);
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

ControlId controlId(const QWidget* control)
{
    // Reverses controlObjectName(): "txt(0)" gives "txt" and 0, "lbl" gives "lbl" and -1. The
    // first group is greedy, so only the last pair of brackets is read as the index.
    static const QRegularExpression arrayName(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QString name = control->objectName();
    const QRegularExpressionMatch match = arrayName.match(name);
    if (!match.hasMatch()) return {name.toStdString(), -1};
    return {match.captured(1).toStdString(), match.captured(2).toInt()};
}

std::vector<QWidget*> windowControls(const QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        // Qt gives inner widgets of its own names beginning with "qt_", such as a scroll area's
        // viewport.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) controls.push_back(child);
    }
    return controls;
}

// Qt sets this attribute when the widget itself is disabled, not when only its parent is;
// isEnabled() would mix the two.
bool ownEnabled(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

QWidget* findControl(const QWidget* window, const std::string& name, std::int32_t index)
{
    // The index is part of the compared name, so asking for "txt" without an index does not find
    // "txt(0)".
    const QString wanted = controlObjectName(name, index);
    for (QWidget* control : windowControls(window))
        if (control->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return control;
    return nullptr;
}

void raiseMissingControl(const std::string& name, std::int32_t index)
{
    throw platform::Failure(runtime::systemText("base.noSuchControl", {controlObjectName(name, index).toStdString()}),
                            340);
}

void raiseNoSuchProperty() { throw platform::Failure(runtime::systemText("platform.noSuchOperation"), 438); }

bool setCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        return true;
    }
    // Check boxes and radio buttons are covered here too, as they derive from QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
        return true;
    }
    return false;
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // The window's own centre is its offset from the top left corner. In a free area of 1920 by
    // 1040 at the origin, a 400 by 300 window moves to 959 - 199 = 760 and 519 - 149 = 370.
    if (screen) window->move(screen->availableGeometry().center() - window->rect().center());
}

QFont formFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void fitLabelText(QLabel* label, double minimumPoints)
{
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    QFont font = label->font();
    // Quarter points that round to the pixel size already measured draw with
    // the same glyphs, so they do not fit either: only a new pixel size is
    // laid out again.
    int refused = -1;
    // From 8 points with a minimum of 6.5, the sizes 8 down to 6.75 are tried, and 6.5 is then
    // taken without measuring. A font set in pixels reports -1 points and skips the loop.
    while (font.pointSizeF() > minimumPoints) {
        const int pixels = QFontInfo(font).pixelSize();
        if (pixels != refused) {
            const QRect needed = QFontMetrics(font).boundingRect(room, flags, label->text());
            // A one-line label only has to fit across; it grows to its line below.
            const bool fits =
                needed.width() <= room.width() && (!label->wordWrap() || needed.height() <= room.height());
            if (fits) break;
            refused = pixels;
        }
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
    const int line = QFontMetrics(font).height();
    if (!label->wordWrap() && line > room.height()) {
        const int grow = line - room.height();
        // Grows about the middle: for a line of 17 pixels in a room of 14, the top moves up 1 and
        // the bottom down 2.
        label->setGeometry(label->geometry().adjusted(0, -(grow / 2), 0, grow - grow / 2));
    }
}

int entryWidthFor(const QLineEdit& box, const QString& text)
{
    // The box draws its text inside its frame, its text margins and two
    // pixels of its own at each side.
    constexpr int kOwnMargin = 2;
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    // initFrom() copies only the general widget state, so the frame width is added for the style
    // to take into account.
    panel.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    const QRect contents =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box).marginsRemoved(box.textMargins());
    const int around = box.width() - contents.width() + 2 * kOwnMargin;
    const QFontMetrics metrics = box.fontMetrics();
    // A negative bearing means a glyph reaches beyond its advance. Positive ones are ignored: -1
    // on the left and 2 on the right add 1.
    const int overhang = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    return metrics.horizontalAdvance(text) + 1 + overhang + around;
}

QString plainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies the next character as it is, so "&Save && exit" gives "Save &
        // exit". A single mark at the end is dropped.
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 >= caption.size()) break;
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

void WidgetCaptions::setWindowCaption(const std::string& text)
{
    m_window->setWindowTitle(QString::fromStdString(text));
}

bool WidgetCaptions::setControlCaption(const std::string& name, std::int32_t index, const std::string& text)
{
    QWidget* control = findControl(m_window, name, index);
    // False means only that the control was not found; one that exists but has no caption raises
    // failure 438 instead.
    if (!control) return false;
    if (!setCaption(control, QString::fromStdString(text)))
        raiseNoSuchProperty();
    return true;
}

}  // namespace baseui
