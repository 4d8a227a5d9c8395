// The folder, file and "drive" lists of the backup manager's file dialogs.
// The drives are the root folder and the user's home folder; a folder list
// shows its path from the root down and then its sub-folders, each entry
// holding its full path. A folder that is missing fails with error 76, one
// that cannot be read with 68, so the dialogs give them the drive texts.
#pragma once

#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace backupui {

// The drive list's entries.
void llenarUnidades(QComboBox* unidad);
// The drive that holds the folder: the home folder when it lies in it.
std::string strUnidadDe(const std::string& carpeta);
// Shows the folder in the list; the folder's normal form. Throws a
// platform::Failure (76 missing, 68 unreadable) and leaves the list as it was.
std::string strMostrarCarpeta(QListWidget* lista, const std::string& carpeta);
// The names of the folder's files that match the pattern ("*.XUQ"), sorted.
std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron);

}  // namespace backupui
