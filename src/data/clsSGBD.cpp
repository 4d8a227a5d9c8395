// The storage worker: statements, row reading, stored queries, design check.
// Names written into statements are bracketed through the database layer's
// quoting, so a name holding "]" stays one name.
#include "data/clsSGBD.h"

#include <vector>

#include "base/QLG_BAS.h"
#include "data/DataSupport.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

namespace data {
namespace {

std::string designTitle() { return runtime::systemText("data.titleDesignCheck"); }

// Turns a null database into a failure, so it must be called inside guarded, quietly or a similar
// wrapper that catches it.
db::Database& database(db::Database* p_Dtb)
{
    if (!p_Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *p_Dtb;
}

// A name of a design list in its SQL form ([NAME]) as the database stores it.
std::string unbracketed(const std::string& name)
{
    std::string text = runtime::trim(name);
    // The length test keeps a lone "[" from being cut. [A]]B] becomes A]B, the reverse of the
    // doubling done when a name is bracketed, and a name without brackets is only trimmed.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        text = runtime::replaceAll(text.substr(1, text.size() - 2), "]]", "]");
    return text;
}

bool containsNoCase(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& candidate : names)
        if (runtime::equalsNoCase(candidate, name)) return true;
    return false;
}

// Where each asked column sits in the statement's row, found once for all the
// rows; rows then read their cells by place instead of by name. Usable only
// when every name is a plain text the statement has.
struct ColumnPlaces {
    // ready means that the search has been made, usable that it found every column. The two differ
    // when a name is missing: the search is then not repeated for each row, and every row is read
    // the long way.
    bool ready = false;
    bool usable = false;
    bool keyed = false;
    // The three lists run in step, one element per asked column in the order asked. keys and
    // hashes are filled only when keyed is set.
    std::vector<int> places;
    std::vector<std::string> keys;
    std::vector<std::size_t> hashes;

    void find(const db::Recordset& rs, const runtime::Collection& campos, bool indexar)
    {
        ready = true;
        keyed = indexar;
        for (const runtime::Variant& item : campos) {
            std::string name;
            // Leaving early keeps usable false. The places found so far stay in the list, but read
            // tests usable before it touches them.
            if (item.isObject() || !item.toString(name)) return;
            const int place = rs.fieldIndex(name);
            if (place < 0) return;
            places.push_back(place);
            if (keyed) {
                // The hash is taken before the name is moved into keys; the other way round it
                // would be the hash of a moved-from text.
                hashes.push_back(runtime::Collection::keyHash(name));
                keys.push_back(std::move(name));
            }
        }
        usable = true;
    }

    // The row's cells as booObtenerValores gives them; false, with the row
    // left to be read again, when any cell cannot be read or kept.
    bool read(const db::Recordset& rs, runtime::Collection& row) const
    {
        if (!usable) return false;
        row.reserve(places.size());
        runtime::Variant value;
        for (std::size_t i = 0; i < places.size(); ++i) {
            std::string cell;
            // Returning here can leave the row partly filled. The caller then uses
            // booObtenerValores, which clears the row before it starts again.
            if (!readCell(rs, places[i], value, cell)) return false;
            runtime::Variant text(std::move(cell));
            if (!(keyed ? row.add(std::move(text), keys[i], hashes[i]) : row.add(std::move(text)))) return false;
        }
        return true;
    }

