/*
 * Builds a fixed-size notice in code, shows it and records which of two radio buttons was chosen.
 * The constructor gives each text a built-in Spanish caption and an "M" tag; the message table's
 * captions come at the first show, because the caller sets objGesMsg after construction. Accepting
 * ends the dialog with the choice in intOpcion, while closing the window leaves intOpcion as it
 * was.
 */
#include "updates/ui/frmAviso.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "updates/clsGesMsgDll.h"
#include "updates/ui/MexlunCaptions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

frmAviso::frmAviso(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAviso");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(9));
    setFixedSize(baseui::pixels(7200), baseui::pixels(5460));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));

    // Title and picture are children of the header, so their positions count from its corner: 180
    // + 540 + 180 fills its height of 900.
    auto* header = new QWidget(this);
    header->setObjectName("fraCabecera");
    baseui::setBackColour(header, Qt::white);
    baseui::setTwipsGeometry(header, 0, 0, 7200, 900);
    auto* title = new QLabel("Proceso de actualización de la aplicación", header);
    title->setObjectName("lbl(0)");
    title->setFont(baseui::formFont(11.25, true));
    title->setWordWrap(true);
    updatesui::setTag(title, "M1");
    baseui::setTwipsGeometry(title, 240, 180, 5400, 540);
    auto* picture = new QLabel(header);
    picture->setObjectName("img(0)");
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    baseui::setTwipsGeometry(picture, 6300, 150, 600, 600);

    auto* failure = new QLabel("El proceso de búsqueda de actualización automática no se ha completado correctamente.", this);
    failure->setObjectName("lbl(1)");
    failure->setWordWrap(true);
    failure->setStyleSheet("color: #C00000;");
    updatesui::setTag(failure, "M65");
    baseui::setTwipsGeometry(failure, 240, 1050, 6720, 900);
    auto* prompt = new QLabel("Elija la opción que desea hacer a continuación", this);
    prompt->setObjectName("lbl(2)");
    prompt->setFont(baseui::formFont(9, true));
    updatesui::setTag(prompt, "M66");
    baseui::setTwipsGeometry(prompt, 240, 2040, 6720, 300);
    // Entry i of tags belongs to entry i of options, and cmdAceptar_Click relies on index 1 being
    // the one that switches the search off.
    const char* options[2] = {"Reintentar la búsqueda.", "Desactivar la opción de búsqueda automática"};
    const char* tags[2] = {"M67", "M68"};
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        m_opt[i]->setObjectName(baseui::controlObjectName("opt", i));
        updatesui::setTag(m_opt[i], tags[i]);
        // Rows start at 2460 and 2820; the second ends at 3120, above the explanation at 3300.
        baseui::setTwipsGeometry(m_opt[i], 480, 2460 + i * 360, 6480, 300);
    }
    auto* explanation = new QLabel("Si desactiva la búsqueda automática deberá buscar posibles actualizaciones.", this);
    explanation->setObjectName("lblAviso");
    explanation->setWordWrap(true);
    updatesui::setTag(explanation, "M69");
    baseui::setTwipsGeometry(explanation, 240, 3300, 6720, 1200);
    auto* accept = new QPushButton("&Aceptar", this);
    accept->setObjectName("cmdAceptar");
    updatesui::setTag(accept, "M70");
    baseui::setTwipsGeometry(accept, 5640, 4740, 1320, 420);
    connect(accept, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
}

void frmAviso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag goes up before loading, so even a failed load
    // is not repeated.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmAviso::Form_Load()
{
    platform::Failure failure;
    if (!platform::catchFailure(
            [&] {
                // Without a message table the built-in captions stay. Labels are fitted last,
                // since the loaded texts may be longer.
                if (!objGesMsg) return;
                setWindowTitle(QString::fromStdString(objGesMsg->strMensaje(56, "Gestión de actualizaciones")));
                updatesui::CargarMensajesFormulario(*objGesMsg, this);
                updatesui::fitWrappedLabels(this);
            },
            failure))
        platform::MsgBox(failure.description() + "\r\nen frmAviso.Form_Load.\r\n", platform::vb::Information, "Error");
}

void frmAviso::cmdAceptar_Click()
{
    // Neither button starts checked, so accepting without a choice keeps 0, a retry.
    if (m_opt[1]->isChecked()) intOpcion = 1;
    accept();
}

void frmAviso::closeEvent(QCloseEvent* event)
{
    // Drops only this notice's share: MostrarAviso passes a pointer with an empty deleter, so the
    // table lives on.
    QDialog::closeEvent(event);
    objGesMsg.reset();
}
