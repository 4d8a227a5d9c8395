// The official model-340 file of a return: the declarant record first (a
// placeholder of defaults, rewritten with the counts and totals at the end),
// then the records of the seven books in catalogue order, each book in
// record-number order. Everything written is validated into the caller's
// error list on the way.
//
// The file is written under a temporary name in the target's folder and
// renamed over the target only once line 1 holds the real declarant record;
// a failure or a cancel removes both, so nothing that looks finished stays.
// Records are read forward-only into the same instances, so memory stays the
// same whatever the return holds.
#include "returns/clsDeclaracion340.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/TQ340_MAIN.h"
#include "base/BackgroundFileWriter.h"
#include "base/FileFailure.h"
#include "books/BookRecordStore.h"
#include "books/BookRowReader.h"
#include "books/BookServices.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "declarants/clsDeclarante.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Recordset.h"
#include "returns/PreparedBookRecord.h"
#include "returns/ReturnsSupport.h"
#include "returns/clsControlNifsErroneos.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace returns {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongitudRegistro = 500;
constexpr const char* kFinLinea = "\r\n";

// "###,###,###,##0" with the regional thousands point.
std::string grouped(std::int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return value < 0 ? "-" + digits : digits;
}

// The output file: written behind on a thread of its own, every write
// checked, so that a full disk is a failure of the run and never a short file.
class OutputFile {
public:
    void open(const std::string& path) { m_file.open(path); }
    // One record as a line of the file's code page, where ASCII stands for
    // itself: a record of ASCII only is written as it is.
    void writeLine(const std::string& record) { writeLine(record, runtime::isAscii(record)); }
    // The same for a record whose ASCII check the caller has made.
    void writeLine(const std::string& record, bool ascii)
    {
        const std::string* line = &record;
        if (!ascii) {
            m_bytes.clear();
            if (!platform::fromUtf8(platform::CodePage::Ansi, record, m_bytes))
                platform::raiseFailure(runtime::err::InvalidCall);
            line = &m_bytes;
        }
        m_file.write(line->data(), line->size());
        m_file.write(kFinLinea, 2);
    }
    void rewind() { m_file.rewind(); }
    // Flushed to the disk and closed; a failure here is a failure of the run.
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }

private:
    base::BackgroundFileWriter m_file;
    std::string m_bytes;
};

}  // namespace

// The most identifiers a book makes room for ahead (32 MB of table).
constexpr std::int64_t kRoomForNifs = std::int64_t{1} << 20;

struct clsDeclaracion340::Generacion {
    OutputFile fichero;
    clsListaErrores* errores = nullptr;
    clsControlNifsErroneos nifs;
    std::int32_t lngNumRegistros = 0;
    ImporteExacto base, cuota, facturas;
    std::string mensajeRegistro, mensajeGraves, mensajeAvisos;
};

