// libzip's error codes grouped by what the user can do about them.
#include "platform/zip/ZipFailure.h"

#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include <zip.h>

#include <cerrno>

namespace platform {

std::string causeOfZipError(int zipCode, int systemError)
{
    // The system error comes first because it says more: ZIP_ER_WRITE with ENOSPC is told as a
    // full disk, not as EIO. ZIP_ER_ZLIB is left out since the number beside it is zlib's own
    // code, not an errno.
    if (systemError != 0 && zipCode != ZIP_ER_ZLIB) return causeOfSystemError(systemError);
    switch (zipCode) {
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF: return runtime::systemText("zip.cause.notZip");
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return runtime::systemText("zip.cause.damaged");
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return runtime::systemText("zip.cause.password");
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_OPNOTSUPP:
    case ZIP_ER_RDONLY: return runtime::systemText("zip.cause.notSupported");
    case ZIP_ER_NOENT:
    // With no errno recorded, the nearest one stands in, so the user reads the same words as for a
    // real system error.
    case ZIP_ER_DELETED: return causeOfSystemError(ENOENT);
    case ZIP_ER_EXISTS: return causeOfSystemError(EEXIST);
    case ZIP_ER_MEMORY: return causeOfSystemError(ENOMEM);
    // The steps on files whose system error was not kept.
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TELL: return causeOfSystemError(EIO);
    // Codes without a group above, ZIP_ER_INTERNAL among them, keep their number in the text.
    default: return runtime::systemText("zip.cause.other", {std::to_string(zipCode)});
    }
}

}  // namespace platform
