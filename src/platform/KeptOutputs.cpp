#include "platform/KeptOutputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/FailureCause.h"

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

std::string causeWithPath(int errnum, const std::string& path)
{
    return fileFailure(errnum, path).description();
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
        if (errno == ENOENT) m_kept.push_back({path, {}});
        return 0;
    }
    // Only a file is kept: a folder in the way fails the write by itself.
    if (!S_ISREG(info.st_mode)) return 0;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string copy = besideName(path, attempt);
        if (::link(path.c_str(), copy.c_str()) == 0) {
            m_kept.push_back({path, copy});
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
        m_kept.push_back({path, copy});
        return 0;
    }
    return EEXIST;
}

void KeptOutputs::release()
{
    for (const Kept& kept : m_kept)
        if (!kept.copy.empty()) ::unlink(kept.copy.c_str());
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
            continue;
        }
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

}  // namespace platform
