// Pending start-up tasks. A job's path is matched against the owned folders
// as text, then walked from the owned folder one level at a time with
// O_NOFOLLOW, and the work is done relative to the folder so reached
// (unlinkat), so no link, ".." or folder swapped meanwhile can lead it out.
#include "base/clsProcesadorTareas.h"
#include "runtime/Text.h"

#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTaskFile = "PROG_TASKS.TXT";
constexpr const char* kTitle = "TQ_ProcesarTareasPendientes";

// Owns one open descriptor. Copying is deleted and a move leaves -1 in the source, so no
// descriptor is closed twice. A failed open can be wrapped directly and tested with valid().
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Changes only a to z, whatever the locale; bytes of multi-byte characters pass through untouched.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The parts of a path between "/", without empty parts and ".".
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Once the last part is taken, start lies one past the size, which ends the loop. ".." stays
    // in the list because reach() has to resolve it: "/tmp//a/./../b" gives tmp, a, .., b.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// Compares whole parts, not characters, so /opt/app is no prefix of /opt/application/x. The size
// test has to come first: std::equal reads as many parts of path as root has.
bool startsWith(const std::vector<std::string>& path, const std::vector<std::string>& root) {
    return root.size() <= path.size() && std::equal(root.begin(), root.end(), path.begin());
}

enum class Kind { Missing, File, Folder, Link, Other };

// Describes the entry itself, without following a link. Only ENOENT counts as Missing; any other
// error throws, so that a folder that cannot be examined is not taken for a finished job.
Kind kindAt(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return Kind::Missing;
        throw base::fileFailure(errno, name);
    }
    if (S_ISREG(info.st_mode)) return Kind::File;
    if (S_ISDIR(info.st_mode)) return Kind::Folder;
    if (S_ISLNK(info.st_mode)) return Kind::Link;
    return Kind::Other;
}

// Follows the link, unlike kindAt(), but only to learn what it leads to. A dangling link gives
// false.
bool linkToFile(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Clears the read-only mark of an ordinary file; failures are ignored.
void clearReadOnly(int folder, const std::string& name) {
    // O_NONBLOCK keeps the open from waiting if the name is a pipe. The type is then checked on
    // the open descriptor, so fchmod acts on the very object that was checked.
    Fd file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // The other permission bits are kept: 0444 becomes 0644.
    if (!(info.st_mode & S_IWUSR)) ::fchmod(file.get(), (info.st_mode & 07777) | S_IWUSR);
}

// Deletes an ordinary file (or a link, never what it points at); true when it is gone.
bool deleteFileAt(int folder, const std::string& name, Kind kind) {
    if (kind == Kind::File) clearReadOnly(folder, name);
    if (::unlinkat(folder, name.c_str(), 0) != 0) return false;
    // The name is looked up again, so a file created anew under it in the meantime counts as not
    // deleted.
    return kindAt(folder, name) == Kind::Missing;
}

// With AT_REMOVEDIR the call fails on a folder that still has entries. The jobs rely on this
// instead of checking for emptiness themselves.
bool removeFolderAt(int folder, const std::string& name) {
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0) return false;
    return kindAt(folder, name) == Kind::Missing;
}

// Entry names of an open folder in name order; false when it cannot be read.
bool entriesOf(int folder, std::vector<std::string>& names) {
    names.clear();
    // closedir() also closes the descriptor given to fdopendir(), so a duplicate is handed over
    // and the caller's stays open for its later calls. Both share one read position: a second
    // listing through the same descriptor would go on where the first ended.
    const int copy = ::dup(folder);
    if (copy < 0) return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

bool hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Resolves the links of the part of the path that exists and tidies the rest as text. If that
// fails, the whole path is only tidied as text.
std::string canonicalOf(const std::string& path) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal().string() : resolved.string();
}

}  // namespace

