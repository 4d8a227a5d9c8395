// Error numbers mapped onto the catalogue's "cause." texts and the runtime's
// file error numbers.
#include "platform/FailureCause.h"

#include "runtime/SystemTexts.h"

#include <cerrno>

namespace platform {
namespace {

// Text and number sit side by side so that one switch case settles both and they cannot drift
// apart.
struct Cause {
    std::string text;
    int runtimeNumber;
};

// The language picks only the text; the number is the same in every language. ENOSPC, for
// instance, gives the "file.diskFull" text and 61.
Cause causeOf(int errnum, std::string_view language)
{
    switch (errnum) {
    case ENOENT: return {runtime::systemTextIn(language, "file.fileNotFound"), 53};
    case ENOTDIR: return {runtime::systemTextIn(language, "file.fileInTheWay"), 76};
    case EACCES:
    case EPERM: return {runtime::systemTextIn(language, "file.permissionDenied"), 70};
    case EROFS: return {runtime::systemTextIn(language, "file.readOnlyFolder"), 70};
    case EEXIST: return {runtime::systemTextIn(language, "file.fileExists"), 58};
    case ENOSPC:
    case EDQUOT: return {runtime::systemTextIn(language, "file.diskFull"), 61};
    // Shares 61 with a full disk but keeps its own text; EOVERFLOW below uses this same text with
    // 75.
    case EFBIG: return {runtime::systemTextIn(language, "cause.fileTooLarge"), 61};
    case ENOTEMPTY: return {runtime::systemTextIn(language, "file.folderNotEmpty"), 75};
    case EBUSY:
    case ETXTBSY: return {runtime::systemTextIn(language, "file.fileBusy"), 75};
    case EISDIR: return {runtime::systemTextIn(language, "file.isFolder"), 75};
    case ELOOP: return {runtime::systemTextIn(language, "file.tooManyLinks"), 75};
    case ENAMETOOLONG: return {runtime::systemTextIn(language, "file.badFileName"), 52};
    case EIO: return {runtime::systemTextIn(language, "runtime.deviceIoError"), 57};
    case ENXIO:
    case ENODEV: return {runtime::systemTextIn(language, "cause.noDevice"), 71};
    case EMFILE:
    case ENFILE: return {runtime::systemTextIn(language, "cause.tooManyOpenFiles"), 67};
    case ENOMEM: return {runtime::systemTextIn(language, "platform.outOfMemory"), 7};
    case EXDEV: return {runtime::systemTextIn(language, "cause.otherDevice"), 74};
    case EINVAL: return {runtime::systemTextIn(language, "runtime.invalidCall"), 5};
    case EBADF: return {runtime::systemTextIn(language, "cause.notOpen"), 52};
    case EINTR: return {runtime::systemTextIn(language, "cause.interrupted"), 75};
    // On Linux EWOULDBLOCK has the same value, so a separate case for it would not compile.
    case EAGAIN: return {runtime::systemTextIn(language, "cause.tryAgain"), 75};
    case EPIPE:
    case ECONNRESET:
    case ECONNABORTED: return {runtime::systemTextIn(language, "cause.connectionLost"), 75};
    case ECONNREFUSED: return {runtime::systemTextIn(language, "cause.connectionRefused"), 75};
    case ETIMEDOUT: return {runtime::systemTextIn(language, "cause.timedOut"), 75};
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN: return {runtime::systemTextIn(language, "cause.networkUnreachable"), 75};
    case EOVERFLOW: return {runtime::systemTextIn(language, "cause.fileTooLarge"), 75};
    case ESTALE: return {runtime::systemTextIn(language, "cause.staleNetworkFile"), 75};
    case ENOLCK: return {runtime::systemTextIn(language, "cause.noLocks"), 75};
    case ENOSYS:
    case EOPNOTSUPP: return {runtime::systemTextIn(language, "cause.notSupported"), 75};
    // The number goes into the text because 75 is shared by many causes and would not tell them
    // apart. A value of 0 also ends here.
    default: return {runtime::systemTextIn(language, "cause.other", {std::to_string(errnum)}), 75};
    }
}

}  // namespace

std::string causeOfSystemErrorIn(std::string_view language, int errnum)
{
    return causeOf(errnum, language).text;
}

std::string causeOfSystemError(int errnum)
{
    return causeOfSystemErrorIn(runtime::systemLanguage(), errnum);
}

namespace {
// Only the generic and system categories carry errno values. Another category numbers its errors
// its own way: the stream error of iostream_category has value 1, which would otherwise read as
// EPERM, "permission denied". Such codes become EIO, hence runtime number 57.
int errnoOf(const std::error_code& code)
{
    return code.category() == std::generic_category() || code.category() == std::system_category() ? code.value()
                                                                                                   : EIO;
}
}  // namespace

std::string causeOfSystemError(const std::error_code& code) { return causeOfSystemError(errnoOf(code)); }

// The text is built and dropped here, so the fixed "C" merely fills the parameter and the current
// language need not be asked for.
int runtimeNumberOfSystemError(int errnum) { return causeOf(errnum, "C").runtimeNumber; }

// ENOENT with the path /tmp/a gives number 53 and the cause followed by '/tmp/a' in quotes. An
// empty path leaves the cause alone, which is how failureOf reports a system_error that names no
// file.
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
