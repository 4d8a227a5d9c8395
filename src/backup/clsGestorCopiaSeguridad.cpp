// The backup manager's save and restore. Paths are joined as they are stored,
// never in capitals. Every temporary file is owned, so an early return leaves
// none behind; "_TmpCs" is removed at the end of every restore.
#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/ClsConversionBD.h"
#include "backup/ClsLLamarInforme.h"
#include "backup/VentanasCopia.h"
#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Maintenance.h"
#include "platform/zip/clsCompresorPkware.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::MsgBox;
namespace vb = platform::vb;

namespace {

// Upper limit of the copy buffer: 65536 bytes.
constexpr std::size_t kBloqueCopia = 1 << 16;

// The language of a box, by the test each message has always made.
std::string exactlyC(const std::string& idioma) { return idioma == "C" ? "C" : "E"; }
// The three tests part ways on unusual values. For "c" exactlyC gives "E" and the other two give
// "C"; for an empty string basqueWhenE gives "C" and the other two give "E". Swapping one for
// another changes the language of some boxes.
std::string basqueWhenE(const std::string& idioma) { return runtime::trimUpper(idioma) == "E" ? "E" : "C"; }
std::string castilianWhenC(const std::string& idioma) { return runtime::trimUpper(idioma) == "C" ? "C" : "E"; }

// Throws when the size cannot be had, so it has to be called inside a guard, as it is throughout
// this file.
std::uint64_t sizeOf(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) throw base::fileFailure(error, path);
    return size;
}

// Copies `count` bytes from the stream to the end of the file.
void copyBytes(std::istream& in, std::uint64_t count, std::ostream& out, const std::string& path)
{
    // The buffer is no larger than the data: 100000 bytes use a buffer of 65536 and go in pieces
    // of 65536 and 34464. A count of zero gives an empty buffer and the loop does not run.
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(count, kBloqueCopia)));
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        in.read(buffer.data(), static_cast<std::streamsize>(piece));
        // A short read means the source ended before the count given for it. Going on would shift
        // every later part of the archive, so it stops with an input error.
        if (static_cast<std::size_t>(in.gcount()) != piece) throw base::fileFailure(EIO, path);
        out.write(buffer.data(), static_cast<std::streamsize>(piece));
        // The stream gives no dependable cause for a failed write, so a full disk is named as the
        // cause.
        if (!out) throw base::fileFailure(ENOSPC, path);
        count -= piece;
    }
}

// Puts the file's bytes on the disk before it is renamed into place.
void syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw base::fileFailure(errno, path);
    const int synced = ::fsync(fd);
    // Kept before the descriptor is closed, because close may overwrite errno.
    const int failure = errno;
    ::close(fd);
    if (synced != 0) throw base::fileFailure(failure, path);
}

// Writes the archive's digest into its header, over the fixed text the
// header was written with.
void sealArchive(const std::string& path, const std::string& language)
{
    // Must run once the header and all parts are written, since the digest is taken from the file
    // as it stands. booComprobarResumen applies the same function to the sealed file, so its
    // result must not depend on the digest bytes written here.
    std::string digest;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !backup::booResumenCopia(in, digest))
            throw platform::Failure(runtime::systemTextIn(language, "backup.cannotDigest", {path}));
    }
    // Opening for both input and output keeps the existing content; output alone would empty the
    // archive.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(backup::kInicioResumen));
    out.write(digest.data(), static_cast<std::streamsize>(digest.size()));
    out.flush();
    if (!out) throw base::fileFailure(EIO, path);
}

// No part of the path below `base` may be a link: a restore writes only
// into real folders of the work folder.
void refuseLinks(const fs::path& base, const std::string& relative)
{
    // For "a/b" it tests base/a and then base/a/b; the base folder itself is not tested. A part
    // that does not exist yet is not a link and passes, and an empty relative path has no parts to
    // test.
    fs::path at = base;
    for (const fs::path& part : fs::path(relative)) {
        at /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(at, error)))
            throw platform::Failure(runtime::systemText("backup.unsafeEntry"));
    }
}

bool isDatabaseFile(const std::string& path)
{
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    // A missing file, or one shorter than 16 bytes, fails the read and counts as no database.
    return in.read(head, sizeof head) && std::equal(head, head + sizeof head, kMagic);
}

