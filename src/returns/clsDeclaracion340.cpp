// The return record: header, validation, deletion, copy, repair and compact,
// and the period's description. The official file is in
// clsDeclaracion340Fichero.cpp.
#include "returns/clsDeclaracion340.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "app/TQ340_MAIN.h"
#include "base/FileFailure.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "books/BookServices.h"
#include "books/FilasGuardadas.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Maintenance.h"
#include "platform/db/ScopedTransaction.h"
#include "returns/ReturnsSupport.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace returns {
namespace {

namespace fs = std::filesystem;

// Moves a return between the user database and memory, and keeps its book file in step with its
// row. Saving, deleting and copying share one path: the two instances are bundled, the generator
// turns them into SQL, and the statements run in one scoped transaction that is committed last.
// Work on the book file is ordered around that commit so that a failure can undo both. Compacting
// writes a temporary file beside the book and swaps it in with one rename. The database operations
// run inside platform::guarded, so a raised failure reaches the caller as false.
constexpr const char* kConexion = "DATOS_DECLARACION";
constexpr const char* kMensajes = "CLSDECLARACION";
constexpr const char* kTitulo = "Ardenako Kontseilua";

// The statements the generator built, run in order inside the caller's
// transaction, so that a header is saved or deleted whole or not at all. A
// refused statement has shown itself with its text; false stops the caller,
// whose transaction then rolls back.
bool runStatements(db::Database& database, const runtime::Collection& statements)
{
    for (std::int32_t n = 1; n <= statements.count(); ++n) {
        const runtime::Variant* sql = statements.find(n);
        // An item that is not text is a failure of the program, so it is raised, unlike a refused
        // statement, which only returns false.
        if (!sql || !sql->stringPtr()) platform::raiseFailure(runtime::err::InvalidCall);
        if (!QLG_BAS::booBAS_Ejecutar(&database, *sql->stringPtr())) return false;
    }
    return true;
}

// Turns a refused commit into a raised failure, so code after this call can rely on the data being
// stored. booCOPIAR commits by itself instead, because it has a file to remove before raising.
void commit(db::ScopedTransaction& transaction)
{
    db::Error error;
    if (!transaction.commit(error)) platform::raiseFailure(error);
}

// The book file of the return; refused when its identifier could name a
// file outside the data folder.
std::string bookFileOf(const runtime::Collection& declaracion)
{
    const std::string identifier = detail::text(declaracion, kDeclaracion, "IDENTIFICATIVO");
    // A blank identifier is refused as well, since it would not single out the file of one return.
    if (!books::clsGestorLibros::booIdentificativoEnCarpeta(identifier) || runtime::trim(identifier).empty())
        platform::raiseFailure(runtime::err::InvalidCall);
    return books::clsGestorLibros().strCalcularNombreArchivo(identifier);
}

// A file moved aside under a name of its own, put back unless dropped.
class FileAside {
public:
    // When the rename fails the constructor throws, and the destructor does not run for an object
    // that was never completed, so nothing is moved back that was not moved away.
    explicit FileAside(fs::path original) : m_original(std::move(original)), m_aside(m_original.string() + ".borrar")
    {
        std::error_code error;
        fs::rename(m_original, m_aside, error);
        if (error) throw base::fileFailure(error, m_original.string());
        m_moved = true;
    }
    ~FileAside()
    {
        if (!m_moved) return;
        // A destructor must not throw, least of all while another failure is on its way out, so
        // the error of the rename back is swallowed.
        std::error_code ignored;
        fs::rename(m_aside, m_original, ignored);
    }
    // A copy would own the same move, and both destructors would try to undo it.
    FileAside(const FileAside&) = delete;
    FileAside& operator=(const FileAside&) = delete;
    // To be called only once the commit has succeeded. Clearing the flag is what stops the
    // destructor from bringing the file back; if the removal fails, the file just stays under its
    // .borrar name.
    void drop()
    {
        std::error_code ignored;
        fs::remove(m_aside, ignored);
        m_moved = false;
    }

private:
    // The order of these two members matters: m_aside is built from m_original, which must
    // therefore be initialised first.
    fs::path m_original;
    fs::path m_aside;
    bool m_moved = false;
};

// Copies the file to a new name beside the target, then links it in place:
// the target is never replaced, and nothing half-copied ever carries its name.
void copyWithoutReplacing(const fs::path& source, const fs::path& target)
{
    const fs::path partial = target.string() + ".copia";
    std::error_code error;
    // A partial file left by an interrupted copy would make copy_file fail, as it does not
    // overwrite by default.
    fs::remove(partial, error);
    fs::copy_file(source, partial, error);
    if (error) throw base::fileFailure(error, source.string());
    // link fails when the target name exists, whereas a rename would silently replace that file.
    // It also needs both names on the same file system, which holds because the partial file lies
    // beside the target.
    if (::link(partial.c_str(), target.c_str()) != 0) {
        // errno is taken before the removal below, which could overwrite it.
        const std::error_code linkError(errno, std::generic_category());
        fs::remove(partial, error);
        throw base::fileFailure(linkError, target.string());
    }
    // Drops only the second name; the contents live on under the target.
    fs::remove(partial, error);
}

}  // namespace

