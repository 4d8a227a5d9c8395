// The storage interface of the suite: one object holds one open database file
// (exclusive or shared, read-only or writable) from connect to release, runs
// statements telling a duplicate key apart, reads rows into collections of
// texts, loads bilingual code lists, runs stored queries and checks a design.
// Callers create it by class identifier and may call it by operation name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/clsGestorVariables.h"
#include "data/clsSGBD.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace db {
class Database;
}

namespace data {

class clsInterfazAlmacDAO36 : public runtime::Object, public platform::Dispatchable {
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36() override;  // closes Dtb
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
    clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

    std::string typeName() const override { return "clsInterfazAlmacDAO36"; }

    // The open database; callers may read and replace it. Every operation
    // works on whatever it holds. After a failed connect it is the database
    // that the connect closed, so every operation on it fails.
    std::shared_ptr<db::Database> Dtb;

    // Runs one statement, failing on error; the failure is shown (error text,
    // two line breaks, the statement) when p_booMensajeError is set, unless it
    // is a duplicate key and p_booMensajeSiDuplicado is not.
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // True until the next execution when the last one failed on a duplicate key.
    bool booClaveDuplicada() const;
    // Closes the current database and opens p_strBD; a year other than 0
    // becomes the variable EJERCICIO of the code lists. A shared open that
    // fails lets the user retry; an exclusive one fails silently.
    bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura,
                     std::int32_t p_lngEjercicio);
    // Whether the file can be used exclusively. True with p_booCancel false:
    // it can; true with p_booCancel true: another user holds it and the user
    // gave up; false: it cannot be opened for another reason.
    bool booModoExclusivo(const std::string& p_strBD, bool& p_booCancel);
    // Reads a lookup table into a code list of "CODIGO"/"DES_CAS"/"DES_EUS"
    // items keyed "K_" + code (or + order value), added to p_Listas under the
    // list's name trimmed and in capitals.
    bool booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                         bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                         const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                         const std::string& p_strTabla, runtime::Collection& p_Listas, bool p_booKeyOrden = false);
    // The rows of a ready statement, every column in the statement's order,
    // keyed by the engine's column names when p_booIndexar is set.
    bool booRecuperarDatosSQL(const std::string& p_strSQL, runtime::Collection& p_Datos, bool p_booIndexar = false);
    // The rows of a stored query run with the given "PARAMETRO"/"VALOR" items.
    bool booObtenerDatosQuery(const std::string& p_strNombreQuery, const runtime::Collection& p_colParametrosQuery,
                              runtime::Collection& p_colResultado);
    // SELECT DISTINCT of the columns from the tables under the conditions
    // ("CAMPO"/"TIPO"/"VALOR", "NUMERICO" for a number), ordered by the
    // order columns; rows by position in the order of p_Campos.
    bool booRecuperarDatos(runtime::Collection& p_Campos, runtime::Collection& p_Tablas,
                           const runtime::Collection& p_Opciones, runtime::Collection& p_CamposOrdenacion,
                           runtime::Collection& p_Datos);
    // Closes and empties Dtb; failures are ignored.
    void CerrarBD();
    // Checks that every table (or stored query) and column of the design list
    // exists, consuming the list; the first missing one is told to the user.
    bool booValidarDiseñoBaseDatos(runtime::Collection& p_Diseño);
    // The rows of a statement keyed by column name, values untrimmed.
    bool booCargarColeccion(runtime::Collection& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo);

    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

    // The condition text of p_Opciones that booRecuperarDatos reads with;
    // p_booCorrecto false (and "") when an item cannot be read.
    std::string strConstruirWhere(const runtime::Collection& p_Opciones, bool& p_booCorrecto);

private:
    bool booCrearLista(runtime::Collection& p_Lista, const runtime::Collection& p_Definicion,
                       bool p_booCodigoNumerico, bool p_booKeyOrden);

    clsSGBD m_SGBD;
    std::unique_ptr<clsGestorVariables> m_Variables;
    platform::Dispatcher m_Operaciones;
};

}  // namespace data
