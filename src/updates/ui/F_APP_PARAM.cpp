/*
 * Shows the settings of a program in a dialog with four selectors on the left and one page for
 * each, of which one is visible at a time. The constructor only builds the controls; the first
 * showing loads the values into m_dialog and copies them to the controls. From then on the edits
 * live in the controls until the accept button copies them back and lets m_dialog.booAceptar
 * decide whether the dialog may close. Clicks on the selectors, the hover underline and the
 * tidying of the interval box pass through eventFilter.
 */
#include "updates/ui/F_APP_PARAM.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "updates/ui/F_ESC_CARPETA.h"
#include "updates/ui/MexlunCaptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

// The widgets are owned through their Qt parents, so nothing is deleted by hand. The captions
// given here are the Spanish ones and stay when m_dialog has no objGesMsg, as Form_Load calls
// CargarMensajesFormulario only with one.
F_APP_PARAM::F_APP_PARAM(ParamAppDialog& p_Dialogo, QWidget* parent) : QDialog(parent), m_dialog(p_Dialogo)
{
    setObjectName("F_APP_PARAM");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(8700), baseui::pixels(5460));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));

    auto* program = new QWidget(this);
    program->setObjectName("fraAplicacion");
    baseui::setBackColour(program, QColor(0x80, 0x80, 0x80));
    baseui::setTwipsGeometry(program, 0, 0, 2760, 960);
    auto* icon = new QLabel(program);
    icon->setObjectName("imgAplicacion");
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    baseui::setTwipsGeometry(icon, 120, 180, 540, 540);
    m_lblAplicacion = new QLabel(program);
    m_lblAplicacion->setObjectName("lblAplicacion");
    m_lblAplicacion->setStyleSheet("color: white;");
    baseui::setTwipsGeometry(m_lblAplicacion, 720, 120, 1980, 720);
    auto* description = new QWidget(this);
    baseui::setBackColour(description, Qt::white);
    baseui::setTwipsGeometry(description, 2760, 0, 5940, 960);
    m_lblDescripcion = new QLabel(description);
    m_lblDescripcion->setObjectName("lblDescripcion");
    m_lblDescripcion->setWordWrap(true);
    m_lblDescripcion->setFont(baseui::formFont(8.25, true));
    m_lblDescripcion->setStyleSheet("color: #000080;");
    m_lblDescripcion->installEventFilter(this);
    baseui::setTwipsGeometry(m_lblDescripcion, 180, 90, 5640, 780);

    auto* panel = new QWidget(this);
    panel->setObjectName("fraPanel");
    baseui::setBackColour(panel, Qt::white);
    baseui::setTwipsGeometry(panel, 0, 960, 2760, 4500);
    panel->installEventFilter(this);
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_BrowserReload, QStyle::SP_DriveNetIcon,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_FileIcon};
    const char* selectors[4] = {"Actualizaciones automáticas", "Tipo de instalación de la aplicación",
                                "Copia de seguridad automática", "Archivo de configuración"};
    const char* selectorTags[4] = {"M2", "M3", "M4", "M5"};
    // The index ties everything together: picture, label, page and description number i belong to
    // the same topic, so a new selector or another order must be carried through all four arrays.
    // Rows are 1020 apart, which puts the last picture at 240 + 3 * 1020 = 3300 inside a panel
    // 4500 high.
    for (int i = 0; i < 4; ++i) {
        m_imgOpc[i] = new QLabel(panel);
        m_imgOpc[i]->setObjectName(baseui::controlObjectName("imgOpc", i));
        m_imgOpc[i]->setPixmap(style()->standardIcon(icons[i]).pixmap(28, 28));
        m_imgOpc[i]->setCursor(Qt::PointingHandCursor);
        baseui::setTwipsGeometry(m_imgOpc[i], 180, 240 + i * 1020, 480, 480);
        m_lblOpcion[i] = new QLabel(QString::fromUtf8(selectors[i]), panel);
        m_lblOpcion[i]->setObjectName(baseui::controlObjectName("lblOpcion", i));
        m_lblOpcion[i]->setWordWrap(true);
        m_lblOpcion[i]->setCursor(Qt::PointingHandCursor);
        updatesui::setTag(m_lblOpcion[i], selectorTags[i]);
        baseui::setTwipsGeometry(m_lblOpcion[i], 720, 180 + i * 1020, 1920, 600);
        // The filters go on once both widgets of the row exist, because eventFilter consults the
        // label even when the picture was hit.
        m_imgOpc[i]->installEventFilter(this);
        m_lblOpcion[i]->installEventFilter(this);
    }

    // The four pages share one rectangle and lie on top of each other; SeleccionarPagina leaves
    // just one visible. They end at 1080 + 3660 = 4740, above the buttons at 4920.
    for (int i = 0; i < 4; ++i) {
        m_fraOpciones[i] = new QWidget(this);
        m_fraOpciones[i]->setObjectName(baseui::controlObjectName("fraOpciones", i));
        baseui::setTwipsGeometry(m_fraOpciones[i], 2880, 1080, 5700, 3660);
        m_fraOpciones[i]->installEventFilter(this);
    }
    const char* checks[3] = {"Comprobar siempre", "Comprobar cada cierto número de días", "No comprobar nunca"};
    const char* checkTags[3] = {"M10", "M11", "M12"};
    for (int i = 0; i < 3; ++i) {
        m_optComprobar[i] = new QRadioButton(QString::fromUtf8(checks[i]), m_fraOpciones[0]);
        m_optComprobar[i]->setObjectName(baseui::controlObjectName("optComprobar", i));
        updatesui::setTag(m_optComprobar[i], checkTags[i]);
        // The second option is narrower to leave room for the interval box on its row: it ends at
        // 240 + 4260 = 4500, the box starts at 4620, and both have their top at 780.
        baseui::setTwipsGeometry(m_optComprobar[i], 240, 300 + i * 480, i == 1 ? 4260 : 5220, 330);
        connect(m_optComprobar[i], &QRadioButton::toggled, this, [this] { ActualizarHabilitados(); });
    }
    m_txtIntervalo = new QLineEdit(m_fraOpciones[0]);
    m_txtIntervalo->setObjectName("txtIntervalo");
    m_txtIntervalo->setAlignment(Qt::AlignRight);
    // Three characters at most, so no interval above 999 can be entered.
    m_txtIntervalo->setMaxLength(3);
    m_txtIntervalo->installEventFilter(this);
    baseui::setTwipsGeometry(m_txtIntervalo, 4620, 780, 660, 330);

    const char* kinds[2] = {"Instalación local", "Instalación en red"};
    const char* kindTags[2] = {"M6", "M7"};
    for (int i = 0; i < 2; ++i) {
        m_optTipoInstalacion[i] = new QRadioButton(QString::fromUtf8(kinds[i]), m_fraOpciones[1]);
        m_optTipoInstalacion[i]->setObjectName(baseui::controlObjectName("optTipoInstalacion", i));
        updatesui::setTag(m_optTipoInstalacion[i], kindTags[i]);
        baseui::setTwipsGeometry(m_optTipoInstalacion[i], 240, 300 + i * 480, 5220, 330);
        connect(m_optTipoInstalacion[i], &QRadioButton::toggled, this, [this] { ActualizarHabilitados(); });
    }
    // This already fires toggled, before the folder box and its button are made.
    // ActualizarHabilitados returns early in that case, which relies on those pointers being null
    // until they are set.
    m_optTipoInstalacion[0]->setChecked(true);
    m_cmdCarpetaRed = new QPushButton("...", m_fraOpciones[1]);
    m_cmdCarpetaRed->setObjectName("cmdCarpetaRed");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one. It is turned off on all the buttons of this form.
    m_cmdCarpetaRed->setAutoDefault(false);
    baseui::setTwipsGeometry(m_cmdCarpetaRed, 240, 1320, 480, 345);
    connect(m_cmdCarpetaRed, &QPushButton::clicked, this, [this] { cmdCarpetaRed_Click(); });
    m_txtCarpetaRed = new QLineEdit(m_fraOpciones[1]);
    m_txtCarpetaRed->setObjectName("txtCarpetaRed");
    baseui::setTwipsGeometry(m_txtCarpetaRed, 780, 1320, 4680, 345);

    m_chkCSA = new QCheckBox("Activar copia de seguridad automática", m_fraOpciones[2]);
    m_chkCSA->setObjectName("chkCSA");
    updatesui::setTag(m_chkCSA, "M13");
    baseui::setTwipsGeometry(m_chkCSA, 240, 300, 5220, 330);
    auto* deleteButton = new QPushButton(m_fraOpciones[2]);
    deleteButton->setObjectName("cmdCSA");
    deleteButton->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton->setAutoDefault(false);
    baseui::setTwipsGeometry(deleteButton, 240, 900, 480, 420);
    // This acts at the click and does not wait for the accept button, so cancelling the dialog
    // afterwards does not take it back.
    connect(deleteButton, &QPushButton::clicked, this, [this] { m_dialog.BorrarArchivoCSA(); });
    auto* deleteLabel = new QLabel("Eliminar el archivo donde se almacenan las copias de seguridad automáticas",
                                   m_fraOpciones[2]);
    deleteLabel->setObjectName("lblCSA");
    deleteLabel->setWordWrap(true);
    updatesui::setTag(deleteLabel, "M14");
    baseui::setTwipsGeometry(deleteLabel, 840, 900, 4620, 600);

    auto* openIni = new QPushButton(m_fraOpciones[3]);
    openIni->setObjectName("cmdArchivoConfiguracion");
    openIni->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    openIni->setAutoDefault(false);
    baseui::setTwipsGeometry(openIni, 240, 300, 480, 420);
    connect(openIni, &QPushButton::clicked, this, [this] {
        platform::quietly([&] { B_API::booAbrirConProgramaAsociado(m_dialog.strIni); });
    });
    m_lblArchivoConfiguracion = new QLabel(m_fraOpciones[3]);
    m_lblArchivoConfiguracion->setObjectName("lblArchivoConfiguracion");
    m_lblArchivoConfiguracion->setWordWrap(true);
    m_lblArchivoConfiguracion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    baseui::setTwipsGeometry(m_lblArchivoConfiguracion, 840, 300, 4620, 1200);

    const char* buttons[2] = {"&Aceptar", "&Cancelar"};
    const char* buttonTags[2] = {"M8", "M9"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i]), this);
        button->setObjectName(baseui::controlObjectName("cmd", i));
        button->setAutoDefault(false);
        updatesui::setTag(button, buttonTags[i]);
        baseui::setTwipsGeometry(button, 5760 + i * 1440, 4920, 1320, 390);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // 0 accepts and 1 cancels.
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

