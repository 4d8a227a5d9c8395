// Database helpers: queries read into collections of value texts, statements
// run with their text shown on failure, table and column probes, SQL literals,
// temporary files, the previous-year questions, and (QLG_BAS_DefinicionBD.cpp)
// a database's design read into a plain collection with the INSERT and DELETE
// builders on it. Values never change what a statement does: texts become
// complete literals and anything that is not a number is never written bare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace db {
class Database;
class Recordset;
class Statement;
struct Error;
struct FieldDef;
}  // namespace db

namespace QLG_BAS {

// ---- queries ---------------------------------------------------------------
// Empties p_colResultado and fills it with one row per record: the value texts
// under the column names trimmed and in capitals (with p_booNombreValor, a
// record "NOMBRE"/"VALOR" under that name), each row keyed by its key fields'
// values joined with "_", or unkeyed when that key is empty. Reads p_rs from
// its position when given (and leaves it open there), else opens p_strSQL
// forward-only, or as a scrollable snapshot with p_booSnapshot. A failure is
// shown under "Consulta Base Datos" and gives false; the rows read stay.
bool booConsultaBaseDatos(db::Database* p_Dtb, runtime::Collection& p_colResultado, const std::string& p_strSQL,
                          std::int32_t p_lngMaximo = 0, const std::string& p_strCamposClave = std::string(),
                          bool p_booNombreValor = false, bool p_booSnapshot = false, db::Recordset* p_rs = nullptr);
// The same with the statement's parameters bound by position (1, 2...) to
// p_parametros: p_stmt is prepared from p_strSQL on its first use and then
// reused, so a loop that reads one row kind after another prepares once and
// no value is ever written into the statement's text. Rows are read
// forward-only.
bool booConsultaBaseDatos(db::Database* p_Dtb, runtime::Collection& p_colResultado, db::Statement& p_stmt,
                          const std::string& p_strSQL, const std::vector<runtime::Variant>& p_parametros,
                          std::int32_t p_lngMaximo = 0, const std::string& p_strCamposClave = std::string(),
                          bool p_booNombreValor = false);
// A new collection filled by booConsultaBaseDatos, or null when it failed.
// p_booSinEfecto is kept for the callers' sake and changes nothing.
runtime::CollectionPtr colConsultaDAO(db::Database* p_Dtb, const std::string& p_strSQL, std::int32_t p_lngMaximo = 0,
                                      const std::string& p_strCamposClave = std::string(), bool p_booSinEfecto = true,
                                      bool p_booNombreValor = false, bool p_booSnapshot = false);

// A new collection filled by the bound form of booConsultaBaseDatos, or null
// when it failed.
runtime::CollectionPtr colConsultaDAO(db::Database* p_Dtb, db::Statement& p_stmt, const std::string& p_strSQL,
                                      const std::vector<runtime::Variant>& p_parametros);

// Runs one action statement, failing on error so that nothing of it is
// applied; a failure shows its description and the statement.
bool booBAS_Ejecutar(db::Database* p_Dtb, const std::string& p_strSQL);

// Runs one action statement with its values bound by position (1, 2...);
// silent: false, with the engine's error in p_error when given.
bool booEjecutarEnlazado(db::Database& p_Dtb, const std::string& p_strSQL,
                         const std::vector<runtime::Variant>& p_valores, db::Error* p_error = nullptr);

// Silent probes: false when anything fails.
bool booExisteCampo(db::Database* p_Dtb, const std::string& p_strSQL, const std::string& p_strCampo);
bool booExisteCampoRS(const std::string& p_strCampo, const db::Recordset& p_rs);
bool booExisteTabla(db::Database* p_Dtb, const std::string& p_strTabla);
bool booExisteConsulta(db::Database* p_Dtb, const std::string& p_strConsulta);
// Opens the file exclusively and read-only and tells whether it holds a table
// (kind 1) or a stored query (kind 2) of that name; a file that cannot be
// opened is shown under "Comprobar Base de Datos". Any other kind: false.
bool booComprobarBaseDatos(const std::string& p_strBD, int p_intTipo, const std::string& p_strNombre);

// ---- literals --------------------------------------------------------------
// The literal of a value text: "NULL" when empty; with the delimiter "'" a
// text between double quotes with inner double quotes doubled; with the empty
// delimiter a number with "," read as "." (or a Boolean's True/False; any
// other value is written as a text literal instead, never bare); "#" around a
// date; any other delimiter around a value of digits and number or date marks
// only (else, again, a text literal).
std::string strValorLiteralSQL(const std::string& p_strValor, const std::string& p_strDelimitador);
std::string strSQL_Texto(const std::string& p_strTexto);
std::string strSQL_Long(std::int32_t p_lngValor);

// The value text of a database value: Null and Empty give "", numbers carry
// the regional decimal comma, dates "DD/MM/YYYY[ HH:MM:SS]", Booleans
// "True"/"False"; not trimmed.
std::string valueText(const runtime::Variant& value);
// The same, taking a text value's own string instead of copying it.
std::string valueText(runtime::Variant&& value);

// ---- files and the previous year -------------------------------------------
// Creates a new, empty file in the temporary folder named from the first three
// characters of the prefix (capitals; "_$$" when blank), a hexadecimal number
// and ".TMP"; its full path, or "" (after a box) when none can be created.
std::string strFicheroTemporal(const std::string& p_strPrefijo);
// The same without a box: false with the reason when no file can be made.
bool booCrearFicheroTemporal(const std::string& p_strPrefijo, std::string& p_strRuta, std::string& p_strError);
bool booPreguntarRecuperarEjercicioAnterior();
void MostrarErrorBDEjercicioAnterior();

// ---- database design and statement builders ---------------------------------
// The design of a database: one record "NOMBRE"/"CAMPOS" per table (the
// engine's "MSys" tables left out), each field a record "NOMBRE",
// "DESCRIPCION", "TIPO", "DESCRIPCION_TIPO", "TAMAÑO", "DELIMITADOR_TIPO",
// "CLAVE", "VALOR_DEFECTO", "OBLIGATORIO", "OCULTO", "LISTA", "TIPO_LISTA".
// Opens the file read-only and shared when no open database is given (the
// connect text is accepted for the callers' sake: the files have none).
// Null when anything failed (each failure shown under "colDAO_DefinicionBD").
runtime::CollectionPtr colDAO_DefinicionBD(const std::string& p_strRuta, const std::string& p_strConexion,
                                           db::Database* p_Dtb = nullptr);
// INSERT of every field of the table from a value collection looked up by
// field name; "" when the table is unknown, a demanded value is missing, or a
// step fails. Values are literals by the field's delimiter; a date field's
// value that reads as a date is written as the database keeps dates
// ("YYYY-MM-DD[ HH:MM:SS]"), so it is stored and compared as that date.
std::string strDAO_GenerarINSERT(const runtime::Collection& p_colDefinicionBD, const std::string& p_strTabla,
                                 const runtime::Collection& p_colValores, bool p_booExigirValores);
// DELETE of the row whose key fields (the caller's key list, else the
// design's primary key) hold the collection's values.
std::string strDAO_GenerarDELETE(const runtime::Collection& p_colDefinicionBD, const std::string& p_strTabla,
                                 const runtime::Collection& p_colValores, bool p_booExigirValores,
                                 const runtime::Collection* p_colClaves = nullptr);
std::string strDAO_DescripcionTipo(std::int16_t p_intTipo);
std::string strDAO_DelimitadorTipo(std::int16_t p_intTipo);
// A property of a field ("Name", "Type", "Size", "Required", "DefaultValue",
// "Description") as text, matched trimmed and without regard to case; "" when
// the field has no such property.
std::string strDAO_FieldPropiedad(const db::FieldDef& p_Field, const std::string& p_strPropiedad);
// The item's text under the key; false (and "") when it is missing or is not
// a plain value.
bool booObtenerItem(const runtime::Collection& p_col, const std::string& p_strClave, std::string& p_strValor);
bool booExisteItem(const runtime::Collection& p_col, const std::string& p_strClave);

// ---- the print module's record probe (QLG_BAS_ExisteRegistro.cpp) ---------
// One column/value pair of the additional condition of booExisteRegistro.
struct CondicionCampo {
    std::string strCampo;
    std::string strValor;
};
// Whether the table holds a row whose field equals the value and, when the
// condition is not empty, whose field of at least one pair equals that
// pair's value ("MODELO is '*' or the model"). Names are quoted, values
// bound. booExisteRegistro opens the file shared and read-only and closes
// it; failures are shown under the procedure's name and give False.
bool booExisteRegistro(const std::string& p_strBD, const std::string& p_strTabla, const std::string& p_strCampo,
                       const std::string& p_strValor, const std::vector<CondicionCampo>& p_colCondicion = {});
bool booDAO_ExisteRegistro(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                           const std::string& p_strValor, const std::vector<CondicionCampo>& p_colCondicion = {});

}  // namespace QLG_BAS