    // One cell trimmed, as booObtenerValores reads it: a stored text straight
    // from the statement, any other value through its Variant.
    static bool readCell(const db::Recordset& rs, int place, runtime::Variant& value, std::string& cell)
    {
        // stored is only a view of text held by the statement, so the trimmed part is copied into
        // cell at once, before the recordset moves on.
        std::string_view stored;
        if (rs.storedText(place, stored)) {
            cell.assign(runtime::trimView(stored));
            return true;
        }
        db::Error error;
        // The error text is dropped on purpose of the return value: false sends the caller to its
        // slower path, which raises or reports an error of its own.
        if (!rs.value(place, value, error)) return false;
        cell = QLG_BAS::valueText(std::move(value));
        // kept points into cell itself, so the trimmed text is built as a new string before it
        // replaces cell. When nothing was trimmed the copy is saved.
        const std::string_view kept = runtime::trimView(cell);
        if (kept.size() != cell.size()) cell = std::string(kept);
        return true;
    }
};

}  // namespace

// Reading rows and running stored queries do not write m_lngError, so they may come between a
// failed statement and this question.
bool clsSGBD::booClaveDuplicada() const { return m_lngError == db::jet::DuplicateKey; }

bool clsSGBD::booRecuperarDatos_Extendida(db::Database* p_Dtb, runtime::Collection& p_Campos,
                                          runtime::Collection& p_Tablas, const std::string& p_strWhere,
                                          runtime::Collection& p_CamposOrdenacion, runtime::Collection& p_Datos,
                                          const std::string& p_strSQL, bool p_booIndexar)
{
    // Declared outside the guarded block so that the close after it runs on every way out,
    // failures included.
    db::Recordset rs;
    const bool ok = platform::guarded("booRecuperarDatos", [&] {
        // Cleared before anything can fail, so rows of an earlier read are not taken for new ones.
        // When a later row fails, the rows read before it stay here although the result is false.
        p_Datos.clear();
        // A ready statement takes precedence: p_Tablas, p_strWhere and p_CamposOrdenacion are then
        // not used. An empty text from strConstruirSELECT means that the building failed.
        const std::string sql =
            p_strSQL.empty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSQL;
        if (sql.empty()) return false;
        if (!booConsulta(p_Dtb, sql, rs)) return false;

        bool rowFailed = false;
        db::Error error;
        ColumnPlaces places;
        while (!rs.isEOF()) {
            // An empty column list is filled from the statement on the first row, in the caller's
            // own collection. It must happen before the places are searched, which go by this
            // list. A result without rows leaves it empty.
            if (p_Campos.count() == 0)
                for (const std::string& name : rs.fieldNames()) p_Campos.add(runtime::Variant(name));
            if (!places.ready) places.find(rs, p_Campos, p_booIndexar);
            runtime::CollectionPtr row = runtime::Collection::create();
            // A row the places cannot read whole is read again the long way,
            // which tells the user which column failed.
            if (!places.read(rs, *row) && !booObtenerValores(rs, p_Campos, *row, p_booIndexar)) {
                // The records after a failed row are passed over.
                rowFailed = true;
                break;
            }
            p_Datos.add(runtime::Variant(row));
            // A failed move raises instead of ending the loop, so a read cut short is not returned
            // as a complete one.
            if (!rs.moveNext(error)) platform::raiseFailure(error);
        }
        return !rowFailed;
    });
    rs.close();
    return ok;
}

// The quick reading for code lists: no row collections, just one flat list with as many texts per
// row as there are columns. Failures in opening or reading return false without a message, because
// the caller then reads the long way, which reports them.
bool clsSGBD::booLeerTextos(db::Database* p_Dtb, const runtime::Collection& p_Campos,
                            const runtime::Collection& p_Tablas, const runtime::Collection& p_CamposOrdenacion,
                            std::vector<std::string>& p_Textos)
{
    p_Textos.clear();
    // A null database is refused here quietly; the long way then raises "object not set" for it.
    if (!p_Dtb || p_Campos.count() == 0) return false;
    // Only plain names, which neither the statement nor the places below
    // can refuse.
    for (const runtime::Collection* list : {&p_Campos, &p_Tablas, &p_CamposOrdenacion})
        for (const runtime::Variant& item : *list)
            if (!item.stringPtr()) return false;
    const std::string sql = strConstruirSELECT(p_Campos, p_Tablas, std::string(), p_CamposOrdenacion);
    db::Recordset rs;
    db::Error error;
    // From here on a false result can leave p_Textos holding some of the rows, so the caller must
    // not use it then.
    if (sql.empty() || !p_Dtb->openRecordset(sql, rs, error, db::RecordsetType::ForwardOnly)) return false;
    std::vector<int> places;
    places.reserve(static_cast<std::size_t>(p_Campos.count()));
    for (const runtime::Variant& item : p_Campos) {
        // The places are searched before the loop, so a missing column is found even when the
        // statement gives no rows.
        const int place = rs.fieldIndex(*item.stringPtr());
        if (place < 0) return false;
        places.push_back(place);
    }
    runtime::Variant value;
    while (!rs.isEOF()) {
        for (const int place : places) {
            // The text is added first and filled in place. The reference is good only until the
            // next emplace_back, which may move the list.
            std::string& cell = p_Textos.emplace_back();
            if (!ColumnPlaces::readCell(rs, place, value, cell)) return false;
        }
        if (!rs.moveNext(error)) return false;
    }
    return true;
}

bool clsSGBD::booRecuperarDatos(db::Database* p_Dtb, runtime::Collection& p_Campos, runtime::Collection& p_Tablas,
                                const std::string& p_strWhere, runtime::Collection& p_CamposOrdenacion,
                                runtime::Collection& p_Datos, const std::string& p_strSQL)
{
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSQL,
                                       false);
}

