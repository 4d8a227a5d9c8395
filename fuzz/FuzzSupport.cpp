// The temporary tree and the silent user interface of the fuzz targets.
#include "FuzzSupport.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/BatchUserInterface.h"
#include "platform/UserInterface.h"

namespace fuzzsupport {
namespace {

std::string g_root;

void removeTree()
{
    std::error_code ignored;
    if (!g_root.empty()) std::filesystem::remove_all(g_root, ignored);
}

}  // namespace

void prepare()
{
    if (!g_root.empty()) return;
    // Targets write, sync and remove files for every input: in a folder held
    // in memory that costs no disk writes, many times more inputs a second.
    std::error_code ec;
    const bool inMemory = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0;
    const std::filesystem::path parent = inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "ostrelo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    g_root = pattern;
    std::atexit(removeTree);
    for (const char* folder : {"install", "settings", "tmp"}) std::filesystem::create_directories(g_root + "/" + folder);
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    setenv("OSTRELO_INSTALL_DIR", installFolder().c_str(), 1);
    setenv("OSTRELO_SETTINGS_DIR", (g_root + "/settings").c_str(), 1);
    setenv("OSTRELO_TEMP_DIR", tempFolder().c_str(), 1);
    // Boxes are part of what a reader does with bad input; they are answered
    // by default and not written anywhere, so the fuzzer's output stays its own.
    platform::installUserInterface(std::make_unique<platform::BatchUserInterface>([](const std::string&) {}));
}

const std::string& root() { return g_root; }
std::string installFolder() { return g_root + "/install"; }
std::string tempFolder() { return g_root + "/tmp"; }
std::string programFolder() { return OSTRELO_PROGRAM_BUILD_DIR; }

void clearFolder(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code ignored;
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

bool writeFile(const std::string& path, std::string_view bytes)
{
    // Once per input: a stream would allocate and fill its buffer each time.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

FolderNames::FolderNames(const std::string& folder) : m_dir(::opendir(folder.c_str()))
{
    if (!m_dir) std::abort();
}

FolderNames::~FolderNames() { ::closedir(static_cast<DIR*>(m_dir)); }

void FolderNames::rewind() { ::rewinddir(static_cast<DIR*>(m_dir)); }

const char* FolderNames::next()
{
    while (const dirent* entry = ::readdir(static_cast<DIR*>(m_dir))) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") return entry->d_name;
    }
    return nullptr;
}

std::vector<std::string_view> lines(std::string_view input)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        out.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace fuzzsupport

// The address sanitizer keeps freed memory out of use for 256 MB of frees by
// default; an official-file input frees about 1 MB, so every allocation came
// from memory long out of the cache and the sanitizer's bookkeeping took more
// time than the import. 16 MB still holds every block an input frees until
// well after it ends. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
