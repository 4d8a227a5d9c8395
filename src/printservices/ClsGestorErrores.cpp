/*
 * Turns findings into text records and puts them in the log file by one of two routes. The
 * booGrabar calls format entries and rewrite the whole log at once, old content first. The other
 * route goes from booAbrirFicErrores through booActualizarFicheroErrores to booCerrarFicErrores:
 * it starts from an empty temporary file, which replaces the log only on closing. booInicializar
 * must come before either, as the format gives the width and layout of the records. The calls that
 * take new findings share the severity counters through booAdmitir, while the booGrabar calls
 * count nothing.
 */
#include "printservices/ClsGestorErrores.h"

#include "base/FileFailure.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "runtime/Error.h"
#include "runtime/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace printservices {

namespace {

// Temporary files are made in this folder because a rename replaces a file in one step only within
// one file system. A bare file name has no parent path and gives ".".
std::string carpetaDe(const std::string& p_strRuta)
{
    std::string folder = std::filesystem::path(p_strRuta).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// Size and modification time of the file, or -1 when it is not there.
std::int64_t marcaFichero(const std::string& p_strRuta)
{
    struct stat info {};
    if (::stat(p_strRuta.c_str(), &info) != 0) return -1;
    // The number is only compared with an earlier one, never taken apart. The nanoseconds help to
    // show a rewrite that left the size unchanged.
    return static_cast<std::int64_t>(info.st_size) ^
           (static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000007LL + info.st_mtim.tv_nsec);
}

// A write may take only part of the bytes: if 4 of 10 are taken, the next call asks for the other
// 6. An interrupted call is repeated. On false, errno still holds the cause, which the callers
// read.
bool escribirTodo(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Raises a failure for a missing key or a value with no text form, so it must be called inside a
// guarded block.
std::string textoDe(const runtime::Collection& p_Entrada, const char* p_strClave)
{
    const runtime::Variant* value = p_Entrada.find(p_strClave);
    if (!value) platform::raiseFailure(runtime::err::InvalidCall);
    std::string text;
    runtime::Error error;
    platform::check(value->toString(text, &error), error);
    return text;
}

}  // namespace

// The file that booAbrirFicErrores opens: a new file beside the log, renamed
// over it when closed.
class ClsGestorErrores::clsManejadorFichero {
public:
    // Destroying the object with a file still open closes it the normal way, so what was written
    // so far becomes the log.
    ~clsManejadorFichero() { Cerrar(); }

    bool booAbrir(const std::string& p_strFic)
    {
        return platform::guarded("booAbrir", [&] {
            // A file still open from an earlier call is first put in place of its own log, before
            // m_strDestino changes.
            Cerrar();
            std::string error;
            if (runtime::isBlank(p_strFic) || !m_temporal.create("LOG", ".TMP", carpetaDe(p_strFic), &error))
                throw base::fileFailure(errno ? errno : ENOENT, p_strFic);
            m_fd = ::open(m_temporal.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (m_fd < 0) throw base::fileFailure(errno, p_strFic);
            m_strDestino = p_strFic;
        });
    }
    bool booAbierto() const { return m_fd >= 0; }
    bool booEscribirFichero(const std::string& p_strBytes)
    {
        // The bytes go to the temporary file; the log keeps its old content until Cerrar. Without
        // an open file the write fails.
        return platform::guarded("Escritura De Fichero Errores", [&] {
            if (m_fd < 0) throw base::fileFailure(EBADF, m_strDestino);
            if (!escribirTodo(m_fd, p_strBytes)) throw base::fileFailure(errno, m_strDestino);
        });
    }
    // Closes the file and puts it in the log's place.
    bool Cerrar()
    {
        // Closing twice, or closing what was never opened, is a success.
        if (m_fd < 0) return true;
        // The sync comes before the rename, so that after a crash the log's name does not stand
        // for data that never reached the disk. Sync and close are separate statements so that the
        // descriptor is closed even when the sync fails. If either fails there is no rename, and
        // the former log stays.
        const bool synced = ::fsync(m_fd) == 0;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        bool ok = synced && closed && std::rename(m_temporal.path().c_str(), m_strDestino.c_str()) == 0;
        // After a good rename the temporary name is given up first; the remove below is for the
        // failed case.
        if (ok) m_temporal.release();
        m_temporal.remove();
        return ok;
    }

private:
    platform::TempFile m_temporal;
    std::string m_strDestino;
    int m_fd = -1;
};

// The processor starts empty but is never null, and booInicializar keeps it so; the methods that
// use it do not test it.
ClsGestorErrores::ClsGestorErrores()
    : m_objProcesador(std::make_shared<formats::clsProcesadorFicheros>()),
      m_objFichero(std::make_unique<clsManejadorFichero>())
{
}

// Defined here because the unique_ptr needs the complete clsManejadorFichero, which only this file
// has.
ClsGestorErrores::~ClsGestorErrores() = default;

bool ClsGestorErrores::booInicializar(db::Database* p_Dtb, const std::string& p_strTablaFtoFicErrores)
{
    bool ok = false;
    platform::guarded("Formato De Errores", [&] {
        m_lngGraves = 0;
        // A load replaces every format, so a new processor holds what the
        // old one would after it.
        auto formato = std::make_shared<formats::clsProcesadorFicheros>();
        // The former processor may be shared with other logs, so it is dropped and not reloaded in
        // place. The new one stays even when its load fails.
        m_objProcesador = formato;
        ok = formato->booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores);
    });
    return ok;
}

bool ClsGestorErrores::booInicializar(std::shared_ptr<const formats::clsProcesadorFicheros> p_Formato)
{
    // Tested before anything is set, so a null format leaves the object as it was.
    if (!p_Formato) return false;
    m_lngGraves = 0;
    m_objProcesador = std::move(p_Formato);
    return true;
}

std::shared_ptr<const formats::clsProcesadorFicheros> ClsGestorErrores::formatoLog(
    db::Database* p_Dtb, const std::string& p_strTablaFtoFicErrores)
{
    // Loads through a short-lived manager, so the format is read just as for a normal log; the
    // shared pointer keeps it alive after that manager is gone.
    ClsGestorErrores cargado;
    if (!cargado.booInicializar(p_Dtb, p_strTablaFtoFicErrores)) return nullptr;
    return cargado.m_objProcesador;
}

// Cuts at the last space that fits. With a width of 10, "the total is wrong" has spaces at 4 and
// 10 among its first 11 characters, so the pieces are "the total" and " is wrong". An empty
// description gives no piece, and so no record in booEscribirError.
void ClsGestorErrores::DescomponerDescripcion(const std::string& p_strDescripcion,
                                              std::vector<std::string>& p_colPiezas) const
{
    p_colPiezas.clear();
    platform::guarded("Descomponer Descripción", [&] {
        const std::int32_t width = m_objProcesador->lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR");
        if (width <= 0) platform::raiseFailure(runtime::err::InvalidCall);
        const std::size_t w = static_cast<std::size_t>(width);
        // The width counts characters, not bytes, so a cut never falls inside a multi-byte
        // character.
        const std::vector<std::string_view> chars = runtime::characters(p_strDescripcion);
        std::size_t at = 0;
        auto piece = [&](std::size_t from, std::size_t count) {
            std::string text;
            for (std::size_t n = from; n < from + count; ++n) text += chars[n];
            p_colPiezas.push_back(std::move(text));
        };
        while (at < chars.size()) {
            const std::size_t rest = chars.size() - at;
            if (rest <= w) {
                piece(at, rest);
                break;
            }
            // The last space among the first W + 1 characters, 1-based.
            std::size_t k = 0;
            // Looking one character past the width lets a piece fill the field exactly when the
            // space comes right after it. The index is valid because more than W characters are
            // left here.
            for (std::size_t n = w + 1; n >= 1; --n)
                if (chars[at + n - 1] == " ") {
                    k = n;
                    break;
                }
            // A space in first place is no use as a cut: the piece would be empty and the loop
            // would not advance.
            if (k >= 2) {
                piece(at, k - 1);
                at += k - 1;
            } else {
                // With no space to cut at, a long word is split: a width of 5 turns "abcdefgh"
                // into "abcde" and "fgh".
                std::size_t count = chars[at] == " " ? w + 1 : w;
                if (count > rest) count = rest;
                piece(at, count);
                at += count;
            }
        }
    });
}

// The keys set here are the ones booEscribirError and booAdmitirEntrada look up, so they must
// change together.
runtime::CollectionPtr ClsGestorErrores::colEntrada(std::int32_t p_lngNumero, const std::string& p_strCodigo,
                                                    const std::string& p_strTipo, const std::string& p_strDescripcion,
                                                    const std::string& p_strReferencia)
{
    auto entry = runtime::Collection::create();
    entry->add(runtime::Variant(p_lngNumero), "CORRELATIVO");
    entry->add(runtime::Variant(p_strCodigo), "CODIGO");
    entry->add(runtime::Variant(p_strTipo), "TIPO");
    entry->add(runtime::Variant(p_strDescripcion), "DESCRIPCION");
    entry->add(runtime::Variant(p_strReferencia), "REFERENCIA");
    return entry;
}

bool ClsGestorErrores::booEscribirError(const runtime::Collection& p_Entrada, std::string& p_strLineas) const
{
    return platform::guarded("Escribir Fichero Errores", [&] {
        const runtime::Variant* numero = p_Entrada.find("CORRELATIVO");
        if (!numero) platform::raiseFailure(runtime::err::InvalidCall);
        std::string codigo = textoDe(p_Entrada, "CODIGO");
        std::string tipo = textoDe(p_Entrada, "TIPO");
        const std::string descripcion = textoDe(p_Entrada, "DESCRIPCION");
        const std::string referencia = textoDe(p_Entrada, "REFERENCIA");
        std::vector<std::string> pieces;
        DescomponerDescripcion(descripcion, pieces);
        // Gathered apart and appended at the end, so an entry that fails halfway adds nothing to
        // p_strLineas.
        std::string lines;
        for (const std::string& text : pieces) {
            runtime::Collection values;
            // The values are added without keys, so their order alone ties them to the fields of
            // the "ERROR" record.
            for (const runtime::Variant& value :
                 {*numero, runtime::Variant(""), runtime::Variant(referencia), runtime::Variant(""),
                  runtime::Variant(codigo), runtime::Variant(""), runtime::Variant(tipo), runtime::Variant(""),
                  runtime::Variant(text)})
                values.add(value);
            lines += platform::fromUtf8Lossy(platform::CodePage::Ansi, m_objProcesador->strCOL_FTO("ERROR", values));
            lines += "\r\n";
            // From the second record on only these two change; the number and the reference are
            // repeated.
            codigo = "000";
            tipo = "-----";
        }
        p_strLineas += lines;
    });
}

bool ClsGestorErrores::booAnadirAlFichero(const std::string& p_strLineas, const char* p_strTitulo)
{
    return platform::guarded(p_strTitulo, [&] {
        const std::string& path = strFicheroErrores;
        if (runtime::isBlank(path)) throw base::fileFailure(ENOENT, path);
        // The remembered content counts only for the same path with an unchanged mark; a log that
        // something else wrote, replaced or deleted is read again.
        if (m_strRutaContenido != path || m_lngMarcaContenido != marcaFichero(path)) {
            // Cleared before reading, so a failed read leaves no path that could make partial
            // content look valid next time.
            m_strRutaContenido.clear();
            m_strContenido.clear();
            std::ifstream in(path, std::ios::binary);
            if (in) {
                m_strContenido.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                // A log that does not exist counts as empty, but one that exists and cannot be
                // read stops the call, or the rename would replace it with the new lines alone.
                if (in.bad()) throw base::fileFailure(EIO, path);
            } else if (std::filesystem::exists(path)) {
                throw base::fileFailure(EACCES, path);
            }
        }
        platform::TempFile replacement;
        std::string error;
        if (!replacement.create("LOG", ".TMP", carpetaDe(path), &error))
            throw base::fileFailure(errno ? errno : ENOENT, path);
        const int fd = ::open(replacement.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) throw base::fileFailure(errno, path);
        const bool written = escribirTodo(fd, m_strContenido) && escribirTodo(fd, p_strLineas) && ::fsync(fd) == 0;
        // Kept before the close, which may overwrite errno.
        const int written_errno = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            m_strRutaContenido.clear();
            throw base::fileFailure(written ? EIO : written_errno, path);
        }
        // Until this succeeds the old log is untouched, whatever failed above.
        if (std::rename(replacement.path().c_str(), path.c_str()) != 0) {
            m_strRutaContenido.clear();
            throw base::fileFailure(errno, path);
        }
        replacement.release();
        // Memory now equals the file. The mark is taken after the rename, so it is that of the new
        // file and the next append can skip the read.
        m_strContenido += p_strLineas;
        m_strRutaContenido = path;
        m_lngMarcaContenido = marcaFichero(path);
    });
}

// Stops at the first entry that is no collection or cannot be formatted, yet still writes the
// lines gathered before it and returns false. An empty list rewrites the log unchanged, or creates
// it.
bool ClsGestorErrores::booGrabarListaErrores(const runtime::Collection& p_Errores)
{
    std::string lines;
    bool ok = true;
    for (const runtime::Variant& item : p_Errores) {
        const runtime::Collection* entry = item.collectionPtr();
        if (!entry) {
            platform::guarded("Grabar Error", [] { platform::raiseFailure(runtime::err::ObjectRequired); });
            ok = false;
            break;
        }
        if (!booEscribirError(*entry, lines)) {
            ok = false;
            break;
        }
    }
    return booAnadirAlFichero(lines, "Grabar Error") && ok;
}

// Written with number 0 and outside the counters, so no limit can hold back a grave execution
// error.
bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef)
{
    std::string lines;
    if (!booEscribirError(*colEntrada(0, strCodigoErroresEjecucion, "GRAVE", p_strDescripcion, p_strRef), lines))
        return false;
    return booAnadirAlFichero(lines, "Grabar Error");
}

