// The network-folder dialog, laid out in twips as drawn.
#include "app/ui/F_RUTA_BD.h"

#include "base/ui/F_SELECDIRECT.h"
#include "app/ui/InstallationBand.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The dialog takes a folder, typed or browsed for, and returns it in strRuta with booAceptado set
// to true. Examinar only fills the box, while Aceptar tidies the path, creates the folder and
// closes the dialog. Both clear booAceptado first and do their work inside platform::guarded, so
// the flag is true only after a complete acceptance.
F_RUTA_BD::F_RUTA_BD(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("F_RUTA_BD");
    setFixedSize(baseui::pixels(6120), baseui::pixels(2025));
    appui::fillBackground(this, appui::kGris);
    appui::addInstallationBand(this, 6120);

    // The frame starts 15 twips outside the left edge, and -15 + 6135 = 6120 puts its right edge
    // exactly on the dialog's width.
    QFrame* fra =
        appui::colouredFrame(this, baseui::controlObjectName("Fra", 0), -15, 300, 6135, 1095, appui::kGrisClaro);
    auto* lbl = new QLabel(QString::fromStdString(runtime::systemText("app.networkFolderQuestion")), fra);
    lbl->setObjectName(baseui::controlObjectName("Lbl", 1));
    lbl->setFont(baseui::formFont(6.75, true));
    lbl->setWordWrap(true);
    lbl->setGeometry(baseui::pixels(165), baseui::pixels(150), baseui::pixels(4305), baseui::pixels(405));
    baseui::fitLabelText(lbl);
    m_txt = new QLineEdit(fra);
    m_txt->setObjectName(baseui::controlObjectName("Txt", 0));
    m_txt->setFont(baseui::formFont(8.25));
    m_txt->setGeometry(baseui::pixels(135), baseui::pixels(600), baseui::pixels(4335), baseui::pixels(315));
    QPushButton* examinar = appui::installationButton(fra, 0, runtime::systemText("app.browse"), 4575, 555, 1380, 360);
    QPushButton* aceptar = appui::installationButton(this, 1, runtime::systemText("app.accept"), 1665, 1545, 1215, 375);
    QPushButton* cancelar = appui::installationButton(this, 2, runtime::systemText("app.cancel"),
            3210, 1545, 1215, 375);
    aceptar->setDefault(true);
    connect(examinar, &QPushButton::clicked, this, &F_RUTA_BD::Examinar);
    connect(aceptar, &QPushButton::clicked, this, &F_RUTA_BD::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

void F_RUTA_BD::Examinar()
{
    booAceptado = false;
    platform::guarded(runtime::systemText("app.networkFolderTitle"), [&] {
        F_SELECDIRECT chooser(this);
        chooser.strIdioma = runtime::systemLanguage();
        chooser.exec();
        // The box changes only if the chooser was accepted, so backing out keeps what the user had
        // typed.
        if (chooser.booAceptado) m_txt->setText(QString::fromStdString(runtime::trim(chooser.strPath)));
    });
}

void F_RUTA_BD::Aceptar()
{
    booAceptado = false;
    platform::guarded(runtime::systemText("app.networkFolderTitle"), [&] {
        std::string ruta = runtime::trim(m_txt->text().toStdString());
        if (ruta.empty()) {
            platform::MsgBox(runtime::systemText("app.pathMissing"), platform::vb::Information);
            m_txt->setFocus();
            // This leaves the lambda with booAceptado still false and the dialog open for another
            // try.
            return;
        }
        // Removes one trailing separator, so "/srv/datos/" becomes "/srv/datos". The size test
        // keeps a lone "/", which would otherwise turn into an empty path.
        if (ruta.size() > 1 && (ruta.back() == '/' || ruta.back() == '\\')) ruta.pop_back();
        // The folder is created before anything is reported to the caller; on failure strRuta
        // keeps its old value and the typed text stays in the box.
        if (!QLG_FIC::booCrearRuta(ruta)) {
            platform::MsgBox(runtime::systemText("app.cannotCreateFolder", {ruta}), platform::vb::Information,
                             runtime::systemText("app.networkFolderTitle"));
            return;
        }
        // Both results are set before accept, because slots connected to the accepted signal run
        // inside that call and may read them.
        booAceptado = true;
        strRuta = ruta;
        accept();
    });
}
