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
// same whatever the return holds. A large book's records are worked out
// ahead by a few workers, each into instances of its own, and taken back in
// order by the loop, which admits their findings and writes them as it would
// have made them itself: the file, findings, limits and totals are those of
// one thread.
#include "returns/clsDeclaracion340.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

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
#include "platform/OrderedWorkers.h"
#include "platform/ProgressPace.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetError.h"
#include "platform/db/QuickCheck.h"
#include "platform/db/Recordset.h"
#include "returns/OfficialFileWorkers.h"
#include "returns/PreparedBookRecord.h"
#include "returns/ReturnsSupport.h"
#include "returns/clsControlNifsErroneos.h"
#include "rules/UnreadableFindings.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace returns {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTituloDaño = "Ardenako Kontseilua";

using detail::BookInstances;
using detail::BookWorker;
using detail::grouped;
using detail::kBlocksPerWorker;
using detail::kFinLinea;
using detail::kLongitudLinea;
using detail::kLongitudRegistro;
using detail::makeWorkers;
using detail::RecordOutcome;
using detail::RecordProperties;
using detail::RowBlock;
using detail::workBlock;
using detail::workersToUse;

// The output file: written behind on a thread of its own, every write
// checked, so that a full disk is a failure of the run and never a short file.
class OutputFile {
public:
    void open(const std::string& path) { m_file.open(path, platform::FileFlush::ToDisk); }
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
    // Lines already in the file's code page, each with its end.
    void writeLines(std::string_view lines) { m_file.write(lines.data(), lines.size()); }
    // The same, the string itself handed to the writing thread; it comes
    // back empty, with memory to fill again.
    void handLines(std::string& lines) { m_file.hand(lines); }
    void rewind() { m_file.rewind(); }
    // Flushed to the disk and closed; a failure here is a failure of the run.
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }

private:
    base::BackgroundFileWriter m_file;
    std::string m_bytes;
};

// A failure of a book's record loop, told with what the user can do about
// it: damage in the book file points at Compactar; any other failure names
// the record (or else the table) and the file it stopped at.
void tellBookFailure(const platform::Failure& caught, const std::string& file, const std::string& table,
                     std::int32_t recordAt)
{
    if (caught.number() == db::jet::CorruptDatabase)
        platform::MsgBox(runtime::systemText("returns.bookDamaged", {file}), platform::vb::Exclamation, kTituloDaño);
    else if (caught.number() != 0 || !caught.description().empty())
        platform::MsgBox(recordAt > 0 ? runtime::systemText("returns.recordFailed",
                                                            {std::to_string(recordAt), table, file, caught.description()})
                                      : runtime::systemText("returns.bookTableFailed", {table, file, caught.description()}),
                         platform::vb::Information, kTituloDaño);
}

}  // namespace

// A book whose table or columns the file lacks is told once, with the file,
// the table and the column, and whether Compactar would mend the file too.
bool clsDeclaracion340::booLibroUtilizable(db::Database& p_Dtb, books::BookRecordStore& p_Almacen)
{
    std::string table, column;
    db::Error error;
    if (p_Almacen.booEstructuraUtilizable(table, column, error)) return true;
    if (error.number != 0) return true;  // not told apart here: the caller's failure says it
    std::string text = column.empty() ? runtime::systemText("returns.bookTableMissing", {p_Dtb.path(), table})
                                      : runtime::systemText("returns.bookColumnMissing", {p_Dtb.path(), table, column});
    std::string fault;
    if (platform::quietly([&] { return db::quickCheckFindsDamage(p_Dtb, fault); }))
        text += "\n\n" + runtime::systemText("returns.bookRepairByCompacting");
    platform::MsgBox(text, platform::vb::Exclamation, kTituloDaño);
    return false;
}

// The most identifiers a book makes room for ahead (32 MB of table).
constexpr std::int64_t kRoomForNifs = std::int64_t{1} << 20;

struct clsDeclaracion340::Generacion {
    OutputFile fichero;
    clsListaErrores* errores = nullptr;
    clsControlNifsErroneos nifs;
    std::int32_t lngNumRegistros = 0;
    ImporteExacto base, cuota, facturas;
    std::string mensajeRegistro, mensajeGraves, mensajeAvisos;
    platform::ProgressPace pace;
};

