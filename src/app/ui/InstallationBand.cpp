// The title band, frames and buttons of the installation dialogs.
#include "app/ui/InstallationBand.h"

#include "base/ui/ControlNames.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace appui {

namespace {

// These helpers build child widgets from twip measures and colour them through their palettes.
// fillBackground does the colouring for both the labels made here and the frames of colouredFrame,
// and addInstallationBand assembles the title band from several such labels. The widgets belong to
// the Qt parent passed in, so callers use the returned pointers without deleting them.
QLabel* filled(QWidget* parent, const char* name, int left, int top, int width, int height, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    fillBackground(label, colour);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}  // namespace

// Both steps are needed: without autoFillBackground a child widget does not paint its Window
// colour. Editing a copy of the palette keeps the other roles.
void fillBackground(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

QFrame* colouredFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                      const QColor& colour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    fillBackground(frame, colour);
    return frame;
}

QPushButton* installationButton(QWidget* parent, int index, const std::string& text, int left, int top, int width,
                                int height)
{
    auto* button = new QPushButton(QString::fromStdString(text), parent);
    button->setObjectName(baseui::controlObjectName("Cmd", index));
    button->setFont(baseui::formFont(8.25));
    button->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    return button;
}

QWidget* addInstallationBand(QWidget* dialog, int widthTwips)
{
    // The pieces are siblings in the dialog, and Qt stacks later siblings on top, so the band must
    // come first, then the white square, the icon and the caption.
    QLabel* band = filled(dialog, "lblBanda", 0, 0, widthTwips, 300, QColor(0, 0, 0x80));
    filled(dialog, "lblFondoIcono", 8, 15, 270, 270, Qt::white);
    auto* icon = new QLabel(dialog);
    icon->setObjectName("imgIcono");
    icon->setGeometry(0, 0, baseui::pixels(285), baseui::pixels(285));
    // Scaling shrinks the 32 by 32 pixmap to the label's size instead of cutting it off.
    icon->setScaledContents(true);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    // The caption starts at 360 and is 420 narrower than the dialog, so it ends 60 twips before
    // the right edge: for 6120, 360 + 5700 = 6060. Its fill matches the band beneath.
    QLabel* caption = filled(dialog, "lblTitulo", 360, 0, widthTwips - 420, 300, QColor(0, 0, 0x80));
    caption->setFont(baseui::formFont(8.25, true));
    caption->setText(QString::fromStdString(runtime::systemText("app.networkInstallation")));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return band;
}

}  // namespace appui