// Gives the names bracketed and separated by commas: A and B become [A],[B]. The same list serves
// columns, tables and order columns, and an empty collection gives "".
std::string clsSGBD::strListaCampos(const runtime::Collection& p_Lista)
{
    std::string list;
    for (std::int32_t i = 1; i <= p_Lista.count(); ++i) {
        platform::guarded("Lista Campos", [&] {
            // The name is built before the comma is written, so an item that fails leaves no stray
            // comma behind. Each item has its own guard, and the loop goes on with the next one.
            const std::string name = db::quoteSqlName(detail::itemText(p_Lista, i));
            if (!list.empty()) list += ",";
            list += name;
        });
    }
    return list;
}

std::string clsSGBD::strConstruirSELECT(const runtime::Collection& p_Campos, const runtime::Collection& p_Tablas,
                                        const std::string& p_strWhere,
                                        const runtime::Collection& p_CamposOrdenacion)
{
    std::string sql;
    platform::guarded("Construir SELECT", [&] {
        const std::string columns = strListaCampos(p_Campos);
        const std::string from = "FROM " + strListaCampos(p_Tablas);
        // The caller gives the condition without the word WHERE; a blank one leaves the clause
        // out.
        const std::string where = runtime::trim(p_strWhere).empty() ? std::string() : "WHERE " + p_strWhere;
        const std::string order =
            p_CamposOrdenacion.count() > 0 ? "ORDER BY " + strListaCampos(p_CamposOrdenacion) : std::string();
        // Columns A and B of table T ordered by A give SELECT DISTINCT [A],[B] FROM [T] and ORDER
        // BY [A], with an extra blank where the condition would be. sql is set in this last step,
        // so a failure before it returns "".
        sql = runtime::trim("SELECT DISTINCT " + columns + " " + from + " " + where + " " + order);
    });
    return sql;
}

bool clsSGBD::booObtenerValores_Extendida(const db::Recordset& p_rs, const runtime::Collection& p_Campos,
                                          runtime::Collection& p_Fila, bool p_booIndexar)
{
    // Needed because the row may come half filled from ColumnPlaces::read.
    p_Fila.clear();
    bool failed = false;
    for (std::int32_t i = 1; i <= p_Campos.count(); ++i) {
        std::string name;
        // The name goes into the title of the guard, so the report of a failure says which column
        // it was.
        if (const runtime::Variant* item = p_Campos.find(i)) item->toString(name);
        const bool ok = platform::guarded("booObtenerValores '" + name + "'", [&] {
            db::Error error;
            runtime::Variant value;
            if (!p_rs.value(name, value, error)) platform::raiseFailure(error);
            // After a failed column the loop still reads the others, so each further failing
            // column is reported too, but their texts are stored empty. The failed column itself
            // adds no item, so positions no longer match p_Campos and a row with a false result
            // must be discarded.
            std::string text = failed ? std::string() : runtime::trim(QLG_BAS::valueText(value));
            if (p_booIndexar)
                detail::addItem(p_Fila, runtime::Variant(std::move(text)), name);
            else
                p_Fila.add(runtime::Variant(std::move(text)));
        });
        if (!ok) failed = true;
    }
    return !failed;
}

bool clsSGBD::booObtenerValores(const db::Recordset& p_rs, const runtime::Collection& p_Campos,
                                runtime::Collection& p_Fila, bool p_booIndexar)
{
    return booObtenerValores_Extendida(p_rs, p_Campos, p_Fila, p_booIndexar);
}

