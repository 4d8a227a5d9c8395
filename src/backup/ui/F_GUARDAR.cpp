// The choice of where to write a backup archive, laid out in twips as drawn.
#include "backup/ui/F_GUARDAR.h"

#include "backup/ui/ListaCarpetas.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Builds the save dialog and keeps two sets of state: m_carpeta follows the folder on display,
// while m_carpetaElegida and m_nombreElegido are filled only when button 0 is clicked. The caller
// sets the path, name and language before showing it, since Form_Load reads them on the first show
// event. A double click or a drive choice goes through strMostrarCarpeta, whose returned path
// becomes m_carpeta. Once the dialog is accepted, strArchivoEscogido joins the two chosen parts
// into one path.
F_GUARDAR::F_GUARDAR(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_GUARDAR");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(baseui::pixels(5565), baseui::pixels(3720));
    setWindowTitle("Indicar fichero");

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    baseui::setTwipsGeometry(frame, 0, 0, 3855, 3705);
    baseui::setBackColour(frame, QColor(0xE0, 0xE0, 0xE0));
    m_unidad = new QComboBox(frame);
    m_unidad->setObjectName("Unidad");
    baseui::setTwipsGeometry(m_unidad, 120, 150, 3645, 315);
    backupui::llenarUnidades(m_unidad);
    m_carpetaLista = new QListWidget(frame);
    m_carpetaLista->setObjectName("Carpeta");
    baseui::setTwipsGeometry(m_carpetaLista, 90, 600, 3645, 2565);
    m_txtArchivo = new QLineEdit(frame);
    m_txtArchivo->setObjectName("txtArchivo");
    baseui::setTwipsGeometry(m_txtArchivo, 90, 3300, 3675, 285);
    for (QWidget* control : std::initializer_list<QWidget*>{m_unidad, m_carpetaLista, m_txtArchivo})
        control->setFont(baseui::formFont(8.25));
    const char* captions[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTwipsGeometry(button, 4080, i == 0 ? 150 : 630, 1335, 435);
        button->setFont(baseui::formFont(8.25));
        connect(button, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        if (i == 0) m_aceptar = button;
    }
    m_aceptar->setEnabled(false);

    // Connected before Form_Load fills the box, so a default name enables the button through this
    // same signal; a name made only of spaces keeps it disabled.
    connect(m_txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_aceptar->setEnabled(!runtime::trim(text.toStdString()).empty()); });
    connect(m_carpetaLista, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        platform::guarded("Dir List Box", [&] {
            // The assignment happens only after the call returns, so when it throws, m_carpeta
            // still names the folder the list shows.
            m_carpeta = backupui::strMostrarCarpeta(m_carpetaLista, item->data(Qt::UserRole).toString().toStdString());
        });
    });
    // The activated signal comes only from a choice by the user, so setCurrentIndex in Form_Load
    // does not reload the folder list.
    connect(m_unidad, &QComboBox::activated, this, [this](int) {
        // A drive that cannot be shown leaves the folder list where it was.
        platform::quietly([&] { m_carpeta = backupui::strMostrarCarpeta(m_carpetaLista, m_unidad->currentText().toStdString()); });
    });
}

std::string F_GUARDAR::strArchivoEscogido() const
{
    std::string path;
    platform::guarded("Nombre fichero", [&] {
        std::string name = runtime::trim(m_nombreElegido);
        if (!name.empty()) {
            // Cuts at the first dot, not the last: copia becomes copia.XUQ, and copia.enero.zip
            // becomes copia.XUQ too.
            const std::size_t dot = name.find('.');
            name = dot == std::string::npos ? name + ".XUQ" : name.substr(0, dot) + ".XUQ";
        }
        std::string folder = runtime::trim(m_carpetaElegida);
        // The root folder already ends in a slash, so / gives /copia.XUQ and /home gives
        // /home/copia.XUQ.
        if (!folder.empty() && folder.back() != '/') folder += '/';
        path = runtime::trim(folder + name);
    });
    return path;
}

void F_GUARDAR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show keeps the folder and name the user had reached.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_GUARDAR::Form_Load()
{
    platform::guarded("Form Load", [&] {
        const int drive = m_unidad->findText(QString::fromStdString(backupui::strUnidadDe(strPathDefecto)));
        if (drive >= 0) m_unidad->setCurrentIndex(drive);
        m_carpeta = backupui::strMostrarCarpeta(m_carpetaLista, strPathDefecto);
    });
    // Guarded apart from the folder, so the default name is still filled in when the folder could
    // not be shown.
    platform::guarded("Form Load", [&] {
        if (!strArchivoDefecto.empty()) m_txtArchivo->setText(QString::fromStdString(strArchivoDefecto));
    });
    const std::string language = strIdioma == "E" ? "E" : "C";
    setWindowTitle(QString::fromStdString(runtime::systemTextIn(language, "backup.guardarCaption")));
    m_aceptar->setText(QString::fromStdString(runtime::systemTextIn(language, "backup.dialogAccept")));
    findChild<QPushButton*>("cmd(1)")->setText(QString::fromStdString(runtime::systemTextIn(language, "backup.dialogCancel")));
}

void F_GUARDAR::Cmd_Click(int index)
{
    if (index == 0) {
        platform::guarded("cmd_click", [&] {
            m_carpetaElegida = m_carpeta;
            m_nombreElegido = runtime::trim(m_txtArchivo->text().toStdString());
        });
        booAceptar = true;
        accept();
        return;
    }
    m_carpetaElegida.clear();
    m_nombreElegido.clear();
    booAceptar = false;
    reject();
}
