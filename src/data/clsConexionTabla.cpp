// Statements of one mapped table. Values come in as literals made by the
// fields (never bare unless numbers); a query's columns must be fields of the
// table, its operators plain comparisons and its directions ASC or DESC, so
// nothing a caller hands over can change what the query does.
#include "data/clsConexionTabla.h"

#include "base/FCC.h"
#include "data/DataSupport.h"
#include "data/ObjectDictionary.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

namespace data {
namespace {

// The operator is pasted into the query as it came, so this list is what limits it. Case and outer
// blanks are ignored: " like " passes, while "BETWEEN" is refused.
bool isComparison(const std::string& op)
{
    static const char* const allowed[] = {"=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"};
    const std::string normal = runtime::trimUpper(op);
    for (const char* candidate : allowed)
        if (normal == candidate) return true;
    return false;
}

// An empty direction is accepted and adds no word to the query, which leaves the sort order to the
// database's default, ascending.
bool isDirection(const std::string& direction)
{
    const std::string normal = runtime::trimUpper(direction);
    return normal.empty() || normal == "ASC" || normal == "DESC";
}

}  // namespace

// Builds every list of the statements below. The list and the element are trimmed but the
// separator is not, so "A, B" with " C " and ", " gives "A, B, C". An empty element is dropped
// without a placeholder, which matters wherever two lists must stay in step.
std::string clsConexionTabla::strAgregarElemento(const std::string& p_strLista, const std::string& p_strElemento,
                                                 const std::string& p_strSeparador)
{
    const std::string list = runtime::trim(p_strLista);
    const std::string element = runtime::trim(p_strElemento);
    if (element.empty()) return list;
    if (list.empty()) return element;
    return list + p_strSeparador + element;
}

// Loaded objects and properties are in capitals and the comparison is exact, so a caller must pass
// capitals to find a match.
std::string clsConexionTabla::strNombreCampoBas(const std::string& p_strObjeto,
                                                const std::string& p_strPropiedad) const
{
    for (const auto& campo : m_campos)
        if (campo->strObjeto() == p_strObjeto && campo->strPropiedad() == p_strPropiedad) return campo->strNombre();
    return {};
}

std::string clsConexionTabla::strNombreSQL() const { return db::quoteSqlName(runtime::trimUpper(m_strNombre)); }

// Consumes p_Filas from the front and builds one field per row. Load order is kept because the
// column lists and booBAS_MEM depend on it. On failure the fields loaded so far stay in the table.
bool clsConexionTabla::booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                                      runtime::Collection& p_Filas)
{
    return platform::guarded("Cargar Tabla", [&] {
        // Both containers are emptied together, since they must hold the same fields; a second
        // load therefore replaces the first.
        m_colCampos.clear();
        m_campos.clear();
        m_strConexion = p_strConexion;
        m_strNombre = p_strTabla;
        while (p_Filas.count() > 0) {
            runtime::Variant item;
            runtime::Error error;
            // The row is always item 1, because each pass ends by removing the front row.
            platform::check(p_Filas.item(1, item, &error), error);
            const runtime::Collection* fila = item.collectionPtr();
            if (!fila) platform::raiseFailure(runtime::err::TypeMismatch);
            auto campo = std::make_shared<clsConexionCampo>();
            const bool loaded = campo->booCargarPropiedades(p_strConexion, p_strTabla, *fila);
            if (loaded) {
                // The keyed collection and the ordered vector share the same field object.
                detail::addItem(m_colCampos, runtime::Variant(campo), campo->strNombre());
                m_campos.push_back(campo);
            }
            // The row goes even when its field was refused, so after a bad type p_Filas starts at
            // the row that follows it.
            p_Filas.remove(1);
            if (!loaded) return false;
        }
        return true;
    });
}

// Joins the key fields into one condition, so a table with keys A and B holding 1 and 2 gives
// "[A]=1 AND [B]=2". UPDATE, SELECT and DELETE all pick their record with this text, so the key
// marks of the mapping decide which rows they touch.
std::string clsConexionTabla::keyConditions(const runtime::Collection& p_Datos,
                                            ObjectDictionary& p_GestorObjetos) const
{
    std::string keys;
    for (const auto& campo : m_campos)
        if (campo->booClave())
            keys = strAgregarElemento(keys, campo->strNombreSQL() + "=" + campo->strValorBAS(p_Datos, p_GestorObjetos),
                                      " AND ");
    return keys;
}

bool clsConexionTabla::booGenerarINSERT(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                        std::string& p_SQL)
{
    // Cleared before the guard, so a failure leaves an empty statement and not the caller's
    // earlier text.
    p_SQL.clear();
    return platform::guarded("Generar Insert", [&] {
        std::string names;
        std::string values;
        // Names and values grow in the same pass, so each value stands at the place of its column.
        // This relies on strValorBAS giving "NULL" for an empty value: an empty string would be
        // dropped from the list and shift the values after it.
        for (const auto& campo : m_campos) {
            names = strAgregarElemento(names, campo->strNombreSQL(), ", ");
            values = strAgregarElemento(values, campo->strValorBAS(p_Datos, p_GestorObjetos), ", ");
        }
        p_SQL = "INSERT INTO " + strNombreSQL() + " (" + names + ") VALUES (" + values + ")";
    });
}

