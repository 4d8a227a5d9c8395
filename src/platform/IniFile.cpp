// Private-profile reads and writes on top of IniDocument.
#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/IniDocument.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace platform {

namespace {

// Carries out each operation given by path on an IniDocument of its own: load, then look up or
// edit, and save only when the edit changed something. No document is kept between calls, so each
// call sees the file as it is on disk by then. Names and values to write are checked before
// setValue, whose false result then has one meaning left: the line was already as wanted. Reads of
// a value end in one cut to the buffer size, and a file that fails to load reads as the default or
// an empty list.
std::string withoutTrailingBlanks(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(0, end);
}

std::string cutToBuffer(const std::string& text, std::size_t bufferSize) {
    // Tested first because 0 - 1 would wrap to the largest size and let the whole text through. A
    // size of 4 turns "abcdef" into "abc".
    if (bufferSize == 0) return {};
    return std::string(runtime::leftChars(text, bufferSize - 1));
}

bool refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool validSection(const std::string& section, std::string* error) {
    if (IniDocument::breaksLines(section) || section.find(']') != std::string::npos) {
        return refuse(error, runtime::systemText("platform.badIniSection", {section}));
    }
    return true;
}

bool validKey(const std::string& key, std::string* error) {
    std::size_t first = key.find_first_not_of(" \t");
    // Such a key would read back as something else: "a=b" set to "c" gives the line "a=b=c", which
    // is the key "a" with the value "b=c", and a leading ";" makes a comment. The npos test keeps
    // key[first] in range for a blank key.
    if (IniDocument::breaksLines(key) || key.find('=') != std::string::npos ||
        (first != std::string::npos && (key[first] == ';' || key[first] == '['))) {
        return refuse(error, runtime::systemText("platform.badIniKey", {key}));
    }
    return true;
}

}  // namespace

bool IniFile::readString(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& defaultValue, std::size_t bufferSize, std::string& value) {
    IniDocument document;
    std::optional<std::string> found;
    if (document.load(path)) found = document.value(section, key);
    // Trailing blanks are cut from the default alone: a stored value was trimmed when parsed, and
    // blanks still at its end stood inside quotes.
    value = cutToBuffer(found ? *found : withoutTrailingBlanks(defaultValue), bufferSize);
    return found.has_value();
}

std::string IniFile::readString(const IniDocument& document, const std::string& section, const std::string& key,
                                const std::string& defaultValue, std::size_t bufferSize) {
    const std::optional<std::string> found = document.value(section, key);
    return cutToBuffer(found ? *found : withoutTrailingBlanks(defaultValue), bufferSize);
}

std::string IniFile::readString(const std::string& path, const std::string& section, const std::string& key,
                                const std::string& defaultValue, std::size_t bufferSize) {
    std::string value;
    readString(path, section, key, defaultValue, bufferSize, value);
    return value;
}

std::vector<std::string> IniFile::readKeys(const std::string& path, const std::string& section) {
    IniDocument document;
    if (!document.load(path)) return {};
    return document.keys(section);
}

std::vector<std::string> IniFile::readSections(const std::string& path) {
    IniDocument document;
    if (!document.load(path)) return {};
    return document.sections();
}

bool IniFile::writeString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& value, std::string* error) {
    if (path.empty()) return refuse(error, runtime::systemText("platform.iniFileMissing"));
    if (!validSection(section, error) || !validKey(key, error)) return false;
    if (IniDocument::breaksLines(value)) return refuse(error, runtime::systemText("platform.iniValueBreaksLines", {key}));
    IniDocument document;
    // To go on after a failed load would replace the file with this one key. A missing file loads
    // as empty, and the save creates it.
    if (!document.load(path, error)) return false;
    if (!document.setValue(section, key, value)) return true;
    return document.save(path, error);
}

bool IniFile::writeStrings(const std::string& path, const std::vector<Write>& writes,
                           std::vector<std::string>& refusals, std::string* error) {
    // One slot for each write, so a reason lands at the index of its write.
    refusals.assign(writes.size(), std::string());
    if (path.empty()) return refuse(error, runtime::systemText("platform.iniFileMissing"));
    IniDocument document;
    if (!document.load(path, error)) return false;
    bool changed = false;
    for (std::size_t n = 0; n < writes.size(); ++n) {
        const Write& write = writes[n];
        std::string& why = refusals[n];
        // A refused write is skipped before setValue, since a document that has refused one value
        // fails its save and the other writes would be lost with it. Refusals alone do not make
        // the result false.
        if (!validSection(write.section, &why) || !validKey(write.key, &why)) continue;
        if (IniDocument::breaksLines(write.value)) {
            why = runtime::systemText("platform.iniValueBreaksLines", {write.key});
            continue;
        }
        // What the file cannot hold would fail the whole save: refused alone.
        std::string bytes;
        if (!fromUtf8(CodePage::Ansi, write.section + write.key + write.value, bytes)) {
            why = runtime::systemText("platform.characterNotSaved", {path});
            continue;
        }
        // Writes apply in order to one document, so of two for the same key the later one wins.
        if (document.setValue(write.section, write.key, write.value)) changed = true;
    }
    return !changed || document.save(path, error);
}

bool IniFile::deleteKey(const std::string& path, const std::string& section, const std::string& key,
                        std::string* error) {
    IniDocument document;
    if (!document.load(path, error)) return false;
    // Nothing to remove is a success without a save, so deleting from a missing file does not
    // create it.
    if (!document.removeKey(section, key)) return true;
    return document.save(path, error);
}

bool IniFile::deleteSection(const std::string& path, const std::string& section, std::string* error) {
    IniDocument document;
    if (!document.load(path, error)) return false;
    if (!document.removeSection(section)) return true;
    return document.save(path, error);
}

}  // namespace platform
