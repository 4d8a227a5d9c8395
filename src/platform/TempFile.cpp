// Temporary files and folders.
#include "platform/TempFile.h"

#include "platform/Folders.h"
#include "runtime/SystemTexts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

}  // namespace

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
                      std::string* error) {
    remove();
    if (!validPart(prefix) || !validPart(extension)) {
        if (error) *error = runtime::systemText("platform.badTempFileName", {prefix + extension});
        return false;
    }
    std::string name = folderOrTemp(folder) + "/" + prefix + "XXXXXX" + extension;
    const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd < 0) {
        if (error) *error = runtime::systemText("platform.cannotCreateTempFile", {folderOrTemp(folder)}) + ": " +
                            std::strerror(errno);
        return false;
    }
    ::close(fd);
    path_ = name;
    return true;
}

std::string TempFile::release() { return std::exchange(path_, {}); }

bool TempFile::remove() {
    if (path_.empty()) return true;
    const bool gone = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    path_.clear();
    return gone;
}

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
                            std::strerror(errno);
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

}  // namespace platform