// Takes a single entry with the keys of colEntrada, not a list of them.
bool ClsGestorErrores::booGrabarError(const runtime::Collection& p_Errores)
{
    std::string lines;
    if (!booEscribirError(p_Errores, lines)) return false;
    return booAnadirAlFichero(lines, "Grabar Error");
}

bool ClsGestorErrores::booAdmitir(const std::string& p_strTipo)
{
    const std::string tipo = runtime::trimUpper(p_strTipo);
    // The limit is tested before counting and must be exceeded: with a limit of 1000 the finding
    // that brings the counter to 1001 is still admitted, and the next is refused uncounted. Types
    // other than the three below are admitted without counting.
    auto admit = [](std::int32_t& counter, bool tooMany) {
        if (tooMany) return false;
        ++counter;
        return true;
    };
    if (tipo == "GRAVE" || tipo == "GRV") return admit(m_lngGraves, booDemasiadosErroresGraves());
    if (tipo == "AVISO" || tipo == "AVI") return admit(m_lngAvisos, booDemasiadosAvisos());
    if (tipo == "MENSAJE" || tipo == "MEN") return admit(m_lngMensajes, booDemasiadosMensajes());
    return true;
}

bool ClsGestorErrores::booActualizarColeccionErrores(std::int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                                     const std::string& p_strTipo, const std::string& p_strDescripcion,
                                                     const std::string& p_strReferencia,
                                                     runtime::Collection* p_colErrores)
{
    return platform::guarded("Actualizar Coleccion de Errores", [&] {
        // A finding refused by its limit is not a failure: the call returns true and adds nothing.
        // The count goes up before the list is tested for null.
        if (!booAdmitir(p_strTipo)) return;
        if (!p_colErrores) platform::raiseFailure(runtime::err::ObjectRequired);
        p_colErrores->add(runtime::Variant(
            colEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia)));
    });
}

