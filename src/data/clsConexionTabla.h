// One mapped table of a connection with its fields in load order, and the
// statements built on it: INSERT, UPDATE, SELECT and DELETE of one record, a
// filtered and sorted query, a row copied back into the record, and its entry
// of the design list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/clsConexionCampo.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {

class ObjectDictionary;

class clsConexionTabla : public runtime::Object {
public:
    std::string typeName() const override { return "clsConexionTabla"; }

    // The name of the first field (in load order) that maps the property,
    // compared exactly; "" when none.
    std::string strNombreCampoBas(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    const std::string& strConexion() const { return m_strConexion; }
    std::string strNombreSQL() const;
    // Loads one field per row (each row: column, key mark, object, property,
    // type), removing the rows it takes; stops at the first failure.
    bool booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla, runtime::Collection& p_Filas);

    bool booGenerarINSERT(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos, std::string& p_SQL);
    bool booGenerarUPDATE(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos, std::string& p_SQL);
    bool booGenerarSELECT(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos, std::string& p_SQL);
    // Copies row values, by position in field order, into the record's instances.
    bool booBAS_MEM(const runtime::Collection& p_BAS, runtime::Collection& p_MEM, ObjectDictionary& p_GestorObjetos);
    bool booGenerarDELETE(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos, std::string& p_SQL);
    // SELECT DISTINCT of every field, with conditions ("CAMPO"/"OPERADOR",
    // compared with the record's value) and order items. Columns must be
    // fields of the table, operators comparisons and directions ASC or DESC.
    bool booGenerarCONSULTA(const runtime::Collection& p_Valores, const runtime::Collection& p_CamposOrden,
                            const runtime::Collection& p_CamposWhere, ObjectDictionary& p_GestorObjetos,
                            std::string& p_strSQL);
    void DiseñoBaseDatos(runtime::Collection& p_Lista) const;
    // Trimmed list and element joined by the separator; an empty element adds
    // nothing.
    static std::string strAgregarElemento(const std::string& p_strLista, const std::string& p_strElemento,
                                          const std::string& p_strSeparador);

    const std::vector<std::shared_ptr<clsConexionCampo>>& campos() const { return m_campos; }

private:
    const clsConexionCampo* fieldNamed(const std::string& name) const;
    std::string keyConditions(const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos) const;

    std::string m_strConexion;
    std::string m_strNombre;
    runtime::Collection m_colCampos;  // keyed by field name
    std::vector<std::shared_ptr<clsConexionCampo>> m_campos;  // the same, in load order
};

}  // namespace data