// Why an expanded file may not replace `replaced`, "" when it may. An archive
// written without a digest proves nothing of its data, and a flipped bit may
// still expand to the right size: a database must pass SQLite's own
// integrity check and, when it keeps the layout of the database it
// replaces, hold every table of it.
std::string databaseFault(const std::string& expanded, const std::string& replaced, bool sameLayout,
                          const std::string& language)
{
    const bool replacesDatabase = isDatabaseFile(replaced);
    // The check applies when either side is a database. A database about to be replaced by
    // something else is therefore tested too, while a plain file replacing a plain file passes
    // unexamined.
    if (!replacesDatabase && !isDatabaseFile(expanded)) return {};
    std::vector<std::string> tables;
    std::string problem;  // SQLite's own words, in English: not for the user's box
    if (!db::checkDatabaseFile(expanded, tables, problem))
        return runtime::systemTextIn(language, "backup.notWholeDatabase");
    // When a conversion follows, the restored layout may differ from the current one, so the
    // tables are not compared; with no current database there is nothing to compare with.
    if (!replacesDatabase || !sameLayout) return {};
    db::Database current;
    db::Error error;
    std::vector<std::string> expected;
    // The tables of a database that cannot be read now are not known; the
    // check above still holds.
    if (!current.open(replaced, db::OpenOptions{false, true}, error) || !current.tableNames(expected, error)) return {};
    // The comparison goes one way. If the current database has A and B, a restored one with A, B
    // and C passes, and one with just A is refused with B named.
    for (const std::string& table : expected) {
        const std::string name = runtime::trimUpper(table);
        // The engine's own tables (stored queries and the like) are not the layout's.
        if (name.rfind("SQLITE_", 0) == 0 || name.rfind("MSYS", 0) == 0) continue;
        // Both names are brought to capitals without outer blanks, so a difference of case alone
        // is not a missing table.
        if (std::none_of(tables.begin(), tables.end(), [&](const std::string& t) { return runtime::trimUpper(t) == name; }))
            return runtime::systemTextIn(language, "backup.missingTable", {table});
    }
    return {};
}

// Carries one file through the replacement, at the same index as its expanded file and its entry
// in m_colCabeceras. The temporary file is owned by staged until release is called after the
// rename; bak stays empty until the safety copy has been taken.
struct StagedFile {
    platform::TempFile staged;
    std::string named;        // the work folder's name of the file, maybe a link
    std::string destination;  // the file itself, renamed over
    std::string bak;
};

}  // namespace

// The converter and the query collection exist from the start, so a caller can register tables and
// query names in them directly.
clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : objConversorBD(std::make_shared<ClsConversionBD>()), colConsultas(runtime::Collection::create())
{
}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

// The text year wins over the number. With strModelo "100", strEjercicio empty and intEjercicio
// 2005 the name is "Copia Seguridad 100 2005".
std::string clsGestorCopiaSeguridad::strNombrePorDefecto() const
{
    return "Copia Seguridad " + strModelo + " " + (strEjercicio.empty() ? std::to_string(intEjercicio) : strEjercicio);
}

// The one place where an entry becomes a path, for saving, verifying and restoring alike. It
// checks the names again although booAgregarFichero has done so, because entries read from an
// archive have not passed through that method. It throws on a refused name and so needs a guard
// around it.
std::string clsGestorCopiaSeguridad::strRutaEntrada(const std::string& p_strCarpeta,
                                                    const backup::EntradaCopia& p_Entrada) const
{
    std::string relative;
    if (!backup::booSubRutaSegura(p_Entrada.strSubRuta, relative) || !backup::booNombreSeguro(p_Entrada.strNombre))
        throw platform::Failure(runtime::systemText("backup.unsafeEntry"));
    // Covers the folders of the entry, not the file at its end; a file that is itself a link is
    // dealt with in booSustituirFicheros.
    refuseLinks(p_strCarpeta, relative);
    return QLG_FIC::strComponerRuta(QLG_FIC::strComponerRuta(p_strCarpeta, relative), runtime::trim(p_Entrada.strNombre));
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo)
{
    return platform::guarded("Agregar fichero", [&] {
        // Blanks are cut before the lengths are measured, so padding around a name does not count
        // against its limit.
        const std::string name = runtime::trim(p_strArchivo);
        const std::string sub = runtime::trim(p_strSubRuta);
        // The index has room for 15 and 30 characters; a cut name would name
        // another file.
        if (runtime::charCount(name) > backup::kAnchoNombre)
            throw platform::Failure(runtime::systemTextIn(exactlyC(strIdioma), "backup.nameTooLong", {name}));
        if (runtime::charCount(sub) > backup::kAnchoSubRuta)
            throw platform::Failure(runtime::systemTextIn(exactlyC(strIdioma), "backup.folderTooLong", {sub}));
        std::string relative;
        if (!backup::booNombreSeguro(name) || !backup::booSubRutaSegura(sub, relative))
            throw platform::Failure(runtime::systemText("backup.unsafeEntry"));
        // The sizes are unknown until the file is compressed. booComprimirFicheros fills them in a
        // copy of the entry, so this list stays as registered and can serve another save.
        m_colFicheros.push_back({sub, name, 0, 0});
    });
}