void clsDeclaracion340::MensajeProceso(const std::string& p_strTexto)
{
    // Progress display is optional: without a controller nothing happens, and a failure while
    // showing the text does not stop the running process.
    if (objControlador) platform::quietly([&] { objControlador->MensajeProceso(p_strTexto); });
}

std::string clsDeclaracion340::strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto)
{
    return TQ340_MAIN::strMensajeDefecto(kMensajes, p_lngNumero, p_strDefecto);
}

// Polled by long processes. It returns true only when the button was pressed and the user then
// confirms; a controller that fails counts as not pressed.
bool clsDeclaracion340::booCancelar()
{
    if (!objControlador) return false;
    bool pressed = false;
    platform::quietly([&] { pressed = objControlador->booCancelarPulsado(); });
    if (!pressed) return false;
    const int answer = platform::MsgBox(strMensaje(13, "¿Desea cancelar el proceso?"),
                                        platform::vb::Question | platform::vb::YesNo, kTitulo);
    if (answer == platform::vb::Yes) return true;
    // The press is cleared after a "No", otherwise the next poll would ask the same question
    // again.
    platform::quietly([&] { objControlador->booCancelarPulsado(false); });
    return false;
}

bool clsDeclaracion340::booBAS_MEM(const runtime::CollectionPtr& p_colDeclarante, const std::string& p_strIdentificativo,
                                   runtime::CollectionPtr& p_colDeclaracion)
{
    return platform::guarded("booBAS_MEM", [&] {
        objects::clsgestorObjetos& dictionary = detail::dictionary();
        auto header = runtime::Collection::create();
        if (!dictionary.booCrearObjeto(kDeclaracion, *header)) return false;
        // The caller's pointer is replaced before the read, so after a failed read it holds the
        // new header and no longer the previous one.
        p_colDeclaracion = header;
        // Must precede the read: the declarant and this identifier are all that the read is given
        // to find the return by.
        detail::put(*header, kDeclaracion, "IDENTIFICATIVO", runtime::Variant(p_strIdentificativo));
        const auto data = detail::dataOf(p_colDeclarante, kDeclarante, header, kDeclaracion);
        return TQ340_MAIN::booRecuperarDatosConexion(kConexion, *data, detail::generator(), dictionary);
    });
}

bool clsDeclaracion340::booMEM_BAS(bool p_booAlta, const runtime::CollectionPtr& p_colDeclarante,
                                   const runtime::CollectionPtr& p_colDeclaracion)
{
    return platform::guarded("booMEM_BAS", [&] {
        // dataOf raises when either instance is empty, so nothing reaches the generator half
        // filled.
        const auto data = detail::dataOf(p_colDeclaracion, kDeclaracion, p_colDeclarante, kDeclarante);
        runtime::Collection statements;
        data::clsGestorConexSQL& generator = detail::generator();
        // The statements are built before the transaction opens, so a header the generator refuses
        // leaves the database untouched.
        const bool built = p_booAlta ? generator.booGenerarINSERT(kConexion, *data, detail::dictionary(), statements)
                                     : generator.booGenerarUPDATE(kConexion, *data, detail::dictionary(), statements);
        if (!built) return false;
        db::Database& database = detail::userDatabase();
        db::Error error;
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) platform::raiseFailure(error);
        if (!runStatements(database, statements)) return false;
        commit(transaction);
        return true;
    });
}

