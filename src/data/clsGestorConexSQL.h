// The SQL generator: loads the object-to-table mappings of INTERFACES_BAS once
// through a storage object, then only produces texts: statements appended to
// the caller's list, one-table queries, rows copied back into object
// instances, and the design list of every mapped table. It runs nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/clsConexion.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {

class ObjectDictionary;

class clsGestorConexSQL : public runtime::Object, public platform::Dispatchable {
public:
    clsGestorConexSQL();
    std::string typeName() const override { return "clsGestorConexSQL"; }

    // Settings of the loading (read or replace before booCargarConexiones):
    // tables left out of the design list; tables, columns (by position:
    // connection, table, column, key mark, object, property, database type)
    // and order of the rows read; row filter items of booRecuperarDatos.
    runtime::CollectionPtr colTablasExternas;
    runtime::CollectionPtr CARGA_Conexiones_Campos;
    runtime::CollectionPtr CARGA_Conexiones_Tablas;
    runtime::CollectionPtr CARGA_Conexiones_Campos_Orden;
    runtime::CollectionPtr CARGA_Conexiones_Opciones;

    // Discards every connection and loads them again through the storage
    // object's booRecuperarDatos, called by name.
    bool booCargarConexiones(const runtime::Variant& p_InterfazAlmacenamiento);
    bool booGenerarCONSULTA(const std::string& p_strConexion, const runtime::Collection& p_Valores,
                            const runtime::Collection& p_CamposOrden, const runtime::Collection& p_CamposWhere,
                            ObjectDictionary& p_GestorObjetos, std::string& p_strSQL);
    bool booGenerarINSERT(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                          ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL);
    bool booGenerarSELECT(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                          ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL);
    bool booGenerarUPDATE(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                          ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL);
    bool booGenerarDELETE(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                          ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL);
    void DiseñoBaseDatos(runtime::Collection& p_Lista);
    bool booBAS_MEM(const std::string& p_strConexion, const runtime::Collection& p_BAS, runtime::Collection& p_MEM,
                    ObjectDictionary& p_GestorObjetos);
    std::string strNombreCampoBas(const std::string& p_strConexion, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad) const;

    const std::vector<std::shared_ptr<clsConexion>>& conexiones() const { return m_conexiones; }

    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    bool generate(const char* title, const std::string& p_strConexion, const runtime::Collection& p_Datos,
                  ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL, int kind);
    // The connection loaded under the name (letter case ignored); null when none.
    clsConexion* conexion(const std::string& name) const;

    runtime::Collection m_colConexiones;  // keyed by connection name
    std::vector<std::shared_ptr<clsConexion>> m_conexiones;  // the same, in load order
    platform::Dispatcher m_Operaciones;
};

}  // namespace data
