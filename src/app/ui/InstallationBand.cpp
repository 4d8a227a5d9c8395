// The title band of the installation dialogs.
#include "app/ui/InstallationBand.h"

#include "base/ui/ControlNames.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace appui {

namespace {

QLabel* filled(QWidget* parent, const char* name, int left, int top, int width, int height, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    return label;
}

}  // namespace

QWidget* addInstallationBand(QWidget* dialog, int widthTwips)
{
    QLabel* band = filled(dialog, "lblBanda", 0, 0, widthTwips, 300, QColor(0, 0, 0x80));
    filled(dialog, "lblFondoIcono", 8, 15, 270, 270, Qt::white);
    QLabel* icon = filled(dialog, "imgIcono", 0, 0, 285, 285, Qt::white);
    icon->setAttribute(Qt::WA_TranslucentBackground);
    icon->setAutoFillBackground(false);
    icon->setScaledContents(true);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    QLabel* caption = filled(dialog, "lblTitulo", 360, 0, widthTwips - 420, 300, QColor(0, 0, 0x80));
    caption->setFont(baseui::formFont(8.25, true));
    caption->setText(QString::fromStdString(runtime::systemText("app.networkInstallation")));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return band;
}

}  // namespace appui
