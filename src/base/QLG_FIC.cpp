// File and folder routines. Listings read the folder once and give its
// entries in name order, so that results do not depend on the file system's
// own order. A folder that does not exist lists as empty, as the system's
// directory search does; one that cannot be read is a failure.
#include "base/QLG_FIC.h"
#include "runtime/Text.h"

#include "base/FileFailure.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/KernelCopy.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace QLG_FIC {

namespace {

using platform::Failure;

// Takes paths apart as plain text, and lists, copies, replaces, compares and deletes files and
// folders through system calls. The listings rest on listFiles and listFolders, which read names
// with folderEntries, classify them with kindOf and append them to the caller's collection; a flag
// decides whether their failures are shown. The emptying and deleting routines take a listing
// first and then work it off from the front. Failures end as a false result or an empty text, in
// several cases with a description, and the text of the last failed booBorrarFichero also stays in
// one static string.
std::string title(const char* routine) { return std::string(kModulo) + ":" + routine; }

// booBorrarFichero clears this text before it tries a deletion and fills it when the deletion
// fails. A blank path returns before the clearing, so an earlier text survives such a call.
std::string& lastError() {
    static std::string text;
    return text;
}

// Windows wildcards over one name, without regard to case: "*" any run, "?"
// any one character. "*.*" and "*" take every name, and a pattern ending in
// ".*" also takes the name without any extension, as the system's search does.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // star holds the place of the last "*" and mark the end of what it has swallowed. On a
    // mismatch that star takes one more character and matching resumes behind it. "A*C" against
    // "ABCC" first matches the C at index 2, runs out of pattern, lets the star grow to "BC" and
    // then matches the last C.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool matchesPattern(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    const std::string p = runtime::foldCase(pattern);
    const std::string n = runtime::foldCase(name);
    if (wildcardMatch(p, n)) return true;
    // The name gets a dot before the second try: "report" becomes "report.", which "report.*"
    // takes with an empty run for the star. Names that already hold a dot are left out of this.
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos &&
           wildcardMatch(p, n + ".");
}

