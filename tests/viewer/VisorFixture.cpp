/*
 * Builds a throwaway definitions database, sets a viewer to it, and composes records laid out to
 * match its formats, so that a test knows the expected texts and lengths beforehand. prepararVisor
 * runs the SQL script into a new file, sets the viewer's properties and initialises it last;
 * usarDefinicionesOficiales sets properties alone and leaves booInicializar to the caller. Field
 * order and widths are written by hand both in the script and in the record builders, so a change
 * to a format must be made in both. escribirFichero turns such records into a file that the viewer
 * can load.
 */
#include "VisorFixture.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>

namespace viewertest {

namespace {

// One string holds the whole script, run by a single executeNative call. The table names share the
// prefix that prepararVisor gives as strNombre. The LONGITUD values add up to 58 for format "1"
// (1+9+15+4+4+3+3+5+4+10) and to 500 for "3", totals that the field window's tests expect. The
// lower case and the trailing blank of 'X, oculto ' count as well: that field must be hidden all
// the same.
const char* kDefiniciones =
    "CREATE TABLE PRUEBA_MENSAJES (TAG TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT);"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_FRM_DATOF', 'Datos del registro', 'Erregistroaren datuak');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_FRM_DATOF_LBL', 'Longitud total: ', 'Luzera osoa:');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_FRM_ARCHIVOS', 'Visor', 'Ikustailea');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_ERR_TREE', 'Seleccione un registro.', 'Hautatu erregistro bat.');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_CONFIGURACION', 'Cargando', 'Kargatzen');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_CANCELAR', 'Cancelar', 'Utzi');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_ESPERE', 'Espere', 'Itxaron');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_VACIADO_PANTALLA', 'Vaciando', 'Husten');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_TIPO_INT', 'Internet', 'Internet');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_TIPO_DIS', 'Soporte', 'Euskarria');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_LBLBUSCAR', 'Buscar', 'Bilatu');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_LBLMOSTRAR', 'Mostrar', 'Erakutsi');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_LBLSALIR', 'Salir', 'Irten');"
    "INSERT INTO PRUEBA_MENSAJES VALUES ('M_LBLIMPRIMIR', 'Imprimir', 'Inprimatu');"
    "CREATE TABLE PRUEBA_REGISTROS_TRATABLES (TIPO_REG TEXT, PADRE_COLECTIVA TEXT, PADRE_INDIVIDUAL TEXT,"
    " EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
    "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('1', 'RAIZ', 'RAIZ', 'N', 'NIF', 'Declarante', 'Aitortzailea');"
    "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('2', '1', '1', 'N', 'REF', 'Factura', 'Faktura');"
    "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('3', 'RAIZ', 'RAIZ', 'N', 'RESTO', 'Largo', 'Luzea');"
    "CREATE TABLE PRUEBA_FORMATOS (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT,"
    " CONTADOR TEXT DEFAULT '0', VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT,"
    " TIPO_VISOR TEXT, DESCRIPCION TEXT);"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 10, 'TIPO_REG', 'TXT', '1', '0', '1', 'S', 'S', NULL, NULL, NULL, 'Tipo');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 20, 'NIF', 'TXT', '9', '0', NULL, 'N', 'N', NULL, NULL, NULL, 'NIF');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 30, 'IMPORTE', 'TXT', '15', '0', NULL, 'N', 'N', NULL, NULL, 'IMPORTE', 'Importe');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 40, 'COD_D', 'TXT', '4', '0', NULL, 'N', 'N', NULL, NULL, 'CODIGO_DER', 'Cod der');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 50, 'COD_I', 'TXT', '4', '0', NULL, 'N', 'N', NULL, NULL, 'X, CODIGO_IZQ', 'Cod izq');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 60, 'NUM', 'TXT', '3', '0', NULL, 'N', 'N', NULL, NULL, 'NUMERO', 'Num');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 70, 'NUMC', 'TXT', '3', '0', NULL, 'N', 'N', NULL, NULL, 'NUMERO_CERO', 'Num cero');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 80, 'RELLENO', 'TXT', '5', '0', NULL, 'N', 'N', NULL, NULL, 'FILLER', 'Relleno');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 90, 'SECRETO', 'TXT', '4', '0', NULL, 'N', 'N', NULL, NULL, 'X, oculto ', 'Secreto');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('1', 100, 'NOMBRE', 'TXT', '10', '0', NULL, 'N', 'N', NULL, NULL, 'NUMEROS', 'Nombre');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('2', 10, 'TIPO_REG', 'TXT', '1', '0', '2', 'S', 'S', NULL, NULL, NULL, 'Tipo');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('2', 20, 'REF', 'TXT', '6', '0', NULL, 'N', 'N', NULL, NULL, NULL, 'Referencia');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('3', 10, 'TIPO_REG', 'TXT', '1', '0', '3', 'S', 'S', NULL, NULL, NULL, 'Tipo');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('3', 20, 'RESTO', 'TXT', '499', '0', NULL, 'N', 'N', NULL, NULL, NULL, 'Resto');"
    // A format with no record type of the viewer.
    "INSERT INTO PRUEBA_FORMATOS VALUES ('4', 10, 'TIPO_REG', 'TXT', '1', '0', '4', 'S', 'S', NULL, NULL, NULL, 'Tipo');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('4', 20, 'A', 'TXT', '3', '0', NULL, 'N', 'N', NULL, NULL, NULL, 'A');"
    "INSERT INTO PRUEBA_FORMATOS VALUES ('4', 30, 'B', 'TXT', '3', '0', NULL, 'N', 'N', NULL, NULL, NULL, 'B');";

}  // namespace

