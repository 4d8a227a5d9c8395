// The destination dialog, laid out in twips as drawn.
#include "listings/ui/F_LISTADOS_DESTINO.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "books/TQ340_MAIN.h"
#include "listings/ui/ListingPrinter.h"
#include "listings/ui/TwipGeometry.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"

namespace {

constexpr const char* Mensajes = "LISTADOS";

using listingsui::placeInTwips;

std::string text(int number, const char* fallback) { return TQ340_MAIN::strMensajeDefecto(Mensajes, number, fallback); }

}  // namespace

F_LISTADOS_DESTINO::F_LISTADOS_DESTINO(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_LISTADOS_DESTINO");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(7200), baseui::pixels(3330));
    setWindowTitle(QString::fromUtf8("Obtención del listado"));
    setFont(baseui::formFont(8));

    // Invisible as a frame, but the common parent that makes the two radio buttons exclude each
    // other. Its children are placed relative to it, not to the dialog.
    auto* fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setFlat(true);
    fra->setStyleSheet("QGroupBox { border: 0; }");
    placeInTwips(fra, 120, 60, 6960, 2520);

    QFont bold = baseui::formFont(8, true);
    Opt[0] = new QRadioButton(QString::fromUtf8("Imprimir los listados seleccionados _"), fra);
    Opt[0]->setObjectName(baseui::controlObjectName("Opt", 0));
    Opt[0]->setFont(bold);
    // Printing is the starting choice; CargarImpresoras moves it to the file when no printer is
    // installed.
    Opt[0]->setChecked(true);
    placeInTwips(Opt[0], 0, 60, 6900, 300);
    cboImpresora = new QComboBox(fra);
    cboImpresora->setObjectName("cboImpresora");
    placeInTwips(cboImpresora, 360, 420, 6480, 330);
    Opt[1] = new QRadioButton(QString::fromUtf8("Enviar los listados seleccionados a un fichero de texto _"), fra);
    Opt[1]->setObjectName(baseui::controlObjectName("Opt", 1));
    Opt[1]->setFont(bold);
    placeInTwips(Opt[1], 0, 1020, 6900, 300);
    img = new QLabel(fra);
    img->setObjectName("img");
    img->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(baseui::pixels(300), baseui::pixels(300)));
    placeInTwips(img, 360, 1380, 360, 360);
    lblCarpeta = new QLabel("<Carpeta Listados>", fra);
    lblCarpeta->setObjectName("lblCarpeta");
    lblCarpeta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    placeInTwips(lblCarpeta, 780, 1410, 6060, 300);
    txtFichero = new QLineEdit(fra);
    txtFichero->setObjectName("txtFichero");
    // Lets the dialog see the field gain focus without a line edit class of its own.
    txtFichero->installEventFilter(this);
    placeInTwips(txtFichero, 360, 1860, 6480, 330);

    cmd[0] = new QPushButton(QString::fromUtf8("Ace&ptar _"), this);
    cmd[0]->setObjectName(baseui::controlObjectName("cmd", 0));
    cmd[0]->setDefault(true);
    placeInTwips(cmd[0], 4320, 2760, 1290, 390);
    cmd[1] = new QPushButton(QString::fromUtf8("&Cancelar _"), this);
    cmd[1]->setObjectName(baseui::controlObjectName("cmd", 1));
    placeInTwips(cmd[1], 5790, 2760, 1290, 390);
    for (int i = 0; i < 2; ++i) connect(cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    // Escape is the Cancel button's, as QDialog's reject would not run Cmd_Click.
    connect(this, &QDialog::rejected, this, [this] { booAceptar = booImprimir = booGenerarFichero = false; });
}

std::string F_LISTADOS_DESTINO::strCarpetaListados()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "Listados");
}

// The name carries the day but no time, so a second file for the same return on the same day gets
// the same name, and Cmd_Click then asks before overwriting.
std::string F_LISTADOS_DESTINO::strNombrePorDefecto(const std::string& p_strNif, const std::string& p_strPeriodo,
                                                    const std::string& p_strTipo)
{
    return "LF_" + p_strNif + "_" + p_strPeriodo + "_" + p_strTipo + "_" +
           platform::clock().today().toYYYYMMDD() + ".TXT";
}