// Runs the checks one after another and gathers their findings in the list, so that the user sees
// them together instead of one at a time. The result is true only if no check found or met
// anything wrong.
bool clsDeclaracion340::booVALIDAR(const runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                   bool p_booPresentacion)
{
    bool clean = true;
    // Each check has its own guard: one that returns false or fails marks the result, but the
    // following ones still run.
    const auto step = [&](auto&& work) {
        if (!platform::guarded("booVALIDAR", work)) clean = false;
    };
    runtime::CollectionPtr header;
    step([&] {
        // The declarant is looked up only to prove that it is there. If it is missing the failure
        // skips the next line, the header stays empty and the validation ends below.
        detail::instanceOf(p_colDatos, kDeclarante);
        header = detail::instanceOf(p_colDatos, kDeclaracion);
        return true;
    });
    if (!header) return false;
    const auto add = [&](std::int32_t code, const char* field) {
        step([&] {
            p_objListaErrores.booAgregarError(code, kDeclaracion, 0, field);
            return true;
        });
        // Set outside the step because adding an error to the list succeeds and returns true; the
        // finding itself is what makes the return invalid.
        clean = false;
    };

    step([&] {
        rules::clsGestorValidar340 validator;
        return validator.booCamposObligatorios(kDeclaracion, *header, p_objListaErrores, &detail::dictionary(), 0,
                                               nullptr);
    });
    std::string code, motive, period;
    step([&] {
        // The texts start empty, so if a read fails the rules below see blanks for the rest, and
        // the result is already false by then.
        code = detail::text(*header, kDeclaracion, "CODIGO_ELECTRONICO");
        motive = detail::text(*header, kDeclaracion, "MOTIVO");
        period = detail::text(*header, kDeclaracion, "PERIODO");
        return true;
    });
    // A blank code is accepted while the return is only being edited or when the motive is not
    // "D"; it is an error just for a presentation.
    if (p_booPresentacion && code.empty() && motive == "D") add(269, "CODIGO_ELECTRONICO");
    // Checked whenever a code is given, presentation or not. "ABC123456" passes, "ABC12345" is one
    // short, and "ABC 12345" has nine characters but is refused for its space.
    if (!code.empty() && (code.find(' ') != std::string::npos || runtime::charCount(code) != 9))
        add(262, "CODIGO_ELECTRONICO");
    // find_first_of looks for either letter, not for the pair: "1T" is refused under motive "D",
    // "01" is not.
    if (motive == "D" && period.find_first_of("TA") != std::string::npos) add(75, "PERIODO");
    return clean;
}

bool clsDeclaracion340::booEliminar(const runtime::CollectionPtr& p_colDeclarante,
                                    const runtime::CollectionPtr& p_colDeclaracion)
{
    return platform::guarded("booELIMINAR", [&] {
        const auto data = detail::dataOf(p_colDeclarante, kDeclarante, p_colDeclaracion, kDeclaracion);
        runtime::Collection statements;
        if (!detail::generator().booGenerarDELETE(kConexion, *data, detail::dictionary(), statements)) return false;
        // Worked out before the transaction, so an unusable identifier stops the deletion before a
        // row or file is touched.
        const fs::path book = bookFileOf(*p_colDeclaracion);

        db::Database& database = detail::userDatabase();
        db::Error error;
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) platform::raiseFailure(error);
        if (!runStatements(database, statements)) return false;
        // The book file goes aside before the commit and comes back when the
        // row stays, so that row and file always go together.
        std::unique_ptr<FileAside> aside;
        // A return may have no book file yet; then only the rows are deleted.
        if (fs::exists(book)) aside = std::make_unique<FileAside>(book);
        commit(transaction);
        // The file is really deleted only here, when the row can no longer come back.
        if (aside) aside->drop();
        return true;
    });
}