// Qt sends this event at each showing, but the load must run once: a second load would overwrite
// what the user has typed. The flag is set first, so a show event during the load does not start
// another.
void F_APP_PARAM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// The order matters. The descriptions (texts 15 to 18 for pages 0 to 3) must be there before
// SeleccionarPagina shows one, Cargar must fill m_dialog before toControls reads it, and the
// labels are fitted last, once their texts and fonts are set.
void F_APP_PARAM::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        for (int i = 0; i < 4; ++i) m_descripciones[i] = m_dialog.strTexto(15 + i);
        setWindowTitle(QString::fromStdString(m_dialog.strTitulo()));
        if (m_dialog.objGesMsg) updatesui::CargarMensajesFormulario(*m_dialog.objGesMsg, this);
        QString line = QString::fromStdString(m_dialog.strLineaPrograma());
        m_lblAplicacion->setText(line.replace("\r\n", "\n"));
        // Greying the label also closes page 2 to clicks, since eventFilter tests whether the
        // label is enabled. SeleccionarPagina itself makes no such test.
        m_lblOpcion[2]->setEnabled(m_dialog.booHabilitarCSA);
        m_imgOpc[2]->setEnabled(m_dialog.booHabilitarCSA);
        m_dialog.Cargar();
        toControls();
        SeleccionarPagina(0);
        updatesui::fitWrappedLabels(this);
    });
}

