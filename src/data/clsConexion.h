// One connection of the SQL generator: a named mapping of dictionary objects
// onto one or more tables, in load order, and what is built on all of its
// tables at once (a statement per table) or on its only table (query, row).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/clsConexionTabla.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {

class ObjectDictionary;

class clsConexion : public runtime::Object {
public:
    // Statement kinds of booGenerarSQL.
    enum SqlKind { SQL_INSERT = 1, SQL_UPDATE = 2, SQL_DELETE = 3, SQL_SELECT = 4 };

    std::string typeName() const override { return "clsConexion"; }

    // The column of the property in the first table only; "" when none.
    std::string strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    // Loads its tables from rows whose first value is the table name
    // (removed from each row as it is taken); stops at the first failure.
    bool booCargarConexion(const std::string& p_strConexion, runtime::Collection& p_Filas);
    // Appends one statement of the kind per table, in table order; stops at
    // the first table that fails, keeping what was appended before.
    bool booGenerarSQL(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                       runtime::Collection& p_SQL, int p_intTipo);
    void DiseñoBaseDatos(runtime::Collection& p_Lista, const runtime::Collection& p_colTablasExternas) const;
    bool booGenerarCONSULTA(const runtime::Collection& p_Valores, const runtime::Collection& p_CamposOrden,
                            const runtime::Collection& p_CamposWhere, ObjectDictionary& p_GestorObjetos,
                            std::string& p_strSQL);
    bool booBAS_MEM(const runtime::Collection& p_BAS, runtime::Collection& p_MEM, ObjectDictionary& p_GestorObjetos);

    const std::vector<std::shared_ptr<clsConexionTabla>>& tablas() const { return m_tablas; }

    // Takes the rows at the front of p_Filas whose first value (trimmed, in
    // capitals) is that of the first row: each taken row loses that value and
    // moves to p_Grupo. Gives the shared name.
    static std::string takeGroup(runtime::Collection& p_Filas, runtime::Collection& p_Grupo);

private:
    std::string m_strNombre;
    runtime::Collection m_colTablas;  // keyed by table name
    std::vector<std::shared_ptr<clsConexionTabla>> m_tablas;  // the same, in load order
};

}  // namespace data