bool clsDeclaracion340::booCOPIAR(const runtime::CollectionPtr& p_colDeclarante,
                                  const runtime::CollectionPtr& p_colDeclaracion, runtime::CollectionPtr& p_colCopia)
{
    return platform::guarded("booCOPIAR", [&] {
        objects::clsgestorObjetos& dictionary = detail::dictionary();
        if (!p_colDeclarante || !p_colDeclaracion) platform::raiseFailure(runtime::err::InvalidCall);
        // The caller may pass an empty pointer and receives a new collection through it; a
        // collection passed in is filled in place.
        if (!p_colCopia) p_colCopia = runtime::Collection::create();
        if (!dictionary.booCopiarObjeto(kDeclaracion, *p_colDeclaracion, *p_colCopia)) return false;
        const std::string nif = detail::text(*p_colDeclarante, kDeclarante, "NIF");
        const std::string identifier = TQ340_MAIN::strGenerarIdentificativo(nif, false);
        if (identifier.empty()) return false;
        // Has to follow booCopiarObjeto, so that the new identifier replaces whatever the copying
        // put there. The name of the target file is derived from it next.
        detail::put(*p_colCopia, kDeclaracion, "IDENTIFICATIVO", runtime::Variant(identifier));

        const fs::path source = bookFileOf(*p_colDeclaracion);
        const fs::path target = bookFileOf(*p_colCopia);
        // Tested before any statement runs. A file that appears after this test is still not
        // overwritten, because copyWithoutReplacing refuses an existing target.
        if (fs::exists(target)) {
            // Another file under the new name is never taken for the copy's book.
            platform::MsgBox(runtime::systemText("returns.copyTargetExists", {target.string()}),
                             platform::vb::Exclamation, "XUQ");
            return false;
        }

        const auto data = detail::dataOf(p_colCopia, kDeclaracion, p_colDeclarante, kDeclarante);
        runtime::Collection statements;
        if (!detail::generator().booGenerarINSERT(kConexion, *data, dictionary, statements)) return false;
        db::Database& database = detail::userDatabase();
        db::Error error;
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) platform::raiseFailure(error);
        if (!runStatements(database, statements)) return false;
        // A return without a book file yet has no records: its copy has none either.
        const bool withBook = fs::exists(source);
        // Copied before the commit: if the copy fails it throws, and the inserted rows are rolled
        // back with the transaction.
        if (withBook) copyWithoutReplacing(source, target);
        db::Error commitError;
        if (!transaction.commit(commitError)) {
            std::error_code ignored;
            // The rows did not stay, so the file just copied would belong to no return.
            if (withBook) fs::remove(target, ignored);
            platform::raiseFailure(commitError);
        }
        return true;
    });
}

// Renumbers the record column of every book table in the given file, over a connection of its own.
// All tables share one transaction: when one fails, none of them keeps new numbers.
bool clsDeclaracion340::booNumeracionTablas(const std::string& p_strArchivo)
{
    return platform::guarded("booNumeracionTablas", [&] {
        db::Database database;
        db::Error error;
        if (!database.open(p_strArchivo, db::OpenOptions{true, false}, error)) platform::raiseFailure(error);
        db::ScopedTransaction transaction(database, error);
        if (!transaction.isActive()) platform::raiseFailure(error);
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (std::int32_t n = 1; n <= catalogue->count(); ++n) {
            runtime::CollectionPtr entry;
            catalogue->find(n)->tryGetCollection(entry);
            std::string table;
            if (entry) entry->find("TABLA")->tryGetString(table);
            if (!TQ340_MAIN::RenumeracionTabla(database, table, "COM_NUM_REGISTRO", true, 0)) {
                platform::MsgBox(runtime::systemText("returns.renumberTableFailed", {table}),
                                 platform::vb::Information, kTitulo);
                return false;
            }
        }
        commit(transaction);
        // Closed only after the commit; booRepararCompactar goes on to open the same file again
        // and then to rename it.
        database.close();
        return true;
    });
}

