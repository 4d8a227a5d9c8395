// The error manager: loading of the catalogue, lookups and severity codes.
#include "messages/clsGestorErrores.h"

#include "base/QLG_BAS.h"
#include "base/QLG_COL.h"
#include "messages/MessagesSupport.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetSql.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

// Loads the error catalogue and the object and field descriptions into two collections, then
// answers lookups from them without going back to the database. booInicializar normalises the
// settings, registers the year and runs the two loads inside one read transaction; the field table
// is read for the first object and shared by the rest. A load that meets a fault reports false but
// keeps what it had already added. Placeholders are replaced while loading, so the year must be
// registered before the first row is read.
const std::string kGRAVE = "GRAVE";
const std::string kAVISO = "AVISO";
const std::string kMENSAJE = "MENSAJE";
const std::string kCampoAviso = "$AVISO";
const std::string kCampoGeneral = "$GENERAL";

// A column's text of a query row; every value of the query procedure is a text.
std::string rowText(const runtime::Collection& row, const char* column)
{
    // A missing column, or a value with no text form, goes through platform::check as a failure,
    // so callers run this under platform::guarded.
    runtime::Variant value;
    runtime::Error error;
    platform::check(row.item(runtime::Collection::Index(column), value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

// A whole-number column: an empty or non-numeric text is a failure.
std::int32_t rowNumber(const runtime::Collection& row, const char* column)
{
    const std::string text = rowText(row, column);
    std::int32_t number = 0;
    runtime::Error error;
    platform::check(runtime::Variant(text).toLong(number, &error), error);
    return number;
}

void notice(const std::string& text, const std::string& title)
{
    platform::MsgBox(text, platform::vb::Information, title);
}

// The name as the field table's column compares it: SQLite's NOCASE folds
// ASCII letters only.
std::string asciiUpper(std::string text)
{
    // Bytes outside a to z stay as they are, accented letters included. For 'd' the sum is 100 -
    // 97 + 65 = 68, which is 'D'.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

clsGestorErrores::clsGestorErrores() = default;

// Only the settings are filled in here; both collections stay empty until booInicializar runs.
// Creating the manager with make_shared also meets the condition objCrearListaErrores has for
// shared_from_this.
std::shared_ptr<clsGestorErrores> clsGestorErrores::forProgramTables(const std::string& p_strBDL)
{
    auto manager = std::make_shared<clsGestorErrores>();
    manager->strTablaErrores("LISTA_ERRORES");
    manager->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    manager->strTablaObjetos("OBJETOS");
    manager->strBDL(p_strBDL);
    return manager;
}

clsGestorErrores::~clsGestorErrores()
{
    // An exception that left a destructor would end the program, so the release runs under
    // platform::quietly.
    platform::quietly([&] {
        m_colErrores.reset();
        m_colObjetos.reset();
        m_variables.reset();
    });
}

// ---- loading ------------------------------------------------------------------

bool clsGestorErrores::booInicializar(std::int32_t p_lngEjercicio, db::Database* p_dtbLectura)
{
    // A fault in the settings or the year is remembered in `failed` but does not stop the reading,
    // so the catalogue's own faults are reported in the same run. The final result is still false.
    const std::string title = "Inicializar Gestor de Errores";
    bool failed = false;
    if (!platform::guarded(title, [&] {
            m_strTablaErrores = runtime::trimUpper(m_strTablaErrores);
            m_strTablaObjetos = runtime::trimUpper(m_strTablaObjetos);
            m_strTablaMaestroObjetos = runtime::trimUpper(m_strTablaMaestroObjetos);
            // A path keeps its letters: file names are matched as they are written.
            m_strBDL = runtime::trim(m_strBDL);
        }))
        failed = true;
    // A year of zero or less registers no EJERCICIO variable. With 2024 the variable holds "2024"
    // for every text replaced afterwards.
    if (p_lngEjercicio > 0) {
        if (!platform::guarded(title, [&] {
                m_variables->booAgregarVariable("EJERCICIO", std::to_string(p_lngEjercicio));
            }))
            failed = true;
    }

    // The reading stands first in the condition so that it runs even when `failed` is already set;
    // the other way round, && would skip it.
    if (p_dtbLectura) return booLeerCatalogo(*p_dtbLectura) && !failed;
    db::Database dtb;
    if (!booAbrirBDL(dtb)) return false;
    // The result is kept in a variable so that the file opened here is closed before returning,
    // whether the reading succeeded or not. The read transaction has ended by then, as it lives
    // inside booLeerCatalogo.
    const bool read = booLeerCatalogo(dtb);
    CerrarBD(dtb);
    return read && !failed;
}

bool clsGestorErrores::booLeerCatalogo(db::Database& p_dtb)
{
    const std::string title = "Inicializar Gestor de Errores";
    // One transaction spans both loads, so errors, objects and fields come from the same state of
    // the database. It ends when this method returns, before a caller closes the connection.
    const db::ReadTransaction reading(p_dtb);
    bool ok = true;
    // The two loads are independent: the objects are read even when the errors failed, and one
    // false is enough to make the whole result false.
    if (!platform::guarded(title, [&] { return booCargarErrores(p_dtb); })) ok = false;
    if (!platform::guarded(title, [&] { return booCargarObjetos(p_dtb); })) ok = false;
    return ok;
}

bool clsGestorErrores::booAbrirBDL(db::Database& p_dtb)
{
    return platform::guarded("Abrir Base Datos", [&] {
        db::OpenOptions options;
        // The catalogue is only read, so the file is opened read-only and without exclusive use,
        // leaving it open to other readers.
        options.readOnly = true;
        options.exclusive = false;
        db::Error error;
        if (!p_dtb.open(m_strBDL, options, error)) platform::raiseFailure(error);
    });
}

void clsGestorErrores::CerrarBD(db::Database& p_dtb)
{
    platform::guarded("CerrarBD", [&] { p_dtb.close(); });
}

bool clsGestorErrores::booCargarErrores(db::Database& p_dtb)
{
    const std::string title = "Cargar Errores";
    // `ok` carries the faults found by the checks inside the lambda, which leave it with a plain
    // return. Such a return is no failure for platform::guarded, so both results are needed.
    bool ok = true;
    // A failure raised on the way fails the loading as well.
    if (!platform::guarded(title, [&] {
            const std::string& table = m_strTablaErrores;
            // The table is tested first so that a wrong name gives a box naming the table instead
            // of a failed query.
            if (!QLG_BAS::booExisteTabla(&p_dtb, table)) {
                notice(runtime::systemText("messages.noErrorTable", {table}), title);
                ok = false;
                return;
            }
            const std::string sql =
                "SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM " + db::quoteSqlName(table) + " ORDER BY ORDEN";
            runtime::Collection rows;
            if (!QLG_BAS::booConsultaBaseDatos(&p_dtb, rows, sql)) {
                notice(runtime::systemText("messages.queryFailed", {sql}), title);
                ok = false;
                return;
            }
            // The collection may have been replaced by a caller: without one
            // nothing can be held, which is the loading's failure.
            if (!m_colErrores) platform::raiseFailure(runtime::err::ObjectNotSet);
            // After a value that cannot be converted the rows are still checked,
            // but none is added any more.
            bool conversionFailed = false;
            for (const runtime::Variant& item : rows) {
                const runtime::Collection* row = item.collectionPtr();
                if (!row) continue;
                auto definition = std::make_shared<clsDefError>();
                // Each row has its own guard, so a bad value gives its box here and the loop goes
                // on to the severity check.
                if (!platform::guarded(title, [&] {
                        definition->lngCodigo = rowNumber(*row, "CODIGO");
                        definition->strDesCas = m_variables->strReemplazarVariables(rowText(*row, "TXT_CAS"));
                        definition->strDesEus = m_variables->strReemplazarVariables(rowText(*row, "TXT_EUS"));
                        definition->lngOrden = rowNumber(*row, "ORDEN");
                    })) {
                    conversionFailed = true;
                    ok = false;
                }
                std::string kind;
                // The severity is read under a separate guard because it must be checked even
                // after the other columns failed. If this read fails, `kind` stays empty, the
                // check below refuses it and the loading stops.
                platform::guarded(title, [&] { kind = rowText(*row, "TIPO"); });
                if (!definition->booValidarTipoError(kind)) {
                    notice(runtime::systemText("messages.badErrorKind", {runtime::toUpper(kind)}), title);
                    ok = false;
                    return;
                }
                // The text is stored exactly as read, although the check above ignored case and
                // blanks. booRegistroEsDelTipo compares this stored form letter by letter, while
                // the booEs tests of clsDefError normalise it first.
                definition->strTipo = kind;
                if (conversionFailed) continue;
                // The key is the plain decimal code without padding, "12" for code 12; objDefError
                // builds its key in the same way, and the two must stay alike.
                const std::string key = std::to_string(definition->lngCodigo);
                // Codes must be unique. A repeated one ends the loading, and the entries added
                // before it stay in the collection.
                if (QLG_COL::booExisteClave(key, *m_colErrores)) {
                    notice(runtime::systemText("messages.errorCodeTwice", {key, table}), title);
                    ok = false;
                    return;
                }
                runtime::Error error;
                platform::check(m_colErrores->add(runtime::Variant(definition), key, &error), error);
            }
        }))
        ok = false;
    return ok;
}

bool clsGestorErrores::booCargarObjetos(db::Database& p_dtb)
{
    const std::string title = "Cargar Objetos - Campos";
    bool ok = true;
    // A failure raised on the way fails the loading as well.
    if (!platform::guarded(title, [&] {
            const std::string& table = m_strTablaMaestroObjetos;
            if (!QLG_BAS::booExisteTabla(&p_dtb, table)) {
                notice(runtime::systemText("messages.noMasterTable", {table}), title);
                ok = false;
                return;
            }
            const std::string sql =
                "SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM " + db::quoteSqlName(table) + " ORDER BY ORDEN";
            runtime::Collection rows;
            if (!QLG_BAS::booConsultaBaseDatos(&p_dtb, rows, sql)) {
                notice(runtime::systemText("messages.queryFailed", {sql}), title);
                ok = false;
                return;
            }
            if (!m_colObjetos) platform::raiseFailure(runtime::err::ObjectNotSet);
            // Holds the field rows for the length of this load. It starts null and is filled by
            // colCargarCampos for the first object, so a master table without rows never causes
            // the field table to be read.
            std::unique_ptr<FieldRows> fieldRows;
            bool conversionFailed = false;
            for (const runtime::Variant& item : rows) {
                const runtime::Collection* row = item.collectionPtr();
                if (!row) continue;
                auto definition = std::make_shared<clsDefObjeto>();
                if (!platform::guarded(title, [&] {
                        definition->strNombre = rowText(*row, "OBJETO");
                        definition->strDesCas = m_variables->strReemplazarVariables(rowText(*row, "DES_CAS"));
                        definition->strDesEus = m_variables->strReemplazarVariables(rowText(*row, "DES_EUS"));
                        definition->lngOrden = rowNumber(*row, "ORDEN");
                    })) {
                    conversionFailed = true;
                    ok = false;
                }
                // The fields are fetched even for a row whose values failed to convert, so faults
                // in them are reported too. Null means a failure and stops the load; an object
                // that simply has no fields gets an empty collection.
                runtime::CollectionPtr fields = colCargarCampos(p_dtb, definition->strNombre, fieldRows);
                if (!fields) {
                    ok = false;
                    return;
                }
                definition->colCampos = fields;
                if (conversionFailed) continue;
                // Tested before adding so that a repeated name gives a box with the object and the
                // table, and ends the load.
                if (QLG_COL::booExisteClave(definition->strNombre, *m_colObjetos)) {
                    notice(runtime::systemText("messages.objectTwice", {definition->strNombre, table}), title);
                    ok = false;
                    return;
                }
                runtime::Error error;
                platform::check(m_colObjetos->add(runtime::Variant(definition), definition->strNombre, &error),
                                   error);
            }
        }))
        ok = false;
    return ok;
}

// Every field of every object in one statement, in the order of ORDEN, so
// each object's rows keep that order.
bool clsGestorErrores::booLeerCampos(db::Database& p_dtb, FieldRows& p_filas)
{
    const std::string title = "Cargar Campos";
    const std::string& table = m_strTablaObjetos;
    if (!QLG_BAS::booExisteTabla(&p_dtb, table)) {
        notice(runtime::systemText("messages.noObjectTable", {table}), title);
        return false;
    }
    const std::string sql =
        "SELECT OBJETO, CAMPO, DES_CAS, DES_EUS, ORDEN FROM " + db::quoteSqlName(table) + " ORDER BY ORDEN";
    runtime::Collection rows;
    // `read` stays false both when the query reports an error and when a failure is raised inside
    // it, so the two cases lead to the same box and result.
    bool read = false;
    platform::guarded(title, [&] { read = QLG_BAS::booConsultaBaseDatos(&p_dtb, rows, sql); });
    if (!read) {
        notice(runtime::systemText("messages.queryFailed", {sql}), title);
        return false;
    }
    for (const runtime::Variant& item : rows) {
        runtime::CollectionPtr row;
        // An item that is not a collection is passed over without failing the load.
        if (!item.tryGetCollection(row) || !row) continue;
        // A row whose object cannot be read as a text belongs to no object.
        const runtime::Variant* object = row->find(runtime::Collection::Index("OBJETO"));
        std::string name;
        if (!object || !object->toString(name)) continue;
        // Rows are appended as they arrive, which keeps the ORDEN sequence within each group.
        // "Declarante" and "DECLARANTE" fall under the same key, and the lookup in colCargarCampos
        // must fold names with the same function.
        p_filas[asciiUpper(name)].push_back(row);
    }
    return true;
}

runtime::CollectionPtr clsGestorErrores::colCargarCampos(db::Database& p_dtb, const std::string& p_strObjeto,
                                                         std::unique_ptr<FieldRows>& p_filas)
{
    const std::string title = "Cargar Campos";
    runtime::CollectionPtr fields;
    // `fields` is assigned as the last step, so an early return or a raised failure leaves it
    // null, which the caller takes as the signal to stop.
    platform::guarded(title, [&] {
        const std::string object = runtime::trimUpper(p_strObjeto);
        const std::string& table = m_strTablaObjetos;
        if (!p_filas) {
            auto read = std::make_unique<FieldRows>();
            // The rows go into a local map first and are handed over only when complete, so
            // p_filas is never left half filled.
            if (!booLeerCampos(p_dtb, *read)) return;
            p_filas = std::move(read);
        }
        auto collected = runtime::Collection::create();
        // The map is searched with find, as operator[] would add an empty group for every object
        // without fields.
        const auto found = p_filas->find(asciiUpper(object));
        if (found != p_filas->end()) {
            for (const runtime::CollectionPtr& row : found->second) {
                auto field = std::make_shared<clsDefCampo>();
                field->strNombre = rowText(*row, "CAMPO");
                field->strDesCas = rowText(*row, "DES_CAS");
                field->strDesEus = rowText(*row, "DES_EUS");
                field->lngOrden = rowNumber(*row, "ORDEN");
                // Field names must be unique within one object; the same name may appear under
                // another object, since `collected` is new for each call.
                if (QLG_COL::booExisteClave(field->strNombre, *collected)) {
                    notice(runtime::systemText("messages.fieldTwice", {field->strNombre, object, table}), title);
                    return;
                }
                runtime::Error error;
                platform::check(collected->add(runtime::Variant(field), field->strNombre, &error), error);
            }
        }
        fields = collected;
    });
    return fields;
}

// ---- lookups ------------------------------------------------------------------

std::shared_ptr<clsDefError> clsGestorErrores::objDefError(std::int32_t p_lngCodigoError) const
{
    // The code is turned into a text so that the collection is searched by key. A number could be
    // taken as a position: code 3 is not the third entry.
    const std::string key = std::to_string(p_lngCodigoError);
    if (m_colErrores) {
        if (const runtime::Variant* item = m_colErrores->find(runtime::Collection::Index(key))) {
            if (auto definition = item->objectAs<clsDefError>()) return definition;
        }
    }
    // Reached when the collection is null, when the code is absent and when the item is of another
    // type. The table name is put in capitals here because booInicializar may not have normalised
    // it yet.
    notice(runtime::systemText("messages.noSuchError", {key, runtime::toUpper(m_strTablaErrores)}),
           "Propiedad Obtener Error");
    return nullptr;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(std::string& p_strNombreObjeto) const
{
    // The caller's own variable is rewritten before the search, so it comes back normalised even
    // when the object is not found.
    p_strNombreObjeto = runtime::trimUpper(p_strNombreObjeto);
    if (m_colObjetos) {
        if (const runtime::Variant* item = m_colObjetos->find(runtime::Collection::Index(p_strNombreObjeto))) {
            if (auto definition = item->objectAs<clsDefObjeto>()) return definition;
        }
    }
    notice(runtime::systemText("messages.noSuchObject", {p_strNombreObjeto, runtime::toUpper(m_strTablaObjetos)}),
           "Propiedad Obtener Objeto");
    return nullptr;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(const std::string& p_strNombreObjeto) const
{
    // The copy is not const, so the call picks the overload above and leaves the caller's text
    // untouched.
    std::string name = p_strNombreObjeto;
    return objDefObjeto(name);
}

std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(std::string& p_strNombreObjeto,
                                                           std::string& p_strNombreCampo) const
{
    p_strNombreObjeto = runtime::trimUpper(p_strNombreObjeto);
    // The field name is normalised before the object is looked up; otherwise an unknown object
    // would return with the caller's field name unchanged.
    p_strNombreCampo = runtime::trimUpper(p_strNombreCampo);
    const std::shared_ptr<clsDefObjeto> object = objDefObjeto(p_strNombreObjeto);
    // objDefObjeto has already shown its box, so nothing more is reported here; an unknown field
    // gets its box from objCampo.
    if (!object) return nullptr;
    return object->objCampo(p_strNombreCampo);
}

std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(const std::string& p_strNombreObjeto,
                                                           const std::string& p_strNombreCampo) const
{
    // Both copies must be non-const for the overload above to be chosen; one const argument would
    // lead back to this method.
    std::string object = p_strNombreObjeto;
    std::string field = p_strNombreCampo;
    return objDefCampo(object, field);
}

// ---- lists and codes ------------------------------------------------------------

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores()
{
    std::shared_ptr<clsListaErrores> list;
    platform::guarded("Crear Lista Errores", [&] {
        // shared_from_this throws if no shared_ptr holds the manager. The guard takes that
        // failure, and `list` stays null.
        list = std::make_shared<clsListaErrores>(shared_from_this());
    });
    return list;
}

bool clsGestorErrores::booCampoGenerico(const std::string& p_strCampo) const
{
    // A text such as " $aviso " is normalised to "$AVISO" and accepted; an empty name matches
    // neither constant.
    const std::string name = runtime::trimUpper(p_strCampo);
    return name == kCampoAviso || name == kCampoGeneral;
}

// These accessors return references to constants of this file, which live as long as the program,
// so no caller depends on the manager's lifetime.
const std::string& clsGestorErrores::strCodigoGRAVE() const { return kGRAVE; }
const std::string& clsGestorErrores::strCodigoAVISO() const { return kAVISO; }
const std::string& clsGestorErrores::strCodigoMENSAJE() const { return kMENSAJE; }
const std::string& clsGestorErrores::strCampoGenerico_Aviso() const { return kCampoAviso; }
const std::string& clsGestorErrores::strCampoGenerico_Error() const { return kCampoGeneral; }

bool clsGestorErrores::booRegistroEsDelTipo(const clsRegError& p_objRegistro, const std::string& p_strTipo) const
{
    // A code missing from the catalogue makes objDefError show its box, and the answer is then
    // false for every severity. Asking the three questions below about such an entry shows the box
    // three times.
    const std::shared_ptr<clsDefError> definition = objDefError(p_objRegistro.lngCodigo);
    return definition && definition->strTipo == p_strTipo;
}

bool clsGestorErrores::booRegistroEsGrave(const clsRegError& p_objRegistro) const
{
    return booRegistroEsDelTipo(p_objRegistro, kGRAVE);
}

bool clsGestorErrores::booRegistroEsAviso(const clsRegError& p_objRegistro) const
{
    return booRegistroEsDelTipo(p_objRegistro, kAVISO);
}

bool clsGestorErrores::booRegistroEsMensaje(const clsRegError& p_objRegistro) const
{
    return booRegistroEsDelTipo(p_objRegistro, kMENSAJE);
}