void F_LISTADOS_DESTINO::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show keeps what the user typed and where the dialog was moved.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres on the usable area of the dialog's own screen. With an area 1920 wide starting
        // at 0 and a dialog 480 wide, x is (1920 - 480) / 2 = 720; adding area.x() keeps this
        // right on a screen that does not start at 0.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// Reads strNif, strPeriodo and strTipo, so the opener must have set them before the first show.
void F_LISTADOS_DESTINO::Form_Load()
{
    auto step = [](auto&& action) { platform::guarded("", action); };
    step([&] { lblCarpeta->setText(QString::fromStdString(strCarpetaListados())); });
    step([&] { txtFichero->setText(QString::fromStdString(strNombrePorDefecto(strNif, strPeriodo, strTipo))); });
    booAceptar = booImprimir = booGenerarFichero = false;
    platform::quietly([&] { CargarImpresoras(); });
    step([&] {
        setWindowTitle(QString::fromStdString(text(24, "Selección del destino del listado")));
        Opt[0]->setText(QString::fromStdString(text(25, "Imprimir los listados seleccionados")));
        Opt[1]->setText(QString::fromStdString(text(26, "Enviar los listados seleccionados a un fichero de texto")));
        cmd[0]->setText(QString::fromStdString(text(27, "&Aceptar")));
        cmd[1]->setText(QString::fromStdString(text(28, "&Cancelar")));
    });
}

// Names are compared trimmed and in capitals, the same rule findPrinter applies to the choice
// later. When the current printer is not in the list, the box stays on its first entry, which Qt
// selects as it is added.
void F_LISTADOS_DESTINO::CargarImpresoras()
{
    cboImpresora->clear();
    const std::string current = runtime::trimUpper(listingsui::currentPrinterName());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        cboImpresora->addItem(name);
        if (runtime::trimUpper(name.toStdString()) == current) cboImpresora->setCurrentIndex(cboImpresora->count() - 1);
    }
    if (cboImpresora->count() == 0) {
        // Without a printer the text file is the one destination left, and shown chosen.
        cboImpresora->setEnabled(false);
        Opt[0]->setEnabled(false);
        Opt[1]->setChecked(true);
    }
}

bool F_LISTADOS_DESTINO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFichero && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFichero, [this] { txtFichero->selectAll(); });
    // The event is passed on, so the field still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

// Accept closes the dialog only with a complete choice. Each early return below leaves it open for
// correction, with the three flags already cleared, so the caller cannot take an unfinished choice
// for an accepted one.
void F_LISTADOS_DESTINO::Cmd_Click(int p_intIndice)
{
    booAceptar = booImprimir = booGenerarFichero = false;
    if (p_intIndice == 1) {
        // Closing a visible dialog runs reject, whose signal clears the flags again.
        close();
        return;
    }
    if (Opt[0]->isChecked()) {
        // The index is -1 when nothing is selected.
        if (cboImpresora->currentIndex() < 0) return;
        strImpresora = cboImpresora->currentText().toStdString();
        booImprimir = booAceptar = true;
        accept();
        return;
    }
    const std::string folder = lblCarpeta->text().toStdString();
    const std::string name = runtime::trim(txtFichero->text().toStdString());
    // Creation is tried only when the folder does not exist. This comes before the name is
    // checked, so the folder may be created even though no file follows.
    if (!QLG_FIC::booExisteCarpeta(folder) && !QLG_FIC::booCrearCarpeta(folder)) {
        platform::MsgBox(text(11, "No se puede crear la carpeta de listados."), platform::vb::Information, "");
        return;
    }
    if (name.empty()) {
        platform::MsgBox(text(12, "Debe consignar el nombre del fichero que desea obtener."),
                         platform::vb::Information, "");
        return;
    }
    const std::string path = QLG_FIC::strComponerRuta(folder, name);
    // The question is asked only for an existing file, and any answer but Yes returns to the
    // dialog.
    if (QLG_FIC::booExisteFichero(path) &&
        platform::MsgBox(text(13, "El fichero ya existe, ¿Desea sobre-escribirlo?"),
                         platform::vb::YesNo | platform::vb::Question, "") != platform::vb::Yes)
        return;
    // Flags and path are set before accept, since the listings window reads them as soon as exec
    // returns.
    booAceptar = booGenerarFichero = true;
    strFicheroSalida = path;
    accept();
}
