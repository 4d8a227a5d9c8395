#include "platform/FolderLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/Folders.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = ".XUQRUN.LCK";
constexpr const char* kRunPrefix = "XUQRUN";

// The descriptors this process's own FolderLocks hold: one of them met on a
// look for a handed-down lock is not a parent's.
std::mutex g_heldMutex;
std::set<int> g_held;

void hold(int fd)
{
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    g_held.insert(fd);
}

void letGo(int fd)
{
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    g_held.erase(fd);
}

bool heldHere(int fd)
{
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    return g_held.count(fd) != 0;
}

// A descriptor the starting program left open on the lock file, whose lock
// is then ours too: taking it again on the same opening succeeds. -1 when
// there is none.
int handedDown(const std::string& lockFile)
{
    struct stat file {};
    if (::stat(lockFile.c_str(), &file) != 0) return -1;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors) return -1;
    int found = -1;
    const int own = ::dirfd(descriptors);
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own || heldHere(static_cast<int>(fd))) continue;
        struct stat open {};
        if (::fstat(static_cast<int>(fd), &open) != 0 || open.st_dev != file.st_dev || open.st_ino != file.st_ino)
            continue;
        if (lockWholeFile(static_cast<int>(fd))) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(descriptors);
    if (found >= 0) ::fcntl(found, F_SETFD, FD_CLOEXEC);
    return found;
}

}  // namespace

bool stillNamesFile(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool lockWholeFile(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    return ::fcntl(fd, F_SETLK, &lock) == 0;  // per-process locks where open-file locks are missing
#endif
}

std::string FolderLock::lockFileOf(const std::string& folder)
{
    return (fs::path(folder) / kLockName).string();
}

FolderLock::Outcome FolderLock::tryTake(const std::string& folder, int& systemError)
{
    systemError = 0;
    if (held()) return Outcome::Taken;
    const std::string lockFile = lockFileOf(folder);
    if (const int parents = handedDown(lockFile); parents >= 0) {
        m_fd = parents;
        hold(m_fd);
        return Outcome::Taken;
    }
    // The lock file is never removed, so the name leads to the locked file;
    // a user who deletes it by hand meanwhile is met by a second try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            systemError = errno;
            return Outcome::Failed;
        }
        if (!lockWholeFile(fd)) {
            const int cause = errno;
            ::close(fd);
            if (cause == EAGAIN || cause == EACCES) return Outcome::Busy;
            systemError = cause;
            return Outcome::Failed;
        }
        if (stillNamesFile(fd, lockFile)) {
            m_fd = fd;
            hold(m_fd);
            return Outcome::Taken;
        }
        ::close(fd);
    }
    systemError = EAGAIN;
    return Outcome::Failed;
}

FolderLock::Outcome FolderLock::take(const std::string& folder, const std::function<bool()>& stillWaiting,
                                     int intervalMs, int& systemError)
{
    for (;;) {
        const Outcome outcome = tryTake(folder, systemError);
        if (outcome != Outcome::Busy) return outcome;
        if (!stillWaiting || !stillWaiting()) return Outcome::Busy;
        ::poll(nullptr, 0, intervalMs);
    }
}

void FolderLock::release()
{
    if (m_fd < 0) return;
    letGo(m_fd);
    ::close(m_fd);  // an open-file lock goes with its last descriptor
    m_fd = -1;
}

bool RunFolder::create(const std::string& parent, int& removed, std::string* error)
{
    remove();
    const std::string where = parent.empty() ? tempFolder() : parent;
    removed = removeDeadRuns(where);
    const std::string made = makeUniqueFolder(where, kRunPrefix + std::to_string(::getpid()) + ".");
    int systemError = 0;
    if (made.empty() || m_lock.tryTake(made, systemError) != FolderLock::Outcome::Taken) {
        if (error) *error = std::error_code(made.empty() ? errno : systemError, std::generic_category()).message();
        if (!made.empty()) {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        }
        return false;
    }
    m_path = made;
    return true;
}

void RunFolder::remove()
{
    if (m_path.empty()) return;
    std::error_code ignored;
    // Removed while its lock is held: no sweep of another run takes it for
    // a dead one meanwhile.
    fs::remove_all(m_path, ignored);
    m_lock.release();
    m_path.clear();
}

int RunFolder::removeDeadRuns(const std::string& parent)
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(kRunPrefix, 0) != 0 || !it->is_directory(ignored) || it->is_symlink(ignored)) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || info.st_uid != ::geteuid()) continue;
        const std::string folder = it->path().string();
        FolderLock probe;
        int systemError = 0;
        bool dead = false;
        if (::access(FolderLock::lockFileOf(folder).c_str(), F_OK) == 0) {
            dead = probe.tryTake(folder, systemError) == FolderLock::Outcome::Taken;
        } else {
            // Made but not yet locked: a run starting now, unless its
            // process is gone.
            const long pid = std::strtol(name.c_str() + std::char_traits<char>::length(kRunPrefix), nullptr, 10);
            dead = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        if (!dead) continue;
        fs::remove_all(folder, ignored);
        if (!ignored) ++removed;
    }
    return removed;
}

}  // namespace platform
