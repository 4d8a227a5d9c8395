// Parsing and rewriting of INI files with the rules of the system's profile
// functions: blanks and tabs around names and values do not count, a value in
// matching quotes loses them, ';' starts a comment line, and a line that is
// neither a section, a key nor a comment is ignored but kept in the file.
#include "platform/IniDocument.h"

#include "platform/CodePage.h"
#include "platform/FailureCause.h"
#include "platform/TempFile.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Holds an INI file as a list of lines, each kept raw beside the name and value read from it. load
// decodes the bytes and hands them to parse, which classifies line by line; lookups compare the
// parsed names, edits replace, insert or erase whole lines, and save joins the raw texts again. A
// line that is set is classified anew, so its raw and parsed parts agree. Once setValue refuses a
// text, the document stays marked and save fails before it touches the disk.
std::string trimBlanks(std::string_view text) { return std::string(runtime::trimSpacesAndTabs(text)); }

// Takes off one matching pair, and a lone quote character stays. It runs after trimming, so blanks
// inside the quotes survive.
std::string unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + causeOfSystemError(errno);
}

// A descriptor closed on every path out of a function.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

IniDocument::Line IniDocument::classify(const std::string& raw) {
    Line line;
    line.raw = raw;
    const std::string trimmed = trimBlanks(raw);
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        // The last bracket closes the header and what follows it is left out of the name: "[ Main
        // ] x" gives "Main". For "[]" the name is empty.
        const std::size_t close = trimmed.rfind(']');
        if (close == std::string::npos) return line;  // malformed header: ignored
        line.kind = Kind::Section;
        line.name = trimBlanks(std::string_view(trimmed).substr(1, close - 1));
        return line;
    }
    // The first "=" splits the line: "a = b=c" has the name "a" and the value "b=c".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return line;  // no "=": ignored
    line.kind = Kind::Entry;
    line.name = trimBlanks(std::string_view(trimmed).substr(0, equals));
    line.value = unquote(trimBlanks(std::string_view(trimmed).substr(equals + 1)));
    return line;
}

void IniDocument::parse(const std::string& utf8Text) {
    lines_.clear();
    std::size_t start = 0;
    while (start < utf8Text.size()) {
        // Either end character stops the line, then at most one CR and one LF are skipped, so CR
        // LF counts once and empty lines are kept: in "a", CR LF, CR LF, "b" the lines start at 0,
        // 3 and 5. A final line end adds no empty line.
        std::size_t end = utf8Text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = utf8Text.size();
        lines_.push_back(classify(utf8Text.substr(start, end - start)));
        start = end;
        if (start < utf8Text.size() && utf8Text[start] == '\r') ++start;
        if (start < utf8Text.size() && utf8Text[start] == '\n') ++start;
    }
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

bool IniDocument::load(const std::string& path, std::string* error) {
    lines_.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        // A missing file or folder leaves the document empty, ready for a first save. Other errors
        // must fail, or a caller would save over content it never read.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        if (error) *error = systemError(runtime::systemText("platform.cannotReadFile"), path);
        return false;
    }
    std::string bytes;
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    // Asked before fclose ends the stream; fread gives 0 both at the end of the file and on an
    // error.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (error) *error = runtime::systemText("platform.cannotReadFile") + " " + path;
        return false;
    }
    parse(toUtf8(CodePage::Ansi, bytes));
    return true;
}

