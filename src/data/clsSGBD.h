// The worker behind the storage interface: opening a file, running a
// statement while keeping its error number (so that a duplicate key can be
// told apart), building and running SELECTs into rows of texts, stored
// queries and the design check. Private to the data-access library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
class Recordset;
}  // namespace db

namespace data {

class clsSGBD {
public:
    // True when the last execution failed on a duplicate key (3022).
    bool booClaveDuplicada() const;
    const std::string& lastErrorText() const { return m_strError; }
    std::int32_t lastErrorNumber() const { return m_lngError; }

    // Runs p_strSQL (or, when it is empty, the SELECT built from the lists)
    // and fills p_Datos with one row of trimmed texts per record, keyed by
    // column name with p_booIndexar. An empty column list is filled with the
    // statement's columns.
    bool booRecuperarDatos_Extendida(db::Database* p_Dtb, runtime::Collection& p_Campos,
                                     runtime::Collection& p_Tablas, const std::string& p_strWhere,
                                     runtime::Collection& p_CamposOrdenacion, runtime::Collection& p_Datos,
                                     const std::string& p_strSQL, bool p_booIndexar);
    bool booRecuperarDatos(db::Database* p_Dtb, runtime::Collection& p_Campos, runtime::Collection& p_Tablas,
                           const std::string& p_strWhere, runtime::Collection& p_CamposOrdenacion,
                           runtime::Collection& p_Datos, const std::string& p_strSQL);
    // The rows booRecuperarDatos gives for the lists without a condition,
    // as the trimmed texts of one row after another (as many per row as
    // p_Campos holds), without a collection per row. False, with nothing
    // shown, when they cannot be read so: the caller then reads them the
    // long way, which tells the user what failed.
    bool booLeerTextos(db::Database* p_Dtb, const runtime::Collection& p_Campos, const runtime::Collection& p_Tablas,
                       const runtime::Collection& p_CamposOrdenacion, std::vector<std::string>& p_Textos);
    // [A],[B]: every name bracketed, joined with ",".
    std::string strListaCampos(const runtime::Collection& p_Lista);
    std::string strConstruirSELECT(const runtime::Collection& p_Campos, const runtime::Collection& p_Tablas,
                                   const std::string& p_strWhere, const runtime::Collection& p_CamposOrdenacion);
    bool booObtenerValores_Extendida(const db::Recordset& p_rs, const runtime::Collection& p_Campos,
                                     runtime::Collection& p_Fila, bool p_booIndexar);
    bool booObtenerValores(const db::Recordset& p_rs, const runtime::Collection& p_Campos,
                           runtime::Collection& p_Fila, bool p_booIndexar);
    // Opens the statement forward-only and read-only ("Consulta SQL" on failure).
    bool booConsulta(db::Database* p_Dtb, const std::string& p_strSQL, db::Recordset& p_rs);
    // Opens the file into p_Dtb; on failure, unless silent, the user may retry.
    bool booAbrirBaseDatos(std::shared_ptr<db::Database>& p_Dtb, const std::string& p_strBD, bool p_booExclusivo,
                           bool p_booSoloLectura, bool p_booSilencioso);
    bool booValidarDiseñoBaseDatos(db::Database* p_Dtb, runtime::Collection& p_Diseño);
    bool booComprobarTabla(db::Database* p_Dtb, runtime::Collection& p_Tabla);
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        db::Database* p_Dtb);
    bool booObtenerDatosQuery(db::Database* p_Dtb, const std::string& p_strNombreQuery,
                              const runtime::Collection& p_colParametrosQuery, runtime::Collection& p_colResultado);

private:
    std::string m_strError;
    std::int32_t m_lngError = 0;
};

}  // namespace data
