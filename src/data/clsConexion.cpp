// One connection: loading its tables from grouped mapping rows, and the
// statements, query, row loading and design entries built on its tables.
#include "data/clsConexion.h"

#include "data/DataSupport.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace data {
namespace {

// Lets through exactly one table. None at all counts as a failure just as several do: the message
// is shown and the caller returns false without raising anything.
bool singleTable(const std::vector<std::shared_ptr<clsConexionTabla>>& tables, const std::string& message)
{
    if (tables.size() == 1) return true;
    platform::MsgBox(message, platform::vb::Information, "Desarrollo");
    return false;
}

}  // namespace

// Moves the leading rows that share a first value from p_Filas to p_Grupo, without that value, and
// returns it trimmed and in capitals. Rows must arrive grouped: A, A, B, A yields three groups,
// the last a second A. An empty p_Filas raises.
std::string clsConexion::takeGroup(runtime::Collection& p_Filas, runtime::Collection& p_Grupo)
{
    auto firstValue = [](const runtime::Variant& row) {
        const runtime::Collection* values = row.collectionPtr();
        if (!values) platform::raiseFailure(runtime::err::TypeMismatch);
        return runtime::trimUpper(detail::itemText(*values, 1));
    };
    const runtime::Variant* first = p_Filas.find(1);
    if (!first) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
    const std::string name = firstValue(*first);
    while (p_Filas.count() > 0) {
        // Held in a variable of its own, because the item it came from leaves p_Filas at the end
        // of the pass.
        runtime::Variant row = *p_Filas.find(1);
        if (firstValue(row) != name) break;
        // The name is cut off only after the comparison, so the row that starts the next group
        // stays whole for the next call.
        row.collectionPtr()->remove(1);
        p_Grupo.add(row);
        p_Filas.remove(1);
    }
    return name;
}

std::string clsConexion::strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const
{
    // Only the first table is asked, and a connection without tables answers with an empty name.
    if (m_tablas.empty()) return {};
    return m_tablas.front()->strNombreCampoBas(p_strObjeto, p_strPropiedad);
}

// Replaces whatever was loaded before and consumes p_Filas, which is empty after a success. If a
// table fails to load, the tables before it stay in the connection and their rows are already gone
// from p_Filas.
bool clsConexion::booCargarConexion(const std::string& p_strConexion, runtime::Collection& p_Filas)
{
    // The system's own title, without its accent.
    return platform::guarded("Carga de Conexion", [&] {
        m_colTablas.clear();
        m_tablas.clear();
        m_strNombre = p_strConexion;
        while (p_Filas.count() > 0) {
            runtime::Collection grupo;
            const std::string tabla = takeGroup(p_Filas, grupo);
            auto table = std::make_shared<clsConexionTabla>();
            if (!table->booCargarTabla(p_strConexion, tabla, grupo)) return false;
            // Both containers share the same table object, one by name and one in load order. The
            // step that can raise comes first, so a refused key leaves m_tablas without the table
            // too.
            detail::addItem(m_colTablas, runtime::Variant(table), table->strNombre());
            m_tablas.push_back(table);
        }
        return true;
    });
}

// Adds one statement per table, in load order. When a table fails, the statements of those before
// it remain in p_SQL, so the caller must go by the result and not by the count: a failure at the
// third table leaves two.
bool clsConexion::booGenerarSQL(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                runtime::Collection& p_SQL, int p_intTipo)
{
    return platform::guarded("Generar SQL", [&] {
        for (const auto& table : m_tablas) {
            std::string sql;
            bool ok = false;
            switch (p_intTipo) {
            case SQL_INSERT: ok = table->booGenerarINSERT(p_Datos, p_GestorObjetos, sql); break;
            case SQL_UPDATE: ok = table->booGenerarUPDATE(p_Datos, p_GestorObjetos, sql); break;
            case SQL_DELETE: ok = table->booGenerarDELETE(p_Datos, p_GestorObjetos, sql); break;
            case SQL_SELECT: ok = table->booGenerarSELECT(p_Datos, p_GestorObjetos, sql); break;
            // Reached only when there is a table; with none, any type gives true and no
            // statements.
            default: platform::raiseFailure(runtime::err::InvalidCall);
            }
            if (!ok) return false;
            p_SQL.add(runtime::Variant(sql));
        }
        return true;
    });
}

void clsConexion::DiseñoBaseDatos(runtime::Collection& p_Lista, const runtime::Collection& p_colTablasExternas) const
{
    platform::guarded("Diseño Base Datos", [&] {
        for (const auto& table : m_tablas) {
            bool external = false;
            for (const runtime::Variant& item : p_colTablasExternas) {
                std::string name;
                // Names are compared trimmed and in capitals against the table's own name. An
                // object, or a value with no text form, matches nothing and is passed over without
                // raising.
                if (!item.isObject() && item.toString(name) && runtime::trimUpper(name) == table->strNombre())
                    external = true;
            }
            if (!external) table->DiseñoBaseDatos(p_Lista);
        }
    });
}

bool clsConexion::booGenerarCONSULTA(const runtime::Collection& p_Valores, const runtime::Collection& p_CamposOrden,
                                     const runtime::Collection& p_CamposWhere, ObjectDictionary& p_GestorObjetos,
                                     std::string& p_strSQL)
{
    return platform::guarded("Generar CONSULTA", [&] {
        // Checked before front() is used, which needs at least one table. A query is built on a
        // single table, so a connection with two is turned away instead of answering from the
        // first.
        if (!singleTable(m_tablas, runtime::systemText("data.queryNeedsOneTable")))
            return false;
        return m_tablas.front()->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos,
                                                    p_strSQL);
    });
}

bool clsConexion::booBAS_MEM(const runtime::Collection& p_BAS, runtime::Collection& p_MEM,
                             ObjectDictionary& p_GestorObjetos)
{
    return platform::guarded("BAS->MEM", [&] {
        // The same condition for reading a row into memory; when it is not met, p_MEM is left
        // untouched.
        if (!singleTable(m_tablas, runtime::systemText("data.readNeedsOneTable")))
            return false;
        return m_tablas.front()->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
}

}  // namespace data