void F_APP_PARAM::toControls()
{
    // The value indexes the array directly, so m_dialog.intComprobar has to be 0, 1 or 2 by now.
    m_optComprobar[m_dialog.intComprobar]->setChecked(true);
    m_txtIntervalo->setText(QString::fromStdString(m_dialog.strIntervalo));
    m_optTipoInstalacion[m_dialog.booRed ? 1 : 0]->setChecked(true);
    m_txtCarpetaRed->setText(QString::fromStdString(m_dialog.strCarpetaRed));
    m_chkCSA->setChecked(m_dialog.booCSA);
    m_lblArchivoConfiguracion->setText(QString::fromStdString(m_dialog.strIni));
    // Checking a button that is already checked emits no toggled signal, so the enabled states are
    // settled here explicitly.
    ActualizarHabilitados();
}

// The reverse of toControls, except for the path of the configuration file, which is only
// displayed. If no check option is selected, intComprobar keeps its earlier value.
void F_APP_PARAM::fromControls()
{
    for (int i = 0; i < 3; ++i)
        if (m_optComprobar[i]->isChecked()) m_dialog.intComprobar = i;
    m_dialog.strIntervalo = m_txtIntervalo->text().toStdString();
    m_dialog.booRed = m_optTipoInstalacion[1]->isChecked();
    m_dialog.strCarpetaRed = m_txtCarpetaRed->text().toStdString();
    m_dialog.booCSA = m_chkCSA->isChecked();
}