bool clsDeclaracion340::booGenerarFicheroDeclaracion(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                                     const std::string& p_strFichero,
                                                     clsListaErrores& p_objListaErrores)
{
    Generacion run;
    run.errores = &p_objListaErrores;
    run.mensajeRegistro = strMensaje(2, "Generando Registro");
    run.mensajeGraves = strMensaje(14, "Errores graves");
    run.mensajeAvisos = strMensaje(15, "Avisos");
    platform::TempFile partial;
    bool failed = false;
    const auto step = [&](auto&& work) {
        if (failed) return;
        if (!platform::guarded("booGenerarFicheroDeclaracion", work)) failed = true;
    };

    runtime::CollectionPtr declarant, header;
    std::string placeholder;
    step([&] {
        declarant = detail::instanceOf(p_colDatos, kDeclarante);
        header = detail::instanceOf(p_colDatos, kDeclaracion);
        const fs::path target(p_strFichero);
        std::string reason;
        if (!partial.create("~" + target.filename().string() + ".", ".TMP", target.parent_path().string(), &reason))
            throw platform::Failure(reason, static_cast<int>(runtime::err::InvalidCall));
        run.fichero.open(partial.path());
        MensajeProceso(strMensaje(4, "Generando el registro del declarante"));
        const auto& formats = books::bookServices().formatos;
        if (!formats) platform::raiseFailure(runtime::err::ObjectNotSet);
        placeholder = formats->strGenerarRegistroValDefecto("1");
        if (placeholder.empty()) return false;
        run.fichero.writeLine(placeholder);
        return true;
    });
    step([&] {
        // The declarant's and the header's findings go to the list; they never stop the run.
        auto onlyDeclarant = runtime::Collection::create();
        onlyDeclarant->add(runtime::Variant(declarant), kDeclarante);
        auto& validator = detail::required(TQ340_MAIN::globales().gobjGestorValidar);
        validator.booValidarDeclarante(*onlyDeclarant, p_objListaErrores, TQ340_MAIN::strIdiomaAplicacion(),
                                       static_cast<std::int16_t>(books::bookServices().revision));
        booVALIDAR(*detail::dataOf(declarant, kDeclarante, header, kDeclaracion), p_objListaErrores, true);
        MensajeProceso(strMensaje(5, "Generando los registros de los libros de facturas"));
        return true;
    });
    if (!failed) {
        const auto data = detail::dataOf(declarant, kDeclarante, header, kDeclaracion);
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (std::int32_t n = 1; n <= catalogue->count() && !failed; ++n) {
            runtime::CollectionPtr entry;
            catalogue->find(n)->tryGetCollection(entry);
            if (!entry || !booGenerarRegistrosLibro(p_Dtb, *data, *entry, run)) failed = true;
        }
    }
    step([&] {
        if (!run.nifs.booComprobarPorcentaje()) p_objListaErrores.booAgregarError(248, kDeclaracion, 0, "$GENERAL");
        run.fichero.rewind();
        MensajeProceso(strMensaje(4, "Generando el registro del declarante"));
        auto record = runtime::Collection::create();
        record->add(runtime::Variant(declarant), kDeclarante);
        record->add(runtime::Variant(header), kDeclaracion);
        auto computed = runtime::Collection::create();
        if (!detail::dictionary().booCrearObjeto("DA_REG_DECLARANTE", *computed)) return false;
        record->add(runtime::Variant(computed), "DA_REG_DECLARANTE");
        declarants::clsDeclarante declarantRecord;
        if (!declarantRecord.booCALCULAR_DatosAdicionales(*record, run.lngNumRegistros, run.base.strTexto(),
                                                          run.cuota.strTexto(), run.facturas.strTexto()))
            return false;
        std::string text;
        if (!declarantRecord.booGenerarRegistro(*record, text)) return false;
        if (runtime::charCount(text) != runtime::charCount(placeholder)) {
            platform::MsgBox(runtime::systemText("returns.declarantRecordLength"), platform::vb::Information);
            return false;
        }
        run.fichero.writeLine(text);
        run.fichero.close();
        // Complete: only now does the file take its name.
        std::error_code error;
        fs::rename(partial.path(), p_strFichero, error);
        if (error) throw base::fileFailure(error, p_strFichero);
        partial.release();
        return true;
    });
    if (failed) {
        // Nothing that looks finished stays: neither the partial file nor an
        // older file under the target's name.
        if (run.fichero.isOpen()) platform::quietly([&] { run.fichero.close(); });
        partial.remove();
        std::error_code ignored;
        fs::remove(p_strFichero, ignored);
    }
    MensajeProceso("");
    return !failed;
}

