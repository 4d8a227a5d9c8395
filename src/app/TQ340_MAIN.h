// The main program's module: the global objects that the start-up creates and
// every window reaches, their release in a fixed order at shut-down, and the
// shared procedures of the shell (messages, the return identifier, a record
// read through a named connection, import marks, renumbering). The procedures
// that the invoice books use too are in books/TQ340_MAIN.h, which this header
// brings along, so the module is reached through one include.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "books/TQ340_MAIN.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace data {
class clsInterfazAlmacDAO36;
class clsGestorConexSQL;
}  // namespace data
namespace objects {
class clsgestorObjetos;
}
namespace formats {
class clsProcesadorFicheros;
}
namespace books {
class clsControlTiposRecargo;
}
namespace rules {
class clsGestorValidar340;
}
namespace db {
class Database;
}
class clsGestorPantallas;
class clsGestorMensajes;
class clsGestorErrores;
class clsListaErrores;
class clsGestorRed;
class ClsConversionBD;

namespace TQ340_MAIN {

// The year this program is built for (the return's name and description are
// program texts, "app.model" and "app.description", in both languages).
inline constexpr std::int32_t kEjercicio = 2014;
// Files of the program and work folders.
inline constexpr const char* kFicheroINI = "Ostrelo.INI";
inline constexpr const char* kBDLectura = "TQ340R14.MDB";
inline constexpr const char* kBDEscritura = "TQ340W14.MDB";
inline constexpr const char* kBDVacia = "TQ340W14VB.MDB";
inline constexpr const char* kBDRed = "TQ340N14.MDB";
inline constexpr const char* kFicheroMarcas = "MarcasImportacion.ini";

// The global objects besides those the invoice books reach through their
// services (object dictionary, SQL generator, messages, record formats,
// validation engine, surcharge relations, code lists, work folder, language),
// which the accessors below read from there. Empty until the start-up step
// that creates each, and again after the release.
struct ObjetosGlobales {
    std::string gstrRutaAplicacion;            // the program folder (read-only files)
    std::string gstrFicheroMarcasImportacion;  // MarcasImportacion.ini
    std::shared_ptr<ClsConversionBD> gobjConversionBD;
    std::shared_ptr<clsGestorPantallas> gobjGestorPantallas;
    std::shared_ptr<data::clsInterfazAlmacDAO36> gobjBDLectura;
    std::shared_ptr<data::clsInterfazAlmacDAO36> gobjBDEscritura;
    std::shared_ptr<clsGestorErrores> gobjGestorErrores;
    std::shared_ptr<rules::clsGestorValidar340> gobjGestorValidar;
    // Lives until the program ends; released after everything else.
    std::shared_ptr<clsGestorRed> gobjGestorRed;
};
ObjetosGlobales& globales();

std::shared_ptr<objects::clsgestorObjetos> gobjGestorObjetos();
std::shared_ptr<data::clsGestorConexSQL> gobjGestorConexSQL();
std::shared_ptr<clsGestorMensajes> gobjGestorMensajes();
std::shared_ptr<formats::clsProcesadorFicheros> gobjProcesadorFicheros();
std::shared_ptr<books::clsControlTiposRecargo> gobjControlTiposRecargo();
runtime::CollectionPtr gcolListas();
std::string gstrCarpetaTrabajo();
void gstrCarpetaTrabajo(const std::string& p_strCarpeta);

// The interface language for every window: the main window's choice, "C" or
// "E"; "" before the main window exists. Also switches the program's own
// texts.
void EstablecerIdiomaAplicacion(const std::string& p_strIdioma);

// Releases the global objects in the fixed order of the shell (screens,
// objects, SQL, reference and user databases, lists, validation, messages,
// formats, errors, conversion list, surcharges); each object closes its own
// databases. The network access object stays: LiberarGestorRed releases it
// last, when the program ends. Never fails.
void LiberarObjetosGlobales();
void LiberarGestorRed();

// ---- common services ---------------------------------------------------------
// The message in the language ("E" Basque, else Castilian); "" when missing.
std::string strObtenerMensaje(const std::string& p_strObjeto, std::int32_t p_lngNumero, const std::string& p_strIdioma);
// The program INI file, Ostrelo.INI of the installation folder.
std::string strFicheroINI();
// Shows the list's first serious error (critical icon when p_booGrave, else
// exclamation; OK, or OK and Cancel when offered); the entry's object and
// field come back for the focus, and p_booCancelado when the user cancelled.
void MostrarError(clsListaErrores& p_objListaErrores, const std::string& p_strIdioma, const std::string& p_strTitulo,
                  std::string& p_strCampo, std::string& p_strObjeto, bool p_booOfrecerCancelar, bool& p_booCancelado,
                  bool p_booGrave);
// NIF_YYYYMMDDHHMMSS_RRR, "_IMP" behind for an imported return: the tax
// identifier trimmed and in capitals, the program clock's date and time, a
// draw of 0 to 999 from the program's random source, drawn again while the
// identifier is a stored return's or a book file's name.
std::string strGenerarIdentificativo(const std::string& p_strNif, bool p_booImportado);
// Reads the first row of the connection's SELECT (keys from the record's
// instances) from the user database into the record's instances. False when
// no row was found or a step failed.
bool booRecuperarDatosConexion(const std::string& p_strConexion, runtime::Collection& p_colDatos,
                               data::clsGestorConexSQL& p_objConexSQL, objects::clsgestorObjetos& p_objGestorObjetos);

// ---- the official file's character set ----------------------------------------
// Accented letters as plain capitals, ñ as Ñ, quotes and brackets as blanks;
// options: blank "*", "<" ">" as "(" ")", blank "#", small letters as capitals.
bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booOpcion1, bool p_booOpcion2, bool p_booOpcion3,
                              bool p_booOpcion4);
// All four options; silent.
bool booNormalizarCadenaHOST(std::string& p_strCadena);

// ---- database maintenance and small procedures ----------------------------------
// Closes the gaps of a numbered column, keeping the rows' order: one UPDATE
// per gap, each moving every later number down. With p_booCalcularInicio the
// start is the table's lowest COM_NUM_REGISTRO.
bool RenumeracionTabla(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& p_strCampo,
                       bool p_booCalcularInicio, std::int32_t p_lngInicio);
// The table's lowest COM_NUM_REGISTRO; 0 for an empty table.
bool booObtenerNumeroInicial(db::Database& p_Dtb, const std::string& p_strTabla, std::int32_t& p_lngNumero);
// Import marks of returns in MarcasImportacion.ini, section Identificativos.
bool booIdentificativoImportado(const std::string& p_strIdentificativo);
void MarcarIdentificativoImportado(const std::string& p_strIdentificativo);

}  // namespace TQ340_MAIN
