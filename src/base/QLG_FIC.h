// Path, file and folder routines shared by the whole program: splitting and
// joining path texts ("/" is the only separator), tests for files and folders,
// listings, copies, creating and removing folder chains, and the program's
// system folders. Paths are never upper- or lower-cased.
#pragma once

#include "runtime/Collection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace QLG_FIC {

// Title prefix of this module's failure boxes.
inline constexpr const char* kModulo = "Funciones generales de ficheros";

// ---- path texts -----------------------------------------------------------
std::string strComponerRuta(const std::string& carpeta, const std::string& nombre);
std::string strExtraerRuta(const std::string& ruta, bool quitarBarras);
std::string strExtraerNombreFichero(const std::string& ruta);
std::string strExtraerExtension(const std::string& ruta);
std::string strExtraerNombreSinExtension(const std::string& ruta);
std::string strCambiarExtension(const std::string& fichero, const std::string& extension);
std::string strQuitarBarras(const std::string& texto);
// The folder that holds the path, without a final "/" (closing "/" dropped
// first); "" for a path without a folder, "/" for a path right under the root.
std::string strCarpetaPadre(const std::string& ruta);
// Short names are the long names here: the trimmed path when it exists, else "".
std::string strRutaCorta(const std::string& ruta);

// ---- folders of the system ------------------------------------------------
// The "Windows folder" is the per-user settings folder (home of XUQ.INI); the
// "system folder" is the same folder. Neither has a final "/".
std::string strDirectorioWindows();
std::string strDirectorioSystem();
// The temporary folder, with its final "/".
std::string strDirectorioTemporal();
// Where a file dialog starts: the folder of the given path when it exists,
// else the installation folder (never the root of the disk).
std::string strCarpetaInicialDialogo(const std::string& ruta);

// ---- tests (silent) -------------------------------------------------------
bool booExisteFichero(const std::string& ruta);
bool booExisteCarpeta(const std::string& ruta);
bool booCarpetaVacia(const std::string& carpeta);

// ---- listings -------------------------------------------------------------
// Names (or, recursive, full paths) of the ordinary files matching the
// pattern ("*" and "?", without regard to case; "" is "*.*"). Hidden files
// (names beginning with ".") and symbolic links to folders are not listed.
bool booObtenerListaArchivos(const std::string& carpeta, const std::string& patron, runtime::Collection& lista,
                             bool recursivo = false, std::int32_t maximo = 0, bool vaciarPrimero = true);
// Names of the sub-folders (real folders, not links; hidden ones skipped).
bool booObtenerListaCarpetas(const std::string& carpeta, runtime::Collection& lista, std::int32_t maximo = 0);

// ---- files ----------------------------------------------------------------
// Deletes one file (never a folder); an empty path counts as done. Silent:
// the failure's description is kept for lastErrorText.
bool booBorrarFichero(const std::string& ruta);
bool booBorrarFichero(const std::string& ruta, std::string& descripcionError);
// The description of the last failure of booBorrarFichero ("" after a success).
const std::string& lastErrorText();
bool booCopiarFichero(const std::string& origen, const std::string& destino);
// The box of a copy that failed: origin, destination and cause, under the
// copy's title. booCopiarFichero shows it; so do the copies made otherwise.
void MostrarFalloCopia(const std::string& origen, const std::string& destino, const std::string& causa);
// Puts a copy of `origen` in the place of `destino` in one step: the copy is
// written beside the destination, flushed to disk and renamed over it, so
// the destination is always either the old file or the whole new one. Silent:
// false with the failure's description.
bool booReemplazarFichero(const std::string& origen, const std::string& destino, std::string& descripcionError);
// The same with `origen` itself, when it is no longer wanted where it is and
// lies on the same disk: flushed to disk and renamed over the destination,
// without a copy. Silent: false with the failure's description, and then
// `origen` is where it was.
bool booMoverFichero(const std::string& origen, const std::string& destino, std::string& descripcionError);
// Whether two files are byte for byte the same: the verdict is "Iguales",
// "Diferentes" or "Error", the reason tells why they differ ("Tamaño
// diferente", "Contenido diferente", "No se encuentra " + path). A read
// failure is shown under "Comparar Ficheros".
bool booCompararFicheros(const std::string& fichero1, const std::string& fichero2, std::string& veredicto,
                         std::string& motivo);
// Clears the read-only mark (gives the owner write permission). Silent.
bool booQuitarAtributos(const std::string& ruta);

// ---- folders --------------------------------------------------------------
void CrearCarpeta(const std::string& carpeta);
bool booCrearCarpeta(const std::string& carpeta);
bool booBorrarCarpeta(const std::string& carpeta);
bool booCrearRuta(const std::string& carpeta);
// The same, false with the cause in the program's language: no space, no
// permission, a file in the way.
bool booCrearRuta(const std::string& carpeta, std::string& descripcionError);
void VaciarCarpeta(const std::string& carpeta);
bool booEliminarCarpeta(const std::string& carpeta, bool borrarFicheros);

// ---- the print module's and the external library's file helpers (QLG_FIC_Partes.cpp)
// Path of the settings file "XUQ.INI" that the programs share in the
// settings folder (the system's Windows folder); neither made nor looked for.
std::string strRutaXuqIni();
// Appends the origin's bytes to the destination (made when missing): as many
// as the origin held when it was opened, in pieces of kPiezaAgregar bytes;
// each piece's size goes to p_alCopiar when given. An origin that is the
// destination is refused. A failure is shown under "booAgregarFichero" and
// leaves the destination as it was: cut back to its length before the call,
// or not made.
inline constexpr std::size_t kPiezaAgregar = 5000;
bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen,
                       const std::function<void(std::size_t)>& p_alCopiar = {});
// With p_lngLongitud 0 copies the source whole to the target; otherwise a
// source of at least that many bytes gives its first ones as the leading
// text and the rest as the target, a shorter one becomes the target whole.
// The target is written to a temporary name and renamed; a failure is shown
// under "booExtraerCadenaFichero" (the whole copy's as a failed copy's) and
// leaves no target.
bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             std::int32_t p_lngLongitud, std::string& p_strCadena);
// Reads a delimited text file into collections: lines split at the
// separator into trimmed values, keyed by the column names of the first
// line when p_booNombresEnPrimeraLinea; a filter column and value keep only
// matching lines; a key column keys each line "K_" + value (with
// p_booCeroSinClave a zero value gives no key); a group column gathers
// consecutive lines into groups keyed "K_" + value. Any failure adds its
// text to p_colErrores and gives null. Lines longer than kLineaMaxima
// characters are refused.
inline constexpr std::size_t kLineaMaxima = 8192;
runtime::CollectionPtr colCargarFicheroGenerico(const std::string& p_strFichero, const std::string& p_strSeparador,
                                                const std::string& p_strColumnaGrupo, bool p_booNombresEnPrimeraLinea,
                                                const std::string& p_strColumnaClave, bool p_booCeroSinClave,
                                                const std::string& p_strColumnaFiltro,
                                                const std::string& p_strValorFiltro, runtime::Collection& p_colErrores);
// Re-keys the values of one line by the column names, in place; values
// beyond the last name are dropped. A failing value is noted and skipped.
void IndexarValores(runtime::Collection& p_colValores, const runtime::Collection& p_colColumnas,
                    runtime::Collection& p_colErrores);

}  // namespace QLG_FIC
