/*
 * Draws the update wizard and passes its clicks to the flow, which holds the state of the steps.
 * The constructor builds every control; the first show loads the captions and hands this window to
 * the flow as its view. From then on Refrescar copies the flow's step, texts and button states
 * into the controls, and MostrarEstado shows progress and lets pending events run in the middle of
 * an operation. Both ways of closing by hand ask the flow first, while Cerrar closes without
 * asking.
 */
#include "updates/ui/F_XUQ_FTP.h"

#include "base/ui/ControlNames.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "base/QLG_FIC.h"
#include "updates/B_API_Mexlun.h"
#include "updates/clsGesMsgDll.h"
#include "updates/ui/MexlunCaptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Makes a wrapping label whose tag is the key that CargarMensajesFormulario later reads to replace
// the text given here. Position and size are in twips.
QLabel* wizardLabel(QWidget* parent, const char* name, const char* tag, const char* text, int left, int top, int width,
                    int height)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    updatesui::setTag(label, tag);
    baseui::setTwipsGeometry(label, left, top, width, height);
    return label;
}

QLabel* bullet(QWidget* parent, int left, int top)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(parent->style()->standardIcon(QStyle::SP_ArrowRight).pixmap(12, 12));
    baseui::setTwipsGeometry(picture, left, top + 30, 240, 240);
    return picture;
}

}  // namespace