bool IniDocument::save(const std::string& requestedPath, std::string* error) const {
    if (refused_) {
        if (error) *error = runtime::systemText("platform.iniValueBreaksLines", {refusedKey_});
        return false;
    }
    std::string bytes;
    std::size_t position = 0;
    // All the text is converted before anything is opened, so a character without a byte stops the
    // save with the file untouched.
    if (!fromUtf8(CodePage::Ansi, text(), bytes, &position)) {
        if (error) *error = runtime::systemText("platform.characterNotSaved", {requestedPath});
        return false;
    }
    // Through a link, the file it points to is replaced, not the link.
    std::string path = requestedPath;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) path = resolved;
    }
    // A file the user may not write stays as it is, as with the system.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    // A rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (exists && ::access(path.c_str(), W_OK) != 0) {
        if (error) *error = systemError(runtime::systemText("platform.cannotWriteFile"), path);
        return false;
    }
    // Written beside the file under a new name, which then takes its place.
    const std::size_t slash = path.rfind('/');
    // The same folder means the same file system, which rename cannot cross. "a.ini" gives ".",
    // "/a.ini" gives "/" and "/etc/a.ini" gives "/etc".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    TempFile temporary;
    // Declared after the temporary file, so it is destroyed first: on an early return the
    // descriptor closes before the file's owner goes.
    Descriptor out;
    if (temporary.create(name + ".", "", folder))
        out.fd = ::open(temporary.path().c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (out.fd < 0) {
        if (error) *error = systemError(runtime::systemText("platform.cannotWriteFile"), path);
        return false;
    }
    // The new file takes the permission bits of the one it replaces, which the rename would
    // otherwise lose; fchmod sets them whatever the umask.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
    bool ok = ::fchmod(out.fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(out.fd, bytes.data() + written, bytes.size() - written);
        // An interrupted call is tried again, and after a short write the loop sends the rest.
        // Zero counts as a failure, so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the file's name on
    // incomplete content.
    if (ok) ok = ::fsync(out.fd) == 0;
    if (ok) {
        const int fd = out.fd;
        // Cleared first so that the destructor does not close the number again. The result of
        // close counts too, as some file systems report a failed write only there.
        out.fd = -1;
        ok = ::close(fd) == 0;
    }
    if (ok) ok = ::rename(temporary.path().c_str(), path.c_str()) == 0;
    if (!ok) {
        if (error) *error = systemError(runtime::systemText("platform.cannotWriteFile"), path);
        return false;  // the temporary file goes with its owner
    }
    temporary.release();
    return true;
}

std::size_t IniDocument::findSection(const std::string& section) const {
    const std::string wanted = runtime::foldCase(trimBlanks(section));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && runtime::foldCase(lines_[i].name) == wanted) return i;
    }
    return std::string::npos;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

std::size_t IniDocument::findKey(std::size_t header, const std::string& key) const {
    const std::string wanted = runtime::foldCase(trimBlanks(key));
    // The search ends at the next header, so keys under a second section of the same name are not
    // found.
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Entry && runtime::foldCase(lines_[i].name) == wanted) return i;
    }
    return std::string::npos;
}

std::optional<std::string> IniDocument::value(const std::string& section, const std::string& key) const {
    const std::size_t header = findSection(section);
    if (header == std::string::npos) return std::nullopt;
    const std::size_t at = findKey(header, key);
    if (at == std::string::npos) return std::nullopt;
    return lines_[at].value;
}

std::vector<std::string> IniDocument::sections() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind == Kind::Section) names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniDocument::keys(const std::string& section) const {
    std::vector<std::string> names;
    const std::size_t header = findSection(section);
    if (header == std::string::npos) return names;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Entry) names.push_back(lines_[i].name);
    }
    return names;
}

bool IniDocument::breaksLines(const std::string& text) {
    // The explicit length keeps the NUL in the set; a view made from the bare literal would end
    // before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// False means either refused or already the same, so a caller that must tell them apart checks
// breaksLines first, as IniFile does.
bool IniDocument::setValue(const std::string& section, const std::string& key, const std::string& value) {
    const std::string keyName = trimBlanks(key);
    if (breaksLines(section) || breaksLines(key) || breaksLines(value)) {
        // The first refused key is kept for save's message. Good values set later do not lift the
        // mark.
        if (!refused_) refusedKey_ = keyName;
        refused_ = true;
        return false;
    }
    const std::string raw = keyName + "=" + value;
    std::size_t header = findSection(section);
    if (header == std::string::npos) {
        lines_.push_back(classify("[" + trimBlanks(section) + "]"));
        lines_.push_back(classify(raw));
        return true;
    }
    const std::size_t at = findKey(header, keyName);
    if (at != std::string::npos) {
        // The whole line is compared, not the value: "Key = 1" set to 1 becomes "Key=1" and counts
        // as a change.
        if (lines_[at].raw == raw) return false;
        lines_[at] = classify(raw);
        return true;
    }
    // A new key goes after the last key of the section, before the blank
    // lines and comments that separate it from the next one.
    std::size_t insertAt = header + 1;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        // With the header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, the
        // new key goes in at 3. In a section without keys it follows the header.
        if (lines_[i].kind == Kind::Entry) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), classify(raw));
    return true;
}

bool IniDocument::removeKey(const std::string& section, const std::string& key) {
    const std::size_t header = findSection(section);
    if (header == std::string::npos) return false;
    bool removed = false;
    // Every copy goes: with just the first removed, the next would become the one that lookups
    // find. The erased lines lie after the header, so its index stays valid.
    for (std::size_t at = findKey(header, key); at != std::string::npos; at = findKey(header, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
        removed = true;
    }
    return removed;
}

bool IniDocument::removeSection(const std::string& section) {
    const std::size_t header = findSection(section);
    if (header == std::string::npos) return false;
    // Comments and blank lines up to the next header go with the section.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
    return true;
}

}  // namespace platform
