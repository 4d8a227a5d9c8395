// The statements of the page query. Every statement is the host's select and
// condition with, at most, one condition of ours added and an ORDER BY over
// the sort keys; values always go as parameters.
#include "lists/ListQuery.h"

#include <algorithm>

#include "base/RegionalForms.h"
#include "lists/ListDefinitions.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace lists {

namespace {

// Values are bound by position, counted from 1, so the vector must follow the order of the
// question marks in the statement. Every function here that adds to both the text and the
// parameters depends on this.
bool prepareAndBind(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& params,
                    db::Statement& statement, db::Error& error)
{
    if (!database.prepare(sql, statement, error)) return false;
    for (std::size_t i = 0; i < params.size(); ++i)
        if (!statement.bind(static_cast<int>(i + 1), params[i], error)) return false;
    return true;
}

}  // namespace

// Text and parameters are replaced together; the parameters belong to the question marks of this
// condition, which comes first in every statement built.
void ListQuery::setCondition(std::string p_strCondicion, std::vector<runtime::Variant> p_parametros)
{
    m_condition = std::move(p_strCondicion);
    m_conditionParams = std::move(p_parametros);
}

// Columns and keys are rebuilt from nothing on each call. The select is made from the definitions
// only while it is blank, so one that is already set is kept.
void ListQuery::setDefinitions(const runtime::Collection* p_Definicion, const runtime::Collection& p_colClaves)
{
    m_columns.clear();
    std::vector<std::pair<std::string, std::string>> fields;
    for (const clsControlLista* definition : ListDefinitions::all(p_Definicion)) {
        m_columns.push_back({definition->strOrigenDato(), definition->tipoColumna()});
        fields.emplace_back(definition->strTabla(), definition->strOrigenDato());
    }
    m_keys.clear();
    for (const runtime::Variant& key : p_colClaves) {
        std::string text;
        key.toString(text);
        m_keys.push_back(text);
    }
    if (runtime::isBlank(m_select)) m_select = strSelectDe(fields);
}

// Entries for a field that is not a column are dropped silently. They are checked against the
// present columns, so setDefinitions has to be called first.
void ListQuery::setOrder(const std::vector<OrdenConsulta>& p_orden)
{
    m_order.clear();
    for (const OrdenConsulta& entry : p_orden)
        if (column(entry.campo)) m_order.push_back(entry);
}