// ---- saving ----------------------------------------------------------------

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado)
{
    // A cancelled save returns true with this flag set; false is kept for failures, so the caller
    // has to look at both.
    p_booCancelado = false;
    bool ok = true;
    std::string chosen;
    ok = platform::guarded("Salvar fichero", [&] {
        if (!backup::ventanasCopia().booGuardarArchivo(strIdioma, strCarpetaSeleccionArchivos, strNombrePorDefecto(),
                                                       chosen)) {
            p_booCancelado = true;
            return;
        }
        // The path is handed over before the overwrite question. After a "no" the caller therefore
        // finds the chosen path together with the cancelled flag.
        p_strFichero = chosen;
        if (QLG_FIC::booExisteFichero(chosen)) {
            const std::string language = basqueWhenE(strIdioma);
            const int answer = MsgBox(runtime::systemTextIn(language, "backup.overwrite"), vb::YesNo + vb::Question,
                                      "Ardenako Kontseilua");
            if (answer == vb::No) p_booCancelado = true;
        }
    });
    // Leaves here both on a failure of the choice and on a cancellation, before any file has been
    // compressed.
    if (!ok || p_booCancelado) return ok;

    std::vector<std::string> parts;
    // The archive is written only when every file was compressed. booComprimirFicheros deletes its
    // own parts on failure; after success booCrearFichero takes over deleting them.
    ok = booComprimirFicheros(parts) && booCrearFichero(p_strFichero, parts);
    // An empty path keeps the caller from using the name of an archive that was not completed.
    if (!ok) p_strFichero.clear();
    return ok;
}

// Compresses each registered file into its own temporary part. p_Partes and m_colCabeceras grow
// together, so index n in both means the same file; booCrearFichero relies on that. The first file
// that fails ends the run.
bool clsGestorCopiaSeguridad::booComprimirFicheros(std::vector<std::string>& p_Partes)
{
    m_colCabeceras.clear();
    platform::clsCompresorPkware compressor;
    for (const backup::EntradaCopia& registered : m_colFicheros) {
        // Set as the last step of the body. It tells a file that was really compressed from one
        // where the body showed a message and returned early, which the guard's own result does
        // not.
        bool compressed = false;
        const bool ran = platform::guarded("Salvar fichero", [&] {
            const std::string source = strRutaEntrada(strCarpetaTrabajo, registered);
            platform::TempFile part;
            std::string error;
            if (!part.create("XUQ", ".TMP", {}, &error)) throw platform::Failure(error);
            if (!fs::is_regular_file(source) || !compressor.bPKWCompress(source, part.path())) {
                MsgBox(runtime::systemTextIn(exactlyC(strIdioma), "backup.compressFailed"), vb::Information, "XUQ");
                return;
            }
            backup::EntradaCopia entry = registered;
            // Measured once compression has finished, as these sizes go into the index and later
            // decide how many bytes are copied for the part.
            entry.lngTamComp = sizeOf(part.path());
            entry.lngTamOrig = sizeOf(source);
            // Both sizes are held to the same limit before the entry is accepted, so an oversized
            // file stops the save before any archive is begun.
            if (entry.lngTamComp > backup::kMaximoTamano || entry.lngTamOrig > backup::kMaximoTamano)
                throw platform::Failure(runtime::systemTextIn(exactlyC(strIdioma), "backup.fileTooLarge", {source}));
            m_colCabeceras.push_back(entry);
            // Ownership passes from the TempFile to the list of paths. From here the part has to
            // be deleted by name.
            p_Partes.push_back(part.release());
            compressed = true;
        });
        if (!ran || !compressed) {
            // Removes the parts of the files done earlier; the part of the failing file was not
            // released and goes with its owner.
            for (const std::string& path : p_Partes) QLG_FIC::booBorrarFichero(path);
            p_Partes.clear();
            return false;
        }
    }
    return true;
}