namespace {

// The rows each book of the catalogue keeps counted beside its table, read
// before a repair: a damaged file may still give them. A book whose count
// cannot be read is left out.
std::vector<std::pair<std::string, std::int64_t>> keptCounts(const fs::path& book)
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    // A file too damaged to open gives an empty list and not a failure, so that the repair still
    // goes ahead.
    platform::quietly([&] {
        db::Database database;
        db::Error error;
        if (!database.open(book.string(), db::OpenOptions{false, true}, error)) return;
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *catalogue) {
            const runtime::Collection* entry = item.collectionPtr();
            std::string table;
            if (entry) entry->find("TABLA")->tryGetString(table);
            std::int64_t rows = 0;
            // Leaving a book out is not the same as counting 0 rows: repairMessage reads an absent
            // entry as an unknown loss and a 0 as a book known to be empty.
            if (books::booFilasGuardadas(database, table, rows)) counts.emplace_back(table, rows);
        }
    });
    return counts;
}

// Every book of the compacted file keeps its count from here on, so that a
// later repair can tell what it lost from any of them.
void keepCounts(const fs::path& file)
{
    // Keeping the counts is an extra: if it fails, the repair carries on, and a later one will
    // report the loss as unknown.
    platform::quietly([&] {
        db::Database database;
        db::Error error;
        if (!database.open(file.string(), db::OpenOptions{true, false}, error)) return;
        std::vector<std::string> tables;
        const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *catalogue) {
            const runtime::Collection* entry = item.collectionPtr();
            std::string table;
            if (entry && entry->find("TABLA")->tryGetString(table)) tables.push_back(table);
        }
        books::booGuardarFilas(database, tables);
    });
}

// What a repair did, as the user is told it: where the damaged file was
// kept and, book by book, the records kept and those the damage took, or
// that the loss cannot be known where no count was kept; and that the kept
// records may carry changed values. `lost` tells whether any book may have
// come back with fewer records than it had.
std::string repairMessage(const db::RepairReport& report,
                          const std::vector<std::pair<std::string, std::int64_t>>& before, bool& lost)
{
    lost = false;
    std::string lines;
    const runtime::CollectionPtr catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
    for (const runtime::Variant& item : *catalogue) {
        const runtime::Collection* entry = item.collectionPtr();
        std::string table, key;
        if (!entry) continue;
        entry->find("TABLA")->tryGetString(table);
        entry->find("KEY")->tryGetString(key);
        const auto repaired = std::find_if(report.tables.begin(), report.tables.end(), [&](const db::RepairedTable& t) {
            return runtime::equalsNoCase(t.table, table);
        });
        // A table the repair does not report on gets no line.
        if (repaired == report.tables.end()) continue;
        // Names are compared without regard to case on both sides, so a different spelling in the
        // file does not make a known count look missing.
        const auto counted = std::find_if(before.begin(), before.end(),
                                          [&](const auto& count) { return runtime::equalsNoCase(count.first, table); });
        const std::string name = TQ340_MAIN::strMensajeDefecto(key, 2, key);
        const std::string kept = detail::grouped(repaired->rows);
        if (counted != before.end()) {
            if (counted->second == 0 && repaired->rows == 0) continue;  // an empty book, as it was
            // With 1200 rows counted and 1150 repaired, gone is 50 and the line shows 1.150, 1.200
            // and 50.
            const std::int64_t gone = counted->second - repaired->rows;
            // A negative difference, more rows than were counted, is also told as a book kept
            // whole.
            if (gone <= 0) {
                lines += "\n" + runtime::systemText("returns.repairBookKept", {name, kept});
                continue;
            }
            // The singular has a text of its own, which needs no number for the loss.
            lines += "\n" + (gone == 1 ? runtime::systemText("returns.repairBookLostOne",
                                                              {name, kept, detail::grouped(counted->second)})
                                        : runtime::systemText("returns.repairBookLost",
                                                              {name, kept, detail::grouped(counted->second),
                                                               detail::grouped(gone)}));
            lost = true;
        } else if (repaired->rows > 0 || repaired->damaged) {
            // No count was kept: whatever the damage took cannot be known.
            lines += "\n" + runtime::systemText("returns.repairBookLossUnknown", {name, kept});
            lost = true;
        }
    }
    std::string text = runtime::systemText("returns.repairKeptOriginal", {report.original});
    // The heading depends on `lost`, so it can be chosen only after all the books have been seen.
    // Without lines there is no heading, but the place of the original and the advice to check the
    // values are still told.
    if (!lines.empty())
        text += "\n\n" + (lost ? runtime::systemText("returns.repairRowsLost")
                                : runtime::systemText("returns.repairRowsKept")) +
                lines;
    return text + "\n\n" + runtime::systemText("returns.repairCheckValues");
}

}  // namespace

