// The folder chooser, laid out in twips as drawn. The "drives" are the root
// folder and the user's home folder.
#include "base/ui/F_SELECDIRECT.h"

#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QComboBox>

#include <algorithm>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QPalette>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace {

// Makes a label without text, named by its index. Form_Load finds labels 0 and 2 again by that
// name; the parent owns the label.
QLabel* label(QWidget* parent, int index, int left, int top, int width, int height, double points, bool bold)
{
    auto* made = new QLabel(parent);
    made->setObjectName(baseui::controlObjectName("Lbl", index));
    made->setFont(baseui::formFont(points, bold));
    made->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
    return made;
}

}  // namespace

// Lays out the controls and connects them. Captions and the first folder wait for the first
// showing, so the caller can set language, captions and starting folder after construction.
F_SELECDIRECT::F_SELECDIRECT(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_SELECDIRECT");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(baseui::pixels(4395), baseui::pixels(3810));

    auto* fra = new QFrame(this);
    fra->setObjectName("Fra");
    fra->setGeometry(0, 0, baseui::pixels(3075), baseui::pixels(3810));
    fra->setAutoFillBackground(true);
    QPalette colours = fra->palette();
    colours.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    fra->setPalette(colours);

    QLabel* destino = label(fra, 0, 60, 150, 2955, 270, 8.25, true);
    destino->setWordWrap(true);
    m_lblRuta = label(fra, 1, 60, 450, 2955, 210, 6.75, false);
    m_dir = new QListWidget(fra);
    m_dir->setObjectName("Dir");
    m_dir->setFont(baseui::formFont(8.25));
    m_dir->setGeometry(baseui::pixels(60), baseui::pixels(705), baseui::pixels(2910), baseui::pixels(2430));
    label(fra, 2, 60, 3180, 2445, 210, 8.25, true)->setWordWrap(true);
    m_drive = new QComboBox(fra);
    m_drive->setObjectName("DriveListBox");
    m_drive->setFont(baseui::formFont(8.25));
    m_drive->setGeometry(baseui::pixels(75), baseui::pixels(3420), baseui::pixels(2910), baseui::pixels(315));
    // The order matters: EstablecerRutaInicial selects entry 0 for the root and entry 1 for the
    // home folder. When the home folder is the root itself, there is only entry 0.
    m_drive->addItem("/");
    const QString home = QDir::homePath();
    if (home != "/") m_drive->addItem(home);

    // By button index: 0 accepts, 1 cancels, and 2, which creates a folder, stands at the top.
    const int tops[] = {1230, 1740, 195};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(baseui::controlObjectName("Cmd", i));
        button->setFont(baseui::formFont(8.25));
        button->setGeometry(baseui::pixels(i == 2 ? 3150 : 3180), baseui::pixels(tops[i]), baseui::pixels(1185),
                            baseui::pixels(420));
        connect(button, &QPushButton::clicked, this, [this, i] {
            platform::guarded("Click Boton", [&] {
                if (i == 0) {
                    // The result is written only here. After a cancel, strPath and booAceptado
                    // keep what they held before.
                    booAceptado = true;
                    strPath = m_carpeta;
                    accept();
                } else if (i == 1) {
                    reject();
                } else {
                    CrearCarpeta();
                }
            });
        });
    }
    connect(m_dir, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        platform::guarded("Dir List Box", [&] {
            // The full path is copied out of the item first, because AbrirCarpeta clears the list
            // and so deletes the item that was clicked.
            const std::string name = item->data(Qt::UserRole).toString().toStdString();
            AbrirCarpeta(name);
        });
    });
    // This signal comes only from a choice by the user, so setting the index in code does not open
    // a folder a second time. If the chosen one cannot be opened, the label goes back to the
    // folder still listed.
    connect(m_drive, &QComboBox::activated, this, [this](int) {
        if (!platform::guarded("Drive Change ", [&] { AbrirCarpeta(m_drive->currentText().toStdString()); }))
            MostrarRuta(m_carpeta);
    });
}

void F_SELECDIRECT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    // Set before loading, so the load is tried once. Captions or a starting folder changed after
    // the first showing are not taken up.
    m_loaded = true;
    platform::guarded("Form Load", [&] { Form_Load(); });
}

void F_SELECDIRECT::Form_Load()
{
    // Castilian for "C" in any case, Basque for anything else.
    const std::string language = runtime::trimUpper(strIdioma) == "C" ? "C" : "E";
    const auto text = [](const std::string& caption) { return QString::fromStdString(caption); };
    // A caller with captions of its own (the print module's message table) gives them.
    const auto caption = [&](const std::string& own, const std::string& program) {
        return text(own.empty() ? program : own);
    };
    setWindowTitle(caption(strTitulo, runtime::systemTextIn(language, "app.selectFolderCaption")));
    // The search also goes down into the frame, where the labels are. The names must match those
    // given in the constructor, as the pointers are used directly.
    findChild<QLabel*>("Lbl(0)")->setText(text(runtime::systemTextIn(language, "app.selectFolderTarget")));
    findChild<QLabel*>("Lbl(2)")->setText(text(runtime::systemTextIn(language, "app.selectFolderDrives")));
    findChild<QPushButton*>("Cmd(0)")->setText(
        caption(strTextoAceptar, runtime::systemTextIn(language, "app.selectFolderSelect")));
    findChild<QPushButton*>("Cmd(1)")->setText(
        caption(strTextoCancelar, runtime::systemTextIn(language, "app.selectFolderCancel")));
    findChild<QPushButton*>("Cmd(2)")->setText(text(runtime::systemTextIn(language, "app.selectFolderCreate")));
    EstablecerRutaInicial(strArchivoDefecto, true);
}