// Builds the archive under a temporary name, verifies it and only then renames it to the path
// asked for. An existing archive of that name stays whole until the last step, whatever fails
// before it.
bool clsGestorCopiaSeguridad::booCrearFichero(const std::string& p_strArchivo, const std::vector<std::string>& p_Partes)
{
    bool ok = false;
    // Declared outside the guards because it must live through writing, verification and rename.
    // Leaving the method before the release discards the unfinished archive.
    platform::TempFile archive;
    ok = platform::guarded("Crear fichero", [&] {
        const std::string target = runtime::trim(p_strArchivo);
        if (target.empty()) return false;
        std::string error;
        // Created beside the target, so the final rename stays within one folder and does not turn
        // into a copy between file systems.
        if (!archive.createBeside(target, ".", ".TMP", &error))
            throw platform::Failure(error);
        // One reading of the clock gives both date and time, so the two cannot fall on different
        // sides of midnight.
        const runtime::Date now = platform::clock().now();
        std::string text;
        std::string reason;
        if (!backup::booTextoCabeceras(strClave, now.toDMY(), now.toTime(), m_colCabeceras, text, reason))
            throw platform::Failure(reason);
        {
            std::ofstream out(archive.path(), std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            for (std::size_t n = 0; n < p_Partes.size() && out; ++n) {
                std::ifstream in(p_Partes[n], std::ios::binary);
                if (!in) throw base::fileFailure(errno, p_Partes[n]);
                // Exactly the indexed number of bytes is copied, with nothing between the parts.
                // After a header of 500 bytes, parts of 1000 and 2000 bytes begin at 500 and 1500;
                // the reader depends on this, as it goes through them in sequence.
                copyBytes(in, m_colCabeceras[n].lngTamComp, out, archive.path());
            }
            // The flush brings a delayed write error to light here. The stream is then closed by
            // the end of the block, before the digest reads the file again.
            out.flush();
            if (!out) throw base::fileFailure(ENOSPC, archive.path());
        }
        // The digest goes in before the sync, so that the sealed header is among the bytes forced
        // to disk.
        sealArchive(archive.path(), exactlyC(strIdioma));
        syncFile(archive.path());
        // Saved for the user as any file he makes, not private as a temporary one.
        if (!platform::giveUsualMode(archive.path())) throw base::fileFailure(errno, archive.path());
        return true;
    });
    // The parts are of no use after this point whether or not the archive was written, so they are
    // deleted before the result is looked at.
    for (const std::string& path : p_Partes) QLG_FIC::booBorrarFichero(path);
    if (!ok) return false;
    // The archive takes its name only once it reads back as a copy of every source.
    if (!booComprobarCopiaSeguridad(archive.path())) return false;
    return platform::guarded("Crear fichero", [&] {
        std::error_code error;
        // Takes the place of an existing file of that name in one step.
        fs::rename(archive.path(), runtime::trim(p_strArchivo), error);
        if (error) throw base::fileFailure(error, p_strArchivo);
        // After the rename the file belongs to the user under its final name, and the temporary
        // owner must let go of it.
        archive.release();
    });
}

// Verifies a finished archive by expanding each entry into a temporary file and comparing it with
// the source in the work folder. Reading the index replaces m_colCabeceras with the entries as
// stored, so the comparison tests what was written and not what was meant to be.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const std::string& p_strArchivo)
{
    std::uint64_t start = 0;
    if (!booRecuperarCabeceras(p_strArchivo, start)) return false;
    // Stays empty, since the checking mode records no expanded files.
    std::vector<std::string> none;
    return booRecomponerFicheros(p_strArchivo, start, true, strCarpetaTrabajo, none);
}

// ---- reading ---------------------------------------------------------------

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strArchivo, std::uint64_t& p_lngInicioDatos)
{
    // Cleared before anything is read, so a failed or mismatched archive leaves neither entries
    // nor a digest from an earlier one for the later steps to use.
    m_colCabeceras.clear();
    m_strResumen.clear();
    return platform::guarded("Recuperar cabeceras", [&] {
        std::ifstream in(p_strArchivo, std::ios::binary);
        // A stream that fails to open need not set errno; a missing file is then given as the
        // cause.
        if (!in) throw base::fileFailure(errno ? errno : ENOENT, p_strArchivo);
        backup::IndiceCopia index;
        std::string reason;
        if (!backup::booLeerIndice(in, sizeOf(p_strArchivo), index, reason)) throw platform::Failure(reason);
        // Keys are compared without regard to case or outer blanks. The test comes before the
        // members are filled, so entries of an archive with another key are not kept.
        if (runtime::trimUpper(index.strClave) != runtime::trimUpper(strClave)) {
            // The message names the caller's key, not the archive's.
            const std::string language = castilianWhenC(strIdioma);
            MsgBox(runtime::systemTextIn(language, "backup.keyMismatch", {strClave}), vb::Information,
                   runtime::systemTextIn(language, "backup.restoreTitle"));
            return false;
        }
        m_colCabeceras = std::move(index.entradas);
        m_strResumen = std::move(index.strResumen);
        // Set on success alone; on any other outcome the caller's value is unchanged.
        p_lngInicioDatos = index.lngInicioDatos;
        return true;
    });
}

// Compares the digest found in the header with one computed now. booRecuperarCabeceras must have
// read the same archive just before, as the expected value comes from there.
bool clsGestorCopiaSeguridad::booComprobarResumen(const std::string& p_strArchivo)
{
    // An archive may carry no digest and is let through at this point; booProbarFicheros still
    // examines the databases expanded from it.
    if (m_strResumen.empty()) return true;
    return platform::guarded("Restaurar", [&] {
        const std::string language = exactlyC(strIdioma);
        std::string digest;
        std::ifstream in(p_strArchivo, std::ios::binary);
        if (!in || !backup::booResumenCopia(in, digest))
            throw platform::Failure(runtime::systemTextIn(language, "backup.cannotDigest", {p_strArchivo}));
        if (digest == m_strResumen) return true;
        MsgBox(runtime::systemTextIn(language, "backup.damagedArchive", {p_strArchivo}), vb::Information, "XUQ");
        return false;
    });
}

