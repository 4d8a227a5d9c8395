// Registry keys over an INI file. Values are written in double quotes so that
// the profile reader's trimming cannot change their blanks; the unnamed
// default value of a key is the entry "@".
#include "platform/Registry.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/IniDocument.h"
#include "runtime/TextCase.h"
#include "runtime/SystemTexts.h"

namespace platform {

namespace {

// Maps registry calls onto the sections and entries of one INI document. Each read or change loads
// the file afresh, so nothing is cached between calls, and changes are written back through
// saveRegistry(). normalKey() gives key paths one form: "/" becomes "\", and empty levels and the
// blanks around a level go, so " /A//B/ " becomes "A\B". Searches over whole sections compare
// folded case and find sub-keys by a prefix ending in "\".
std::string normalKey(const std::string& key) {
    std::string path;
    for (char c : key) path += c == '/' ? '\\' : c;
    // No empty levels, none at either end.
    std::string clean;
    std::size_t start = 0;
    // Without a further separator end is the path's size, so start moves past it and the loop
    // ends; an empty path takes one pass and adds nothing.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        std::string level = path.substr(start, end - start);
        const std::size_t first = level.find_first_not_of(' ');
        const std::size_t last = level.find_last_not_of(' ');
        level = first == std::string::npos ? std::string() : level.substr(first, last - first + 1);
        if (!level.empty()) {
            if (!clean.empty()) clean += '\\';
            clean += level;
        }
        start = end + 1;
    }
    return clean;
}

// A caller that passes "@" itself therefore reaches the default value too.
std::string entryName(const std::string& name) { return name.empty() ? std::string("@") : name; }

bool valid(const std::string& key, const std::string& name, std::string* error) {
    // These characters have a meaning in INI syntax or end a line, so a key or name holding one
    // could be read back as something else.
    if (normalKey(key).empty() || key.find_first_of("[]\r\n") != std::string::npos ||
        name.find_first_of("=[];\r\n") != std::string::npos) {
        if (error) *error = runtime::systemText("platform.badRegistryKey", {key + " " + name});
        return false;
    }
    return true;
}

bool loadRegistry(IniDocument& document, std::string* error = nullptr) {
    return document.load(Registry::filePath(), error);
}

bool saveRegistry(const IniDocument& document, std::string* error) {
    std::string folder;
    // Only the preparation matters here; the path put into folder is not used, as filePath() works
    // it out again.
    if (!prepareFolder(Folder::Settings, folder, error)) return false;
    return document.save(Registry::filePath(), error);
}

}  // namespace

std::string Registry::filePath() { return folderPath(Folder::Settings) + "/Registro.ini"; }

bool Registry::readValue(const std::string& key, const std::string& name, std::string& value) {
    IniDocument document;
    if (!loadRegistry(document)) return false;
    std::optional<std::string> found = document.value(normalKey(key), entryName(name));
    // value is left untouched when nothing is found.
    if (!found) return false;
    value = *found;
    return true;
}

std::string Registry::readString(const std::string& key, const std::string& name, const std::string& defaultValue) {
    std::string value;
    // A value stored as an empty text is returned as such; the default stands in only when
    // readValue() fails.
    return readValue(key, name, value) ? value : defaultValue;
}

bool Registry::writeValue(const std::string& key, const std::string& name, const std::string& value,
                          std::string* error) {
    if (!valid(key, name, error)) return false;
    if (IniDocument::breaksLines(value)) {
        if (error) *error = runtime::systemText("platform.registryValueBreaksLines");
        return false;
    }
    IniDocument document;
    // Going on after a failed load would save a document without the entries already in the file.
    if (!loadRegistry(document, error)) return false;
    if (!document.setValue(normalKey(key), entryName(name), "\"" + value + "\"")) return true;
    return saveRegistry(document, error);
}

bool Registry::deleteValue(const std::string& key, const std::string& name, std::string* error) {
    IniDocument document;
    if (!loadRegistry(document, error)) return false;
    // A value that was not there counts as deleted, and the file is not written.
    if (!document.removeKey(normalKey(key), entryName(name))) return true;
    return saveRegistry(document, error);
}

bool Registry::deleteKey(const std::string& key, std::string* error) {
    const std::string path = normalKey(key);
    if (path.empty()) {
        if (error) *error = runtime::systemText("platform.badRegistryKey", {key});
        return false;
    }
    IniDocument document;
    if (!loadRegistry(document, error)) return false;
    // The closing "\" keeps siblings out: deleting A\B takes A\B\C along but leaves A\BC.
    const std::string prefix = runtime::foldCase(path) + "\\";
    bool changed = false;
    for (const std::string& section : document.sections()) {
        const std::string folded = runtime::foldCase(section);
        if (folded == runtime::foldCase(path) || folded.compare(0, prefix.size(), prefix) == 0) {
            // removeSection() stands left of the || so that it still runs once changed is true.
            changed = document.removeSection(section) || changed;
        }
    }
    if (!changed) return true;
    return saveRegistry(document, error);
}

std::vector<std::string> Registry::valueNames(const std::string& key) {
    IniDocument document;
    if (!loadRegistry(document)) return {};
    std::vector<std::string> names = document.keys(normalKey(key));
    for (std::string& name : names) {
        // Turns the stored entry name back into the empty name that callers use for the default
        // value.
        if (name == "@") name.clear();
    }
    return names;
}

std::vector<std::string> Registry::subKeys(const std::string& key) {
    IniDocument document;
    if (!loadRegistry(document)) return {};
    const std::string path = normalKey(key);
    // For an empty key the prefix is "\" alone, with which no normalised name begins, so the
    // result is empty.
    const std::string prefix = runtime::foldCase(path) + "\\";
    std::vector<std::string> names;
    for (const std::string& section : document.sections()) {
        // Section names get the same form as the key, so one written in the file with "/" or stray
        // blanks matches too.
        const std::string normal = normalKey(section);
        if (runtime::foldCase(normal).compare(0, prefix.size(), prefix) != 0) continue;
        std::string child = normal.substr(prefix.size());
        // Keeps the first level below the key: for key A the section A\B\C gives B, even when A\B
        // has no section of its own.
        child = child.substr(0, child.find('\\'));
        bool known = false;
        // Several sections can share a child, as A\B and A\b\C do; it is listed once, in the
        // spelling met first.
        for (const std::string& name : names) known = known || runtime::equalsNoCase(name, child);
        if (!known && !child.empty()) names.push_back(child);
    }
    return names;
}

bool Registry::keyExists(const std::string& key) {
    IniDocument document;
    if (!loadRegistry(document)) return false;
    const std::string path = normalKey(key);
    for (const std::string& section : document.sections()) {
        const std::string folded = runtime::foldCase(normalKey(section));
        // A key also exists when only a deeper section does: A\B\C alone makes A\B exist. The
        // extra 1 in the compared length covers the "\".
        if (folded == runtime::foldCase(path) || folded.compare(0, runtime::foldCase(path).size() + 1, runtime::foldCase(path) + "\\") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
