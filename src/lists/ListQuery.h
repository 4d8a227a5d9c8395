// The page query of a paged list over the database layer: the rows of one
// select, the host's condition and the sort order, read a page at a time with
// LIMIT and OFFSET. The order is made total by the key columns (all columns
// when a list has none), so a row has one position. Opening counts no more
// rows than the caller asks for (enough to tell an empty list or a single
// page); the exact count, which costs a pass over the result, is made the
// first time it is asked for and kept until the next opening. The position of
// a row is counted among windows of the order at either end, growing until one
// holds the row, so a row near either end costs what a page does. The host's
// condition is its own SQL text; every outside value (its filter values, keys,
// search texts) is bound.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lists/clsControlLista.h"
#include "platform/db/JetError.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace db {
class Database;
}

namespace lists {

struct ColumnaConsulta {
    std::string campo;
    clsControlLista::TipoColumna tipo = clsControlLista::Texto;
};

struct OrdenConsulta {
    std::string campo;
    bool descendente = false;
};

// One row: the field values in select order.
using FilaConsulta = std::vector<runtime::Variant>;
// Values of named fields (key columns).
using ValoresCampos = std::vector<std::pair<std::string, runtime::Variant>>;

// How a search text meets a field, as the search dialog offers it.
enum class Coincidencia { CualquierParte = 0, CampoCompleto = 1, Comienzo = 2 };

class ListQuery {
public:
    void setDatabase(db::Database* p_Dtb) { m_db = p_Dtb; }
    db::Database* database() const { return m_db; }
    // The select-and-from part ("Select T.a, T.b from T").
    void setSelect(std::string p_strSelect) { m_select = std::move(p_strSelect); }
    // The host's condition (without the word where) and the values of its
    // "?" placeholders, in order.
    void setCondition(std::string p_strCondicion, std::vector<runtime::Variant> p_parametros = {});
    // The list's columns by field, for their value class; the order and the
    // keys name only these.
    void setColumns(std::vector<ColumnaConsulta> p_columnas) { m_columns = std::move(p_columnas); }
    void setKeys(std::vector<std::string> p_claves) { m_keys = std::move(p_claves); }
    // Columns and keys of a configured list, and, when the select is still
    // blank, the select of every definition (as strSelectDe builds it).
    void setDefinitions(const runtime::Collection* p_Definicion, const runtime::Collection& p_colClaves);
    const std::string& select() const { return m_select; }
    // Entries naming a field that is not a column are left out.
    void setOrder(const std::vector<OrdenConsulta>& p_orden);
    const std::vector<OrdenConsulta>& order() const { return m_order; }

    // "Select [T].[a],[T].[b] from [T],[U]": every column's table named once.
    static std::string strSelectDe(const std::vector<std::pair<std::string, std::string>>& p_tablaCampo);

    // Opens the query and counts its rows up to p_lngMuestra; it is then open
    // until the next call.
    bool open(db::Error& p_error, std::int32_t p_lngMuestra = 1);
    bool isOpen() const { return m_open; }
    void close();
    // Rows seen by the opening, at most its sample.
    std::int32_t rowsSeen() const { return m_seen; }
    bool hasRows() const { return m_seen > 0; }
    // Whether the exact count is known: the opening saw fewer rows than its
    // sample, or the count was asked for since.
    bool counted() const { return m_counted; }
    // The exact count, made now when not yet known. A count that fails gives
    // the rows the opening saw; countRows reports the failure.
    std::int32_t count() const;
    bool countRows(db::Error& p_error) const;
    // The windows of the position count grow from the narrowest to the widest
    // by four; a row deeper than the widest from both ends is placed by
    // counting the rows before it.
    static constexpr std::int32_t NarrowestWindow = 64;
    static constexpr std::int32_t WidestWindow = 4096;
    // The field names of the select, as the database gives them.
    const std::vector<std::string>& fieldNames() const { return m_fieldNames; }

    // Up to p_lngLimite rows from the 1-based position p_lngDesde.
    bool readRows(std::int32_t p_lngDesde, std::int32_t p_lngLimite, std::vector<FilaConsulta>& p_filas,
                  db::Error& p_error);
    // The row at a position; false without an error when there is none.
    bool readRow(std::int32_t p_lngPosicion, FilaConsulta& p_fila, db::Error& p_error);
    // The 1-based position of the first row whose key fields hold the values
    // (text values are read as the key column's value class); 0 when none.
    bool positionOf(const ValoresCampos& p_valores, std::int32_t& p_lngPosicion, db::Error& p_error);
    // The position of the first row, in order, after p_lngDespuesDe (0: from
    // the first row) whose field meets the text; 0 when none does.
    bool findMatch(const std::string& p_strCampo, const std::string& p_strTexto, Coincidencia p_modo,
                   std::int32_t p_lngDespuesDe, std::int32_t& p_lngPosicion, db::Error& p_error);

    // The statement text of a page, for diagnostics and tests.
    std::string pageSql() const;

private:
    struct Clave {
        std::string campo;
        bool descendente = false;
        bool texto = false;
    };
    struct Sentencia {
        std::string sql;
        std::vector<runtime::Variant> params;
    };

    const ColumnaConsulta* column(const std::string& campo) const;
    std::vector<Clave> sortKeys() const;
    // The ORDER BY of the sort keys, or of their reverse.
    std::string orderBy(bool reversed = false) const;
    // The select with the host's condition and the extra condition.
    Sentencia selectWhere(const std::string& extra, const std::vector<runtime::Variant>& extraParams) const;
    // Rows that come before (or after) the row holding the sort values.
    void relative(const FilaConsulta& anchor, bool before, std::string& sql, std::vector<runtime::Variant>& params) const;
    bool sortValuesOf(const FilaConsulta& row, FilaConsulta& values) const;
    bool run(const Sentencia& s, std::vector<FilaConsulta>& rows, std::int32_t limit, db::Error& error);
    // The one whole number a statement answers.
    bool scalar(const Sentencia& s, std::int32_t& n, db::Error& error) const;
    // Rows of the select with the extra condition, counting at most `limit` (-1: all).
    bool countWhere(const std::string& extra, const std::vector<runtime::Variant>& params, std::int32_t& n,
                    db::Error& error, std::int32_t limit = -1) const;
    // Of the first `window` rows of the order (the last ones when fromEnd),
    // those that come before the anchor (after it when fromEnd).
    bool countInWindow(const FilaConsulta& anchor, bool fromEnd, std::int32_t window, std::int32_t& n,
                       db::Error& error) const;
    // The position of the first row, in order, that meets the condition; 0 for none.
    bool positionOfFirst(const std::string& condition, const std::vector<runtime::Variant>& params,
                         std::int32_t& position, db::Error& error);
    // The 1-based position of the row holding the sort values.
    bool positionOfRow(const FilaConsulta& anchor, std::int32_t& position, db::Error& error);
    runtime::Variant keyValue(const std::string& campo, const runtime::Variant& value) const;

    db::Database* m_db = nullptr;
    std::string m_select;
    std::string m_condition;
    std::vector<runtime::Variant> m_conditionParams;
    std::vector<ColumnaConsulta> m_columns;
    std::vector<std::string> m_keys;
    std::vector<OrdenConsulta> m_order;
    std::vector<std::string> m_fieldNames;
    mutable std::int32_t m_count = 0;
    mutable bool m_counted = false;
    std::int32_t m_seen = 0;
    bool m_open = false;
};

}  // namespace lists
