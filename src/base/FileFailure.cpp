// Mapping of system errors onto the runtime's file errors (53 file not found,
// 58 file already exists, 61 disk full, 70 permission denied, 75 path/file
// access error, 76 path not found).
#include "base/FileFailure.h"

#include <cerrno>

namespace base {

platform::Failure fileFailure(int errnum, const std::string& path) {
    int number = 75;
    std::string description;
    switch (errnum) {
    case ENOENT: number = 53; description = "No se encontró el archivo"; break;
    case ENOTDIR: number = 76; description = "No se encontró la ruta de acceso"; break;
    case EACCES:
    case EPERM: number = 70; description = "Permiso denegado"; break;
    case EROFS: number = 70; description = "Permiso denegado: la carpeta es de solo lectura"; break;
    case EEXIST: number = 58; description = "El archivo ya existe"; break;
    case ENOSPC:
    case EDQUOT: number = 61; description = "Disco lleno"; break;
    case ENOTEMPTY: description = "Error de acceso a la ruta o el archivo: la carpeta no está vacía"; break;
    case EBUSY:
    case ETXTBSY: description = "Error de acceso a la ruta o el archivo: está en uso"; break;
    case EISDIR: description = "Error de acceso a la ruta o el archivo: es una carpeta"; break;
    case ELOOP: description = "Error de acceso a la ruta o el archivo: demasiados enlaces"; break;
    case ENAMETOOLONG: number = 52; description = "Nombre o número de archivo incorrecto"; break;
    default: description = "Error de acceso a la ruta o el archivo"; break;
    }
    if (!path.empty()) description += " '" + path + "'";
    return platform::Failure(description, number);
}

platform::Failure fileFailure(const std::error_code& code, const std::string& path) {
    return fileFailure(code.category() == std::generic_category() || code.category() == std::system_category()
                           ? code.value()
                           : EIO,
                       path);
}

}  // namespace base