// Repairs the book, compacts it into a temporary file, renumbers and counts there, backs the book
// up and then swaps the new file in. The order keeps the book usable under its own name until the
// last step.
bool clsDeclaracion340::booRepararCompactar(const runtime::CollectionPtr& p_colDeclaracion)
{
    // Set to true only at the very end of the guarded work, so each early return or failure leaves
    // it false. The variables below live outside that work because the clean-up and the report
    // need them however it ended.
    bool ok = false;
    fs::path compacted, backup;
    bool keepTemporaries = false;
    db::RepairReport repair;
    std::vector<std::pair<std::string, std::int64_t>> counted;
    platform::guarded("RepararCompactar", [&] {
        if (!p_colDeclaracion) platform::raiseFailure(runtime::err::InvalidCall);
        const fs::path book = bookFileOf(*p_colDeclaracion);
        if (!fs::exists(book)) {
            platform::MsgBox(strMensaje(6, "No se encuentra el archivo de la declaración"), platform::vb::Information);
            return;
        }
        // The temporary files sit beside the book file, so that the
        // replacement is one rename on the same disk.
        const runtime::Date now = platform::clock().now();
        char digits[16];
        // Four digits of year and five pairs make fourteen characters, which with the closing zero
        // fit in the sixteen.
        std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", now.year(), now.month(), now.day(),
                      now.hour(), now.minute(), now.second());
        const std::string stamp = std::string(digits) + "_TEMP";
        const fs::path t1 = QLG_FIC::strComponerRuta(book.parent_path().string(), stamp + "_T1.MDB");
        const fs::path t2 = QLG_FIC::strComponerRuta(book.parent_path().string(), stamp + "_T2.MDB");
        // A damaged book is kept as it was beside the repaired one, under its
        // own name and the time of the repair, so that the user finds it.
        const fs::path original = book.parent_path() / (book.stem().string() + "_ORIGINAL_" + digits +
                                                        book.extension().string());
        // All three names must be free before anything is changed, since the steps below create
        // files under them.
        for (const fs::path& name : {t1, t2, original})
            if (fs::exists(name)) {
                platform::MsgBox(runtime::systemText("returns.temporaryExists", {name.string()}),
                                 platform::vb::Information);
                return;
            }
        // Handed to the clean-up only now: had they been set before the test above, a refusal
        // would delete the very files it had found in the way.
        compacted = t1;
        backup = t2;

        db::Error error;
        MensajeProceso(strMensaje(7, "Reparando ..."));
        // Must come before the repair, as the counts have to describe the book as it was.
        counted = keptCounts(book);
        if (!db::repairDatabase(book.string(), original.string(), repair, error)) platform::raiseFailure(error);
        MensajeProceso(strMensaje(8, "Compactando ...") + "(1/2)");
        if (!db::compactDatabase(book.string(), t1.string(), error)) platform::raiseFailure(error);
        MensajeProceso(strMensaje(8, "Compactando ...") + " (2/2)");
        // Renumbering and counting work on the compacted file, so a failure here costs only a
        // temporary; the book keeps its name and contents.
        if (!booNumeracionTablas(t1.string())) return;
        keepCounts(t1);
        MensajeProceso(strMensaje(9, "Haciendo copia de seguridad ..."));
        std::error_code copyError;
        // The backup holds the repaired book before compacting, not the damaged original, which
        // the repair keeps under its own name.
        fs::copy_file(book, t2, copyError);
        if (copyError) throw base::fileFailure(copyError, t2.string());
        MensajeProceso(strMensaje(10, "Reemplazando ..."));
        std::error_code renameError;
        // Replaces the book in one step, so there is no moment with a half-written file under its
        // name.
        fs::rename(t1, book, renameError);
        if (renameError) {
            // The book file was never touched by the failed rename; the
            // backup goes back only when the file went missing all the same.
            MensajeProceso(strMensaje(11, "Recuperando ..."));
            if (!fs::exists(book)) {
                std::error_code restoreError;
                fs::copy_file(t2, book, restoreError);
                if (restoreError) {
                    // With the book gone and the backup not restorable, the two temporaries hold
                    // the only copies this process made of the repaired data, so the clean-up must
                    // leave them.
                    keepTemporaries = true;
                    platform::MsgBox(runtime::systemText("returns.restoreFailed", {t1.string(), t2.string()}),
                                     platform::vb::Critical);
                }
            }
            // Raised even when the backup went back: the book is there again, but it was not
            // compacted, so the result must stay false.
            throw base::fileFailure(renameError, book.string());
        }
        ok = true;
    });
    MensajeProceso(strMensaje(12, "Borrando temporales"));
    if (!keepTemporaries) {
        std::error_code ignored;
        // After a successful swap this name no longer exists, and removing a missing file is no
        // error. Paths still empty mean that the work ended before choosing them.
        if (!compacted.empty()) fs::remove(compacted, ignored);
        if (!backup.empty()) fs::remove(backup, ignored);
    }
    MensajeProceso("");
    // A repaired book is told, whatever came after, as a warning: where the
    // damaged file is, and what the damage took. A book that may have lost
    // records is no success.
    if (repair.repaired) {
        bool lost = true;
        std::string text;
        platform::guarded("RepararCompactar", [&] { text = repairMessage(repair, counted, lost); });
        if (!text.empty()) platform::MsgBox(text, platform::vb::Exclamation, kTitulo);
        // Only the result changes. The repaired book stays in place, and the user has the name of
        // the original from the message.
        if (lost) ok = false;
    }
    return ok;
}