// Both listings skip these names, so the routines built on the listings do not see them either.
bool isHidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// The entry names of a folder, in name order, without "." and "..". A folder
// that does not exist gives none; one that cannot be read throws.
std::vector<std::string> folderEntries(const std::string& folder) {
    // An empty folder text means the current directory.
    const std::string where = folder.empty() ? std::string(".") : folder;
    std::vector<std::string> names;
    DIR* dir = ::opendir(where.c_str());
    if (!dir) {
        // ENOTDIR means that something other than a folder stands in the path; it counts as a
        // missing folder.
        if (errno == ENOENT || errno == ENOTDIR) return names;
        throw base::fileFailure(errno, where);
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // The order is byte by byte, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

enum class EntryKind { File, Folder, Other };

// What the entry is: an ordinary file (or a link to one), a real folder (links
// to folders are not followed, so listings never leave the tree), or other.
EntryKind kindOf(const std::string& path) {
    struct stat info {};
    // lstat describes a link itself, which keeps a link to a folder out of the folder test below.
    // Only links are looked up a second time, with stat; one that leads nowhere ends as Other.
    if (::lstat(path.c_str(), &info) != 0) throw base::fileFailure(errno, path);
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    if (S_ISREG(info.st_mode)) return EntryKind::File;
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

// A maximum of zero or less means no limit. The count covers whatever the list already held, not
// just what the current call added.
bool reached(const runtime::Collection& list, std::int32_t maximum) {
    return maximum > 0 && list.count() >= maximum;
}

// A refused addition is raised as a failure, so the step around it reports it like a failed file
// call.
void addText(runtime::Collection& list, const std::string& text) {
    runtime::Error error;
    if (!list.add(runtime::Variant(text), &error)) platform::raiseFailure(error);
}

// Runs a step, showing its failure under the title when `show` is set.
template <class Step>
bool step(bool show, const std::string& boxTitle, Step&& work) {
    // Either way a failure ends here as false instead of leaving the listing, which can then go on
    // with the next entry.
    return show ? platform::guarded(boxTitle, std::forward<Step>(work)) : platform::quietly(std::forward<Step>(work));
}

// Declared ahead because listFiles calls it before its definition.
bool listFolders(const std::string& folder, runtime::Collection& list, std::int32_t maximum, bool show);

// A recursive listing goes depth first, so the files of subfolders come before the folder's own,
// and it adds full paths where a flat one adds bare names. All levels share one list, which is why
// emptyFirst is honoured only for a flat listing: clearing at each level would drop what earlier
// levels gathered. An entry that cannot be classified makes the result false but does not stop the
// loop.
bool listFiles(const std::string& folder, const std::string& pattern, runtime::Collection& list, bool recursive,
               std::int32_t maximum, bool emptyFirst, bool show) {
    const std::string boxTitle = title("Obtener lista archivos");
    const std::string searched = strComponerRuta(folder, pattern.empty() ? std::string("*.*") : pattern);
    const std::string searchFolder = strExtraerRuta(searched, false);
    const std::string namePattern = strExtraerNombreFichero(searched);
    bool ok = true;

    if (!recursive && emptyFirst) list.clear();
    if (recursive) {
        runtime::Collection subFolders;
        // No limit is passed here, because the maximum counts files and these are only the folders
        // to visit.
        listFolders(folder, subFolders, 0, show);
        for (const runtime::Variant& name : subFolders) {
            if (reached(list, maximum)) break;
            const std::string* text = name.stringPtr();
            if (!text) continue;
            if (!listFiles(strComponerRuta(folder, *text), pattern, list, true, maximum, emptyFirst, show)) ok = false;
        }
    }

    std::vector<std::string> names;
    if (!step(show, boxTitle, [&] { names = folderEntries(searchFolder); })) return false;
    for (const std::string& name : names) {
        if (reached(list, maximum)) break;
        if (isHidden(name) || !matchesPattern(namePattern, name)) continue;
        const std::string path = strComponerRuta(searchFolder, name);
        const bool listed = step(show, boxTitle, [&] {
            if (kindOf(path) == EntryKind::File) addText(list, recursive ? path : name);
        });
        if (!listed) ok = false;
    }
    return ok;
}

// Clears the list before reading, so earlier items are gone even when the folder cannot be read.
// It gives bare names, which callers have to join to the folder again.
bool listFolders(const std::string& folder, runtime::Collection& list, std::int32_t maximum, bool show) {
    const std::string boxTitle = title("Obtener lista carpetas");
    list.clear();
    std::vector<std::string> names;
    if (!step(show, boxTitle, [&] { names = folderEntries(folder); })) return false;
    bool ok = true;
    for (const std::string& name : names) {
        if (reached(list, maximum)) break;
        if (isHidden(name)) continue;
        const bool listed = step(show, boxTitle, [&] {
            if (kindOf(strComponerRuta(folder, name)) == EntryKind::Folder) addText(list, name);
        });
        if (!listed) ok = false;
    }
    return ok;
}

// Positions start at 1. An empty list, or a first item that is not text, gives an empty string.
std::string firstText(runtime::Collection& list) {
    const runtime::Variant* first = list.find(1);
    const std::string* text = first ? first->stringPtr() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

// ---- path texts -----------------------------------------------------------

std::string strComponerRuta(const std::string& carpeta, const std::string& nombre) {
    // Puts exactly one slash between "/a" and "/b", but drops only one leading slash from the
    // name. An empty folder returns the name as it is, leading slash included; an empty name
    // returns the folder with a slash at its end.
    std::string folder = runtime::trim(carpeta);
    std::string name = runtime::trim(nombre);
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    if (!name.empty() && name.front() == '/') name = runtime::trim(name.substr(1));
    return folder + name;
}

// The folder part keeps its final slash: "/tmp/a.txt" gives "/tmp/". With quitarBarras the leading
// slash goes as well and the result is "tmp", which is no longer an absolute path. A text without
// a slash gives an empty result.
std::string strExtraerRuta(const std::string& ruta, bool quitarBarras) {
    const std::string path = runtime::trim(ruta);
    const std::size_t last = path.rfind('/');
    std::string result = last == std::string::npos ? std::string() : path.substr(0, last + 1);
    return quitarBarras ? strQuitarBarras(result) : result;
}

// Stripping stops at one character so that the root stays "/". The installation folder stands in
// when the path has no folder part or that folder does not exist.
std::string strCarpetaInicialDialogo(const std::string& ruta) {
    std::string folder = strExtraerRuta(ruta, false);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && booExisteCarpeta(folder)) return folder;
    return platform::installationFolder();
}

std::string strCarpetaPadre(const std::string& ruta) {
    std::string path = ruta;
    // Each final slash becomes a blank that the trim removes, together with blanks before it.
    // "/a/b//" is cut to "/a/b" and gives "/a"; "/a" gives "/"; "/" itself is used up here and
    // gives an empty text.
    while (!path.empty() && path.back() == '/') {
        path.back() = ' ';
        path = runtime::trim(path);
    }
    const std::size_t last = path.rfind('/');
    if (last == std::string::npos) return std::string();
    if (last == 0) return "/";
    return path.substr(0, last);
}

std::string strExtraerNombreFichero(const std::string& ruta) {
    const std::string path = runtime::trim(ruta);
    const std::size_t last = path.rfind('/');
    if (last == std::string::npos) return path;
    return runtime::trim(path.substr(last + 1));
}

// Only the last dot counts: "a.tar.gz" gives "gz". A name ending in its dot has no extension,
// while ".txt" gives "txt", in step with strExtraerNombreSinExtension, which gives an empty name
// for it.
std::string strExtraerExtension(const std::string& ruta) {
    const std::string name = strExtraerNombreFichero(ruta);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return {};
    return name.substr(dot + 1);
}

std::string strExtraerNombreSinExtension(const std::string& ruta) {
    const std::string name = strExtraerNombreFichero(ruta);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    if (dot == 0) return {};
    return runtime::trim(name.substr(0, dot));
}

// The extension is expected without its dot, since one is always put in: "/d/a.txt" with "bak"
// gives "/d/a.bak". An empty extension leaves the name ending in a dot.
std::string strCambiarExtension(const std::string& fichero, const std::string& extension) {
    const std::string file = runtime::trim(fichero);
    return strComponerRuta(strExtraerRuta(file, false),
                           strExtraerNombreSinExtension(file) + "." + runtime::trim(extension));
}

std::string strQuitarBarras(const std::string& texto) {
    std::string text = texto;
    if (text.empty()) return text;
    // At most one slash goes from each end, by way of a blank that the trim removes: "//a/" gives
    // "/a".
    if (text.front() == '/') text.front() = ' ';
    if (text.back() == '/') text.back() = ' ';
    return runtime::trim(text);
}

// Gives the trimmed path back unchanged when something exists there and an empty text otherwise.
// The error code argument keeps a failed lookup from throwing.
std::string strRutaCorta(const std::string& ruta) {
    const std::string path = runtime::trim(ruta);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return {};
    return path;
}

// ---- folders of the system ------------------------------------------------

std::string strDirectorioWindows() { return runtime::trim(platform::settingsFolder()); }
std::string strDirectorioSystem() { return runtime::trim(platform::settingsFolder()); }

// The final slash lets a caller append a file name directly.
std::string strDirectorioTemporal() {
    std::string folder = runtime::trim(platform::tempFolder());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// ---- tests ----------------------------------------------------------------

bool booExisteFichero(const std::string& ruta) {
    const std::string path = runtime::trim(ruta);
    struct stat info {};
    // stat follows links, so a link to an ordinary file counts as a file.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Unlike booExisteFichero, this takes the path as given, without trimming it.
bool booExisteCarpeta(const std::string& ruta) {
    struct stat info {};
    return !ruta.empty() && ::stat(ruta.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One entry settles the question, hence the limit of 1, and nothing is shown. A folder that cannot
// be read answers false, while one that does not exist lists as empty and so answers true.
bool booCarpetaVacia(const std::string& carpeta) {
    runtime::Collection list;
    if (!listFiles(carpeta, "*.*", list, false, 1, true, false) || list.count() > 0) return false;
    if (!listFolders(carpeta, list, 1, false) || list.count() > 0) return false;
    return true;
}

// ---- listings -------------------------------------------------------------

bool booObtenerListaArchivos(const std::string& carpeta, const std::string& patron, runtime::Collection& lista,
                             bool recursivo, std::int32_t maximo, bool vaciarPrimero) {
    return listFiles(carpeta, patron, lista, recursivo, maximo, vaciarPrimero, true);
}

bool booObtenerListaCarpetas(const std::string& carpeta, runtime::Collection& lista, std::int32_t maximo) {
    return listFolders(carpeta, lista, maximo, true);
}

// ---- files ----------------------------------------------------------------

bool booBorrarFichero(const std::string& ruta, std::string& descripcionError) {
    descripcionError.clear();
    const std::string path = runtime::trim(ruta);
    // A blank path counts as done, whereas a missing file fails in unlink and answers false.
    if (path.empty()) return true;
    lastError().clear();
    // The read-only mark is cleared on the file itself only: deleting a link
    // must never change the file it points at.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) booQuitarAtributos(path);
    if (::unlink(path.c_str()) == 0) return true;
    descripcionError = base::fileFailure(errno, path).description();
    lastError() = descripcionError;
    return false;
}

bool booBorrarFichero(const std::string& ruta) {
    std::string ignored;
    return booBorrarFichero(ruta, ignored);
}

const std::string& lastErrorText() { return lastError(); }

bool booCopiarFichero(const std::string& origen, const std::string& destino) {
    std::error_code ec;
    // A name claimed empty (a temporary file) is filled in place: truncating
    // it sends the copy to the disk at once, and its deletion later waits for
    // the disk too.
    struct stat claimed {};
    // The source has to be a different file. When both names lead to the same empty file, the work
    // goes to copy_file, which reports that case as an error.
    if (::stat(destino.c_str(), &claimed) == 0 && S_ISREG(claimed.st_mode) && claimed.st_size == 0 &&
        !std::filesystem::equivalent(origen, destino, ec)) {
        const int failure = platform::copyIntoEmptyFile(origen, destino);
        if (failure == 0) return true;
        // Both ways of copying leave their cause in ec, so one message below serves them.
        ec = std::error_code(failure, std::generic_category());
    } else {
        ec.clear();
        std::filesystem::copy_file(origen, destino, std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) return true;
    }
    MostrarFalloCopia(origen, destino, base::fileFailure(ec, {}).description());
    return false;
}

void MostrarFalloCopia(const std::string& origen, const std::string& destino, const std::string& causa) {
    platform::MsgBox(runtime::systemText("base.copyFailed", {origen, destino, causa}), platform::vb::Information,
                     title("booCopiarFichero"));
}

// Writes a full copy beside the target, flushes it and renames it over the target, so whoever
// opens that name finds either the old content or the complete new one. The copy has to be beside
// the target because rename does not work across file systems. The source stays, and a failure
// before the rename leaves the target as it was.
bool booReemplazarFichero(const std::string& origen, const std::string& destino, std::string& descripcionError) {
    descripcionError.clear();
    platform::TempFile beside;
    std::string error;
    if (!beside.createBeside(destino, ".", ".NUEVO", &error)) {
        descripcionError = error;
        return false;
    }
    const int in = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(beside.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = in >= 0 && out >= 0;
    int failure = ok ? 0 : errno;
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the call before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            ok = false;
            failure = errno;
            break;
        }
        // write may take less than it is offered: if 40000 of 65536 bytes go out, the next turn
        // offers the remaining 25536 from offset 40000.
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                // A write that takes nothing sets no errno; treating it as an input/output error
                // also keeps the loop from turning for ever.
                failure = put < 0 ? errno : EIO;
            } else {
                done += put;
            }
        }
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(out) != 0) {
        ok = false;
        failure = errno;
    }
    if (in >= 0) ::close(in);
    // close can still report a delayed write error. It runs whenever the file is open, but its
    // error is taken only if nothing failed earlier, so the first cause is the one described.
    if (out >= 0 && ::close(out) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(beside.path().c_str(), destino.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        descripcionError = base::fileFailure(failure, in < 0 ? origen : destino).description();
        return false;
    }
    // The temporary name has become the target, so the object must give up its hold on it.
    beside.release();
    return true;
}

// Flushes the source before renaming it, so that the target's name does not reach the disk ahead
// of the content. There is no fallback to copying: a target on another file system fails and is
// described.
bool booMoverFichero(const std::string& origen, const std::string& destino, std::string& descripcionError) {
    descripcionError.clear();
    const int fd = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0 && ::fsync(fd) != 0) failure = errno;
    if (fd >= 0) ::close(fd);
    if (failure == 0 && ::rename(origen.c_str(), destino.c_str()) != 0) failure = errno;
    if (failure == 0) return true;
    descripcionError = base::fileFailure(failure, fd < 0 ? origen : destino).description();
    return false;
}

// True only for equal content. False covers both differing files and errors, and the caller has to
// read veredicto to tell them apart. It starts as "Iguales" and is overwritten by every other
// outcome.
bool booCompararFicheros(const std::string& fichero1, const std::string& fichero2, std::string& veredicto,
                         std::string& motivo) {
    veredicto = "Iguales";
    motivo.clear();
    for (const std::string* path : {&fichero1, &fichero2}) {
        if (!booExisteFichero(*path)) {
            veredicto = "Error";
            motivo = "No se encuentra " + *path;
            return false;
        }
    }
    bool iguales = false;
    platform::Failure caught;
    const bool ran = platform::catchFailure(
        [&] {
            std::error_code ec;
            const auto size1 = std::filesystem::file_size(fichero1, ec);
            if (ec) throw base::fileFailure(ec, fichero1);
            const auto size2 = std::filesystem::file_size(fichero2, ec);
            if (ec) throw base::fileFailure(ec, fichero2);
            if (size1 != size2) {
                veredicto = "Diferentes";
                motivo = "Tamaño diferente";
                // This leaves only the lambda: ran becomes true and iguales is still false, so the
                // function answers false without showing a box.
                return;
            }
            std::FILE* a = std::fopen(fichero1.c_str(), "rb");
            if (!a) throw base::fileFailure(errno, fichero1);
            std::FILE* b = std::fopen(fichero2.c_str(), "rb");
            if (!b) {
                // Saved first, because fclose may change errno.
                const int failure = errno;
                std::fclose(a);
                throw base::fileFailure(failure, fichero2);
            }
            char blockA[5000];
            char blockB[5000];
            bool same = true;
            bool readFailed = false;
            for (;;) {
                const std::size_t gotA = std::fread(blockA, 1, sizeof blockA, a);
                const std::size_t gotB = std::fread(blockB, 1, sizeof blockB, b);
                // The counts are compared first, so memcmp looks only at bytes that both reads
                // delivered.
                if (gotA != gotB || std::memcmp(blockA, blockB, gotA) != 0) {
                    same = false;
                    break;
                }
                // A short block is the end of the file or a read error, and ferror tells which.
                // Files of 12000 bytes take blocks of 5000, 5000 and 2000; at exactly 10000 a
                // third read delivers nothing and ends the loop.
                if (gotA < sizeof blockA) {
                    readFailed = std::ferror(a) || std::ferror(b);
                    break;
                }
            }
            std::fclose(a);
            std::fclose(b);
            // Raised only now, when both files are closed.
            if (readFailed) throw base::fileFailure(EIO, fichero1);
            if (!same) {
                veredicto = "Diferentes";
                motivo = "Contenido diferente";
                return;
            }
            iguales = true;
        },
        caught);
    if (!ran) {
        platform::showFailure(caught, "Comparar Ficheros");
        veredicto = "Error";
        motivo = caught.description();
        return false;
    }
    return iguales;
}

// Works through links, on the file they lead to; booBorrarFichero therefore checks with lstat
// before calling it.
bool booQuitarAtributos(const std::string& ruta) {
    struct stat info {};
    if (ruta.empty() || ::stat(ruta.c_str(), &info) != 0) return false;
    if (info.st_mode & S_IWUSR) return true;
    // The mask drops the file type and keeps the permission and special bits, to which the owner's
    // write bit is added: 0444 becomes 0644.
    return ::chmod(ruta.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

// ---- folders --------------------------------------------------------------

void CrearCarpeta(const std::string& carpeta) { booCrearCarpeta(carpeta); }

// An existing folder answers false, so callers that accept one have to test for it first. The
// process's umask narrows the 0777.
bool booCrearCarpeta(const std::string& carpeta) {
    return !carpeta.empty() && ::mkdir(carpeta.c_str(), 0777) == 0;
}

bool booBorrarCarpeta(const std::string& carpeta) { return !carpeta.empty() && ::rmdir(carpeta.c_str()) == 0; }

bool booCrearRuta(const std::string& carpeta) {
    std::string path = carpeta;
    // The added slash makes the last part a prefix too: "a/b" becomes "a/b/", and the loop creates
    // "a" and then "a/b". An empty path creates nothing and answers true, while the overload with
    // a description treats it as an error.
    if (!path.empty() && path.back() != '/') path += '/';
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        // The empty prefix of an absolute path is the root, which exists.
        if (prefix.empty() || prefix == "/" || prefix == "//") continue;
        if (!booExisteCarpeta(prefix) && !booCrearCarpeta(prefix)) return false;
    }
    return true;
}

bool booCrearRuta(const std::string& carpeta, std::string& descripcionError) {
    descripcionError.clear();
    int error = carpeta.empty() ? ENOENT : 0;
    std::string path = carpeta;
    if (!path.empty() && path.back() != '/') path += '/';
    for (std::size_t at = 0; at < path.size() && error == 0; ++at) {
        if (path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (prefix.empty() || prefix == "/" || prefix == "//" || booExisteCarpeta(prefix)) continue;
        // Another process may create the folder between the test and mkdir. EEXIST is then
        // accepted, provided that what stands there is a folder.
        if (::mkdir(prefix.c_str(), 0777) == 0 || (errno == EEXIST && booExisteCarpeta(prefix))) continue;
        // A file of that name in the way, or the system's cause.
        error = errno;
    }
    if (error == 0) return true;
    descripcionError = runtime::systemText("platform.cannotCreateFolder", {carpeta}) + ": " +
                       base::fileFailure(error, {}).description();
    return false;
}

// Deletes the files directly in the folder and leaves its subfolders. It stops at the first
// failure, and a listing that fails for a single entry ends it before anything is deleted.
void VaciarCarpeta(const std::string& carpeta) {
    runtime::Collection list;
    if (!listFiles(carpeta, "*.*", list, false, 0, true, true)) return;
    while (!list.isEmpty()) {
        const std::string path = strComponerRuta(carpeta, firstText(list));
        // Taken off the list before the deletion is tried, so every turn shortens the list and the
        // loop ends.
        list.remove(1);
        const bool deleted = platform::guarded("Vaciar Carpeta", [&] {
            if (::unlink(path.c_str()) != 0) throw base::fileFailure(errno, path);
        });
        if (!deleted) return;
    }
}

// rmdir takes only empty folders, which fixes the order: subfolders, files, then the folder
// itself. borrarFicheros concerns only the files directly in carpeta, since subfolders are always
// deleted with their content; when it is false, the last step succeeds only if no files were
// there.
bool booEliminarCarpeta(const std::string& carpeta, bool borrarFicheros) {
    bool ok = true;
    runtime::Collection folders;
    if (!listFolders(carpeta, folders, 0, true)) {
        ok = false;
    } else {
        while (!folders.isEmpty()) {
            const std::string path = strComponerRuta(carpeta, firstText(folders));
            folders.remove(1);
            if (!booEliminarCarpeta(path, true)) {
                ok = false;
                // A failure stops each level on the way up and no parent is removed, but what was
                // already deleted stays deleted.
                break;
            }
        }
    }
    if (ok && borrarFicheros) {
        runtime::Collection files;
        if (!listFiles(carpeta, "*.*", files, false, 0, true, true)) {
            ok = false;
        } else {
            while (!files.isEmpty()) {
                const std::string path = strComponerRuta(carpeta, firstText(files));
                files.remove(1);
                if (!booBorrarFichero(path)) {
                    platform::MsgBox(runtime::systemText("base.fileNotDeleted", {path}), platform::vb::Critical, "");
                    ok = false;
                    break;
                }
            }
        }
    }
    if (ok && !booBorrarCarpeta(carpeta)) {
        platform::MsgBox(runtime::systemText("base.folderNotDeleted", {carpeta}), platform::vb::Critical, "");
        ok = false;
    }
    return ok;
}

}  // namespace QLG_FIC
