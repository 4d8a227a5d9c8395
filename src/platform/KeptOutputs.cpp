#include "platform/KeptOutputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/FailureCause.h"
#include "platform/TempFile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A hidden name beside the file, free for this process's use.
std::string besideName(const std::string& path, unsigned attempt)
{
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                               std::to_string(attempt) + ".kept"))
        .string();
}

// Beside a place where nothing stood: tells a later run that what stands
// there was this run's, should it die before its end.
std::string markerName(const std::string& path, unsigned attempt)
{
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                               std::to_string(attempt) + ".new"))
        .string();
}

std::string causeWithPath(int errnum, const std::string& path)
{
    return fileFailure(errnum, path).description();
}

bool allDigits(std::string_view text)
{
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "<name>.<pid>.<attempt>" as besideName and the support file's copier make
// them: the name and the process number, or false.
bool splitRunName(std::string_view stem, std::string& name, long& pid)
{
    const std::size_t attemptDot = stem.rfind('.');
    if (attemptDot == std::string_view::npos || !allDigits(stem.substr(attemptDot + 1))) return false;
    const std::size_t pidDot = stem.rfind('.', attemptDot - 1);
    if (pidDot == std::string_view::npos || pidDot == 0 || attemptDot == 0) return false;
    const std::string_view digits = stem.substr(pidDot + 1, attemptDot - pidDot - 1);
    if (!allDigits(digits) || digits.size() > 9) return false;
    name = std::string(stem.substr(0, pidDot));
    pid = std::stol(std::string(digits));
    return true;
}

bool processGone(long pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A temporary file that a run writes beside its place before renaming it
// there: a hidden name, or six drawn characters before ".tmp".
bool isWrittenBeside(std::string_view name)
{
    if (!endsWith(name, ".tmp") || name.size() <= 4) return false;
    if (name.front() == '.' || name.front() == '~') return true;
    const std::string_view stem = name.substr(0, name.size() - 4);
    const std::size_t dot = stem.rfind('.');
    return dot != std::string_view::npos && stem.size() - dot - 1 == 6;
}

}  // namespace

KeptOutputs::~KeptOutputs()
{
    std::string ignored;
    restore(ignored);
}

int KeptOutputs::keep(const std::string& path)
{
    for (const Kept& kept : m_kept)
        if (kept.path == path) return 0;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // Nothing stands there, or nothing can: what the run writes there
        // (if anything) goes when it fails.
        if (errno == ENOENT) {
            std::string marker;
            int ignored = 0;
            if (!createNewFile([&](unsigned attempt) { return markerName(path, attempt); }, 100, marker, ignored))
                marker.clear();
            m_kept.push_back({path, {}, 0, marker});
        }
        return 0;
    }
    // Only a file is kept: a folder in the way fails the write by itself.
    if (!S_ISREG(info.st_mode)) return 0;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string copy = besideName(path, attempt);
        if (::link(path.c_str(), copy.c_str()) == 0) {
            // The kept file holds the taxpayer's data under a name nobody
            // looks at: for the owner's eyes only until it goes back.
            m_kept.push_back({path, copy, info.st_mode & 07777, {}});
            ::chmod(copy.c_str(), 0600);
            return 0;
        }
        if (errno == EEXIST) continue;
        // A folder that knows no second links (a memory stick) keeps a copy.
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return errno;
        std::error_code error;
        if (fs::exists(copy, error)) continue;
        fs::copy_file(path, copy, error);
        if (error) {
            std::error_code ignored;
            fs::remove(copy, ignored);
            return error.value() ? error.value() : EIO;
        }
        m_kept.push_back({path, copy, info.st_mode & 07777, {}});
        ::chmod(copy.c_str(), 0600);
        return 0;
    }
    return EEXIST;
}

void KeptOutputs::freePlace(const std::string& path)
{
    for (Kept& kept : m_kept) {
        if (kept.path != path) continue;
        if (!kept.copy.empty() && ::unlink(path.c_str()) == 0) kept.freed = true;
        return;
    }
}