// Filled by reach(). After Reach::Inside, folders holds at least the owned folder, which parent()
// needs because it reads the last element. Every level stays open, so ".." can go back up by
// dropping the last one.
struct clsProcesadorTareas::Target {
    std::vector<Fd> folders;  // the owned folder, then each level walked
    std::string name;         // the target's name inside folders.back()
    int parent() const { return folders.back().get(); }
};

clsProcesadorTareas::clsProcesadorTareas() {
    addOwnedFolder(platform::folderPath(platform::Folder::Installation));
    addOwnedFolder(platform::folderPath(platform::Folder::Temp));
}

void clsProcesadorTareas::addOwnedFolder(const std::string& folder) {
    // A blank or relative folder is ignored, since reach() compares paths from "/". The blank test
    // must come first, because front() may not be called on an empty string.
    if (runtime::trim(folder).empty() || folder.front() != '/') return;
    // Both forms are kept because a job may name the folder either way: with /tmp a link to
    // /private/tmp, /tmp/x and /private/tmp/x are both matched.
    owned_.push_back({fs::path(folder).lexically_normal().string(), canonicalOf(folder)});
}

std::string clsProcesadorTareas::taskFilePath() {
    return QLG_FIC::strComponerRuta(platform::folderPath(platform::Folder::Installation), kTaskFile);
}