bool clsDeclaracion340::booGenerarRegistrosLibro(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                                 const runtime::Collection& p_colLibro, Generacion& p_Generacion)
{
    bool failed = false;
    const auto step = [&](auto&& work) {
        if (!platform::guarded("booGenerarRegistrosLibro", work)) failed = true;
    };
    std::string object, letter, format;
    bool igic = false;
    books::BookRecordStore store;
    db::Recordset rs;
    // Reads the rows ahead while each record is worked through; declared
    // after the recordset and the store it reads, so that it stops first.
    std::optional<books::BookRowReader> rows;
    runtime::Collection record;
    runtime::Collection objectNames;
    runtime::Collection* common = nullptr;
    runtime::Collection* book = nullptr;
    runtime::Collection* additional = nullptr;
    objects::clsgestorObjetos* dictionary = nullptr;
    PreparedBookRecord recordBuilder;
    step([&] {
        dictionary = &detail::dictionary();
        p_colLibro.find("OBJETO")->tryGetString(object);
        p_colLibro.find("IGIC")->tryGetBoolean(igic);
        p_colLibro.find("TIPO_LIBRO")->tryGetString(letter);
        p_colLibro.find("TIPO_REGISTRO")->tryGetString(format);
        db::Error error;
        platform::check(store.booPreparar(p_Dtb, object, igic, error), error);
        // Room for an identifier per record, so that the set does not move
        // as it fills; the highest record number bounds the count, and is
        // capped so that a stray large number costs little.
        std::int64_t highest = 0;
        db::Error ignored;
        if (store.highestRecordNumber(highest, ignored) && highest > 0)
            p_Generacion.nifs.reserve(static_cast<std::size_t>(std::min<std::int64_t>(highest, kRoomForNifs)));
        platform::check(store.booAbrirLectura(rs, error), error);
        rows.emplace(store, rs);
        // One set of instances for the whole book, refilled row after row.
        record.add(runtime::Variant(detail::instanceOf(p_colDatos, kDeclarante)), kDeclarante);
        record.add(runtime::Variant(detail::instanceOf(p_colDatos, kDeclaracion)), kDeclaracion);
        for (const std::string& name : {std::string("LF_COM"), object, std::string("DA_REG_FACTURA")}) {
            auto instance = runtime::Collection::create();
            if (!dictionary->booCrearObjeto(name, *instance)) return false;
            record.add(runtime::Variant(instance), name);
            objectNames.add(runtime::Variant(name));
            if (name == "LF_COM") common = instance.get();
            else if (name == object) book = instance.get();
            else additional = instance.get();
        }
        const auto& formats = books::bookServices().formatos;
        if (!formats) platform::raiseFailure(runtime::err::ObjectNotSet);
        // A dictionary it cannot work out leaves every record to the usual way.
        recordBuilder.prepare(format, objectNames, *dictionary, *formats);
        return true;
    });
    if (failed) return false;

    // The properties every record reads or writes, named once.
    static const objects::PropiedadObjeto kTipoLibro("LF_COM", "COM_TIPO_LIBRO"), kNif("LF_COM", "COM_NIF"),
        kBase("LF_COM", "COM_BASE_IMPONIBLE"), kCuota("LF_COM", "COM_CUOTA_IMPUESTO"),
        kTotal("LF_COM", "COM_IMPORTE_TOTAL_FACTURA");
    const runtime::Variant bookLetter(letter);
    books::clsFactura invoice;
    std::string text, nif;
    // The detail record's additional data come from the declarant and the
    // header alone: once worked out, they are the same for every record
    // while neither those nor the additional data themselves change.
    const runtime::CollectionPtr declarant = detail::instanceOf(record, kDeclarante);
    const runtime::CollectionPtr header = detail::instanceOf(record, kDeclaracion);
    const auto additionalStamp = [&] {
        return std::array<std::uint64_t, 4>{record.changes(), declarant->changes(), header->changes(),
                                            additional->changes()};
    };
    std::optional<std::array<std::uint64_t, 4>> additionalDone;
    clsListaErrores& errors = *p_Generacion.errores;
    while (!failed && rows->atRow()) {
        ++p_Generacion.lngNumRegistros;
        if (objControlador)
            MensajeProceso(p_Generacion.mensajeRegistro + " ...  " + grouped(p_Generacion.lngNumRegistros) +
                           "     " + p_Generacion.mensajeGraves + ": " +
                           (errors.booDemasiados_ErroresGraves() ? "+" : "") +
                           grouped(errors.lng_NumErroresGraves_Rapida()) + "     " + p_Generacion.mensajeAvisos +
                           ": " + (errors.booDemasiados_Avisos() ? "+" : "") +
                           grouped(errors.lng_NumAvisos_Rapida()));
        step([&] {
            db::Error error;
            platform::check(rows->put(record, error), error);
            // The identifier as stored, so that its place in the set is at
            // hand once the record's own verdict on it is known below.
            dictionary->RecuperarValor(kNif, nif, *common);
            p_Generacion.nifs.prefetch(nif);
            dictionary->AsignarValor(kTipoLibro, bookLetter, *common);
            if (!invoice.booCALCULAR(record, false)) return false;
            bool nifCorrect = true;
            invoice.booVALIDAR(record, errors, nifCorrect);
            dictionary->RecuperarValor(kNif, nif, *common);
            p_Generacion.nifs.AgregarNif(nif, nifCorrect);
            runtime::Currency amount;
            dictionary->RecuperarValor(kBase, amount, *common);
            p_Generacion.base += amount;
            dictionary->RecuperarValor(kCuota, amount, *common);
            p_Generacion.cuota += amount;
            dictionary->RecuperarValor(kTotal, amount, *common);
            p_Generacion.facturas += amount;
            if (additionalDone != additionalStamp()) {
                additionalDone.reset();
                if (!invoice.booCALCULAR_DatosAdicionales(record)) return false;
                additionalDone = additionalStamp();
            }
            if (!recordBuilder.build(record, text)) return false;
            // Each byte of an ASCII record is one character.
            const bool ascii = runtime::isAscii(text);
            if ((ascii ? text.size() : runtime::charCount(text)) != kLongitudRegistro)
                platform::raiseFailure(runtime::err::InvalidCall);
            p_Generacion.fichero.writeLine(text, ascii);
            return true;
        });
        // Asked after every row, also after a row that failed.
        if (booCancelar()) {
            errors.booAgregarError(203, kDeclaracion, 0, "$GENERAL");
            failed = true;
        }
        if (errors.booDemasiados_ErroresGraves()) {
            platform::MsgBox(strMensaje(16, "Proceso detenido por número excesivo de errores graves"),
                             platform::vb::Exclamation);
            errors.booAgregarError(204, kDeclaracion, 0, "$GENERAL");
            failed = true;
        }
        if (!failed) step([&] {
            db::Error error;
            platform::check(rows->moveNext(error), error);
            return true;
        });
    }
    (void)book;
    return !failed;
}

}  // namespace returns