// Works in two modes. When checking, each entry is expanded to a temporary file and compared with
// the file under p_strDestino, which is not written to. When restoring, each entry is expanded to
// its place under p_strDestino and its path added to p_Expandidos, in the order of m_colCabeceras.
bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strArchivo, std::uint64_t p_lngInicioDatos,
                                                    bool p_booComprobar, const std::string& p_strDestino,
                                                    std::vector<std::string>& p_Expandidos)
{
    return platform::guarded("Recomponer ficheros", [&] {
        std::uint64_t total = 0;
        for (const backup::EntradaCopia& entry : m_colCabeceras) total += entry.lngTamOrig;
        // The sum of the sizes in the index is tested before the first byte is expanded, so an
        // archive that would take too much room is refused without filling the disk. Checking a
        // fresh archive expands one file at a time and is not limited by the sum.
        if (!p_booComprobar && total > lngLimiteRestauracion)
            throw platform::Failure(runtime::systemTextIn(exactlyC(strIdioma), "backup.restoreTooLarge"));
        std::ifstream in(p_strArchivo, std::ios::binary);
        if (!in) throw base::fileFailure(errno ? errno : ENOENT, p_strArchivo);
        // The single positioning of the stream. Each part is read from where the one before it
        // ended, so no entry may be skipped without also passing over its compressed bytes.
        in.seekg(static_cast<std::streamoff>(p_lngInicioDatos));
        platform::clsCompresorPkware compressor;
        for (const backup::EntradaCopia& entry : m_colCabeceras) {
            // The path is validated here, before anything is written for the entry.
            std::string destination = strRutaEntrada(p_strDestino, entry);
            platform::TempFile part;
            std::string error;
            // While checking, the part goes to the default temporary place and the user's work
            // folder gains no files; while restoring, it goes to the destination folder.
            if (!part.create("XUQ", ".TMP", p_booComprobar ? std::string() : p_strDestino, &error))
                throw platform::Failure(error);
            {
                // The block closes the file, so the compressor reads a complete part.
                std::ofstream out(part.path(), std::ios::binary | std::ios::trunc);
                copyBytes(in, entry.lngTamComp, out, part.path());
                out.flush();
                if (!out) throw base::fileFailure(ENOSPC, part.path());
            }
            if (p_booComprobar) {
                platform::TempFile expanded;
                if (!expanded.create("XUQ", ".TMP", {}, &error)) throw platform::Failure(error);
                // One compressor serves all entries, so the limit has to be set again for each of
                // them; otherwise the size of the previous entry would apply.
                compressor.maximoExpandido = entry.lngTamOrig;
                std::string verdict;
                std::string reason;
                // A part that does not expand and one that expands to different content both end
                // the check, as neither is a copy of its source.
                if (!compressor.bPKWExtract(part.path(), expanded.path()) ||
                    !QLG_FIC::booCompararFicheros(expanded.path(), destination, verdict, reason))
                    return false;
                continue;
            }
            // The folder of the entry is made when needed, since a freshly created destination has
            // no subfolders.
            if (!fs::exists(fs::path(destination).parent_path())) fs::create_directories(fs::path(destination).parent_path());
            // Each entry expands to the size its index line gives, no further.
            compressor.maximoExpandido = entry.lngTamOrig;
            // The limit stops an expansion that runs too far, and the size comparison catches one
            // that ends too soon: an entry indexed with 4096 bytes that expands to 4000 is
            // refused.
            if (!compressor.bPKWExtract(part.path(), destination) || sizeOf(destination) != entry.lngTamOrig) {
                // A file that could not be written (a full disk) is told by its cause.
                const std::string language = exactlyC(strIdioma);
                MsgBox(compressor.errorSistema
                           ? runtime::systemTextIn(language, "backup.expandFailedBecause",
                                                   {base::fileFailure(compressor.errorSistema, destination).description()})
                           : runtime::systemTextIn(language, "backup.expandFailed"),
                       vb::Information, "XUQ");
                return false;
            }
            // Later steps pair position n of this list with m_colCabeceras[n], so a path is added
            // for every entry and in the same order. The local path is moved from and must not be
            // used after this.
            p_Expandidos.push_back(std::move(destination));
        }
        return true;
    });
}

