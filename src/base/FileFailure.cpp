// Mapping of system errors onto the runtime's file errors (53 file not found,
// 58 file already exists, 61 disk full, 70 permission denied, 75 path/file
// access error, 76 path not found).
#include "base/FileFailure.h"

#include "runtime/SystemTexts.h"

#include <cerrno>

namespace base {

platform::Failure fileFailure(int errnum, const std::string& path) {
    int number = 75;
    std::string description;
    switch (errnum) {
    case ENOENT: number = 53; description = runtime::systemText("file.fileNotFound"); break;
    case ENOTDIR: number = 76; description = runtime::systemText("file.pathNotFound"); break;
    case EACCES:
    case EPERM: number = 70; description = runtime::systemText("file.permissionDenied"); break;
    case EROFS: number = 70; description = runtime::systemText("file.readOnlyFolder"); break;
    case EEXIST: number = 58; description = runtime::systemText("file.fileExists"); break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file that may grow no further: no room, as the user sees it
        number = 61; description = runtime::systemText("file.diskFull"); break;
    case ENOTEMPTY: description = runtime::systemText("file.folderNotEmpty"); break;
    case EBUSY:
    case ETXTBSY: description = runtime::systemText("file.fileBusy"); break;
    case EISDIR: description = runtime::systemText("file.isFolder"); break;
    case ELOOP: description = runtime::systemText("file.tooManyLinks"); break;
    case ENAMETOOLONG: number = 52; description = runtime::systemText("file.badFileName"); break;
    default: description = runtime::systemText("file.pathAccess"); break;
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