// Splits the fields by key mark: the others go into SET and the keys into WHERE, so a key value is
// never changed by this statement. With key A=1 and a plain field B=2 on table T it gives "UPDATE
// [T] SET [B]=2 WHERE [A]=1".
bool clsConexionTabla::booGenerarUPDATE(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                        std::string& p_SQL)
{
    p_SQL.clear();
    return platform::guarded("Generar Update", [&] {
        std::string sets;
        for (const auto& campo : m_campos)
            if (!campo->booClave())
                sets = strAgregarElemento(sets, campo->strNombreSQL() + "=" + campo->strValorBAS(p_Datos, p_GestorObjetos),
                                          ", ");
        const std::string keys = keyConditions(p_Datos, p_GestorObjetos);
        p_SQL = "UPDATE " + strNombreSQL() + " SET " + sets + " WHERE " + keys;
    });
}

// The columns are listed in load order, the same order in which booBAS_MEM later reads a row by
// position. Changing one without the other would put values into the wrong properties.
bool clsConexionTabla::booGenerarSELECT(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                        std::string& p_SQL)
{
    p_SQL.clear();
    return platform::guarded("Generar Select", [&] {
        std::string names;
        for (const auto& campo : m_campos) names = strAgregarElemento(names, campo->strNombreSQL(), ", ");
        p_SQL = "SELECT " + names + " FROM " + strNombreSQL() + " WHERE " + keyConditions(p_Datos, p_GestorObjetos);
    });
}

// Reads only the key fields of the record; the values of the others play no part.
bool clsConexionTabla::booGenerarDELETE(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                        std::string& p_SQL)
{
    p_SQL.clear();
    return platform::guarded("Generar Delete", [&] {
        p_SQL = "DELETE FROM " + strNombreSQL() + " WHERE " + keyConditions(p_Datos, p_GestorObjetos);
    });
}

// Ignores case, unlike strNombreCampoBas, since names in a query come from the caller. The pointer
// belongs to m_campos and holds only until the next booCargarTabla; null means the table has no
// such column.
const clsConexionCampo* clsConexionTabla::fieldNamed(const std::string& name) const
{
    for (const auto& campo : m_campos)
        if (runtime::equalsNoCase(campo->strNombre(), name)) return campo.get();
    return nullptr;
}

bool clsConexionTabla::booGenerarCONSULTA(const runtime::Collection& p_Valores,
                                          const runtime::Collection& p_CamposOrden,
                                          const runtime::Collection& p_CamposWhere, ObjectDictionary& p_GestorObjetos,
                                          std::string& p_strSQL)
{
    // Built in a local and handed over only on success, so a refused query leaves the caller's
    // p_strSQL as it was, unlike the four statements above, which clear it first.
    std::string sql;
    const bool ok = platform::guarded("Generar CONSULTA", [&] {
        std::string columns;
        for (const auto& campo : m_campos) columns = strAgregarElemento(columns, campo->strNombreSQL(), ", ");

        std::string conditions;
        for (const runtime::Variant& item : p_CamposWhere) {
            const runtime::Collection* condicion = item.collectionPtr();
            if (!condicion) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string name = detail::itemText(*condicion, "CAMPO");
            const std::string op = detail::itemText(*condicion, "OPERADOR");
            // The column and the operator are checked before the value is looked at, so an unknown
            // column fails the query even if its condition would have been left out for want of a
            // value.
            const clsConexionCampo* campo = fieldNamed(name);
            if (!campo) throw platform::Failure(runtime::systemText("data.noSuchField", {name, m_strNombre}));
            if (!isComparison(op)) throw platform::Failure(runtime::systemText("data.badComparison", {op}));
            // The value comes from the field's own property in p_Valores, not from the condition
            // item, which carries only the column and the operator.
            const std::string value = campo->strValorBAS(p_Valores, p_GestorObjetos);
            // An empty value drops its condition instead of comparing with NULL, so a blank filter
            // does not narrow the result: A = 5 with B empty gives just "A = 5". A text that reads
            // NULL is not caught by this test, because it arrives quoted.
            if (value != "NULL") conditions = strAgregarElemento(conditions, name + " " + op + " " + value, " AND ");
        }

        std::string order;
        // The order list has two forms, plain column names or items with "CAMPO" and "TIPO_ORDEN".
        // The first entry decides which one applies to the whole list, and an entry of the other
        // form raises a type mismatch.
        bool items = false;
        if (p_CamposOrden.count() > 0) {
            const runtime::Variant* first = p_CamposOrden.find(1);
            items = first && first->isObject();
        }
        for (const runtime::Variant& item : p_CamposOrden) {
            std::string name;
            // Stays in force for plain names, which carry no direction of their own.
            std::string direction = "ASC";
            if (items) {
                const runtime::Collection* entry = item.collectionPtr();
                if (!entry) platform::raiseFailure(runtime::err::TypeMismatch);
                name = detail::itemText(*entry, "CAMPO");
                direction = detail::itemText(*entry, "TIPO_ORDEN");
            } else {
                runtime::Error error;
                if (item.isObject()) platform::raiseFailure(runtime::err::TypeMismatch);
                platform::check(item.toString(name, &error), error);
            }
            // Besides refusing foreign names, this keeps each sort column among the selected ones,
            // as SELECT DISTINCT requires of its ORDER BY.
            if (!fieldNamed(name))
                throw platform::Failure(runtime::systemText("data.noSuchField", {name, m_strNombre}));
            if (!isDirection(direction)) throw platform::Failure(runtime::systemText("data.badOrder", {direction}));
            // The direction is added after the join, so an empty one leaves a trailing blank that
            // the next join trims: A ASC, B with none and C DESC give "A ASC, B, C DESC". The last
            // entry's blank is trimmed when ORDER BY is written.
            order = strAgregarElemento(order, name, ", ") + " " + direction;
        }

        sql = "SELECT DISTINCT " + columns + " FROM " + strNombreSQL();
        if (!conditions.empty()) sql += " WHERE " + conditions;
        if (!runtime::trim(order).empty()) sql += " ORDER BY " + runtime::trim(order);
        sql = runtime::trim(sql);
    });
    if (ok) p_strSQL = sql;
    return ok;
}