// ---- restoring -------------------------------------------------------------

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor)
{
    // As with saving, cancelling is not a failure: the method then returns true with this flag
    // set.
    p_booCancelado = false;
    const std::string language = exactlyC(strIdioma);
    const std::string title = runtime::systemTextIn(language, "backup.defaultTitle");
    // The archive is expanded into this subfolder first, so the user's files are not touched until
    // everything in it has been tested.
    const std::string temporary = QLG_FIC::strComponerRuta(strCarpetaTrabajo, backup::kCarpetaTemporal);
    bool ok = platform::guarded("Restaurar", [&] {
        std::error_code error;
        // Removes what an interrupted restore may have left; the error is not examined, because
        // the creation that follows shows whether the folder is really gone.
        fs::remove_all(temporary, error);
        // create_directories returns false for a folder that already exists, so passing this test
        // means the folder was made just now and holds no older files.
        if (!fs::create_directories(temporary, error) || fs::is_symlink(fs::symlink_status(temporary, error))) {
            MsgBox(runtime::systemTextIn(language, "backup.cannotCreate", {temporary}), vb::Information, title);
            return false;
        }
        return true;
    });
    std::string archive;
    if (ok) {
        ok = platform::guarded("Restaurar", [&] {
            const std::vector<backup::FiltroArchivo> filters{{"*.XUQ", "Copia de seguridad", "Segurtasun  kopia"}};
            if (!backup::ventanasCopia().booElegirArchivo(strIdioma, strCarpetaSeleccionArchivos, filters, archive))
                p_booCancelado = true;
        });
    }
    std::vector<std::string> expanded;
    if (ok && !p_booCancelado) {
        std::uint64_t start = 0;
        // The order matters. The headers give the start of the data and the stored digest, the
        // digest is checked before anything is expanded, and the expanded files are tested before
        // the user is asked or a file replaced. The first step that fails skips the rest.
        ok = !runtime::trim(archive).empty() && booRecuperarCabeceras(runtime::trim(archive), start) &&
             booComprobarResumen(runtime::trim(archive)) &&
             booRecomponerFicheros(runtime::trim(archive), start, false, temporary, expanded) &&
             booProbarFicheros(expanded, p_booUtilizarConversor);
        // The contents are shown for acceptance when the archive holds exactly one file; with
        // several the restore goes on without asking. A refusal counts as a cancellation, so ok
        // stays true.
        if (ok && expanded.size() == 1 && !booAceptarContenido(runtime::trim(archive), expanded.front()))
            p_booCancelado = true;
    }
    if (ok && !p_booCancelado) {
        // An archive without entries passes all the steps above, and is stopped here as there is
        // nothing to put in place.
        if (expanded.empty()) {
            MsgBox(runtime::systemTextIn(language, "backup.tempMissing", {""}), vb::Information, title);
            ok = false;
        } else {
            ok = booSustituirFicheros(expanded, p_booUtilizarConversor);
        }
    }
    // Everything in it goes, hidden names too; a link in it is removed, not followed.
    platform::quietly([&] {
        // Reached after success, failure and cancellation alike. Errors are ignored because the
        // outcome of the restore no longer depends on this folder.
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
    });
    return ok;
}

// Tests every expanded file against the one it will replace, while the work folder is still
// unchanged. The first fault ends the restore, so no mixture of tested and refused files is put in
// place.
bool clsGestorCopiaSeguridad::booProbarFicheros(const std::vector<std::string>& p_Expandidos,
                                                bool p_booUtilizarConversor)
{
    return platform::guarded("Restaurar", [&] {
        const std::string language = exactlyC(strIdioma);
        for (std::size_t n = 0; n < p_Expandidos.size(); ++n) {
            const std::string replaced = strRutaEntrada(strCarpetaTrabajo, m_colCabeceras[n]);
            // With the converter in use the archive may hold an older layout, so the comparison of
            // tables is dropped and the integrity check remains.
            const std::string fault = databaseFault(p_Expandidos[n], replaced, !p_booUtilizarConversor, language);
            if (fault.empty()) continue;
            MsgBox(runtime::systemTextIn(language, "backup.damagedFile", {runtime::trim(m_colCabeceras[n].strNombre), fault}),
                   vb::Information, "XUQ");
            return false;
        }
        return true;
    });
}

// Starts from refusal, so a failure inside the guard has the same effect as a user who declines:
// booRestaurar treats both as a cancellation.
bool clsGestorCopiaSeguridad::booAceptarContenido(const std::string& p_strArchivo, const std::string& p_strBaseDatos)
{
    bool accepted = false;
    platform::guarded("Aceptar Contenido", [&] {
        // Without registered queries there is nothing for the report to show, and the contents are
        // accepted with no window.
        const bool queries = colConsultas && colConsultas->count() > 0;
        if (!queries) {
            accepted = true;
            return;
        }
        // Tested before the report opens; a database that does not pass gets its message and
        // counts as not accepted.
        if (!QLG_BAS::booComprobarBaseDatos(p_strBaseDatos, 2, "RESUMEN_DECLARANTES")) {
            MsgBox(runtime::systemTextIn(exactlyC(strIdioma), "backup.otherYear"), vb::Information, "XUQ");
            return;
        }
        ClsLLamarInforme report;
        report.strBDL = strBDLectura;
        report.strConfiguracion = strFIni;
        report.setStrRutaCs(p_strArchivo);
        report.strIdioma = strIdioma;
        report.strBDE = p_strBaseDatos;
        // The names are registered again in the report's own collection, so the report does not
        // hold on to this object's one.
        for (const runtime::Variant& name : *colConsultas) {
            std::string text;
            name.toString(text);
            report.booAgregarConsultas(text);
        }
        report.strTituloListaElementos = strTituloListaElementos;
        report.strTituloNumElementos = strTituloNumElementos;
        report.MostrarFormularioInforme();
        // Read after the window has closed, since the report object carries the user's answer.
        accepted = report.booAceptar;
    });
    return accepted;
}