// The language is left as the caller set it, so a test in Basque sets strIdioma before this call.
// False can come from creating the file, from the script or from booInicializar.
bool prepararVisor(viewer::clsVisor& p_Visor)
{
    const std::string path = (testsupport::tempFolder() / "DEFVISOR.MDB").string();
    // A file left by an earlier call would already hold the tables, and the CREATE TABLE
    // statements would fail on it.
    std::filesystem::remove(path);
    {
        // The block ends the life of the writing connection before the viewer is given the path.
        db::Database database;
        db::Error error;
        if (!database.create(path, error)) return false;
        if (!database.executeNative(kDefiniciones, error)) return false;
    }
    p_Visor.strBDL = path;
    p_Visor.strNombre = "PRUEBA";
    p_Visor.strTablaFormatoEntrada = "PRUEBA_FORMATOS";
    p_Visor.strMascaraFicDisquete = "*.340";
    p_Visor.strMascaraFicInternet = "*.zip";
    p_Visor.strFicheroConfiguracion = (testsupport::settingsFolder() / "VISOR.INI").string();
    // Comes last because initialising works from the properties set above.
    return p_Visor.booInicializar();
}

// strNombre and strFicheroConfiguracion are not touched here, so they keep the viewer's own
// values.
void usarDefinicionesOficiales(viewer::clsVisor& p_Visor)
{
    p_Visor.strBDL = (testsupport::programFolder() / "TQ340R14.MDB").string();
    p_Visor.strTablaFormatoEntrada = "WV_FORMATO_ENTRADA";
    p_Visor.strMascaraFicDisquete = "*.340";
    p_Visor.strMascaraFicInternet = "*.zip";
}

// Just the name is fitted to its width. The other arguments must come with their exact lengths (9,
// 15, 4 and 3 characters), or the fields behind them shift: "12345678Z" with the defaults gives 58
// characters.
std::string registro1(const std::string& nif, const std::string& importe, const std::string& codigo,
                      const std::string& numero, const std::string& nombre)
{
    std::string name = nombre;
    // Pads a short name and cuts a long one: "Juan" gets six blanks.
    name.resize(10, ' ');
    // The code fills both COD_D and COD_I, and the number both NUM and NUMC, so one value can be
    // seen under two display kinds. The five blanks are RELLENO and "ABCD" is SECRETO.
    return "1" + nif + importe + codigo + codigo + numero + numero + "     " + "ABCD" + name;
}

// The reference is not padded: REF takes six characters, as in "FAC001".
std::string registro2(const std::string& referencia) { return "2" + referencia; }

std::string escribirFichero(const std::string& nombre, const std::vector<std::string>& lineas)
{
    const std::string path = (testsupport::tempFolder() / nombre).string();
    // Binary mode keeps the CR LF written below as it is on any platform; a file of the same name
    // is overwritten.
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : lineas) file << line << "\r\n";
    return path;
}

}  // namespace viewertest