// Turns a path into open folders plus a final name, on which the callers then act. They treat
// Missing and Refused alike, as a job with nothing left to do, while an exception leaves the job
// unfinished.
clsProcesadorTareas::Reach clsProcesadorTareas::reach(const std::string& path, Target& target) const {
    if (path.empty()) return Reach::Missing;
    // The system would see a name cut at a NUL, not the one walked here.
    if (path.find('\0') != std::string::npos) return Reach::Refused;
    std::string absolute = path;
    if (absolute.front() != '/') {
        std::error_code ec;
        const fs::path current = fs::current_path(ec);
        if (ec) return Reach::Refused;
        // The current folder is resolved first so that it can match the canonical form of an owned
        // folder.
        absolute = canonicalOf(current.string()) + "/" + absolute;
    }
    const std::vector<std::string> parts = components(absolute);

    const OwnedFolder* root = nullptr;
    std::size_t rootLength = 0;
    // The longest match in either form wins; on a tie the first stays. With /opt/app and
    // /opt/app/work both owned, /opt/app/work/x starts from the second, and ".." cannot climb from
    // there into /opt/app.
    for (const OwnedFolder& folder : owned_) {
        for (const std::string* form : {&folder.given, &folder.canonical}) {
            const std::vector<std::string> rootParts = components(*form);
            if (startsWith(parts, rootParts) && (!root || rootParts.size() > rootLength)) {
                root = &folder;
                rootLength = rootParts.size();
            }
        }
    }
    // Outside every owned folder, or an owned folder itself.
    if (!root || parts.size() == rootLength) return Reach::Refused;

    // The canonical form is opened even when the path matched the given one, because the owned
    // folder may itself be reached through a link. Levels below it are opened with O_NOFOLLOW.
    Fd start(::open(root->canonical.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!start.valid()) {
        if (errno == ENOENT) return Reach::Missing;
        throw base::fileFailure(errno, root->canonical);
    }
    target.folders.clear();
    target.folders.push_back(std::move(start));
    // Names of the levels below the owned folder. target.folders always has one element more, so
    // the two must be pushed and popped together.
    std::vector<std::string> walked;
    for (std::size_t i = rootLength; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        // Tested before the last part is handled, so a path ending in ".." leaves the loop
        // normally. With /opt/app owned, /opt/app/a/../b opens a, drops it and finds b in
        // /opt/app, while /opt/app/../b is refused.
        if (part == "..") {
            if (walked.empty()) return Reach::Refused;  // would leave the owned folder
            walked.pop_back();
            target.folders.pop_back();
            continue;
        }
        // The last part is only examined, not opened, since it may be a file or a folder; the
        // callers check which.
        if (last) {
            const Kind kind = kindAt(target.parent(), part);
            if (kind == Kind::Missing) return Reach::Missing;
            if (kind == Kind::Link) return Reach::Refused;
            target.name = part;
            return Reach::Inside;
        }
        Fd next(::openat(target.parent(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            // Saved because kindAt() below may overwrite errno. For a link, O_DIRECTORY with
            // O_NOFOLLOW may report ENOTDIR instead of ELOOP, so a second look separates a link
            // (refused) from a plain file in the way (missing).
            const int error = errno;
            if (error == ELOOP) return Reach::Refused;
            if (error == ENOENT || error == ENOTDIR) {
                return kindAt(target.parent(), part) == Kind::Link ? Reach::Refused : Reach::Missing;
            }
            throw base::fileFailure(error, path);
        }
        target.folders.push_back(std::move(next));
        walked.push_back(part);
    }
    // The path ended in "..": the target is the folder reached.
    if (walked.empty()) return Reach::Refused;
    // For /opt/app/a/b/.. the walk ends with a open below /opt/app. The name becomes a, and
    // dropping its descriptor makes /opt/app the parent.
    target.name = walked.back();
    target.folders.pop_back();
    return Reach::Inside;
}

std::string clsProcesadorTareas::strObtenerParte(const std::vector<std::string>& lista, int posicion) {
    // Positions count from 1. A missing field gives an empty text, which reach() reports as
    // Missing, so a keyword without its path is dropped rather than retried.
    if (posicion < 1 || static_cast<std::size_t>(posicion) > lista.size()) return {};
    return runtime::trim(lista[static_cast<std::size_t>(posicion) - 1]);
}

// The result says whether the line may leave the task file, not whether anything was deleted. A
// target that is missing, refused or no folder gives true; a failed removal or an exception leaves
// false, and the job is kept.
bool clsProcesadorTareas::booEjecutarBorrarCarpetaVacia(const std::string& carpeta) {
    bool done = false;
    platform::quietly([&] {
        Target target;
        if (reach(carpeta, target) != Reach::Inside || kindAt(target.parent(), target.name) != Kind::Folder) {
            done = true;
            return;
        }
        done = removeFolderAt(target.parent(), target.name);
    });
    return done;
}

bool clsProcesadorTareas::booEjecutarBorrarFichero(const std::string& fichero) {
    bool done = false;
    platform::quietly([&] {
        Target target;
        if (reach(fichero, target) != Reach::Inside) {
            done = true;
            return;
        }
        const Kind kind = kindAt(target.parent(), target.name);
        // Anything but an ordinary file is left alone and the job counts as done; only a failed
        // deletion keeps it.
        done = kind != Kind::File || deleteFileAt(target.parent(), target.name, kind);
    });
    return done;
}

bool clsProcesadorTareas::booEjecutarBorrarCarpetaSimple(const std::string& carpeta) {
    bool done = false;
    platform::quietly([&] {
        Target target;
        if (reach(carpeta, target) != Reach::Inside || kindAt(target.parent(), target.name) != Kind::Folder) {
            done = true;
            return;
        }
        // The entries are handled relative to this descriptor, so renaming the folder meanwhile
        // does not redirect the deletions. If it cannot be opened, done stays false and the job is
        // kept.
        Fd folder(::openat(target.parent(), target.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.valid()) return;
        std::vector<std::string> names;
        if (entriesOf(folder.get(), names)) {
            // A full pass before the first deletion: one visible sub-folder ends the job with
            // every file still in place and the line kept.
            for (const std::string& name : names) {
                if (!hidden(name) && kindAt(folder.get(), name) == Kind::Folder) return;  // not a simple folder
            }
            for (const std::string& name : names) {
                // Hidden entries are not deleted. Their presence makes the final removal fail, so
                // the visible files go but the folder and its job stay.
                if (hidden(name)) continue;
                const Kind kind = kindAt(folder.get(), name);
                // A link to a file is removed as a link. Links to folders, dangling links and
                // special files are skipped and likewise keep the folder from being removed.
                const bool isFile = kind == Kind::File || (kind == Kind::Link && linkToFile(folder.get(), name));
                if (isFile && !deleteFileAt(folder.get(), name, kind)) return;
            }
        }
        // Also tried when the listing failed, as it can only succeed on an empty folder.
        done = removeFolderAt(target.parent(), target.name);
    });
    return done;
}

bool clsProcesadorTareas::booOLC_WZSE(const std::string& p_strCarpeta, runtime::Collection& p_Lista) {
    p_Lista.clear();
    runtime::Collection folders;
    const bool listed = QLG_FIC::booObtenerListaCarpetas(p_strCarpeta, folders, 0);
    for (const runtime::Variant& entry : folders) {
        const std::string* name = entry.stringPtr();
        if (!name) continue;
        const std::string upper = upperAscii(*name);
        // The length test keeps prefix and suffix from overlapping; "WZSE.TMP" is the shortest
        // match. The comparison uses the upper-cased copy, but the name is added as it is on disk,
        // where case may matter.
        if (upper.size() >= 8 && upper.compare(0, 4, "WZSE") == 0 && upper.compare(upper.size() - 4, 4, ".TMP") == 0) {
            p_Lista.add(runtime::Variant(*name));
        }
    }
    return listed;
}

void clsProcesadorTareas::ProcesarCarpetasWZSE() {
    platform::guarded("ProcesarCarpetasWZSE", [&] {
        const std::string temp = QLG_FIC::strDirectorioTemporal();
        if (!QLG_FIC::booExisteCarpeta(temp)) return;
        runtime::Collection names;
        if (!booOLC_WZSE(temp, names) || names.count() == 0) return;
        std::vector<std::string> empty;
        for (const runtime::Variant& entry : names) {
            // booOLC_WZSE() adds only entries that hold a string, so the pointer is not tested
            // here.
            const std::string path = QLG_FIC::strComponerRuta(temp, *entry.stringPtr());
            // This check serves the count shown in the question. The removal tests again, so a
            // folder filled while the question is open stays.
            if (QLG_FIC::booCarpetaVacia(path)) empty.push_back(path);
        }
        if (empty.empty()) return;
        const int answer =
            platform::MsgBox(runtime::systemText("base.deleteEmptyFolders", {std::to_string(empty.size())}),
                             platform::vb::Question + platform::vb::YesNo, "Ardenako Kontseilua");
        if (answer != platform::vb::Yes) return;
        for (const std::string& path : empty) booEjecutarBorrarCarpetaVacia(path);
    });
}

bool clsProcesadorTareas::booProcesarTarea(const std::string& linea) {
    std::vector<std::string> fields;
    // The added bar closes the last field, so "DELETE_FILE|/tmp/a" splits into DELETE_FILE and
    // /tmp/a. Fields after the second are not used.
    const std::string text = runtime::trim(linea) + "|";
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        fields.push_back(runtime::trim(text.substr(start, bar - start)));
        start = bar + 1;
    }
    if (start < text.size()) fields.push_back(runtime::trim(text.substr(start)));

    const std::string keyword = upperAscii(strObtenerParte(fields, 1));
    const std::string argument = strObtenerParte(fields, 2);
    if (keyword == "DELETE_EMPTY_FOLDER") return booEjecutarBorrarCarpetaVacia(argument);
    if (keyword == "DELETE_FILE") return booEjecutarBorrarFichero(argument);
    if (keyword == "DELETE_SIMPLE_FOLDER") return booEjecutarBorrarCarpetaSimple(argument);
    // Gives no result, so this line leaves the file even if the user declines or a folder cannot
    // be removed.
    if (keyword == "DELETE_WZSE_FOLDERS") ProcesarCarpetasWZSE();
    return true;
}

// Reads the task file, splits it into lines, runs them in file order and writes back those that
// failed. With none left, the file is deleted.
void clsProcesadorTareas::TQ_ProcesarTareasPendientes() {
    const std::string path = taskFilePath();
    if (!QLG_FIC::booExisteFichero(path)) return;

    // Declared outside the guarded block so that the bytes read before a failure survive it and
    // their complete lines can still run.
    std::string bytes;
    const bool readAll = platform::guarded(kTitle, [&] {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw base::fileFailure(errno ? errno : EACCES, path);
        // The last read usually falls short and fails while gcount() still holds its bytes, so the
        // loop tests both: 5000 bytes arrive as 4096 and then 904.
        char buffer[4096];
        while (file.read(buffer, sizeof buffer) || file.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (file.bad()) throw base::fileFailure(EIO, path);
    });

    // Lines end in CR LF, CR or LF; a line cut by a failed read is not run.
    const std::string text = platform::toUtf8(platform::CodePage::Ansi, bytes);
    std::vector<std::string> lines;
    std::string current;
    // False while current holds a line whose end has not been seen.
    bool complete = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!runtime::trim(current).empty()) lines.push_back(runtime::trim(current));
            current.clear();
            complete = true;
        } else {
            current += c;
            complete = false;
        }
    }
    // Text after the last line end is a job only if the whole file was read. Otherwise
    // "DELETE_FILE|/tmp/ab" could be the start of /tmp/abc and name a different file.
    if ((readAll || complete) && !runtime::trim(current).empty()) lines.push_back(runtime::trim(current));

    std::vector<std::string> pending;
    for (const std::string& line : lines) {
        if (!booProcesarTarea(line)) pending.push_back(line);
    }
    // After a failed read the file keeps every line: jobs already done are
    // done at once next time.
    if (!readAll) return;

    if (pending.empty()) {
        QLG_FIC::booBorrarFichero(path);
        return;
    }
    platform::guarded(kTitle, [&] {
        std::string content;
        for (const std::string& line : pending) content += line + "\r\n";
        const std::string encoded = platform::fromUtf8Lossy(platform::CodePage::Ansi, content);
        // The new list is written in the same folder and then renamed over the old one, so the
        // rename stays within one file system. A failure before it leaves the old task file whole.
        platform::TempFile replacement;
        std::string error;
        if (!replacement.create("PROG_TASKS", ".TMP", platform::folderPath(platform::Folder::Installation), &error)) {
            throw platform::Failure(error);
        }
        {
            std::ofstream out(replacement.path(), std::ios::binary | std::ios::trunc);
            out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
            // Closing flushes the buffer, so the stream is tested afterwards; a full disk may show
            // only at this point.
            out.close();
            if (!out) throw base::fileFailure(EIO, replacement.path());
        }
        // Renaming replaces the task file itself, never what a link there points at.
        if (std::rename(replacement.path().c_str(), path.c_str()) != 0) throw base::fileFailure(errno, path);
        replacement.release();
    });
}

void clsProcesadorTareas::ACTXUQ_RegistrarBorradoCarpetaEjecucion(const std::string& p_strCarpetaPrograma) {
    platform::quietly([&] {
        const std::string path = QLG_FIC::strComponerRuta(p_strCarpetaPrograma, kTaskFile);
        // O_APPEND places the write at the current end of the file, after lines other programs
        // have added meanwhile.
        Fd file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid()) return;
        // Has the form booProcesarTarea() splits: keyword, bar, path and a line end. It is sent in
        // one write so that the line stays together.
        const std::string line = platform::fromUtf8Lossy(
            platform::CodePage::Ansi, "DELETE_EMPTY_FOLDER|" + platform::programFolder() + "\r\n");
        const ssize_t written = ::write(file.get(), line.data(), line.size());
        (void)written;
    });
}