// Keeps the current file under the first free number: with a base name of DATOS it tries
// DATOS1.BAK, then DATOS2.BAK and so on, and returns the path it took. Earlier copies are not
// overwritten. It throws when no copy can be made, so it has to run before the original is
// replaced.
std::string clsGestorCopiaSeguridad::strCopiaBAK(const std::string& p_strFichero, const std::string& p_strNombre)
{
    const std::string folder = QLG_FIC::strComponerRuta(strCarpetaTrabajo, backup::kCarpetaBAK);
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(folder, error))) throw platform::Failure(runtime::systemText("backup.unsafeEntry"));
    // The error is not examined here; if the folder could not be made, the copy below fails and
    // reports it.
    fs::create_directories(folder, error);
    const std::string base = QLG_FIC::strExtraerNombreSinExtension(p_strNombre);
    for (int n = 1; n <= 32767; ++n) {
        const std::string candidate = QLG_FIC::strComponerRuta(folder, base + std::to_string(n) + ".BAK");
        // The status is taken without following links, so a link that points nowhere still counts
        // as a used name.
        if (fs::exists(fs::symlink_status(candidate, error))) continue;
        // The copy is taken under its number at once, so no other copy gets
        // it. A second name of the file holds its bytes once the new file is
        // renamed over it; where the folder cannot have one, or the file is
        // reached through a link (a second name of the link is the live
        // file), its content is copied.
        if (!fs::is_symlink(fs::symlink_status(p_strFichero, error))) {
            // Such a second name shares the file's content, so it serves as a copy only because
            // the replacement is a rename. Code that wrote into the live file in place would
            // change the .BAK as well.
            fs::create_hard_link(p_strFichero, candidate, error);
            if (!error) return candidate;
            // The name was free a moment ago and has been taken since; the next number is tried.
            // Any other error leads on to copying the content.
            if (error == std::errc::file_exists) continue;
        }
        error.clear();
        if (!fs::copy_file(p_strFichero, candidate, fs::copy_options::none, error)) {
            // The same contest for a name can happen with the copy, which refuses to overwrite and
            // moves on to the next number.
            if (error == std::errc::file_exists) continue;
            throw base::fileFailure(error, candidate);
        }
        // The copied bytes must be on the disk before the original is replaced, as they may then
        // be the sole record of it.
        syncFile(candidate);
        return candidate;
    }
    // Reached when all numbers up to 32767 are in use.
    throw platform::Failure(runtime::systemText("backup.unsafeEntry"));
}

