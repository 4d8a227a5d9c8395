// Folder locations from the environment, with the XDG defaults.
#include "platform/Folders.h"

#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Works out each folder's path afresh at each call: an environment variable decides when it is set
// and not empty, else a default built from the home folder, the executable's place or /tmp.
// Looking a path up creates nothing; prepareFolder adds the creation, and the shorthands for the
// writable folders go through it and drop its result. The state shared between calls is the run's
// temporary path, read and replaced under one mutex so that threads may do both at once.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The size test keeps the root: "/" stays "/", while "/data//" becomes "/data".
std::string withoutFinalSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::mutex g_tempMutex;
std::string g_runTemp;

std::string runTemp() {
    const std::lock_guard<std::mutex> guard(g_tempMutex);
    return g_runTemp;
}

std::string home() {
    std::string path = environment("HOME");
    return path.empty() ? std::string("/tmp") : path;
}

std::string xdg(const char* variable, const char* fallback) {
    std::string base = environment(variable);
    // XDG asks to ignore relative paths in these variables.
    if (base.empty() || base.front() != '/') base = home() + "/" + fallback;
    return withoutFinalSlash(base) + "/Ostrelo";
}

}  // namespace

std::string executableFolder() {
    std::error_code ec;
    // The kernel's link leads to the executable whatever the working folder; failing that, the
    // current folder serves, then ".".
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        const fs::path current = fs::current_path(ec);
        return ec ? std::string(".") : current.string();
    }
    return withoutFinalSlash(exe.parent_path().string());
}

std::string folderPath(Folder folder) {
    std::string path;
    switch (folder) {
    case Folder::Program:
        path = environment("OSTRELO_PROGRAM_DIR");
        if (path.empty()) return executableFolder();
        break;
    case Folder::Installation:
        path = environment("OSTRELO_INSTALL_DIR");
        if (path.empty()) return xdg("XDG_DATA_HOME", ".local/share");
        break;
    case Folder::Settings:
        path = environment("OSTRELO_SETTINGS_DIR");
        if (path.empty()) return xdg("XDG_CONFIG_HOME", ".config");
        break;
    case Folder::Temp:
        // The run's own folder comes first, so it wins even over OSTRELO_TEMP_DIR; each later
        // source is asked only while the path is still empty.
        path = runTemp();
        if (path.empty()) path = environment("OSTRELO_TEMP_DIR");
        if (path.empty()) path = environment("TMPDIR");
        if (path.empty()) path = "/tmp";
        break;
    }
    return withoutFinalSlash(path);
}

bool createFolders(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = runtime::systemText("platform.folderNameMissing");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // A second code, so that the check does not overwrite the reason in `ec`. What counts is that
    // the folder exists now: one made meanwhile by another process is a success.
    std::error_code probe;
    if (fs::is_directory(path, probe)) return true;
    if (error)
        *error = runtime::systemText("platform.cannotCreateFolder", {path}) + (ec ? ": " + causeOfSystemError(ec) : std::string());
    return false;
}

bool prepareFolder(Folder folder, std::string& path, std::string* error) {
    path = folderPath(folder);
    if (folder == Folder::Program) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) return true;
        if (error) *error = runtime::systemText("platform.noProgramFolder", {path});
        return false;
    }
    return createFolders(path, error);
}

namespace {
std::string prepared(Folder folder) {
    std::string path;
    prepareFolder(folder, path);
    return path;
}
}  // namespace

std::string programFolder() { return folderPath(Folder::Program); }
std::string installationFolder() { return prepared(Folder::Installation); }
std::string settingsFolder() { return prepared(Folder::Settings); }
std::string tempFolder() { return prepared(Folder::Temp); }

void useTempFolder(const std::string& path) {
    const std::lock_guard<std::mutex> guard(g_tempMutex);
    g_runTemp = path;
}

std::string makeUniqueFolder(const std::string& parent, const std::string& prefix)
{
    // mkdtemp writes the final name over the six X's in place, so it needs this writable string.
    std::string pattern = (std::filesystem::path(parent) / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

bool freeSpace(const std::string& folder, std::uint64_t& bytes)
{
    struct statvfs system {};
    if (::statvfs(folder.c_str(), &system) != 0) return false;
    // Blocks are counted in units of f_frsize, without those reserved for root. Widened before
    // multiplying: 2,000,000 blocks of 4096 bytes make 8,192,000,000, past 32 bits.
    bytes = static_cast<std::uint64_t>(system.f_bavail) * system.f_frsize;
    return true;
}

}  // namespace platform