void KeptOutputs::release()
{
    for (const Kept& kept : m_kept) {
        if (!kept.marker.empty()) ::unlink(kept.marker.c_str());
        if (kept.copy.empty()) continue;
        // A freed place that was never written is not left empty (its file
        // stays beside for putBackLeftovers should it not go back).
        struct stat info {};
        if (kept.freed && ::lstat(kept.path.c_str(), &info) != 0 && errno == ENOENT) {
            ::chmod(kept.copy.c_str(), kept.mode);
            std::rename(kept.copy.c_str(), kept.path.c_str());
            continue;
        }
        // A place never written still names the kept file: its own mode.
        ::chmod(kept.copy.c_str(), kept.mode);
        ::unlink(kept.copy.c_str());
    }
    m_kept.clear();
}

bool KeptOutputs::restore(std::string& cause)
{
    bool restored = true;
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        if (it->copy.empty()) {
            if (::unlink(it->path.c_str()) != 0 && errno != ENOENT && restored) {
                cause = causeWithPath(errno, it->path);
                restored = false;
            }
            if (!it->marker.empty()) ::unlink(it->marker.c_str());
            continue;
        }
        ::chmod(it->copy.c_str(), it->mode);
        if (std::rename(it->copy.c_str(), it->path.c_str()) != 0) {
            if (restored) cause = causeWithPath(errno, it->path);
            restored = false;
            continue;
        }
        // A path that still holds the kept file renames onto itself and
        // leaves both names.
        ::unlink(it->copy.c_str());
    }
    m_kept.clear();
    return restored;
}

KeptOutputs::Leftovers KeptOutputs::putBackLeftovers(const std::string& folder, bool lockHeld)
{
    Leftovers found;
    std::error_code error;
    std::vector<fs::path> kept, partial, made;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
        const std::string name = it->path().filename().string();
        std::string place;
        long pid = 0;
        if (name.size() > 6 && name.front() == '.' && endsWith(name, ".kept") &&
            splitRunName(std::string_view(name).substr(1, name.size() - 6), place, pid)) {
            if (lockHeld || processGone(pid)) kept.push_back(it->path());
        } else if (name.size() > 5 && name.front() == '.' && endsWith(name, ".new") &&
                   splitRunName(std::string_view(name).substr(1, name.size() - 5), place, pid)) {
            if (lockHeld || processGone(pid)) made.push_back(it->path());
        } else if (name.size() > 5 && name.front() == '~' && endsWith(name, ".tmp") &&
                   splitRunName(std::string_view(name).substr(1, name.size() - 5), place, pid)) {
            if (lockHeld || processGone(pid)) partial.push_back(it->path());
        } else if (lockHeld && isWrittenBeside(name)) {
            partial.push_back(it->path());
        }
    }
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> places;
    for (const fs::path& copy : kept) {
        std::string place;
        long pid = 0;
        const std::string name = copy.filename().string();
        splitRunName(std::string_view(name).substr(1, name.size() - 6), place, pid);
        const std::string target = (copy.parent_path() / place).string();
        // Two kept files for one place come only from runs that never
        // cleaned up after others: one goes back, the other stays for the
        // user to see.
        if (std::find(places.begin(), places.end(), target) != places.end()) continue;
        places.push_back(target);
        if (std::rename(copy.c_str(), target.c_str()) != 0) continue;
        // Its own permissions were taken from it while it was kept.
        giveUsualMode(target);
        found.putBack.push_back(target);
    }
    // What a dead run made where nothing stood goes, with its marker.
    for (const fs::path& marker : made) {
        std::string place;
        long pid = 0;
        const std::string name = marker.filename().string();
        splitRunName(std::string_view(name).substr(1, name.size() - 5), place, pid);
        if (::unlink((marker.parent_path() / place).c_str()) == 0) ++found.removed;
        ::unlink(marker.c_str());
    }
    for (const fs::path& file : partial)
        if (::unlink(file.c_str()) == 0) ++found.removed;
    return found;
}

}  // namespace platform