// Works in two phases. The first prepares a complete new file beside each destination and takes a
// safety copy of each old one; a failure there leaves the live files as they were. The second does
// nothing but rename, which keeps the time in which files of the old and new state coexist short,
// and puts the old files back if one rename fails.
bool clsGestorCopiaSeguridad::booSustituirFicheros(const std::vector<std::string>& p_Expandidos,
                                                   bool p_booUtilizarConversor)
{
    const std::string language = exactlyC(strIdioma);
    const std::string title = runtime::systemTextIn(language, "backup.defaultTitle");
    // Outlives both guards, so the prepared files remain owned between the two phases and any that
    // were not renamed into place are cleaned up on return.
    std::vector<StagedFile> staged(p_Expandidos.size());
    bool ok = platform::guarded("Restaurar", [&] {
        for (std::size_t n = 0; n < p_Expandidos.size(); ++n) {
            if (!QLG_FIC::booExisteFichero(p_Expandidos[n])) {
                MsgBox(runtime::systemTextIn(language, "backup.tempMissing", {p_Expandidos[n]}), vb::Information, title);
                return false;
            }
            staged[n].destination = strRutaEntrada(strCarpetaTrabajo, m_colCabeceras[n]);
            staged[n].named = staged[n].destination;
            // A restore replaces files that already exist and does not add new ones. All entries
            // are tested before the first new file is prepared.
            if (!fs::is_regular_file(staged[n].destination)) {
                // The entry is named as the copy holds it, its folder with it.
                const std::string sub = runtime::trim(m_colCabeceras[n].strSubRuta);
                const std::string name = runtime::trim(m_colCabeceras[n].strNombre);
                MsgBox(runtime::systemTextIn(language, "backup.databaseMissing",
                                             {sub.empty() ? name : QLG_FIC::strComponerRuta(sub, name)}),
                       vb::Information, title);
                return false;
            }
        }
        // A file reached through a link is replaced where the link points,
        // and the link stays.
        for (StagedFile& file : staged)
            if (fs::is_symlink(fs::symlink_status(file.destination))) file.destination = fs::canonical(file.destination).string();
        // Every new file is complete beside its destination before any is renamed.
        for (std::size_t n = 0; n < staged.size(); ++n) {
            std::string error;
            // Being in the same folder as the real destination, the new file can later be renamed
            // over it in one step, even when a link led to another disk.
            if (!staged[n].staged.createBeside(staged[n].destination, ".", ".NUEVO", &error))
                throw platform::Failure(error);
            // The conversion applies to the last entry alone: of three files, the one at index 2.
            // The order in which files were registered before saving thus decides which one is
            // converted.
            const bool convert = p_booUtilizarConversor && n + 1 == staged.size();
            // An expanded file moves beside its destination when nothing
            // after it needs it (a file registered twice); else it is copied.
            const bool lastUse =
                std::find(p_Expandidos.begin() + static_cast<std::ptrdiff_t>(n) + 1, p_Expandidos.end(),
                          p_Expandidos[n]) == p_Expandidos.end();
            std::error_code copyError;
            if (convert || !lastUse) {
                // For a conversion the new file starts as a copy of the current database, which
                // has the layout wanted, and the restored rows are carried into it afterwards.
                // Otherwise it takes the expanded file as it is.
                fs::copy_file(convert ? staged[n].destination : p_Expandidos[n], staged[n].staged.path(),
                              fs::copy_options::overwrite_existing, copyError);
            } else {
                fs::rename(p_Expandidos[n], staged[n].staged.path(), copyError);
                // The expanded file lies under the work folder while a linked destination may be
                // on another file system, where a rename is impossible; the content is then copied
                // instead.
                if (copyError == std::errc::cross_device_link) {
                    copyError.clear();
                    fs::copy_file(p_Expandidos[n], staged[n].staged.path(), fs::copy_options::overwrite_existing,
                                  copyError);
                }
            }
            if (copyError) throw base::fileFailure(copyError, staged[n].staged.path());
            // The converter works on the prepared file and not on the live database, so a failed
            // conversion costs nothing but the temporary file.
            if (convert && !objConversorBD->booTranspasarDatos(p_Expandidos[n], staged[n].staged.path())) return false;
            // The restored file is the user's as the old one was: its mode and owner.
            if (!platform::giveModeAndOwnerOf(staged[n].destination, staged[n].staged.path()))
                throw base::fileFailure(errno, staged[n].staged.path());
            // Done after the last change to the file, its conversion and its mode, and before the
            // rename, so that the name does not come to stand for data still waiting to be
            // written.
            syncFile(staged[n].staged.path());
        }
        for (StagedFile& file : staged) {
            // Uses the name in the work folder, not the resolved target, so the copy is named as
            // the user knows the file, and strCopiaBAK can see that it is reached through a link.
            file.bak = strCopiaBAK(file.named, fs::path(file.named).filename().string());
            // Overwritten in each round, so with several files it ends as the path of the last
            // one's copy.
            strFicheroBAK = file.bak;
        }
        return true;
    });
    if (!ok) return false;
    return platform::guarded("Restaurar", [&] {
        // Runs once all the new files and all the safety copies exist, so every file replaced here
        // has a copy to go back to.
        for (std::size_t n = 0; n < staged.size(); ++n) {
            std::error_code error;
            fs::rename(staged[n].staged.path(), staged[n].destination, error);
            if (!error) {
                // The prepared file is now the live one, and its temporary owner must no longer
                // manage it.
                staged[n].staged.release();
                continue;
            }
            // Put back what was already replaced, from its copy in "_bak";
            // the copies of the files still in place go (a copy may share
            // the file itself).
            for (std::size_t back = 0; back < n; ++back) {
                std::string ignored;
                // If the rename at index 2 fails, files 0 and 1 are put back from their copies,
                // while file 2 and those after it were not replaced and lose just their safety
                // copies in the next loop.
                QLG_FIC::booReemplazarFichero(staged[back].bak, staged[back].destination, ignored);
            }
            for (std::size_t kept = n; kept < staged.size(); ++kept) QLG_FIC::booBorrarFichero(staged[kept].bak);
            // Raised after the old files are back, so the guard reports the cause of the failed
            // rename and the restore ends as a failure.
            throw base::fileFailure(error, staged[n].destination);
        }
    });
}
