/*
 * Builds the folder chooser in its constructor and fills it in Form_Load on the first show, so a
 * caller sets the language and the starting folder in between. The place list decides the root of
 * the tree, and the tree's current row is the answer. Accepting copies that row's path into
 * strCarpeta; cancelling leaves the string as it came.
 */
#include "updates/ui/F_ESC_CARPETA.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

F_ESC_CARPETA::F_ESC_CARPETA(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_ESC_CARPETA");
    setWindowTitle("Seleccionar Carpeta");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(5400), baseui::pixels(5100));

    m_drive = new QComboBox(this);
    m_drive->setObjectName("Drive1");
    baseui::setTwipsGeometry(m_drive, 120, 120, 5160, 330);
    QStringList places = {QDir::rootPath(), QDir::homePath()};
    for (const char* media : {"/media", "/mnt"})
        for (const QFileInfo& entry : QDir(media).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) places << entry.filePath();
    // The home folder can be the root itself, so equal entries are dropped before they reach the
    // list.
    places.removeDuplicates();
    m_drive->addItems(places);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_dir = new QTreeView(this);
    m_dir->setObjectName("Dir1");
    m_dir->setModel(m_model);
    m_dir->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column) m_dir->hideColumn(column);
    baseui::setTwipsGeometry(m_dir, 120, 540, 5160, 3840);

    const char* captions[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(baseui::controlObjectName("cmd", i));
        button->setAutoDefault(i == 0);
        baseui::setTwipsGeometry(button, 2520 + i * 1440, 4560, 1320, 390);
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Connected after the list is filled: the first entry added becomes current, and that signal
    // would otherwise run Drive1_Change during construction.
    connect(m_drive, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
}

void F_ESC_CARPETA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_ESC_CARPETA::Form_Load()
{
    booAceptar = false;
    const QString start = QString::fromStdString(strCarpeta);
    platform::quietly([&] {
        // Picks the longest place that the start begins with. For /home/ana/docs both / and
        // /home/ana match, and the second wins with 9 characters against 1. With no match best
        // stays at -1 and the tree keeps its root.
        int best = -1;
        for (int i = 0; i < m_drive->count(); ++i)
            if (start.startsWith(m_drive->itemText(i)) &&
                (best < 0 || m_drive->itemText(i).size() > m_drive->itemText(best).size()))
                best = i;
        if (best >= 0) {
            // Drive1_Change would move the current row to the place itself, so the signal is held
            // back while the list is set.
            const QSignalBlocker quiet(m_drive);
            m_drive->setCurrentIndex(best);
            m_dir->setRootIndex(m_model->index(m_drive->itemText(best)));
        }
    });
    // Holds its own copy of start, because the signal connected below calls it after Form_Load has
    // returned.
    const auto showStart = [this, start] {
        platform::quietly([&] {
            const QModelIndex folder = m_model->index(start);
            if (!folder.isValid()) return;
            m_dir->setCurrentIndex(folder);
            m_dir->scrollTo(folder, QAbstractItemView::PositionAtCenter);
        });
    };
    showStart();
    // The tree reads its folders as it goes: the start is shown again once
    // the folders above it are read.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [showStart](const QString&) { showStart(); });
    if (strIdioma == "E") {
        setWindowTitle("Karpeta aukeratu");
        baseui::setCaption(baseui::findControl(this, "cmd", 0), "&Onartu");
        baseui::setCaption(baseui::findControl(this, "cmd", 1), "&Ezeztatu");
    }
}

void F_ESC_CARPETA::Drive1_Change()
{
    const QString place = m_drive->currentText();
    m_dir->setRootIndex(m_model->index(place));
    // The current row moves along with the root, so accepting straight after a change of place
    // returns that place.
    m_dir->setCurrentIndex(m_model->index(place));
}

std::string F_ESC_CARPETA::strCarpetaAbierta() const
{
    // Without a current row the place shown in the list is the answer.
    const QModelIndex current = m_dir->currentIndex();
    return (current.isValid() ? m_model->filePath(current) : m_drive->currentText()).toStdString();
}

void F_ESC_CARPETA::cmd_Click(int p_intIndice)
{
    booAceptar = p_intIndice == 0;
    if (booAceptar) strCarpeta = strCarpetaAbierta();
    done(booAceptar ? QDialog::Accepted : QDialog::Rejected);
}
