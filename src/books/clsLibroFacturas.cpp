// Opening, patching and closing a book database, and its table operations.
#include "books/clsLibroFacturas.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/ScopedTransaction.h"

#include <cstdlib>

namespace books {
namespace {

// Hands a database error to the enclosing guarded or quietly block as an exception; being
// noreturn, it needs no return after it.
[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

// The text of a plain item; "" for a missing one.
std::string itemText(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    std::string text;
    if (const runtime::Variant* item = collection.find(where)) item->toString(text);
    return text;
}

// The leading whole number of a text, as a Long (0 for none).
std::int32_t leadingNumber(const std::string& text)
{
    // strtol skips leading blanks and stops at the first character that does not fit: " 12.9"
    // gives 12, and an empty text gives 0.
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// The names strTablaLibro gives for the four generic objects, with and without IGIC. A new book
// table has to be added here as well, or ModificacionesDiseño will not give it the COM_ columns
// that strModificadoPan and strFacturaSuplida read.
const char* const kTablas[] = {"XUQTDAT_LF_REC", "XUQTDAT_LF_REC_IGIC", "XUQTDAT_LF_BIN", "XUQTDAT_LF_BIN_IGIC",
                               "XUQTDAT_LF_EXP", "XUQTDAT_LF_EXP_IGIC", "XUQTDAT_LF_OPI", "XUQTDAT_LF_OPI_IGIC"};

}  // namespace

// Going through Cerrar stops a background check that is still running before the members it
// belongs to are destroyed.
clsLibroFacturas::~clsLibroFacturas() { Cerrar(); }

// Empty until booAbrir has finished, even while the file is already open inside it.
std::string clsLibroFacturas::strNombreBD() const { return m_booConectado ? m_Dtb.path() : std::string(); }

std::string clsLibroFacturas::strNifDeclarante() const
{
    std::string value;
    if (colDatosDeclarante && bookServices().objetos)
        platform::quietly([&] { bookServices().objetos->RecuperarValor("DECLARANTE", "NIF", value, *colDatosDeclarante); });
    return value;
}

std::string clsLibroFacturas::strRazonSocialDeclarante() const
{
    std::string value;
    if (colDatosDeclarante && bookServices().objetos)
        platform::quietly([&] { bookServices().objetos->RecuperarValor("DECLARANTE", "NOM", value, *colDatosDeclarante); });
    return value;
}

// May be called on an open book, which is closed first. The connected flag is set last, after the
// columns are in place and the design has been read; until then the table operations refuse to
// run.
bool clsLibroFacturas::booAbrir(const std::string& p_strArchivo)
{
    const bool ok = platform::guarded("booAbrir", [&] {
        Cerrar();
        if (!QLG_FIC::booExisteFichero(p_strArchivo)) {
            platform::MsgBox("No se encuentra '" + p_strArchivo + "'.", platform::vb::Information);
            return false;
        }
        db::Error error;
        if (!m_Dtb.open(p_strArchivo, {.exclusive = true}, error)) raise(error);
        // Has to come before the design is read, so that m_colDiseño, from which booBorrar makes
        // its DELETE, knows the added columns.
        ModificacionesDiseño();
        m_colDiseño = QLG_BAS::colDAO_DefinicionBD("", "", &m_Dtb);
        // With this test, a connected book has a design, and booBorrar relies on that when it
        // dereferences m_colDiseño without a check.
        if (!m_colDiseño) return false;
        m_booConectado = true;
        return true;
    });
    // A failure after m_Dtb.open would leave the file held exclusively with the flag still false;
    // closing here lets it go.
    if (!ok) Cerrar();
    return ok;
}

// Runs at each opening, and so also on files that got these columns at an earlier one.
void clsLibroFacturas::ModificacionesDiseño()
{
    TQ340_MAIN::NuevoCampoBD(m_Dtb, "XUQTDAT_LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", "TEXT(1)");
    TQ340_MAIN::NuevoCampoBD(m_Dtb, "XUQTDAT_LF_REC_IGIC", "REC_CUOTA_DEDUCIBLE_MANUAL", "TEXT(1)");
    for (const char* table : kTablas) TQ340_MAIN::NuevoCampoBD(m_Dtb, table, "COM_MODIFICADO_PAN", "TEXT(1)");
    for (const char* table : kTablas) TQ340_MAIN::NuevoCampoBD(m_Dtb, table, "COM_SUPLIDOS", "TEXT(1)");
}

// 0 stands for several cases: no open book, a query that fails, and a version table without a
// number.
std::int32_t clsLibroFacturas::lngVersion()
{
    if (!m_booConectado) return 0;
    std::int32_t version = 0;
    platform::quietly([&] {
        db::Recordset rs;
        db::Error error;
        if (!m_Dtb.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs, error, db::RecordsetType::ForwardOnly)) return;
        std::string text;
        if (!rs.isEOF() && rs.text(0, text)) version = leadingNumber(text);
    });
    return version;
}

// The background check is stopped before the database is closed, since it works on the same file.
// Called by booAbrir at its start and on failure, and by the destructor, so it also runs on a book
// that is already closed or was not opened.
void clsLibroFacturas::Cerrar()
{
    m_comprobacion.stop();
    m_Dtb.close();
    m_colDiseño.reset();
    m_booConectado = false;
}

// The check gets the path and not the open connection. p_alDañado is called only for the verdict
// Damaged; any other outcome is silent. It is moved into the handler, so whatever it refers to
// must live until the check ends or Cerrar stops it.
void clsLibroFacturas::ComprobarEnSegundoPlano(std::function<void()> p_alDañado)
{
    if (!m_booConectado || !p_alDañado) return;
    m_comprobacion.start(m_Dtb.path(), [alDañado = std::move(p_alDañado)](db::CheckVerdict p_Veredicto,
                                                                         const std::string&) {
        if (p_Veredicto == db::CheckVerdict::Damaged) alDañado();
    });
}

// Unlike ComprobarEnSegundoPlano, this uses the open connection and the caller waits for the
// answer. A closed book also gives false, with p_strFallo empty, so false alone does not prove
// that a file was checked.
bool clsLibroFacturas::booDañado(std::string& p_strFallo)
{
    p_strFallo.clear();
    return m_booConectado && db::quickCheckFindsDamage(m_Dtb, p_strFallo);
}

// Progress texts go out under quietly because they are incidental to the operation that sends
// them. An empty text marks its end.
void clsLibroFacturas::MensajeProceso(const std::string& p_strTexto)
{
    if (objControlador) platform::quietly([&] { objControlador->MensajeProceso(p_strTexto); });
}

// ---- table operations ------------------------------------------------------

bool clsLibroFacturas::booModificacion(const std::string& p_strSQL)
{
    // The statement runs as given, so the caller must quote names and values; there is no
    // transaction around it.
    if (!m_booConectado) return false;
    MensajeProceso("Realizando modificación ...");
    const bool ok = platform::guarded("booModificacion", [&] {
        db::Error error;
        if (!m_Dtb.execute(p_strSQL, error)) raise(error);
    });
    // Stands outside the guarded block so that the progress text is cleared after a failure too.
    MensajeProceso("");
    return ok;
}

// Null means that the book is closed or the query failed; a query that finds nothing gives an
// empty collection. Callers have to tell the two apart.
runtime::CollectionPtr clsLibroFacturas::colConsultaBD(const std::string& p_strSQL)
{
    if (!m_booConectado) return nullptr;
    MensajeProceso("Realizando consulta ...");
    runtime::CollectionPtr rows = runtime::Collection::create();
    const bool ok = platform::guarded("colConsultaBD", [&] { return QLG_BAS::booConsultaBaseDatos(&m_Dtb, *rows, p_strSQL); });
    MensajeProceso("");
    return ok ? rows : nullptr;
}

// Deletes one record and closes the gap in the numbering, in a single transaction. With records 1
// to 5 and number 3 deleted, 4 and 5 become -3 and -4 and then 3 and 4, so the table again runs
// from 1 to 4.
bool clsLibroFacturas::booBorrar(const std::string& p_strTabla, const runtime::Collection& p_colDatosRegistro)
{
    if (!m_booConectado) return false;
    MensajeProceso("Realizando modificación ...");
    const bool ok = platform::guarded("booBORRAR", [&] {
        const runtime::Variant* number = p_colDatosRegistro.find("COM_NUM_REGISTRO");
        std::int32_t n = 0;
        runtime::Error conversion;
        if (!number) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
        if (!number->toLong(n, &conversion)) throw platform::Failure(conversion.description, static_cast<int>(conversion.number));
        const std::string sql = QLG_BAS::strDAO_GenerarDELETE(*m_colDiseño, p_strTabla, p_colDatosRegistro, false);
        // No statement could be made for this table and record; the deletion is given up before a
        // transaction is opened.
        if (sql.empty()) return false;
        const std::string table = db::quoteSqlName(p_strTabla);
        const std::string above = std::to_string(n);
        db::Error error;
        db::ScopedTransaction transaction(m_Dtb, error);
        if (!transaction.isActive()) raise(error);
        std::int64_t deleted = 0;
        if (!m_Dtb.execute(sql, error, &deleted)) raise(error);
        // The renumbering assumes that exactly one number has become free. If the record is gone,
        // or the condition meets several, the exception leaves the transaction uncommitted and the
        // table as it was.
        if (deleted != 1) throw platform::Failure(db::jetDescription(db::jet::NoCurrentRecord), db::jet::NoCurrentRecord);
        // The later numbers go to their negatives first and come back one
        // lower, so no step of the update meets a number still in use.
        if (!m_Dtb.execute("UPDATE " + table + " SET COM_NUM_REGISTRO = -(COM_NUM_REGISTRO - 1) WHERE COM_NUM_REGISTRO > " + above,
                           error))
            raise(error);
        // Finds the moved records by their sign alone, so COM_NUM_REGISTRO must hold no negative
        // numbers outside this transaction.
        if (!m_Dtb.execute("UPDATE " + table + " SET COM_NUM_REGISTRO = -COM_NUM_REGISTRO WHERE COM_NUM_REGISTRO < 0", error))
            raise(error);
        if (!transaction.commit(error)) raise(error);
        return true;
    });
    MensajeProceso("");
    return ok;
}

// Meant for queries that give a single value: the first column of the only row. A closed book, a
// failed query, a row count other than one and a value without digits all give 0. Places in a
// collection count from 1.
std::int32_t clsLibroFacturas::lngPrimerNumero(const std::string& p_strSQL)
{
    const runtime::CollectionPtr rows = colConsultaBD(p_strSQL);
    if (!rows || rows->count() != 1) return 0;
    const runtime::Variant* row = rows->find(1);
    return row && row->collectionPtr() ? leadingNumber(itemText(*row->collectionPtr(), 1)) : 0;
}

std::string clsLibroFacturas::strPrimerTexto(const std::string& p_strSQL)
{
    const runtime::CollectionPtr rows = colConsultaBD(p_strSQL);
    if (!rows || rows->count() != 1) return {};
    const runtime::Variant* row = rows->find(1);
    return row && row->collectionPtr() ? itemText(*row->collectionPtr(), 1) : std::string();
}

// MAX over an empty table still gives one row, without a value, so the result is 0.
std::int32_t clsLibroFacturas::lngCalcularMaximo(const std::string& p_strTabla)
{
    return lngPrimerNumero("SELECT MAX(COM_NUM_REGISTRO) FROM " + db::quoteSqlName(p_strTabla));
}

std::int32_t clsLibroFacturas::lngCalcularMinimo(const std::string& p_strTabla)
{
    return lngPrimerNumero("SELECT MIN(COM_NUM_REGISTRO) FROM " + db::quoteSqlName(p_strTabla));
}

// An empty text can mean an empty column, no such record or a failed query. Only the table name
// needs quoting, as the number is built from an integer.
std::string clsLibroFacturas::strModificadoPan(const std::string& p_strTabla, std::int32_t p_lngNumRegistro)
{
    return strPrimerTexto("SELECT COM_MODIFICADO_PAN FROM " + db::quoteSqlName(p_strTabla) +
                          " WHERE COM_NUM_REGISTRO = " + std::to_string(p_lngNumRegistro));
}

std::string clsLibroFacturas::strFacturaSuplida(const std::string& p_strTabla, std::int32_t p_lngNumRegistro)
{
    return strPrimerTexto("SELECT COM_SUPLIDOS FROM " + db::quoteSqlName(p_strTabla) +
                          " WHERE COM_NUM_REGISTRO = " + std::to_string(p_lngNumRegistro));
}

// Gives count and totals for each book of the catalogue, filed under KEY. It is all or nothing: if
// the totals of one book cannot be read, the result is null and not a summary with a book left
// out.
runtime::CollectionPtr clsLibroFacturas::colResumenDeclaracion()
{
    if (!m_booConectado) return nullptr;
    runtime::CollectionPtr summary = runtime::Collection::create();
    bool failed = false;
    const bool ran = platform::guarded("colResumenDeclaracion", [&] {
        clsGestorLibros catalogue;
        const runtime::CollectionPtr books = catalogue.colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *books) {
            const runtime::Collection& entry = *item.collectionPtr();
            const std::string object = itemText(entry, "OBJETO");
            const std::string table = db::quoteSqlName(itemText(entry, "TABLA"));
            const std::string key = itemText(entry, "KEY");

            std::int32_t count = 0;
            runtime::Collection counted;
            if (QLG_BAS::booConsultaBaseDatos(&m_Dtb, counted, "SELECT COUNT(*) FROM " + table) && counted.count() > 0)
                count = leadingNumber(itemText(*counted.find(1)->collectionPtr(), 1));

            auto fields = runtime::Collection::create();
            const auto addField = [&](const char* name, bool enabled) {
                auto field = runtime::Collection::create();
                field->add(runtime::Variant(name), "CAMPO");
                field->add(runtime::Variant(enabled), "ENABLED");
                fields->add(runtime::Variant(field), name);
            };
            addField("COM_BASE_IMPONIBLE", true);
            addField("COM_CUOTA_IMPUESTO", true);
            addField("COM_IMPORTE_TOTAL_FACTURA", true);
            addField("COM_BASE_IMPONIBLE_COSTE", true);
            // The last four fields each belong to one kind of book. Elsewhere they are left out of
            // the SELECT but stay in the definition, so every book has the same eight totals, with
            // "0" for those that do not apply.
            addField("EXP_RECARGO_EQ_CUOTA", object == "LF_EXP");
            addField("REC_CUOTA_DEDUCIBLE", object == "LF_REC");
            addField("BIN_REGUL_ANUAL", object == "LF_BIN");
            addField("BIN_REGUL_DEDUCCION", object == "LF_BIN");

            std::string select;
            for (const runtime::Variant& f : *fields) {
                const runtime::Collection& field = *f.collectionPtr();
                bool enabled = false;
                field.find("ENABLED")->tryGetBoolean(enabled);
                if (!enabled) continue;
                const std::string name = itemText(field, "CAMPO");
                if (!select.empty()) select += ", ";
                // For LF_EXP this gives five sums, the four common ones and EXP_RECARGO_EQ_CUOTA.
                // The prefix SUMA_ is the key by which the value is looked up in the row below, so
                // both must change together.
                select.append("SUM(").append(name).append(") AS SUMA_").append(name);
            }
            runtime::Collection totals;
            if (!QLG_BAS::booConsultaBaseDatos(&m_Dtb, totals, "SELECT " + select + " FROM " + table)) failed = true;
            // The flag is not reset, so after one failure no further book is added.
            if (failed) continue;
            // row points into totals and is valid only within this pass of the loop.
            const runtime::Collection* row = totals.count() > 0 ? totals.find(1)->collectionPtr() : nullptr;

            auto book = runtime::Collection::create();
            for (const runtime::Variant& f : *fields) {
                const runtime::Collection& field = *f.collectionPtr();
                const std::string name = itemText(field, "CAMPO");
                bool enabled = false;
                field.find("ENABLED")->tryGetBoolean(enabled);
                book->add(runtime::Variant(enabled && row ? itemText(*row, "SUMA_" + name) : std::string("0")), name);
            }
            book->add(runtime::Variant::makeLong(count), "NUM_REGISTROS");
            book->add(item, "DATOS_TIPO_LIBRO");
            book->add(runtime::Variant(fields), "DEFINICION");
            // Filed under KEY and not the letter, so the R book is found as "LF_REC" and the S
            // book as "LF_REC_IGIC".
            summary->add(runtime::Variant(book), key);
        }
    });
    return ran && !failed ? summary : nullptr;
}

}  // namespace books