bool ClsGestorErrores::booAdmitirEntrada(const runtime::Variant& p_Entrada, runtime::Collection& p_colErrores)
{
    return platform::guarded("Actualizar Coleccion de Errores", [&] {
        const runtime::Collection* entrada = p_Entrada.collectionPtr();
        if (!entrada) platform::raiseFailure(runtime::err::InvalidCall);
        // The type is read before anything is counted, so an entry without "TIPO" fails and leaves
        // the counters alone.
        if (!booAdmitir(textoDe(*entrada, "TIPO"))) return;
        p_colErrores.add(p_Entrada);
    });
}

// Needs booAbrirFicErrores first, otherwise an admitted finding fails on writing. It has been
// counted by then, and a refused one returns true with nothing written.
bool ClsGestorErrores::booActualizarFicheroErrores(std::int32_t p_lngNumeroDeclaracion, const std::string& p_strCodigo,
                                                   const std::string& p_strTipo, const std::string& p_strDescripcion,
                                                   const std::string& p_strReferencia)
{
    bool ok = true;
    if (!platform::guarded("Actualizar Fichero de Errores", [&] {
        if (!booAdmitir(p_strTipo)) return;
        std::string lines;
        ok = booEscribirError(
                 *colEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia), lines) &&
             m_objFichero->booEscribirFichero(lines);
        }))
        ok = false;
    return ok;
}

bool ClsGestorErrores::booCerrarFicErrores()
{
    bool ok = true;
    if (!platform::guarded("", [&] {
            // Cerrar tells only that something failed, so EIO stands for a failed sync, close or
            // rename alike.
            if (!m_objFichero->Cerrar()) throw base::fileFailure(EIO, strFicheroErrores);
        }))
        ok = false;
    return ok;
}

bool ClsGestorErrores::booAbrirFicErrores()
{
    bool ok = false;
    // The path is taken now; changing strFicheroErrores later does not move a file already open.
    platform::guarded("booAbrirFicErrores", [&] { ok = m_objFichero->booAbrir(strFicheroErrores); });
    return ok;
}

}  // namespace printservices