F_XUQ_FTP::F_XUQ_FTP(UpdateWizardFlow& p_Asistente, QWidget* parent) : QDialog(parent), m_flow(p_Asistente)
{
    setObjectName("F_XUQ_FTP");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(10155), baseui::pixels(7380));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));

    auto* header = new QWidget(this);
    header->setObjectName("fraCabecera");
    baseui::setBackColour(header, Qt::white);
    baseui::setTwipsGeometry(header, 0, 0, 10155, 1260);
    QLabel* title = wizardLabel(header, "lbl(0)", "M1", "Proceso de actualización de la aplicación", 240, 120, 7600, 330);
    title->setFont(baseui::formFont(11.25, true));
    wizardLabel(header, "lblEstado(3)", "M2", "Este proceso le permite tener actualizada su aplicación.", 480, 480,
                7400, 720);
    m_lblPaso = new QLabel("1/3", header);
    m_lblPaso->setObjectName("lblPaso");
    QFont stepFont = baseui::formFont(13.5, true);
    m_lblPaso->setFont(stepFont);
    m_lblPaso->setAlignment(Qt::AlignCenter);
    baseui::setTwipsGeometry(m_lblPaso, 8100, 600, 1200, 450);
    auto* picture = new QLabel(header);
    picture->setObjectName("img(0)");
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    baseui::setTwipsGeometry(picture, 9360, 120, 600, 600);

    // The steps count from 1, so element 0 of the array stays null. The three frames share one
    // rectangle, and Refrescar shows the one that matches the step.
    for (int step = 1; step <= 3; ++step) {
        m_frmPaso[step] = new QWidget(this);
        m_frmPaso[step]->setObjectName(baseui::controlObjectName("frmPaso", step));
        baseui::setTwipsGeometry(m_frmPaso[step], 0, 1260, 10155, 4920);
    }
    QWidget* one = m_frmPaso[1];
    QLabel* warning = wizardLabel(one, "lblEstado(14)", "M3", "Realice una copia de seguridad de los datos.", 240, 150,
                                  7300, 760);
    warning->setFont(baseui::formFont(9.75, true));
    warning->setStyleSheet("color: #800000;");
    // The backup button belongs to the first frame and is hidden with it, unlike the other two of
    // the array, which sit on the window itself.
    m_cmd[2] = new QPushButton("Hacer copia de seguridad . . .", one);
    m_cmd[2]->setObjectName("cmd(2)");
    baseui::setTwipsGeometry(m_cmd[2], 7680, 210, 2220, 480);
    wizardLabel(one, "lblEstado(15)", "M4", "Para volver al proceso de actualización, acceda al menú Ayuda.", 240, 990,
                9660, 300);
    QLabel* steps = wizardLabel(one, "lblEstado(5)", "M5", "El proceso de actualización consta de 3 pasos", 240, 1410,
                                9660, 300);
    steps->setFont(baseui::formFont(8.25, true));
    // These labels start as a dash because CargarMensajesFormulario skips controls with an empty
    // caption: a blank label would never receive its message.
    const char* stepTags[3] = {"M6", "M7", "M8"};
    for (int i = 0; i < 3; ++i) {
        bullet(one, 480, 1740 + i * 300);
        wizardLabel(one, qPrintable(baseui::controlObjectName("lblEstado", 6 + i)), stepTags[i], "-", 780,
                    1740 + i * 300, 9000, 300);
    }
    wizardLabel(one, "lblEstado(9)", "M9", "Para realizar este proceso es necesario disponer de conexión a Internet",
                240, 2760, 9660, 300);
    QLabel* network = wizardLabel(one, "lblEstado(10)", "M10", "En el caso de instalaciones en red", 240, 3180, 9660, 300);
    network->setFont(baseui::formFont(8.25, true));
    bullet(one, 480, 3510);
    wizardLabel(one, "lblEstado(11)", "M11", "-", 780, 3510, 9120, 480);
    bullet(one, 480, 4050);
    wizardLabel(one, "lblEstado(12)", "M12", "-", 780, 4050, 9120, 720);

    QWidget* two = m_frmPaso[2];
    wizardLabel(two, "lblEstado(13)", "M13", "Tiene disponible una nueva versión de la aplicación.", 240, 150, 9660, 540);
    m_txtVersion = new QPlainTextEdit(two);
    m_txtVersion->setObjectName("txtVersion");
    m_txtVersion->setReadOnly(true);
    m_txtVersion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    baseui::setTwipsGeometry(m_txtVersion, 240, 780, 9660, 4020);

    QWidget* three = m_frmPaso[3];
    wizardLabel(three, "lblEstado(16)", "M14", "Ya tiene disponible el archivo de actualización.", 240, 150, 9660, 300);
    m_lvDetalles = new QTreeWidget(three);
    m_lvDetalles->setObjectName("lvDetalles");
    m_lvDetalles->setColumnCount(3);
    m_lvDetalles->setHeaderHidden(true);
    m_lvDetalles->setRootIsDecorated(false);
    m_lvDetalles->setSelectionBehavior(QAbstractItemView::SelectRows);
    baseui::setTwipsGeometry(m_lvDetalles, 240, 540, 9660, 2880);
    m_lvDetalles->setColumnWidth(0, baseui::pixels(500));
    m_lvDetalles->setColumnWidth(1, baseui::pixels(1500));
    // Gives the value column 6860 twips. With 500 and 1500 for the others that makes 8860, which
    // leaves 800 of the list's 9660 free.
    m_lvDetalles->setColumnWidth(2, baseui::pixels(9660 - 500 - 2300));
    connect(m_lvDetalles, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row, int) { lvDetalles_DblClick(row); });
    wizardLabel(three, "lblEstado(17)", "M15", "Si trabaja en Red, asegúrese.", 240, 3540, 9660, 540);
    wizardLabel(three, "lblEstado(18)", "M16", "Pulse el botón ACTUALIZAR.", 240, 4140, 9660, 300);

    m_fraStatus = new QWidget(this);
    m_fraStatus->setObjectName("fraStatus");
    baseui::setBackColour(m_fraStatus, Qt::white);
    baseui::setTwipsGeometry(m_fraStatus, 0, 6180, 10155, 420);
    m_imgNet = new QLabel(m_fraStatus);
    m_imgNet->setObjectName("imgNet");
    m_imgNet->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(20, 20));
    baseui::setTwipsGeometry(m_imgNet, 120, 45, 330, 330);
    m_imgNet->hide();
    m_lblStatus = new QLabel(m_fraStatus);
    m_lblStatus->setObjectName("lblStatus");
    baseui::setTwipsGeometry(m_lblStatus, 600, 60, 9400, 300);
    m_lblStatus->hide();

    const char* captions[2] = {"&Anterior", "Si&guiente"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_cmd[i]->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTwipsGeometry(m_cmd[i], 5280 + i * 1560, 6780, 1440, 420);
    }
    m_cmdSalir = new QPushButton("&Salir", this);
    m_cmdSalir->setObjectName("cmdSalir");
    baseui::setTwipsGeometry(m_cmdSalir, 8460, 6780, 1440, 420);
    // Runs once all three buttons exist, since index 2 was made with the first frame. Auto default
    // is switched off here and on the exit button, so that Enter does not press one of them by
    // accident.
    for (int i = 0; i < 3; ++i) {
        m_cmd[i]->setAutoDefault(false);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmdSalir->setAutoDefault(false);
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });

    m_timEjecucion = new QTimer(this);
    m_timEjecucion->setObjectName("timEjecucion");
    m_timEjecucion->setInterval(500);
    // Each tick flips the picture, so a full blink takes two ticks, one second.
    connect(m_timEjecucion, &QTimer::timeout, this, [this] {
        m_imgNet->setVisible(!m_imgNet->isVisible());
        m_imgNet->repaint();
    });
}

F_XUQ_FTP::~F_XUQ_FTP() = default;

void F_XUQ_FTP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_XUQ_FTP::Form_Load()
{
    // Stays set through the whole load, so a MostrarEstado call made from Cargar returns before it
    // processes events.
    m_cargando = true;
    platform::guarded("Form_Load", [&] {
        // Without a message source the labels keep the texts from the constructor.
        if (m_flow.objGesMsg) {
            setWindowTitle(QString::fromStdString(m_flow.strTexto(56)));
            updatesui::CargarMensajesFormulario(*m_flow.objGesMsg, this);
        }
        m_cmd[2]->setText(QString::fromStdString(m_flow.strTexto(57)));
        // Must follow the loading of the captions, because the fit depends on the final text.
        updatesui::fitWrappedLabels(this);
        m_flow.Cargar(this);
    });
    m_cargando = false;
}

