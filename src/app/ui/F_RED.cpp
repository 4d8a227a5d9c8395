// The installation-type dialog, laid out in twips as drawn.
#include "app/ui/F_RED.h"

#include "app/ui/InstallationBand.h"
#include "base/ui/ControlNames.h"
#include "runtime/SystemTexts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The dialog asks for one of two installation types and leaves the answer in booRed for the caller
// to read once it is accepted. The constructor draws a frameless window with its own title band,
// two radio buttons and a default button, whose click goes to Cmd_Click.
F_RED::F_RED(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("F_RED");
    setFixedSize(baseui::pixels(5460), baseui::pixels(2430));
    appui::fillBackground(this, appui::kGris);
    appui::addInstallationBand(this, 5460);

    QFrame* outer = appui::colouredFrame(this, "Frame1", 0, 300, 5505, 2115, appui::kGris);
    QFrame* fra = appui::colouredFrame(outer, "Fra", 0, 0, 5475, 1515, appui::kGrisClaro);
    auto* lbl = new QLabel(QString::fromStdString(runtime::systemText("app.installationTypeQuestion")), fra);
    lbl->setObjectName("Lbl");
    lbl->setFont(baseui::formFont(9.75, true));
    lbl->move(baseui::pixels(330), baseui::pixels(150));
    lbl->adjustSize();
    const QString captions[] = {QString::fromStdString(runtime::systemText("app.installationLocal")),
                                QString::fromStdString(runtime::systemText("app.installationNetwork"))};
    const int tops[] = {630, 1050};
    const int widths[] = {1950, 2040};
    // The index carries meaning: 0 is the local and 1 the network installation, and Cmd_Click
    // relies on that order. Sharing the parent fra makes the two buttons exclude each other.
    for (int i = 0; i < 2; ++i) {
        m_optRed[i] = new QRadioButton(captions[i], fra);
        m_optRed[i]->setObjectName(baseui::controlObjectName("optRed", i));
        m_optRed[i]->setFont(baseui::formFont(8.25));
        m_optRed[i]->setGeometry(baseui::pixels(1020), baseui::pixels(tops[i]), baseui::pixels(widths[i] + 600),
                                 baseui::pixels(255));
    }
    // With one button checked from the start, Cmd_Click needs no case for a missing answer.
    m_optRed[0]->setChecked(true);
    QPushButton* cmd = appui::installationButton(outer, -1, runtime::systemText("app.installationContinue"),
            3975, 1620, 1350, 405);
    cmd->setDefault(true);
    connect(cmd, &QPushButton::clicked, this, &F_RED::Cmd_Click);
}

void F_RED::Cmd_Click()
{
    // Written only here, so a dialog rejected with Escape leaves the earlier value, false at
    // first; the result code tells the two apart.
    booRed = m_optRed[1]->isChecked();
    accept();
}