// The pairs ("T", "A") and ("", "B") give "Select [T].[A],[B] from [T]". Each table is named once.
// Several tables are only separated by commas, which pairs all their rows, so the condition has to
// link them.
std::string ListQuery::strSelectDe(const std::vector<std::pair<std::string, std::string>>& p_tablaCampo)
{
    std::string fields;
    std::vector<std::string> tables;
    for (const auto& [table, field] : p_tablaCampo) {
        if (!fields.empty()) fields += ",";
        fields += runtime::isBlank(table) ? db::quoteSqlName(field)
                                          : db::quoteSqlName(table) + "." + db::quoteSqlName(field);
        if (!runtime::isBlank(table) && std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(table);
    }
    std::string from;
    for (const std::string& table : tables) from += (from.empty() ? "" : ",") + db::quoteSqlName(table);
    return "Select " + fields + " from " + from;
}

// The result points into m_columns and is valid until the definitions are set again. The field
// must match exactly, case included.
const ColumnaConsulta* ListQuery::column(const std::string& campo) const
{
    for (const ColumnaConsulta& c : m_columns)
        if (c.campo == campo) return &c;
    return nullptr;
}

// The host's order comes first, followed by the columns that break ties. Without them rows with
// equal values could change places between two reads, a page could repeat or miss a row, and the
// positions counted in positionOfRow would be unreliable. Ordering by City in a list with key Id
// sorts by City, then Id.
std::vector<ListQuery::Clave> ListQuery::sortKeys() const
{
    std::vector<Clave> keys;
    auto present = [&](const std::string& campo) {
        return std::any_of(keys.begin(), keys.end(), [&](const Clave& k) { return runtime::equalsNoCase(k.campo, campo); });
    };
    auto add = [&](const std::string& campo, bool descending) {
        const ColumnaConsulta* c = column(campo);
        // A field already present is not added again, so the direction the host gave it wins over
        // the ascending one of the ties.
        if (!c || present(campo)) return;
        keys.push_back({campo, descending, c->tipo == clsControlLista::Texto});
    };
    for (const OrdenConsulta& entry : m_order) add(entry.campo, entry.descendente);
    // The ties: the row key, or every column of a list without one.
    if (!m_keys.empty())
        for (const std::string& key : m_keys) add(key, false);
    else
        for (const ColumnaConsulta& c : m_columns) add(c.campo, false);
    return keys;
}

std::string ListQuery::orderBy(bool reversed) const
{
    std::string sql;
    for (const Clave& key : sortKeys()) {
        sql += sql.empty() ? " ORDER BY " : ", ";
        // The direction is flipped for every key when reversed is true: City DESC, Id ASC becomes
        // City ASC, Id DESC, the exact mirror of the list. Text keys use the same collation as the
        // comparisons in relative; if the two differed, rows would be counted on the wrong side of
        // an anchor.
        sql += db::quoteSqlName(key.campo) + (key.texto ? " COLLATE NOCASE" : "") +
               (key.descendente != reversed ? " DESC" : " ASC");
    }
    return sql;
}

// The host's condition is put in brackets when another is added, since AND binds tighter than OR:
// without them "a OR b" AND "c" would be read as a OR (b AND c). The host's parameters go before
// the extra ones, in the order of the text.
ListQuery::Sentencia ListQuery::selectWhere(const std::string& extra,
                                            const std::vector<runtime::Variant>& extraParams) const
{
    Sentencia s;
    s.sql = m_select;
    s.params = m_conditionParams;
    const bool host = !runtime::isBlank(m_condition);
    if (host && !extra.empty())
        s.sql += " where (" + m_condition + ") AND (" + extra + ")";
    else if (host)
        s.sql += " where " + m_condition;
    else if (!extra.empty())
        s.sql += " where " + extra;
    s.params.insert(s.params.end(), extraParams.begin(), extraParams.end());
    return s;
}

// The last two question marks are the row limit and the number of rows to skip, in that order. The
// text is the one readRows uses when it reads forward.
std::string ListQuery::pageSql() const { return selectWhere({}, {}).sql + orderBy() + " LIMIT ? OFFSET ?"; }

// A negative limit reads to the end. The rows are cleared first, and after a failure halfway the
// vector keeps those read so far, so it may be used only when the result is true.
bool ListQuery::run(const Sentencia& s, std::vector<FilaConsulta>& rows, std::int32_t limit, db::Error& error)
{
    rows.clear();
    if (!m_db) {
        error.number = 91;
        return false;
    }
    db::Statement statement;
    if (!prepareAndBind(*m_db, s.sql, s.params, statement, error)) return false;
    db::Recordset result;
    if (!m_db->openRecordset(statement, result, error, db::RecordsetType::ForwardOnly)) return false;
    // Kept for sortValuesOf, which finds the sort keys by these names. They are taken before the
    // first row is read, so they are known for an empty result too.
    m_fieldNames = result.fieldNames();
    while (!result.isEOF() && (limit < 0 || static_cast<std::int32_t>(rows.size()) < limit)) {
        FilaConsulta row;
        row.reserve(static_cast<std::size_t>(result.fieldCount()));
        for (int i = 0; i < result.fieldCount(); ++i) row.push_back(result.field(i));
        rows.push_back(std::move(row));
        if (!result.moveNext(error)) return false;
    }
    return true;
}

// Unlike run, this leaves the stored field names alone, so counting between two reads does not
// disturb them. A result without rows gives 0.
bool ListQuery::scalar(const Sentencia& s, std::int32_t& n, db::Error& error) const
{
    n = 0;
    if (!m_db) {
        error.number = 91;
        return false;
    }
    db::Statement statement;
    if (!prepareAndBind(*m_db, s.sql, s.params, statement, error)) return false;
    db::Recordset result;
    if (!m_db->openRecordset(statement, result, error, db::RecordsetType::ForwardOnly)) return false;
    if (!result.isEOF() && result.fieldCount() > 0) result.field(0).toLong(n);
    return true;
}

bool ListQuery::countWhere(const std::string& extra, const std::vector<runtime::Variant>& params, std::int32_t& n,
                           db::Error& error, std::int32_t limit) const
{
    // The select is wrapped whole as a subquery, so the host's text needs no rewriting. A limit
    // goes inside it, which ends the count after that many rows.
    Sentencia inner = selectWhere(extra, params);
    if (limit >= 0) {
        inner.sql += " LIMIT ?";
        inner.params.push_back(runtime::Variant(limit));
    }
    return scalar({"SELECT COUNT(*) AS N FROM (" + inner.sql + ") AS lista_cuenta", inner.params}, n, error);
}

bool ListQuery::countInWindow(const FilaConsulta& anchor, bool fromEnd, std::int32_t window, std::int32_t& n,
                              db::Error& error) const
{
    // The window is read in the order's own direction, so an index of the
    // order is walked for `window` rows and no further.
    Sentencia s = selectWhere({}, {});
    s.sql += orderBy(fromEnd) + " LIMIT ?";
    s.params.push_back(runtime::Variant(window));
    std::string side;
    // From the start the rows before the anchor are counted, from the end those after it. The
    // anchor's values are appended after the window size because their question marks come later
    // in the statement.
    relative(anchor, !fromEnd, side, s.params);
    return scalar({"SELECT COUNT(*) AS N FROM (" + s.sql + ") AS lista_tramo WHERE " + side, s.params}, n, error);
}

void ListQuery::close()
{
    m_open = false;
    m_count = 0;
    m_counted = false;
    m_seen = 0;
}

// The statement without rows is run first, so a faulty select or condition fails here and not at
// the first page. Then at most the sample is counted. With a sample of 100, 40 rows found are the
// exact count; 100 found only mean at least 100, and the full count waits until something needs
// it. After a failure the query stays closed.
bool ListQuery::open(db::Error& p_error, std::int32_t p_lngMuestra)
{
    close();
    // The field names come with the first page; a page of no rows still names them.
    std::vector<FilaConsulta> none;
    Sentencia probe = selectWhere({}, {});
    probe.sql += " LIMIT 0";
    if (!run(probe, none, 0, p_error)) return false;
    const std::int32_t sample = std::max<std::int32_t>(p_lngMuestra, 1);
    if (!countWhere({}, {}, m_seen, p_error, sample)) return false;
    if (m_seen < sample) {
        m_count = m_seen;
        m_counted = true;
    }
    m_open = true;
    return true;
}

// The full count runs once at most; its result is kept until close, which open calls as well. Rows
// added or deleted in between are therefore not noticed.
bool ListQuery::countRows(db::Error& p_error) const
{
    if (m_counted) return true;
    std::int32_t n = 0;
    if (!countWhere({}, {}, n, p_error)) return false;
    m_count = n;
    m_counted = true;
    return true;
}

std::int32_t ListQuery::count() const
{
    if (!m_open) return 0;
    db::Error error;
    // When the full count fails the error is dropped and the number seen while opening is given,
    // which may be lower than the real one.
    return countRows(error) ? m_count : m_seen;
}

bool ListQuery::readRows(std::int32_t p_lngDesde, std::int32_t p_lngLimite, std::vector<FilaConsulta>& p_filas,
                         db::Error& p_error)
{
    Sentencia s = selectWhere({}, {});
    // A page in the second half is read from the end, so the last page costs
    // what the first does.
    const std::int32_t skipped = p_lngDesde > 1 ? p_lngDesde - 1 : 0;
    // Reading from the end needs the exact count, so before it is known, or without a limit, the
    // page is read forward. With 100 rows, 10 from position 81 skip 80; read backwards they skip
    // 100 - 80 - 10 = 10.
    if (m_open && m_counted && p_lngLimite > 0 && skipped > m_count / 2 && skipped < m_count) {
        // The last page may be short. From position 91 with a limit of 20 only 10 rows remain;
        // without this cap the offset would be negative.
        const std::int32_t limit = std::min(p_lngLimite, m_count - skipped);
        s.sql += orderBy(true) + " LIMIT ? OFFSET ?";
        s.params.push_back(runtime::Variant(limit));
        s.params.push_back(runtime::Variant(m_count - skipped - limit));
        if (!run(s, p_filas, limit, p_error)) return false;
        // The rows arrive in mirrored order and are turned back, so the caller cannot tell which
        // way they were read.
        std::reverse(p_filas.begin(), p_filas.end());
        return true;
    }
    s.sql += orderBy() + " LIMIT ? OFFSET ?";
    s.params.push_back(runtime::Variant(p_lngLimite < 0 ? std::int32_t(-1) : p_lngLimite));
    s.params.push_back(runtime::Variant(p_lngDesde > 1 ? p_lngDesde - 1 : std::int32_t(0)));
    return run(s, p_filas, p_lngLimite, p_error);
}

// False with no error set means that there is no such row: a position below 1 or past the end.
// findMatch relies on this difference.
bool ListQuery::readRow(std::int32_t p_lngPosicion, FilaConsulta& p_fila, db::Error& p_error)
{
    p_fila.clear();
    if (p_lngPosicion < 1) return false;
    std::vector<FilaConsulta> rows;
    if (!readRows(p_lngPosicion, 1, rows, p_error) || rows.empty()) return false;
    p_fila = std::move(rows[0]);
    return true;
}

// The values come out in the order of sortKeys, which relative expects. They are found by name
// because the host's select may return its columns in any order; if one of the keys is not among
// them, the result is false. The row must come from the last run, whose field names are used.
bool ListQuery::sortValuesOf(const FilaConsulta& row, FilaConsulta& values) const
{
    values.clear();
    for (const Clave& key : sortKeys()) {
        const auto at = std::find_if(m_fieldNames.begin(), m_fieldNames.end(),
                                     [&](const std::string& name) { return runtime::equalsNoCase(name, key.campo); });
        const auto index = static_cast<std::size_t>(at - m_fieldNames.begin());
        if (at == m_fieldNames.end() || index >= row.size()) return false;
        values.push_back(row[index]);
    }
    return true;
}

// Builds the condition for the rows strictly before or after the anchor, with one alternative per
// key: equal in all earlier keys and beyond the anchor in this one. After ("Bilbao", 7) in City,
// Id this is (City > ?) OR (City = ? AND Id > ?), with the parameters "Bilbao", "Bilbao", 7.
void ListQuery::relative(const FilaConsulta& anchor, bool before, std::string& sql,
                         std::vector<runtime::Variant>& params) const
{
    // Null sorts first in an ascending key and last in a descending one.
    const std::vector<Clave> keys = sortKeys();
    std::string equal;
    std::vector<runtime::Variant> equalParams;
    for (std::size_t i = 0; i < keys.size() && i < anchor.size(); ++i) {
        const Clave& key = keys[i];
        const std::string name = db::quoteSqlName(key.campo);
        const std::string collate = key.texto ? " COLLATE NOCASE" : "";
        const bool null = anchor[i].isNull() || anchor[i].isEmpty();
        // Rows that come earlier than the anchor in this key: lower values
        // when ascending, higher when descending.
        const bool lower = before != key.descendente;
        std::string step;
        // Nothing is lower than null, so that alternative is a constant false, and every value
        // that is not null is higher. For an anchor with a value, the lower side has to name the
        // nulls itself, because a comparison with null is never true.
        if (null)
            step = lower ? "0" : name + " IS NOT NULL";
        else
            step = lower ? "(" + name + " IS NULL OR " + name + collate + " < ?)" : name + collate + " > ?";
        std::string term = equal.empty() ? step : equal + " AND " + step;
        if (!sql.empty()) sql += " OR ";
        sql += "(" + term + ")";
        // The values of the equal part go in first and the one of this step last, as in the text
        // of the term.
        params.insert(params.end(), equalParams.begin(), equalParams.end());
        if (!null) params.push_back(anchor[i]);
        if (!equal.empty()) equal += " AND ";
        // An equality with a null parameter would match no row, so null keys are tested with IS
        // NULL and take no parameter.
        if (null) {
            equal += name + " IS NULL";
        } else {
            equal += name + collate + " = ?";
            equalParams.push_back(anchor[i]);
        }
    }
    // Without any key to compare, no row counts as before or after the anchor.
    if (sql.empty()) sql = "0";
}

bool ListQuery::positionOfRow(const FilaConsulta& anchor, std::int32_t& position, db::Error& error)
{
    // The rows before the anchor are a prefix of the order, those after it a
    // suffix: when a window at one end holds fewer of them than its size, it
    // holds all of them. Windows from both ends grow together, so the cost
    // follows the distance to the nearer end, not the size of the list.
    for (std::int32_t window = NarrowestWindow; window <= WidestWindow; window *= 4) {
        std::int32_t earlier = 0;
        if (!countInWindow(anchor, false, window, earlier, error)) return false;
        // With 3 rows before the anchor its position is 4. A full window proves nothing, as more
        // rows may lie beyond it, so the other end is tried and then a window four times as large.
        if (earlier < window) {
            position = earlier + 1;
            return true;
        }
        std::int32_t later = 0;
        if (!countInWindow(anchor, true, window, later, error)) return false;
        if (later < window) {
            // Counted from the end, the position needs the exact number of rows: with 100 rows and
            // 2 after the anchor it is 98.
            if (!countRows(error)) return false;
            position = m_count - later;
            return true;
        }
    }
    // Deep inside a long list: the rows before it are counted.
    std::string before;
    std::vector<runtime::Variant> beforeParams;
    relative(anchor, true, before, beforeParams);
    std::int32_t earlier = 0;
    if (!countWhere(before, beforeParams, earlier, error)) return false;
    position = earlier + 1;
    return true;
}

// A text is turned into the type its column stores, as a number or date would not equal its
// written form: "12,5" in an amount column becomes 12.5. Values that are not text, and text that
// cannot be read, stay as they are.
runtime::Variant ListQuery::keyValue(const std::string& campo, const runtime::Variant& value) const
{
    const ColumnaConsulta* c = column(campo);
    const std::string* text = value.stringPtr();
    if (!c || !text) return value;
    switch (c->tipo) {
    case clsControlLista::Fecha: {
        runtime::Date date;
        return value.toDate(date) ? runtime::Variant(date) : value;
    }
    case clsControlLista::Numero:
    case clsControlLista::Importe:
    case clsControlLista::Porcentaje: {
        double number = 0;
        return regional::readNumber(*text, number) ? runtime::Variant(number) : value;
    }
    default: return value;
    }
}

// All given fields must match. Fields that are not columns are ignored; if none is left, or no row
// matches, the result is true with position 0, so false is kept for database failures.
bool ListQuery::positionOf(const ValoresCampos& p_valores, std::int32_t& p_lngPosicion, db::Error& p_error)
{
    p_lngPosicion = 0;
    std::string condition;
    std::vector<runtime::Variant> params;
    for (const auto& [campo, value] : p_valores) {
        if (!column(campo)) continue;
        if (!condition.empty()) condition += " AND ";
        // Null needs its own test because "= ?" does not match a null field.
        if (value.isNull()) {
            condition += db::quoteSqlName(campo) + " IS NULL";
        } else {
            condition += db::quoteSqlName(campo) + " = ?";
            params.push_back(keyValue(campo, value));
        }
    }
    if (condition.empty()) return true;
    return positionOfFirst(condition, params, p_lngPosicion, p_error);
}

// The first match in list order is fetched, then its sort values serve as the anchor for finding
// its position. When nothing matches the position is not touched, so the callers set it to 0
// beforehand.
bool ListQuery::positionOfFirst(const std::string& condition, const std::vector<runtime::Variant>& params,
                                std::int32_t& position, db::Error& error)
{
    Sentencia s = selectWhere(condition, params);
    s.sql += orderBy() + " LIMIT 1";
    std::vector<FilaConsulta> rows;
    if (!run(s, rows, 1, error)) return false;
    FilaConsulta anchor;
    if (rows.empty() || !sortValuesOf(rows[0], anchor)) return true;
    return positionOfRow(anchor, position, error);
}

// Field and search text are both trimmed and put in upper case before they are compared. The
// search runs from the row after p_lngDespuesDe to the end and does not start again at the top;
// position 0 with a true result means no match.
bool ListQuery::findMatch(const std::string& p_strCampo, const std::string& p_strTexto, Coincidencia p_modo,
                          std::int32_t p_lngDespuesDe, std::int32_t& p_lngPosicion, db::Error& p_error)
{
    p_lngPosicion = 0;
    if (!column(p_strCampo)) return true;
    // The field's text as the regional settings write a stored number.
    std::string text = "CStr(" + db::quoteSqlName(p_strCampo) + ")";
    // Numbers get a decimal comma, so that typing "12,5" finds a stored 12.5. Texts and dates are
    // left alone, since a point in them is part of what is shown.
    if (column(p_strCampo)->tipo != clsControlLista::Texto && column(p_strCampo)->tipo != clsControlLista::Fecha)
        text = "Replace(" + text + ", '.', ',')";
    const std::string field = "UCase(Trim(" + text + "))";
    std::string condition;
    switch (p_modo) {
    case Coincidencia::CualquierParte: condition = "InStr(" + field + ", ?) > 0"; break;
    case Coincidencia::CampoCompleto: condition = field + " = ?"; break;
    case Coincidencia::Comienzo: condition = "InStr(" + field + ", ?) = 1"; break;
    default: return true;
    }
    std::vector<runtime::Variant> params{runtime::Variant(runtime::trimUpper(p_strTexto))};
    if (p_lngDespuesDe > 0) {
        FilaConsulta from, anchor;
        // A starting position that does not exist is no failure: the search just finds nothing.
        // Only a database error gives false.
        if (!readRow(p_lngDespuesDe, from, p_error)) return !p_error.isSet();
        if (!sortValuesOf(from, anchor)) return true;
        std::string after;
        // The search text is already the first parameter, and the anchor's values follow it,
        // matching the order in which the condition is put together.
        relative(anchor, false, after, params);
        condition += " AND (" + after + ")";
    }
    return positionOfFirst(condition, params, p_lngPosicion, p_error);
}

}  // namespace lists