void F_XUQ_FTP::Refrescar()
{
    const int step = m_flow.intPaso();
    m_lblPaso->setText(QString::number(step) + "/3");
    for (int i = 1; i <= 3; ++i) m_frmPaso[i]->setVisible(i == step);
    m_cmd[0]->setText(QString::fromStdString(m_flow.strTextoAnterior));
    m_cmd[1]->setText(QString::fromStdString(m_flow.strTextoSiguiente));
    m_cmdSalir->setText(QString::fromStdString(m_flow.strTextoSalir));
    m_cmd[0]->setEnabled(m_flow.booAnteriorHabilitado);
    m_cmd[1]->setEnabled(m_flow.booSiguienteHabilitado);
    m_cmd[2]->setEnabled(m_flow.booCopiaHabilitado);
    // Exit stays usable during an operation even when the flow has it disabled, so the user can
    // still reach Salir.
    m_cmdSalir->setEnabled(m_flow.booSalirHabilitado || m_flow.booOperacionEnCurso());
    if (m_txtVersion->toPlainText().toStdString() != m_flow.strInforme) {
        QString report = QString::fromStdString(m_flow.strInforme);
        report.replace("\r\n", "\n");
        m_txtVersion->setPlainText(report);
    }
    if (step == 3) {
        // The rows are rebuilt on each refresh of step 3, so no pointer to a row may be kept
        // across calls.
        m_lvDetalles->clear();
        for (const UpdateWizardFlow::FilaDetalle& row : m_flow.colDetalles) {
            auto* item = new QTreeWidgetItem(m_lvDetalles, {QString(), QString::fromStdString(row.strEtiqueta),
                                                            QString::fromStdString(row.strValor)});
            // The first column shows no text but carries the row's tag, which lvDetalles_DblClick
            // reads back as a folder path.
            item->setData(0, Qt::UserRole, QString::fromStdString(row.strTag));
            if (row.booNegrita) {
                QFont bold = item->font(2);
                bold.setBold(true);
                item->setFont(1, bold);
                item->setFont(2, bold);
            }
        }
    }
}

// Hiding clears the strip and stops the blinking; a text without animation shows a still strip; a
// text with animation also starts the blinking and enables the exit button. Hiding does not enable
// the three step buttons again: that takes a call to Refrescar.
void F_XUQ_FTP::MostrarEstado(const std::string& p_strTexto, bool p_booAnimar, bool p_booOcultar)
{
    if (p_booOcultar) {
        m_lblStatus->clear();
        m_lblStatus->hide();
    } else {
        m_lblStatus->setText(QString::fromStdString(p_strTexto));
        m_lblStatus->show();
        // Events are processed further down, so an enabled button could start a second step inside
        // the running one.
        m_cmd[0]->setEnabled(false);
        m_cmd[1]->setEnabled(false);
        m_cmd[2]->setEnabled(false);
    }
    if (p_booOcultar || !p_booAnimar) {
        m_timEjecucion->stop();
        m_imgNet->hide();
    } else {
        m_cmdSalir->setText(QString::fromStdString(m_flow.strTexto(40)));
        m_cmdSalir->setEnabled(true);
        // Starting a running QTimer begins its interval anew. With progress calls closer together
        // than 500 ms the tick would never come, so a running timer is left alone.
        if (!m_timEjecucion->isActive()) {
            m_imgNet->show();
            m_timEjecucion->start();
        }
    }
    m_lblStatus->repaint();
    // While the window loads, exec() has not begun its loop yet: a close
    // handled now would leave it waiting on a hidden window.
    if (m_cargando) return;
    platform::sleepMilliseconds(5);
    // Lets the blink timer, painting and clicks through while the caller is still working.
    // cmdSalir_Click can therefore run inside this call, and the flow must expect it.
    QApplication::processEvents();
}

void F_XUQ_FTP::Cerrar()
{
    // Set before done, so that from here on reject and closeEvent no longer ask the flow.
    m_closing = true;
    done(QDialog::Accepted);
}

void F_XUQ_FTP::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) m_flow.Anterior();
    else if (p_intIndice == 1) m_flow.Siguiente();
    else m_flow.CopiaSeguridad();
}

void F_XUQ_FTP::cmdSalir_Click() { m_flow.Salir(); }

void F_XUQ_FTP::lvDetalles_DblClick(QTreeWidgetItem* p_Fila)
{
    if (!p_Fila) return;
    const std::string folder = p_Fila->data(0, Qt::UserRole).toString().toStdString();
    // Rows with an empty tag, or one that names no existing folder, ignore the double click.
    if (!folder.empty() && QLG_FIC::booExisteCarpeta(folder)) B_API::ExplorarCarpeta(folder);
}

// Escape arrives here without a close event, so the flow is asked here too.
void F_XUQ_FTP::reject()
{
    if (m_closing || m_flow.booPuedeCerrar()) QDialog::reject();
}

void F_XUQ_FTP::closeEvent(QCloseEvent* event)
{
    // Refusing needs the event ignored, or the window would close anyway. When closing is allowed,
    // QDialog::closeEvent calls reject on a visible dialog, so the flow can be asked twice for one
    // close.
    if (!m_closing && !m_flow.booPuedeCerrar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
