// Error numbers mapped onto the catalogue's "cause." texts and the runtime's
// file error numbers.
#include "platform/FailureCause.h"

#include "runtime/SystemTexts.h"

#include <cerrno>

namespace platform {
namespace {

struct Cause {
    const char* key;
    int runtimeNumber;
};

Cause causeOf(int errnum)
{
    switch (errnum) {
    case ENOENT: return {"file.fileNotFound", 53};
    case ENOTDIR: return {"file.fileInTheWay", 76};
    case EACCES:
    case EPERM: return {"file.permissionDenied", 70};
    case EROFS: return {"file.readOnlyFolder", 70};
    case EEXIST: return {"file.fileExists", 58};
    case ENOSPC:
    case EDQUOT: return {"file.diskFull", 61};
    case EFBIG: return {"cause.fileTooLarge", 61};
    case ENOTEMPTY: return {"file.folderNotEmpty", 75};
    case EBUSY:
    case ETXTBSY: return {"file.fileBusy", 75};
    case EISDIR: return {"file.isFolder", 75};
    case ELOOP: return {"file.tooManyLinks", 75};
    case ENAMETOOLONG: return {"file.badFileName", 52};
    case EIO: return {"runtime.deviceIoError", 57};
    case ENXIO:
    case ENODEV: return {"cause.noDevice", 71};
    case EMFILE:
    case ENFILE: return {"cause.tooManyOpenFiles", 67};
    case ENOMEM: return {"platform.outOfMemory", 7};
    case EXDEV: return {"cause.otherDevice", 74};
    case EINVAL: return {"runtime.invalidCall", 5};
    case EBADF: return {"cause.notOpen", 52};
    case EINTR: return {"cause.interrupted", 75};
    case EAGAIN: return {"cause.tryAgain", 75};
    case EPIPE:
    case ECONNRESET:
    case ECONNABORTED: return {"cause.connectionLost", 75};
    case ECONNREFUSED: return {"cause.connectionRefused", 75};
    case ETIMEDOUT: return {"cause.timedOut", 75};
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN: return {"cause.networkUnreachable", 75};
    case EOVERFLOW: return {"cause.fileTooLarge", 75};
    case ESTALE: return {"cause.staleNetworkFile", 75};
    case ENOLCK: return {"cause.noLocks", 75};
    case ENOSYS:
    case EOPNOTSUPP: return {"cause.notSupported", 75};
    default: return {"cause.other", 75};
    }
}

}  // namespace

std::string causeOfSystemErrorIn(std::string_view language, int errnum)
{
    return runtime::systemTextIn(language, causeOf(errnum).key, {std::to_string(errnum)});
}

std::string causeOfSystemError(int errnum)
{
    return causeOfSystemErrorIn(runtime::systemLanguage(), errnum);
}

namespace {
int errnoOf(const std::error_code& code)
{
    return code.category() == std::generic_category() || code.category() == std::system_category() ? code.value()
                                                                                                   : EIO;
}
}  // namespace

std::string causeOfSystemError(const std::error_code& code) { return causeOfSystemError(errnoOf(code)); }

int runtimeNumberOfSystemError(int errnum) { return causeOf(errnum).runtimeNumber; }

Failure fileFailure(int errnum, const std::string& path)
{
    std::string description = causeOfSystemError(errnum);
    if (!path.empty()) description += " '" + path + "'";
    return Failure(description, runtimeNumberOfSystemError(errnum));
}

Failure fileFailure(const std::error_code& code, const std::string& path)
{
    return fileFailure(errnoOf(code), path);
}

}  // namespace platform
