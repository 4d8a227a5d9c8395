// Temporary files and folders.
#include "platform/TempFile.h"

#include "platform/FailureCause.h"
#include "platform/Folders.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string folderOrTemp(const std::string& folder) {
    std::string base = folder.empty() ? tempFolder() : folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

bool validPart(const std::string& text) { return text.find('/') == std::string::npos; }

// Six letters or digits drawn from the system's entropy, as mkstemp draws
// them: nobody can guess the name of a file before it exists.
std::string randomPart() {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string part(6, 'X');
    for (char& c : part) c = Letters[pick(generator)];
    return part;
}

}  // namespace

bool createNewFile(const std::function<std::string(unsigned attempt)>& nameFor, unsigned attempts,
                   std::string& path, int& systemError) {
    systemError = EEXIST;
    for (unsigned attempt = 0; attempt < attempts; ++attempt) {
        const std::string name = nameFor(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            path = name;
            systemError = 0;
            return true;
        }
        systemError = errno;
        if (systemError != EEXIST) return false;
    }
    return false;
}

bool giveUsualMode(const std::string& path) {
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(path.c_str(), 0666 & ~mask) == 0;
}

bool giveModeAndOwnerOf(const std::string& original, const std::string& path) {
    struct stat was {};
    if (::stat(original.c_str(), &was) != 0) return false;
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && (now.st_uid != was.st_uid || now.st_gid != was.st_gid)) {
        // Only root may give a file away; a group the user is in is his to
        // give. When neither can be given the file stays the user's own.
        if (::chown(path.c_str(), was.st_uid, was.st_gid) != 0 &&
            ::chown(path.c_str(), static_cast<uid_t>(-1), was.st_gid) != 0) {
        }
    }
    return ::chmod(path.c_str(), was.st_mode & 07777) == 0;
}

TempFile::~TempFile() { remove(); }

TempFile::TempFile(TempFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

bool TempFile::create(const std::string& prefix, const std::string& extension, const std::string& folder,
                      std::string* error, int* systemError) {
    remove();
    if (systemError) *systemError = 0;
    if (!validPart(prefix) || !validPart(extension)) {
        if (error) *error = runtime::systemText("platform.badTempFileName", {prefix + extension});
        return false;
    }
    const std::string base = folderOrTemp(folder) + "/" + prefix;
    std::string name;
    int cause = 0;
    if (!createNewFile([&](unsigned) { return base + randomPart() + extension; }, 100, name, cause)) {
        if (error) *error = runtime::systemText("platform.cannotCreateTempFile", {folderOrTemp(folder)}) + ": " +
                            causeOfSystemError(cause);
        if (systemError) *systemError = cause;
        return false;
    }
    path_ = name;
    return true;
}

bool TempFile::createBeside(const std::string& target, const std::string& prefix, const std::string& extension,
                            std::string* error) {
    // The name only helps a reader see whose file it is; a long one would
    // pass the file system's limit once the random part is added.
    constexpr std::size_t kNameChars = 24;
    const std::filesystem::path place(target);
    const std::string folder = place.parent_path().empty() ? std::string(".") : place.parent_path().string();
    const std::string name(runtime::leftChars(place.filename().string(), kNameChars));
    return create(prefix + name + ".", extension, folder, error);
}

std::string TempFile::release() { return std::exchange(path_, {}); }

bool TempFile::remove() {
    if (path_.empty()) return true;
    const bool gone = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    path_.clear();
    return gone;
}

bool TempFile::freeName() { return !path_.empty() && (::unlink(path_.c_str()) == 0 || errno == ENOENT); }

TempFolder::~TempFolder() { remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

bool TempFolder::create(const std::string& prefix, const std::string& parent, std::string* error) {
    remove();
    if (!validPart(prefix)) {
        if (error) *error = runtime::systemText("platform.badTempFolderName", {prefix});
        return false;
    }
    std::string name = folderOrTemp(parent) + "/" + prefix + "XXXXXX";
    if (!::mkdtemp(name.data())) {
        if (error) *error = runtime::systemText("platform.cannotCreateTempFolder", {folderOrTemp(parent)}) + ": " +
                            causeOfSystemError(errno);
        return false;
    }
    path_ = name;
    return true;
}

std::string TempFolder::release() { return std::exchange(path_, {}); }

bool TempFolder::remove() {
    if (path_.empty()) return true;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    const bool gone = !ec;
    path_.clear();
    return gone;
}

namespace {

// 0 when every byte went, else the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

void startWriteBack(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int heldDescriptorOf(const std::string& path) {
    struct stat wanted {};
    if (::stat(path.c_str(), &wanted) != 0) return -1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        struct stat open {};
        if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_dev == wanted.st_dev &&
            open.st_ino == wanted.st_ino)
            return fd;
    }
    return -1;
}

bool replaceFileWith(const std::string& path, std::string_view bytes, std::string& error, FileFlush flush) {
    // An empty file (a name a caller has just claimed) is written in place
    // and emptied again on failure: a rename over a file makes ext4 write
    // the new one out at once, a wait for every picture. Not opened with
    // O_TRUNC, which makes ext4 do the same on close.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) && existing.st_size == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            int failure = writeAll(fd, bytes);
            if (failure == 0 && flush == FileFlush::ToDisk && ::fsync(fd) != 0) failure = errno;
            if (failure != 0 && ::ftruncate(fd, 0) != 0) failure = errno;
            if (::close(fd) != 0 && failure == 0) failure = errno;
            if (failure != 0) {
                error = causeOfSystemError(failure);
                return false;
            }
            return true;
        }
    }
    TempFile partial;
    if (!partial.createBeside(path, {}, ".tmp", &error)) return false;
    const int fd = ::open(partial.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = causeOfSystemError(errno);
        return false;
    }
    int failure = writeAll(fd, bytes);
    if (failure == 0 && flush == FileFlush::ToDisk && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(partial.path().c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        error = causeOfSystemError(failure);
        return false;
    }
    partial.release();
    return true;
}

}  // namespace platform