// Walks the fields in load order and stores the value at the same position of p_BAS in the record.
// Each field has its own guard, so one failure makes the result false but the remaining fields are
// still copied.
bool clsConexionTabla::booBAS_MEM(const runtime::Collection& p_BAS, runtime::Collection& p_MEM,
                                  ObjectDictionary& p_GestorObjetos)
{
    bool failed = false;
    std::int32_t position = 0;
    for (const auto& campo : m_campos) {
        // Counts from 1 and advances before the guarded step, so a field that fails does not shift
        // the ones after it.
        ++position;
        const bool ok = platform::guarded("BAS->MEM", [&] {
            const std::string text = detail::itemText(p_BAS, position);
            const std::string& objeto = campo->strObjeto();
            const std::string& propiedad = campo->strPropiedad();
            // The conversion follows the property's memory type in the dictionary, not the
            // column's SQL type; the latter is only passed along for texts.
            const std::string tipo = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
            const std::int32_t length = p_GestorObjetos.lngNumero(objeto, propiedad);
            runtime::Variant value;
            if (tipo == "CUR") {
                value = runtime::Variant(FCC::curBAS_MEM(text, length));
            } else if (tipo == "LNG") {
                value = runtime::Variant(FCC::lngBAS_MEM(text, length));
            } else if (tipo == "BOO") {
                value = runtime::Variant(FCC::booBAS_MEM(text));
            } else if (tipo == "STR") {
                value = runtime::Variant(FCC::strBAS_MEM(text, length, campo->strTipo()));
            } else {
                platform::MsgBox(runtime::systemText("data.typeNotHandled", {propiedad, objeto, tipo}),
                                 platform::vb::Information, "Gestor de Conexiones SQL");
                // An unhandled type shows a message and stores an empty text, but does not by
                // itself count as a failure.
                value = runtime::Variant(std::string());
            }
            // The instance must already be in p_MEM under its object name. None is created here,
            // so a missing one fails this field.
            const runtime::Variant* instance = p_MEM.find(objeto);
            runtime::Collection* values = instance ? instance->collectionPtr() : nullptr;
            if (!values) platform::raiseFailure(runtime::err::InvalidCall);
            p_GestorObjetos.AsignarValor(objeto, propiedad, value, *values);
        });
        if (!ok) failed = true;
    }
    return !failed;
}

// Adds one entry per table: its bracketed name under "TABLA" and the list of its bracketed columns
// under "CAMPOS". The entry joins p_Lista last, so a failure while building it leaves the list as
// it was.
void clsConexionTabla::DiseñoBaseDatos(runtime::Collection& p_Lista) const
{
    platform::guarded("Diseño Base Datos", [&] {
        runtime::CollectionPtr campos = runtime::Collection::create();
        for (const auto& campo : m_campos) campos->add(runtime::Variant(campo->strNombreSQL()));
        runtime::CollectionPtr item = runtime::Collection::create();
        item->add(runtime::Variant(strNombreSQL()), "TABLA");
        item->add(runtime::Variant(campos), "CAMPOS");
        p_Lista.add(runtime::Variant(item));
    });
}

}  // namespace data
