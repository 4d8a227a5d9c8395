// The library's general helpers: aligning texts and numbers, rounding and
// truncating, tests on texts and files, INI files, the program's folders,
// code-page conversion, emptying and probing collections, splitting texts,
// replacing inside a text and telling whether a started program still runs.
// The class keeps no state: every member may be called on the class itself.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace validation {

class General : public runtime::Object {
public:
    std::string typeName() const override { return "General"; }

    static void Parar(std::int32_t p_lngMilliseconds);
    // The temporary folder, ending in "/".
    static std::string strGetTempPath();
    // Short names are the long names here; "" for a blank name.
    static std::string strGetShortFileName(std::string_view p_strFileName);
    static bool booStrVacio(std::string_view p_strString);
    // Trimmed, with "/" appended unless it ends with one ("/" for a blank
    // path). Paths keep their letter case.
    static std::string strAddBS(std::string_view p_strPath);

    // ---- alignment (lengths in characters; an empty filler or a negative
    // length leaves the text as it is) ----------------------------------------
    static std::string strAlinNumeroDer(std::string_view p_strNumero, std::int16_t p_intLong,
                                        std::string_view p_strCarRelleno = "0");
    static std::string strAlinNumeroIzq(std::string_view p_strNumero, std::int16_t p_intLong,
                                        std::string_view p_strCarRelleno = "0");
    static std::string strAlinCadenaIzq(std::string_view p_strCadena, std::int16_t p_longitud,
                                        std::string_view p_strCarRelleno = " ");
    static std::string strAlinCadenaCen(std::string_view p_strCadena, std::int16_t p_longitud,
                                        std::string_view p_strCarRelleno = " ");
    static std::string strAlinCadenaDer(std::string_view p_strCadena, std::int16_t p_longitud,
                                        std::string_view p_strCarRelleno = " ");

    // ---- numbers -----------------------------------------------------------------
    static double dblMax(double p_dblNumero1, double p_dblNumero2);
    static double dblMin(double p_dblNumero1, double p_dblNumero2);
    // Half away from zero; an overflow gives 0. Negative decimals round to
    // tens, hundreds...
    static double dblRound(double p_dblNumero, std::int16_t p_intDecimales = 0);
    // Toward negative infinity; a failure gives the number unchanged.
    static double dblTruncar(double p_dblNumero, std::int16_t p_intDecimales = 0);
    static runtime::Currency curRound(runtime::Currency p_curNumero, std::int16_t p_intDecimales = 0);
    static bool booBetween(std::int16_t p_intValor, std::int16_t p_intInicio, std::int16_t p_intFinal);

    // ---- files and folders -------------------------------------------------------
    static bool booExisteFile(std::string_view p_strFile);
    // The key names of a section into p_strEntradas (position 1 is element 0;
    // it always holds at least one element); the number of names.
    static std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                           std::vector<std::string>& p_strEntradas);
    static std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                         const std::string& p_strEntrada, const std::string& p_strDefecto);
    // Non-zero on success.
    static std::int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                              const std::string& p_strEntrada, const std::string& p_strValor);
    // The per-user settings folder stands for the Windows folder.
    static std::string strGetWindowsDirectory();
    static std::string strGetSystemDirectory();
    static std::string strGetComputerName();

    // ---- texts -------------------------------------------------------------------
    // Splits a line at each separator into p_strDestino (position 1 is element
    // 0; it always holds at least one element); the number of parts.
    static std::int16_t intTrocear(std::string_view p_strLinea, std::string_view p_strSeparador,
                                   std::vector<std::string>& p_strDestino);
    // Text read from an OEM (code page 850) source as if it were ANSI, put
    // right; and the reverse. A text the pages cannot hold comes back as it is.
    static std::string strOemToAnsi(std::string_view p_strOEM);
    static std::string strAnsiToOem(std::string_view p_strANSI);
    // Replaces p_strOrigen by p_strDestino p_intVeces times (a negative count:
    // until none is left); each new search starts at the inserted text. Never
    // fails: where the replacement itself holds the searched text, a negative
    // count replaces every occurrence of the original text once.
    static std::string strSustituirString(std::string_view p_strDonde, std::string_view p_strOrigen,
                                          std::string_view p_strDestino, bool p_booCaseSensitive = true,
                                          std::int16_t p_intVeces = 1);

    // ---- collections -------------------------------------------------------------
    // Empties the collection, releases it (the reference is left empty) and
    // gives the number of elements removed; 0 for no collection.
    static std::int32_t lngBorrarColeccion(runtime::CollectionPtr& p_col);
    static std::int32_t lngClearColeccion(const runtime::CollectionPtr& p_col);
    // True when the key is in use (without regard to case) or there is no
    // collection to probe.
    static bool booExisteClave(const runtime::CollectionPtr& p_col, std::string_view p_strClave);
    // Splits the text at the one-character separator into trimmed parts added
    // to p_Partes (emptied first). A repeated part used as key shows
    // "Agregar Parte" and makes the result False; the split goes on.
    static bool booDescomponerCadena(std::string_view p_strCadena, const runtime::CollectionPtr& p_Partes,
                                     std::string_view p_strSeparador, bool p_booAgregarPartesVacias,
                                     bool p_booUtilizarValorComoClave);

    // ---- programs ----------------------------------------------------------------
    // A started program is known by its process identifier; it "has a window"
    // while the process runs (a finished or reaped process has none).
    static bool booIsAppRunning(std::int32_t p_hInstanceShell);
    static std::int32_t lngGetWinHandle(std::int32_t p_hInstanceShell);
};

}  // namespace validation