bool clsSGBD::booConsulta(db::Database* p_Dtb, const std::string& p_strSQL, db::Recordset& p_rs)
{
    return platform::guarded("Consulta SQL", [&] {
        db::Error error;
        // The recordset is forward-only: the reading loops pass over the rows once with moveNext
        // and cannot go back. A null p_Dtb is raised by database before the open.
        if (!database(p_Dtb).openRecordset(p_strSQL, p_rs, error, db::RecordsetType::ForwardOnly))
            platform::raiseFailure(error);
    });
}

bool clsSGBD::booAbrirBaseDatos(std::shared_ptr<db::Database>& p_Dtb, const std::string& p_strBD,
                                bool p_booExclusivo, bool p_booSoloLectura, bool p_booSilencioso)
{
    db::OpenOptions options;
    options.exclusive = p_booExclusivo;
    options.readOnly = p_booSoloLectura;
    for (;;) {
        // Each try opens a new object, and p_Dtb is replaced only after success. Until then the
        // caller keeps the pointer it had, whatever the user answers.
        auto opened = std::make_shared<db::Database>();
        db::Error error;
        if (opened->open(p_strBD, options, error)) {
            p_Dtb = std::move(opened);
            return true;
        }
        // Tested before the message, so a silent open makes one try and returns.
        if (p_booSilencioso) return false;
        const int answer = platform::MsgBox(error.description, platform::vb::Exclamation + platform::vb::RetryCancel,
                                            runtime::systemText("data.titleDatabase"));
        if (answer != platform::vb::Retry) return false;
    }
}

// Stops at the first table that does not pass. With three tables and the second one missing, one
// item is left in p_Diseño. An empty list passes.
bool clsSGBD::booValidarDiseñoBaseDatos(db::Database* p_Dtb, runtime::Collection& p_Diseño)
{
    return platform::guarded(runtime::systemText("data.titleDesignValidation"), [&] {
        while (p_Diseño.count() > 0) {
            runtime::Variant item;
            runtime::Error error;
            platform::check(p_Diseño.item(1, item, &error), error);
            // Removed before it is checked, so the item that fails is gone from the list as well.
            // item was taken first because the table is still read after the removal.
            p_Diseño.remove(1);
            runtime::Collection* table = item.collectionPtr();
            if (!table || !booComprobarTabla(p_Dtb, *table)) return false;
        }
        return true;
    });
}

// A missing table, query or column is told to the user here. Any other failure, such as a null
// database or an unreadable definition, is swallowed by quietly and comes back as false without a
// message.
bool clsSGBD::booComprobarTabla(db::Database* p_Dtb, runtime::Collection& p_Tabla)
{
    return platform::quietly([&] {
        db::Database& base = database(p_Dtb);
        const std::string name = unbracketed(detail::itemText(p_Tabla, "TABLA"));
        std::vector<std::string> fields;
        std::string kind;
        db::Error error;
        // Tables are asked first, so a name that is both a table and a query is checked against
        // the table's columns.
        if (base.hasTable(name)) {
            db::TableDef table;
            if (!base.tableDef(name, table, error)) platform::raiseFailure(error);
            for (const db::FieldDef& field : table.fields) fields.push_back(field.name);
            kind = "Tabla";
        } else if (base.hasQuery(name)) {
            db::QueryDef query;
            if (!base.queryDef(name, query, error)) platform::raiseFailure(error);
            fields = query.fields;
            kind = "consulta";
        } else {
            platform::MsgBox(runtime::systemText("data.noTableOrQuery", {name}),
                             platform::vb::Information, designTitle());
            return false;
        }

        const runtime::Variant* camposItem = p_Tabla.find("CAMPOS");
        runtime::Collection* campos = camposItem ? camposItem->collectionPtr() : nullptr;
        // CAMPOS must be present and be a collection, even for a table of which only the existence
        // matters; an empty collection is enough for that.
        if (!campos) platform::raiseFailure(runtime::err::InvalidCall);
        // Columns are taken from the front and removed, so the caller's CAMPOS list ends empty
        // when all are found. After a missing one it still holds those not yet checked.
        while (campos->count() > 0) {
            const std::string field = unbracketed(detail::itemText(*campos, 1));
            campos->remove(1);
            if (!containsNoCase(fields, field)) {
                platform::MsgBox(kind == "Tabla" ? runtime::systemText("data.noFieldInTable", {field, name})
                                                 : runtime::systemText("data.noFieldInQuery", {field, name}),
                                 platform::vb::Information, designTitle());
                return false;
            }
        }
        return true;
    });
}

bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             db::Database* p_Dtb)
{
    // Reset before the statement runs, so that a success clears the duplicate key of an earlier
    // statement.
    m_lngError = 0;
    m_strError.clear();
    db::Error error;
    bool ok = false;
    // A null database goes the same way as an engine error: number and text are kept and the
    // message rules below apply to it.
    if (!p_Dtb) {
        error.number = runtime::err::ObjectNotSet;
        error.description = runtime::standardDescription(runtime::err::ObjectNotSet);
    } else {
        ok = p_Dtb->execute(p_strSQL, error);
    }
    if (ok) return true;

    m_lngError = static_cast<std::int32_t>(error.number);
    m_strError = error.description;
    // For a duplicate key with p_booMensajeError true and p_booMensajeSiDuplicado false nothing is
    // shown, and the caller learns of it through booClaveDuplicada. With p_booMensajeError false
    // the second flag has no effect.
    if (p_booMensajeError && (p_booMensajeSiDuplicado || m_lngError != db::jet::DuplicateKey))
        platform::MsgBox(m_strError + "\r\n\r\n" + p_strSQL, platform::vb::Information,
                         runtime::systemText("data.titleWriteError"));
    return false;
}

bool clsSGBD::booObtenerDatosQuery(db::Database* p_Dtb, const std::string& p_strNombreQuery,
                                   const runtime::Collection& p_colParametrosQuery,
                                   runtime::Collection& p_colResultado)
{
    constexpr const char* title = "booObtenerDatosQuery";
    bool failed = false;
    // Runs one part of the work under its own guard. A failure is remembered in failed, which is
    // not set back, but the parts that follow still run, so one call can report several failures.
    auto step = [&](auto&& work) {
        if (!platform::guarded(title, work)) failed = true;
    };

    db::QueryDef query;
    step([&] {
        db::Error error;
        if (!database(p_Dtb).queryDef(p_strNombreQuery, query, error)) platform::raiseFailure(error);
    });
    // Outside the steps, so the old result is dropped even when the query was not found.
    p_colResultado.clear();

    std::vector<db::ParameterValue> parameters;
    for (const runtime::Variant& item : p_colParametrosQuery) {
        // One step per parameter: a bad one is left out and the rest are still prepared. The query
        // is then tried with those accepted, and the final result is false in any case.
        step([&] {
            const runtime::Collection* parameter = item.collectionPtr();
            if (!parameter) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string name = detail::itemText(*parameter, "PARAMETRO");
            const runtime::Variant* value = parameter->find("VALOR");
            if (!value) platform::raiseFailure(runtime::err::InvalidCall);
            bool known = false;
            for (const auto& declared : query.parameters) known = known || runtime::equalsNoCase(declared.name, name);
            // Names are compared without regard to letter case. The test is made here so that the
            // error names the parameter which the query does not declare.
            if (!known) {
                db::Error error;
                db::fail(error, db::jet::ItemNotFound, name);
                platform::raiseFailure(error);
            }
            parameters.push_back({name, *value});
        });
    }

    db::Recordset rs;
    step([&] {
        db::Error error;
        if (!database(p_Dtb).openQuery(p_strNombreQuery, parameters, rs, error, db::RecordsetType::ForwardOnly))
            platform::raiseFailure(error);
        // Rows are keyed by the query's column names and the texts are not trimmed here, unlike
        // those of booRecuperarDatos_Extendida.
        while (!rs.isEOF()) {
            runtime::CollectionPtr row = runtime::Collection::create();
            for (int i = 0; i < rs.fieldCount(); ++i) {
                runtime::Variant value;
                if (!rs.value(i, value, error)) platform::raiseFailure(error);
                detail::addItem(*row, runtime::Variant(QLG_BAS::valueText(value)), rs.fieldName(i));
            }
            p_colResultado.add(runtime::Variant(row));
            if (!rs.moveNext(error)) platform::raiseFailure(error);
        }
    });
    rs.close();
    // p_colResultado can hold rows together with a false result, for instance after a rejected
    // parameter, so callers must go by the result and not by the number of rows.
    return !failed;
}

}  // namespace data