ImporteExacto clsDeclaracion340::varSumatorio_ImporteMaximo()
{
    // Given in whole hundredths, so the last two digits are the decimals and the limit ends in .99
    // without passing through floating point.
    return ImporteExacto::fromHundredths(static_cast<__int128>(99999999999999999LL));
}

// Derived from the maximum, so that changing that one figure keeps the range symmetrical.
ImporteExacto clsDeclaracion340::varSumatorio_ImporteMinimo() { return -varSumatorio_ImporteMaximo(); }

// Falls back step by step: the text from the list if it is found, otherwise the bare period code,
// and an empty text when not even that can be read. It raises nothing for a missing list or entry.
std::string clsDeclaracion340::strDescripcionPeriodo(const runtime::Collection& p_colDeclaracion)
{
    std::string period;
    platform::quietly([&] { period = detail::text(p_colDeclaracion, kDeclaracion, "PERIODO"); });
    // Starts as the code itself; each early return below leaves it so, and only the last line
    // replaces it.
    std::string description = period;
    platform::quietly([&] {
        const runtime::CollectionPtr lists = books::bookServices().listas;
        if (!lists) return;
        const runtime::Variant* list = lists->find("LISTA_PERIODOS");
        runtime::CollectionPtr entries;
        if (!list || !list->tryGetCollection(entries) || !entries) return;
        // Entries are keyed with a prefix: period "1T" is looked up as "K_1T".
        const runtime::Variant* entry = entries->find("K_" + period);
        runtime::CollectionPtr values;
        if (!entry || !entry->tryGetCollection(values) || !values) return;
        // Language "E" takes the DES_EUS column; every other language falls to DES_CAS.
        const char* column = TQ340_MAIN::strIdiomaAplicacion() == "E" ? "DES_EUS" : "DES_CAS";
        const runtime::Variant* text = values->find(column);
        if (text && text->stringPtr()) description = *text->stringPtr();
    });
    return description;
}

}  // namespace returns