// Turns the caller's path into a folder that can be opened: "\datos\2024 " becomes "/datos/2024",
// and an empty path or one that does not exist becomes the root. With booCarpeta false, the
// selected drive is opened in place of the path.
void F_SELECDIRECT::EstablecerRutaInicial(const std::string& ruta, bool booCarpeta)
{
    platform::quietly([&] {
        std::string start = runtime::trim(ruta);
        std::replace(start.begin(), start.end(), '\\', '/');
        if (start.empty() || !QLG_FIC::booExisteCarpeta(start)) start = "/";
        const QString home = QDir::homePath();
        // With the home folder "/home/u", a start of "/home/u/docs" selects entry 1, and "/tmp"
        // selects entry 0.
        m_drive->setCurrentIndex(QString::fromStdString(start).startsWith(home) && home != "/" ? 1 : 0);
        AbrirCarpeta(booCarpeta ? start : m_drive->currentText().toStdString());
    });
}

// Makes a folder the current one and lists its subfolders. The check comes before any change, so
// when it throws, m_carpeta and the list still show the previous folder.
void F_SELECDIRECT::AbrirCarpeta(const std::string& carpeta)
{
    std::error_code ec;
    // Resolves "..", symbolic links and doubled separators, so m_carpeta holds a plain path and
    // the parent taken from it below is the real one.
    const std::filesystem::path path = std::filesystem::weakly_canonical(carpeta, ec);
    if (ec || !std::filesystem::is_directory(path, ec))
        throw platform::Failure(runtime::systemText("app.folderNotFound", {carpeta}), 76);
    m_carpeta = path.string();
    m_dir->clear();
    // The root gets no ".." entry, as there is nothing above it.
    if (path.has_parent_path() && path != path.root_path()) {
        auto* up = new QListWidgetItem("..", m_dir);
        up->setData(Qt::UserRole, QString::fromStdString(path.parent_path().string()));
    }
    runtime::Collection names;
    QLG_FIC::booObtenerListaCarpetas(m_carpeta, names);
    std::vector<std::string> sorted;
    // The collection counts from 1, so the last valid position is count() itself.
    for (std::int32_t i = 1; i <= names.count(); ++i) {
        std::string name;
        if (names.find(i) && names.find(i)->toString(name)) sorted.push_back(name);
    }
    // Compares byte by byte: capitals come before small letters, so "Zeta" stands before "alfa".
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), m_dir);
        item->setData(Qt::UserRole, QString::fromStdString((path / name).string()));
    }
    MostrarRuta(m_carpeta);
}

// Shortens from the left, one folder at a time, until the text fits. A "/home/user/docs" that is
// too wide becomes "/../user/docs" and then "/../../docs". The result is for display only and
// cannot be used as a path.
std::string F_SELECDIRECT::strRutaAcortada(const std::string& ruta, int anchoPixeles, const QFontMetrics& metrics)
{
    const auto width = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    if (width(ruta) <= anchoPixeles) return ruta;
    const std::size_t first = ruta.find('/');
    std::string head = first == std::string::npos ? std::string() : ruta.substr(0, first + 1);
    std::string rest = first == std::string::npos ? ruta : ruta.substr(first + 1);
    std::string shown = head + rest;
    while (width(shown) > anchoPixeles) {
        const std::size_t slash = rest.find('/');
        // The last folder name is never dropped, so the result can still be wider than asked when
        // that name alone is too long.
        if (slash == std::string::npos) break;
        head += "../";
        rest = rest.substr(slash + 1);
        shown = head + rest;
    }
    return shown;
}

void F_SELECDIRECT::MostrarRuta(const std::string& ruta)
{
    // The frame's width less a margin of 60 twips on each side, which matches the 2955 given to
    // the path label.
    const int frame = baseui::pixels(3075) - baseui::pixels(60) * 2;
    m_lblRuta->setText(QString::fromStdString(strRutaAcortada(ruta, frame, m_lblRuta->fontMetrics())));
    // The whole path stays readable here when the label shows it shortened.
    m_lblRuta->setToolTip(QString::fromStdString(ruta));
}

void F_SELECDIRECT::CrearCarpeta()
{
    const std::string language = runtime::trimUpper(strIdioma) == "C" ? "C" : "E";
    const std::string question = runtime::systemTextIn(language, "app.newFolderQuestion");
    const std::string title = runtime::systemTextIn(language, "app.selectFolderCreate");
    const std::string name = runtime::trim(platform::InputBox(question, title));
    // A blank answer creates nothing and leaves the current folder as it is.
    if (name.empty()) return;
    const std::string folder = QLG_FIC::strComponerRuta(m_carpeta, name);
    QLG_FIC::CrearCarpeta(folder);
    // Opening the new folder makes it the current selection, ready to be accepted. If it is not
    // there, this throws, and the guard of the button handler receives the failure.
    AbrirCarpeta(folder);
}