// Works out the states afresh from the buttons instead of flipping them. A change of option emits
// toggled twice, for the button that goes off and the one that goes on, and the repeated call does
// no harm.
void F_APP_PARAM::ActualizarHabilitados()
{
    if (!m_txtIntervalo || !m_txtCarpetaRed || !m_cmdCarpetaRed) return;  // still being built
    m_txtIntervalo->setEnabled(m_optComprobar[ParamAppDialog::CadaDias]->isChecked());
    const bool network = m_optTipoInstalacion[1]->isChecked();
    m_txtCarpetaRed->setEnabled(network);
    m_cmdCarpetaRed->setEnabled(network);
}

// A page outside 0 to 3 is ignored and the current one stays. The choice is also stored in
// m_dialog.intPagina, which cmd_Click reads back after a refused accept.
void F_APP_PARAM::SeleccionarPagina(int p_intPagina)
{
    if (p_intPagina < 0 || p_intPagina > 3) return;
    m_dialog.intPagina = p_intPagina;
    m_lblDescripcion->setText(QString::fromStdString(m_descripciones[p_intPagina]));
    for (int i = 0; i < 4; ++i) {
        m_fraOpciones[i]->setVisible(i == p_intPagina);
        QFont font = m_lblOpcion[i]->font();
        font.setBold(i == p_intPagina);
        m_lblOpcion[i]->setFont(font);
    }
}

// Underlines the label of one page and clears the others; -1 matches no label and clears them all.
void F_APP_PARAM::Subrayar(int p_intPagina)
{
    for (int i = 0; i < 4; ++i) {
        QFont font = m_lblOpcion[i]->font();
        font.setUnderline(i == p_intPagina);
        m_lblOpcion[i]->setFont(font);
    }
}

// Serves the widgets that installed this filter. An event of a selector is dealt with in the loop
// and leaves there; entering another watched widget removes the underline. Each path ends in the
// base class, so the widgets still receive their events.
bool F_APP_PARAM::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != m_lblOpcion[i] && watched != m_imgOpc[i]) continue;
        if (event->type() == QEvent::MouseButtonRelease && m_lblOpcion[i]->isEnabled()) SeleccionarPagina(i);
        if (event->type() == QEvent::Enter) Subrayar(i);
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter) Subrayar(-1);
    // The interval is normalised as the focus leaves the box, so the user sees the value that will
    // be kept.
    if (watched == m_txtIntervalo && event->type() == QEvent::FocusOut)
        m_txtIntervalo->setText(
            QString::fromStdString(ParamAppDialog::strNormalizarIntervalo(m_txtIntervalo->text().toStdString())));
    return QDialog::eventFilter(watched, event);
}

void F_APP_PARAM::cmdCarpetaRed_Click()
{
    platform::quietly([&] {
        F_ESC_CARPETA chooser(this);
        chooser.strIdioma = m_dialog.objGesMsg ? m_dialog.objGesMsg->strIdioma : "C";
        const std::string typed = m_txtCarpetaRed->text().toStdString();
        // The chooser opens at the folder already typed or, with an empty box, at the one holding
        // the configuration file. Its answer goes only into the text box; m_dialog learns of it
        // when the dialog is accepted.
        chooser.strCarpeta = typed.empty() ? QLG_FIC::strExtraerRuta(m_dialog.strIni, false) : typed;
        chooser.exec();
        if (chooser.booAceptar) m_txtCarpetaRed->setText(QString::fromStdString(chooser.strCarpeta));
    });
}

// Cancelling closes the dialog without calling fromControls, so the edits are dropped with the
// controls.
void F_APP_PARAM::cmd_Click(int p_intIndice)
{
    if (p_intIndice != 0) {
        reject();
        return;
    }
    // The interval box's text is taken as it reads once it loses the focus.
    m_txtIntervalo->setText(
        QString::fromStdString(ParamAppDialog::strNormalizarIntervalo(m_txtIntervalo->text().toStdString())));
    // Must follow the normalising above, as fromControls takes the text as it stands. A keyboard
    // shortcut can press the button while the focus is still in the interval box, so the focus
    // event may not have come.
    fromControls();
    if (m_dialog.booAceptar()) {
        accept();
        return;
    }
    // A refused accept keeps the dialog open with the edits in place and shows the page
    // m_dialog.intPagina names at this point: the current one, unless booAceptar has set another.
    SeleccionarPagina(m_dialog.intPagina);
}
