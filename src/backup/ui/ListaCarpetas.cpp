// The lists of the file dialogs over std::filesystem; entries are indented as
// the system's folder list draws its tree.
#include "backup/ui/ListaCarpetas.h"

#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace backupui {

// Fills the drive, folder and file lists of the dialogs from the file system. strUnidadDe answers
// with one of the entries llenarUnidades adds, so its result can be looked up in the combo.
// strMostrarCarpeta returns the path it has shown, which the save dialog keeps as its current
// folder.
void llenarUnidades(QComboBox* unidad)
{
    unidad->clear();
    unidad->addItem("/");
    const QString home = QDir::homePath();
    if (home != "/") unidad->addItem(home);
}

std::string strUnidadDe(const std::string& carpeta)
{
    const std::string home = QDir::homePath().toStdString();
    // The added slash keeps /home/uno2 from counting as a folder inside /home/uno.
    if (home != "/" && (carpeta == home || carpeta.rfind(home + "/", 0) == 0)) return home;
    return "/";
}

// The sub-folders are gathered and sorted before the list is cleared, because both failures must
// leave the old entries in place.
std::string strMostrarCarpeta(QListWidget* lista, const std::string& carpeta)
{
    std::error_code error;
    // An empty argument stands for the process's current folder.
    const fs::path path = fs::weakly_canonical(carpeta.empty() ? fs::current_path(error) : fs::path(carpeta), error);
    if (error || !fs::is_directory(path, error))
        throw platform::Failure(runtime::standardDescription(76), 76);
    std::vector<std::string> children;
    fs::directory_iterator it(path, fs::directory_options::none, error);
    if (error) throw platform::Failure(runtime::standardDescription(68), 68);
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.empty() || name.front() == '.' || it->is_symlink(kind) || !it->is_directory(kind)) continue;
        children.push_back(name);
    }
    std::sort(children.begin(), children.end());

    lista->clear();
    int depth = 0;
    fs::path at;
    // For /home/uno the entries are /, home and uno, indented 0, 2 and 4 spaces and holding /,
    // /home and /home/uno; the sub-folders follow at 6.
    for (const fs::path& part : path) {
        at /= part;
        if (part.empty()) continue;
        const QString text = QString(depth * 2, ' ') + QString::fromStdString(part.string());
        auto* item = new QListWidgetItem(text, lista);
        item->setData(Qt::UserRole, QString::fromStdString(at.string()));
        ++depth;
    }
    // The opened folder is the last entry at this point, so it must be selected before the
    // sub-folders are added.
    lista->setCurrentRow(lista->count() - 1);
    for (const std::string& child : children) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(child), lista);
        item->setData(Qt::UserRole, QString::fromStdString((path / child).string()));
    }
    return path.string();
}

std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron)
{
    runtime::Collection found;
    std::vector<std::string> names;
    if (!QLG_FIC::booObtenerListaArchivos(carpeta, patron, found)) return names;
    for (const runtime::Variant& name : found) {
        std::string text;
        name.toString(text);
        names.push_back(text);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace backupui
