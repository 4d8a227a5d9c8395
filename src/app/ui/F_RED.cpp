// The installation-type dialog, laid out in twips as drawn.
#include "app/ui/F_RED.h"

#include "app/ui/InstallationBand.h"
#include "base/ui/ControlNames.h"
#include "runtime/SystemTexts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QFrame* frame(QWidget* parent, const char* name, int left, int top, int width, int height, const QColor& colour)
{
    auto* made = new QFrame(parent);
    made->setObjectName(name);
    made->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    made->setAutoFillBackground(true);
    QPalette colours = made->palette();
    colours.setColor(QPalette::Window, colour);
    made->setPalette(colours);
    return made;
}

QString text(const char* key) { return QString::fromStdString(runtime::systemText(key)); }

}  // namespace

F_RED::F_RED(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("F_RED");
    setFixedSize(baseui::pixels(5460), baseui::pixels(2430));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);
    appui::addInstallationBand(this, 5460);

    QFrame* outer = frame(this, "Frame1", 0, 300, 5505, 2115, QColor(0xC0, 0xC0, 0xC0));
    QFrame* fra = frame(outer, "Fra", 0, 0, 5475, 1515, QColor(0xE0, 0xE0, 0xE0));
    auto* lbl = new QLabel(text("app.installationTypeQuestion"), fra);
    lbl->setObjectName("Lbl");
    lbl->setFont(baseui::formFont(9.75, true));
    lbl->move(baseui::pixels(330), baseui::pixels(150));
    lbl->adjustSize();
    const char* captions[] = {"app.installationLocal", "app.installationNetwork"};
    const int tops[] = {630, 1050};
    const int widths[] = {1950, 2040};
    for (int i = 0; i < 2; ++i) {
        m_optRed[i] = new QRadioButton(text(captions[i]), fra);
        m_optRed[i]->setObjectName(baseui::controlObjectName("optRed", i));
        m_optRed[i]->setFont(baseui::formFont(8.25));
        m_optRed[i]->setGeometry(baseui::pixels(1020), baseui::pixels(tops[i]), baseui::pixels(widths[i] + 600),
                                 baseui::pixels(255));
    }
    m_optRed[0]->setChecked(true);
    auto* cmd = new QPushButton(text("app.installationContinue"), outer);
    cmd->setObjectName("Cmd");
    cmd->setFont(baseui::formFont(8.25));
    cmd->setGeometry(baseui::pixels(3975), baseui::pixels(1620), baseui::pixels(1350), baseui::pixels(405));
    cmd->setDefault(true);
    connect(cmd, &QPushButton::clicked, this, &F_RED::Cmd_Click);
}

void F_RED::Cmd_Click()
{
    booRed = m_optRed[1]->isChecked();
    accept();
}