bool clsDeclaracion340::booGenerarFicheroDeclaracion(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                                     const std::string& p_strFichero,
                                                     clsListaErrores& p_objListaErrores)
{
    Generacion run;
    run.errores = &p_objListaErrores;
    recordsFromWorkers = 0;
    run.mensajeRegistro = strMensaje(2, "Generando Registro");
    run.mensajeGraves = strMensaje(14, "Errores graves");
    run.mensajeAvisos = strMensaje(15, "Avisos");
    platform::TempFile partial;
    bool failed = false;
    // A failure is told with the return's file it was generating for.
    const auto step = [&](auto&& work) {
        if (failed) return;
        platform::Failure caught;
        if (platform::catchFailure(work, caught)) return;
        failed = true;
        if (caught.number() != 0 || !caught.description().empty())
            platform::MsgBox(runtime::systemText("returns.officialFileFailed", {p_Dtb.path(), caught.description()}),
                             platform::vb::Information, kTituloDaño);
    };

    runtime::CollectionPtr declarant, header;
    std::string placeholder;
    step([&] {
        declarant = detail::instanceOf(p_colDatos, kDeclarante);
        header = detail::instanceOf(p_colDatos, kDeclaracion);
        std::string reason;
        if (!partial.createBeside(p_strFichero, "~", ".TMP", &reason))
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

// One book's records, read, worked out (here or by workers), validated and
// written in record-number order: what the steps of the pass share. Its
// members are declared in the order they must end in: the row reader before
// the recordset and the store it reads, the workers' pool before all else.
struct clsDeclaracion340::BookPass {
    BookPass(clsDeclaracion340& p_Declaracion, db::Database& p_Dtb, const runtime::Collection& p_colDatos,
             Generacion& p_Generacion)
        : owner(p_Declaracion), dtb(p_Dtb), datos(p_colDatos), run(p_Generacion), errors(*p_Generacion.errores)
    {
    }

    clsDeclaracion340& owner;
    db::Database& dtb;
    const runtime::Collection& datos;
    Generacion& run;
    bool failed = false;
    books::BookRecordStore store;
    std::int32_t recordAt = 0;  // the record being worked out, for a failure's box
    std::string object, letter, format;
    bool igic = false;
    std::int64_t highest = 0;
    // Read by two threads in turn where the book calls for it.
    books::BookRangeReading inRanges;
    db::Recordset rs;
    // Reads the rows ahead while each record is worked through.
    std::optional<books::BookRowReader> rows;
    BookInstances own;
    objects::clsgestorObjetos* dictionary = nullptr;
    PreparedBookRecord recordBuilder;

    const RecordProperties properties;
    runtime::Variant bookLetter;
    books::clsFactura invoice;
    std::string text, nif;
    // The detail record's additional data come from the declarant and the
    // header alone: once worked out, they are the same for every record
    // while neither those nor the additional data themselves change.
    std::optional<std::array<std::uint64_t, 4>> additionalDone;
    clsListaErrores& errors;
    std::vector<books::BookRecordStore::UnreadableValue> unreadable;
    std::string language;
    std::int32_t countBefore = 0;

    std::vector<std::unique_ptr<BookWorker>> workers;
    std::deque<std::shared_ptr<RowBlock>> given;
    std::vector<std::shared_ptr<RowBlock>> spare;
    bool readingStopped = false;  // a move failed: nothing past it is read
    std::size_t blockRows = 0;
    std::size_t ahead = 0;
    // Declared last, so that it ends first: its jobs read the above.
    std::optional<platform::OrderedWorkers> pool;

    // A failure ends the run with what the user can do about it, not with
    // the engine's words.
    template <class Work>
    void step(Work&& work)
    {
        platform::Failure caught;
        if (platform::catchFailure(work, caught)) return;
        failed = true;
        tellBookFailure(caught, dtb.path(), store.strTabla(), recordAt);
    }

    bool open(const runtime::Collection& p_colLibro);
    void startWorkers();
    bool work();

private:
    // A record worked out here, the row put by `put`.
    template <class Put>
    void workHere(std::int32_t number, Put&& put)
    {
        recordAt = number;
        step([&] { return workOutAndWrite(put); });
        recordAt = 0;
    }
    template <class Put>
    bool workOutAndWrite(Put&& put);
    void tellUnreadable(const books::BookRecordStore::Row& row);
    void takeIn(RecordOutcome& outcome);
    void writeLines(RowBlock& block, std::size_t& from, std::size_t to);
    void tellProgress();
    void countRecord();
    void checkStop();
    void giveOut();
    void fillBlock(RowBlock& block);
    void workNextRow();
    void takeInBlock();
};

// The book's catalogue entry read, its table prepared and checked, the
// reading begun and the instances and record builder made.
bool clsDeclaracion340::BookPass::open(const runtime::Collection& p_colLibro)
{
    step([&] {
        dictionary = &detail::dictionary();
        p_colLibro.find("OBJETO")->tryGetString(object);
        p_colLibro.find("IGIC")->tryGetBoolean(igic);
        p_colLibro.find("TIPO_LIBRO")->tryGetString(letter);
        p_colLibro.find("TIPO_REGISTRO")->tryGetString(format);
        db::Error error;
        const bool prepared = store.booPreparar(dtb, object, igic, error);
        if (!booLibroUtilizable(dtb, store)) throw platform::Failure();
        platform::check(prepared, error);
        // Room for an identifier per record, so that the set does not move
        // as it fills; the highest record number bounds the count, and is
        // capped so that a stray large number costs little.
        db::Error ignored;
        if (store.highestRecordNumber(highest, ignored) && highest > 0)
            run.nifs.reserve(static_cast<std::size_t>(std::min<std::int64_t>(highest, kRoomForNifs)));
        if (!inRanges.start(store, dtb, highest, rows)) {
            platform::check(store.booAbrirLectura(rs, error), error);
            rows.emplace(store, rs);
        }
        // One set of instances for the whole book, refilled row after row.
        if (!own.make(*dictionary, datos, object)) return false;
        const auto& formats = books::bookServices().formatos;
        if (!formats) platform::raiseFailure(runtime::err::ObjectNotSet);
        // A dictionary it cannot work out leaves every record to the usual
        // way; a book without records has none to build.
        if (rows->atRow()) recordBuilder.prepare(format, own.names, *dictionary, *formats);
        return true;
    });
    if (failed) return false;
    bookLetter = runtime::Variant(letter);
    language = TQ340_MAIN::strIdiomaAplicacion();
    countBefore = run.lngNumRegistros;
    return true;
}

// A large book is worked out ahead by workers, a block of rows each; the
// loop still takes every record in order, one after the other.
void clsDeclaracion340::BookPass::startWorkers()
{
    const WorkerSettings& settings = owner.workerSettings;
    if (highest >= settings.leastRows && settings.blockRows > 0 && recordBuilder.isPrepared())
        workers = makeWorkers(workersToUse(settings.workers), *dictionary, datos, object, format, errors);
    if (!workers.empty()) pool.emplace(static_cast<int>(workers.size()));
    blockRows = settings.blockRows;
    ahead = workers.size() * kBlocksPerWorker;
}

template <class Put>
bool clsDeclaracion340::BookPass::workOutAndWrite(Put&& put)
{
    runtime::Collection& record = own.record;
    runtime::Collection& common = *own.common;
    db::Error error;
    platform::check(put(error), error);
    // The identifier as stored, so that its place in the set is at hand once
    // the record's own verdict on it is known below.
    dictionary->RecuperarValor(properties.nif, nif, common);
    run.nifs.prefetch(nif);
    dictionary->AsignarValor(properties.tipoLibro, bookLetter, common);
    if (!invoice.booCALCULAR(record, false)) return false;
    bool nifCorrect = true;
    invoice.booVALIDAR(record, errors, nifCorrect);
    dictionary->RecuperarValor(properties.nif, nif, common);
    run.nifs.AgregarNif(nif, nifCorrect);
    runtime::Currency amount;
    dictionary->RecuperarValor(properties.base, amount, common);
    run.base += amount;
    dictionary->RecuperarValor(properties.cuota, amount, common);
    run.cuota += amount;
    dictionary->RecuperarValor(properties.total, amount, common);
    run.facturas += amount;
    if (additionalDone != own.additionalStamp()) {
        additionalDone.reset();
        if (!invoice.booCALCULAR_DatosAdicionales(record)) return false;
        additionalDone = own.additionalStamp();
    }
    if (!recordBuilder.build(record, text)) return false;
    // Each byte of an ASCII record is one character.
    const bool ascii = runtime::isAscii(text);
    if ((ascii ? text.size() : runtime::charCount(text)) != kLongitudRegistro)
        platform::raiseFailure(runtime::err::InvalidCall);
    run.fichero.writeLine(text, ascii);
    return true;
}

// A record with values that cannot be read: a grave finding for each, and
// nothing of it goes into the file, its count or its totals; the run goes
// on with the next record.
void clsDeclaracion340::BookPass::tellUnreadable(const books::BookRecordStore::Row& row)
{
    recordAt = store.recordNumber(row);
    step([&] {
        store.unreadableValues(row, unreadable);
        rules::registrarValoresIlegibles(errors, unreadable, letter, recordAt, object, igic, language);
        --run.lngNumRegistros;
        return true;
    });
    recordAt = 0;
}

// A record a worker worked out, taken in as workHere would have done it.
void clsDeclaracion340::BookPass::takeIn(RecordOutcome& outcome)
{
    step([&] {
        for (clsListaErrores::ErrorFinding& finding : outcome.findings) errors.booAgregarError(finding);
        run.nifs.AgregarClave(outcome.nif, outcome.nifCorrect);
        run.base += outcome.base;
        run.cuota += outcome.cuota;
        run.facturas += outcome.total;
        if (!outcome.inLines) run.fichero.writeLine(outcome.text, false);
        return true;
    });
}

void clsDeclaracion340::BookPass::tellProgress()
{
    owner.MensajeProceso(run.mensajeRegistro + " ...  " + grouped(run.lngNumRegistros) + "     " +
                         run.mensajeGraves + ": " + (errors.booDemasiados_ErroresGraves() ? "+" : "") +
                         grouped(errors.lng_NumErroresGraves_Rapida()) + "     " + run.mensajeAvisos + ": " +
                         (errors.booDemasiados_Avisos() ? "+" : "") + grouped(errors.lng_NumAvisos_Rapida()));
}

void clsDeclaracion340::BookPass::countRecord()
{
    ++run.lngNumRegistros;
    if (owner.objControlador && run.pace.due()) tellProgress();
}

// Asked after every row, also after a row that failed.
void clsDeclaracion340::BookPass::checkStop()
{
    if (owner.booCancelar()) {
        errors.booAgregarError(203, kDeclaracion, 0, "$GENERAL");
        failed = true;
    }
    if (errors.booDemasiados_ErroresGraves()) {
        platform::MsgBox(owner.strMensaje(16, "Proceso detenido por número excesivo de errores graves"),
                         platform::vb::Exclamation);
        errors.booAgregarError(204, kDeclaracion, 0, "$GENERAL");
        failed = true;
    }
}

// Rows taken into blocks for the workers, up to a row the reader cannot
// give as it is: the loop puts that one itself.
void clsDeclaracion340::BookPass::giveOut()
{
    while (!readingStopped && given.size() < ahead && rows->atRow() && rows->row()) {
        std::shared_ptr<RowBlock> block;
        if (!spare.empty()) {
            block = std::move(spare.back());
            spare.pop_back();
        } else {
            block = std::make_shared<RowBlock>();
            block->rows.resize(blockRows);
            block->outcomes.resize(blockRows);
            block->lines.reserve(blockRows * kLongitudLinea);
        }
        fillBlock(*block);
        RowBlock* work = block.get();
        pool->give([this, work](int worker) {
            workBlock(*workers[static_cast<std::size_t>(worker)], store, *work, bookLetter);
        });
        given.push_back(std::move(block));
    }
}

// Up to a block of rows taken from the reader, and the move past the last
// one as the reader answered it.
void clsDeclaracion340::BookPass::fillBlock(RowBlock& block)
{
    block.count = 0;
    block.moveFailed = false;
    block.moveFailure = nullptr;
    while (block.count < blockRows) {
        if (!rows->takeRow(block.rows[block.count])) break;
        ++block.count;
        try {
            if (!rows->moveNext(block.moveError)) block.moveFailed = true;
        } catch (...) {
            block.moveFailed = true;
            block.moveFailure = std::current_exception();
        }
        if (block.moveFailed) {
            readingStopped = true;
            break;
        }
        if (!rows->atRow()) break;
    }
}

// The reader's current row worked out here, and the move past it.
void clsDeclaracion340::BookPass::workNextRow()
{
    countRecord();
    const books::BookRecordStore::Row* current = rows->row();
    if (current && current->hasUnreadable())
        tellUnreadable(*current);
    else
        workHere(current ? store.recordNumber(*current) : 0,
                 [&](db::Error& error) { return rows->put(own.record, error); });
    checkStop();
    if (!failed) step([&] {
        db::Error error;
        platform::check(rows->moveNext(error), error);
        return true;
    });
}

// The block's lines from `from` up to `to` into the file, in one write.
void clsDeclaracion340::BookPass::writeLines(RowBlock& block, std::size_t& from, std::size_t to)
{
    if (to > from) step([&] {
        run.fichero.writeLines(std::string_view(block.lines).substr(from, to - from));
        return true;
    });
    from = to;
}

// The oldest block given out, taken in record by record as the workers
// made them; a record they could not make is worked out here. The lines
// the workers laid go to the file in runs, between the records that write
// their own, and a block of nothing else is handed to the writer whole.
void clsDeclaracion340::BookPass::takeInBlock()
{
    pool->takeNext();
    std::shared_ptr<RowBlock> block = std::move(given.front());
    given.pop_front();
    std::size_t written = 0, taken = 0;  // bytes of the block's lines in the file, and taken in
    for (std::size_t k = 0; k < block->count && !failed; ++k) {
        RecordOutcome& outcome = block->outcomes[k];
        // The lines taken in go before a record that writes its own; a failed
        // write ends the run before this record is counted.
        if (!outcome.inLines) {
            writeLines(*block, written, taken);
            if (failed) break;
        }
        countRecord();
        // The next record's identifier is fetched from the set while this
        // one is taken in: the set is too large to stay in a cache.
        if (k + 1 < block->count && block->outcomes[k + 1].usable)
            run.nifs.prefetch(block->outcomes[k + 1].nif);
        if (outcome.usable) {
            ++owner.recordsFromWorkers;
            takeIn(outcome);
            if (outcome.inLines) taken += kLongitudLinea;
        } else if (block->rows[k].hasUnreadable()) {
            tellUnreadable(block->rows[k]);
        } else {
            workHere(store.recordNumber(block->rows[k]),
                     [&](db::Error& error) { return store.putRow(block->rows[k], own.record, error); });
        }
        checkStop();
        // The moves past the others succeeded when the block was filled.
        if (!failed && k + 1 == block->count && block->moveFailed) step([&] {
            if (block->moveFailure) std::rethrow_exception(block->moveFailure);
            platform::check(false, block->moveError);
            return true;
        });
    }
    // After a stop nothing more is written: the file is removed.
    if (!failed && written == 0 && taken == block->lines.size())
        step([&] {
            run.fichero.handLines(block->lines);
            return true;
        });
    else if (!failed)
        writeLines(*block, written, taken);
    spare.push_back(std::move(block));
}

// Every record of the book, in order, until the last or a stop.
bool clsDeclaracion340::BookPass::work()
{
    while (!failed) {
        if (pool) giveOut();
        if (given.empty()) {
            if (!rows->atRow()) break;
            workNextRow();
            continue;
        }
        takeInBlock();
    }
    // However the book ends, the window is left with its whole count.
    if (owner.objControlador && run.lngNumRegistros != countBefore) tellProgress();
    return !failed;
}

bool clsDeclaracion340::booGenerarRegistrosLibro(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                                 const runtime::Collection& p_colLibro, Generacion& p_Generacion)
{
    BookPass pass(*this, p_Dtb, p_colDatos, p_Generacion);
    if (!pass.open(p_colLibro)) return false;
    pass.startWorkers();
    return pass.work();
}

}  // namespace returns
