// The choice of the archive to restore, laid out in twips as drawn. A folder
// that cannot be shown when the drive changes is offered for retry with the
// drive texts (Disco lleno, Unidad no preparada, No se ha encontrado la Ruta).
#include "backup/ui/F_ELEGIR.h"

#include "backup/ui/ListaCarpetas.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace vb = platform::vb;

F_ELEGIR::F_ELEGIR(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_ELEGIR");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(baseui::pixels(6705), baseui::pixels(3795));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));
    setWindowTitle("Seleccionar fichero_");

    m_unidad = new QComboBox(this);
    m_unidad->setObjectName("Unidad");
    baseui::setTwipsGeometry(m_unidad, 240, 150, 3000, 315);
    backupui::llenarUnidades(m_unidad);
    m_carpetaLista = new QListWidget(this);
    m_carpetaLista->setObjectName("Carpeta");
    baseui::setTwipsGeometry(m_carpetaLista, 210, 600, 3000, 2565);
    m_archivo = new QListWidget(this);
    m_archivo->setObjectName("Archivo");
    baseui::setTwipsGeometry(m_archivo, 3480, 150, 3000, 3015);
    m_extension = new QComboBox(this);
    m_extension->setObjectName("cboExtension");
    baseui::setTwipsGeometry(m_extension, 210, 3270, 3015, 315);
    const char* captions[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTwipsGeometry(button, i == 0 ? 3540 : 5130, 3270, 1335, 435);
        connect(button, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        if (i == 0) m_aceptar = button;
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_unidad, m_carpetaLista, m_archivo, m_extension})
        control->setFont(baseui::formFont(8.25));

    connect(m_extension, &QComboBox::currentIndexChanged, this, [this](int) { platform::quietly([&] { AplicarFiltro(); }); });
    connect(m_carpetaLista, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        platform::guarded("Dir List Box", [&] {
            AbrirCarpeta(item->data(Qt::UserRole).toString().toStdString());
            const int drive = m_unidad->findText(QString::fromStdString(backupui::strUnidadDe(m_carpeta)));
            if (drive >= 0) m_unidad->setCurrentIndex(drive);
        });
    });
    connect(m_archivo, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { m_aceptar->setEnabled(true); });
    connect(m_unidad, &QComboBox::activated, this, [this](int) { CambiarUnidad(); });
}

void F_ELEGIR::AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                            const std::string& p_StrDes_Eus)
{
    platform::guarded("AddExtension", [&] { m_filtros.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus}); });
}

std::string F_ELEGIR::strArchivoEscogido() const
{
    std::string path;
    platform::guarded("Nombre fichero", [&] {
        std::string folder = runtime::trim(m_carpetaElegida);
        if (!folder.empty() && folder.back() != '/') folder += '/';
        path = runtime::trim(folder + runtime::trim(m_archivoElegido));
    });
    return path;
}

void F_ELEGIR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_ELEGIR::Form_Load()
{
    const bool basque = strIdioma == "E";
    const std::string language = basque ? "E" : "C";
    platform::guarded("Form Load", [&] {
        m_filtros.push_back({"*.*", runtime::systemTextIn("C", "backup.allFiles"), runtime::systemTextIn("E", "backup.allFiles")});
    });
    platform::guarded("Form Load", [&] {
        for (const backup::FiltroArchivo& filter : m_filtros)
            m_extension->addItem(QString::fromStdString((basque ? filter.strEus : filter.strCas) + " (" + filter.strExt + ")"));
    });
    platform::guarded("Form Load", [&] {
        if (m_extension->count() > 0) m_extension->setCurrentIndex(0);
    });
    platform::guarded("Form Load", [&] {
        const std::string start = strPathDefecto.empty() ? std::string() : strPathDefecto;
        const int drive = m_unidad->findText(QString::fromStdString(backupui::strUnidadDe(start)));
        if (drive >= 0) m_unidad->setCurrentIndex(drive);
        AbrirCarpeta(start);
    });
    m_aceptar->setEnabled(false);
    setWindowTitle(QString::fromStdString(runtime::systemTextIn(language, "backup.elegirCaption")));
    m_aceptar->setText(QString::fromStdString(runtime::systemTextIn(language, "backup.dialogAccept")));
    findChild<QPushButton*>("cmd(1)")->setText(QString::fromStdString(runtime::systemTextIn(language, "backup.dialogCancel")));
}

void F_ELEGIR::AbrirCarpeta(const std::string& carpeta)
{
    m_carpeta = backupui::strMostrarCarpeta(m_carpetaLista, carpeta);
    // A change of folder keeps the filter.
    platform::quietly([&] { AplicarFiltro(); });
}

void F_ELEGIR::AplicarFiltro()
{
    m_archivo->clear();
    const int selected = m_extension->currentIndex();
    if (selected < 0 || selected >= static_cast<int>(m_filtros.size()) || m_carpeta.empty()) return;
    for (const std::string& name : backupui::archivosDe(m_carpeta, m_filtros[static_cast<std::size_t>(selected)].strExt))
        m_archivo->addItem(QString::fromStdString(name));
}

void F_ELEGIR::CambiarUnidad()
{
    const std::string drive = m_unidad->currentText().toStdString();
    if (backupui::strUnidadDe(m_carpeta) == drive && m_carpeta == drive) return;
    // The drive-error texts are Spanish only for "C", whatever the captions.
    const std::string language = runtime::trimUpper(strIdioma) == "C" ? "C" : "E";
    for (;;) {
        platform::Failure failure;
        if (platform::catchFailure([&] { AbrirCarpeta(drive); }, failure)) return;
        std::string reason;
        switch (failure.number()) {
        case 61: reason = runtime::systemTextIn(language, "backup.diskFull"); break;
        case 68: reason = runtime::systemTextIn(language, "backup.driveNotReady"); break;
        case 76: reason = runtime::systemTextIn(language, "backup.pathNotFound"); break;
        default:
            platform::showFailure(failure, "Unidad Change");
            return;
        }
        const int answer = platform::MsgBox(reason + ": " + drive,
                                            vb::Critical + vb::RetryCancel, "Unidad Change");
        if (answer != vb::Retry) {
            const int back = m_unidad->findText(QString::fromStdString(backupui::strUnidadDe(m_carpeta)));
            if (back >= 0) m_unidad->setCurrentIndex(back);
            return;
        }
    }
}

void F_ELEGIR::Cmd_Click(int index)
{
    if (index == 0) {
        platform::guarded("Cmd_Click", [&] {
            m_carpetaElegida = m_carpeta;
            QListWidgetItem* file = m_archivo->currentItem();
            m_archivoElegido = file && file->isSelected() ? file->text().toStdString() : std::string();
        });
        booAceptar = true;
        accept();
        return;
    }
    m_carpetaElegida.clear();
    m_archivoElegido.clear();
    booAceptar = false;
    reject();
}
