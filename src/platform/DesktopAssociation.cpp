// The lookup follows the freedesktop shared MIME and association rules as far as a document's
// name goes: globs2 files give the type (highest weight wins, globs compare
// without regard to case unless marked "cs"), and the association is the
// first desktop entry, in the order mimeapps.list, defaults.list,
// mimeinfo.cache of each folder, whose file is present.
#include "platform/DesktopAssociation.h"

#include "platform/IniDocument.h"
#include "runtime/Text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder()
{
    const std::string home = environment("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

// One XDG base folder: the variable when it is an absolute path, else the default.
std::string baseFolder(const char* variable, const std::string& fallback)
{
    const std::string value = environment(variable);
    return !value.empty() && value.front() == '/' ? value : fallback;
}

// A list of XDG base folders ("a:b:c"); relative entries are ignored.
std::vector<std::string> baseFolders(const char* variable, const char* fallback)
{
    std::string value = environment(variable);
    if (value.empty()) value = fallback;
    std::vector<std::string> folders;
    std::stringstream parts(value);
    std::string part;
    while (std::getline(parts, part, ':'))
        if (!part.empty() && part.front() == '/') folders.push_back(part);
    return folders;
}

std::vector<std::string> dataFolders()
{
    std::vector<std::string> folders{baseFolder("XDG_DATA_HOME", homeFolder() + "/.local/share")};
    for (std::string& folder : baseFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders.push_back(std::move(folder));
    return folders;
}

std::vector<std::string> configFolders()
{
    std::vector<std::string> folders{baseFolder("XDG_CONFIG_HOME", homeFolder() + "/.config")};
    for (std::string& folder : baseFolders("XDG_CONFIG_DIRS", "/etc/xdg")) folders.push_back(std::move(folder));
    return folders;
}

bool readText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The type whose "*.ext" glob of highest weight matches the file name.
std::string mimeTypeOf(const std::string& fileName)
{
    const std::string lowerName = runtime::toLower(fileName);
    std::string best;
    int bestWeight = -1;
    std::size_t bestLength = 0;
    for (const std::string& folder : dataFolders()) {
        std::string text;
        if (!readText(folder + "/mime/globs2", text)) continue;
        std::stringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line.front() == '#') continue;
            // weight:type:glob[:flags]
            const std::size_t first = line.find(':');
            const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
            if (second == std::string::npos) continue;
            const std::size_t third = line.find(':', second + 1);
            const int weight = std::atoi(line.substr(0, first).c_str());
            const std::string type = line.substr(first + 1, second - first - 1);
            const std::string glob = line.substr(second + 1, third == std::string::npos ? std::string::npos
                                                                                        : third - second - 1);
            const bool caseSensitive = third != std::string::npos && line.find("cs", third) != std::string::npos;
            if (glob.size() < 2 || glob[0] != '*' || glob.find_first_of("*?[", 1) != std::string::npos) continue;
            const std::string suffix = glob.substr(1);
            const std::string& name = caseSensitive ? fileName : lowerName;
            const std::string wanted = caseSensitive ? suffix : runtime::toLower(suffix);
            if (name.size() < wanted.size() || name.compare(name.size() - wanted.size(), wanted.size(), wanted) != 0)
                continue;
            // Higher weight first; between equals, the longer glob.
            if (weight > bestWeight || (weight == bestWeight && wanted.size() > bestLength)) {
                best = type;
                bestWeight = weight;
                bestLength = wanted.size();
            }
        }
    }
    return best;
}

// The path of a desktop entry by its id, or empty when no folder has it.
std::string desktopEntryPath(const std::string& id)
{
    if (id.empty() || id.find('/') != std::string::npos) return {};
    for (const std::string& folder : dataFolders()) {
        const std::string path = folder + "/applications/" + id;
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) return path;
    }
    return {};
}

// The first present entry of a "a.desktop;b.desktop;" list.
std::string firstPresent(const std::string& list)
{
    std::stringstream ids(list);
    std::string id;
    while (std::getline(ids, id, ';')) {
        const std::string path = desktopEntryPath(runtime::trim(id));
        if (!path.empty()) return path;
    }
    return {};
}

std::string associatedEntry(const std::string& type)
{
    std::vector<std::pair<std::string, std::vector<const char*>>> lists;
    for (const std::string& folder : configFolders())
        lists.push_back({folder + "/mimeapps.list", {"Default Applications", "Added Associations"}});
    for (const std::string& folder : dataFolders()) {
        lists.push_back({folder + "/applications/mimeapps.list", {"Default Applications", "Added Associations"}});
        lists.push_back({folder + "/applications/defaults.list", {"Default Applications"}});
        lists.push_back({folder + "/applications/mimeinfo.cache", {"MIME Cache"}});
    }
    for (const auto& [path, sections] : lists) {
        std::string text;
        if (!readText(path, text)) continue;
        IniDocument document;
        document.parse(text);
        for (const char* section : sections) {
            const std::optional<std::string> ids = document.value(section, type);
            if (!ids) continue;
            const std::string entry = firstPresent(*ids);
            if (!entry.empty()) return entry;
        }
    }
    return {};
}

}  // namespace

Association findAssociatedProgram(const std::string& document)
{
    Association result;
    std::error_code ec;
    if (document.empty() || !fs::is_regular_file(document, ec)) {
        result.answer = AssociationAnswer::FileNotFound;
        return result;
    }
    result.mimeType = mimeTypeOf(fs::path(document).filename().string());
    if (!result.mimeType.empty()) result.application = associatedEntry(result.mimeType);
    result.answer = result.application.empty() ? AssociationAnswer::NoAssociation : AssociationAnswer::Found;
    return result;
}

}  // namespace platform
