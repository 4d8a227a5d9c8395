// The declarant: moves it between its rows of the user database (PERSONAS and
// DECLARANTES, keyed by NIF) and its DECLARANTE instance, validates it, fills
// its derived field, deletes it with its returns, and builds its record of the
// official file. The class keeps no state: it works on the collections the
// caller hands over and on the global managers of the start-up.
//
// A save, and a deletion with its returns' rows, import marks and book
// files, each run in one transaction: either all of it is done or nothing.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"

namespace declarants {

class clsDeclarante {
public:
    // Empties the collection and fills it as a new DECLARANTE instance.
    bool booNUEVO(runtime::Collection& p_Declarante);
    // The declarant stored under the NIF (trimmed, in capitals); an empty NIF
    // gives a new instance. False when the NIF is not stored.
    bool booBAS_MEM(runtime::Collection& p_Declarante, const std::string& p_strNif);
    // Inserts (p_booAlta) or updates the declarant under "DECLARANTE" of the
    // record data. An insert over a stored person or declarant, and an update
    // of rows that are not stored, change nothing and fail; the insert says so
    // in the language p_strIdioma ("C" or "E").
    bool booMEM_BAS(const runtime::Collection& p_Datos, bool p_booAlta, const std::string& p_strIdioma);
    bool booGUARDAR(const runtime::Collection& p_Datos, bool p_booAlta, const std::string& p_strIdioma);
    // Adds the declarant stored under the NIF to p_Datos as "DECLARANTE";
    // false when it is not stored (the instance is added all the same).
    bool booCargar(runtime::Collection& p_Datos, const std::string& p_strNif);
    bool booELIMINAR_NIF(const std::string& p_strNif);
    bool booExisteNifDecte(const std::string& p_strNif);
    // Deletes the declarant whose NIF the instance holds, its returns' rows,
    // their import marks and their book files, all or none.
    bool booEliminar(const runtime::Collection& p_Declarante);
    // Checks the declarant of the record data; p_strMensaje gets the first
    // error's text, and with p_booMostrarMensaje the error is shown and its
    // object and property come back for the focus.
    bool booVALIDAR(runtime::Collection& p_Declarante, const std::string& p_strIdioma, std::string& p_strObjeto,
                    std::string& p_strProp, bool p_booMostrarMensaje, std::string& p_strMensaje);
    // TIPO_CON "D": the contact person is the declarant itself.
    bool booCALCULAR(runtime::Collection& p_Declarante);
    bool booObtenerDeclarante(runtime::Collection& p_Datos, const std::string& p_strNif);

    // The computed fields of the declarant record of the official file: the
    // substitute mark, the number of book records and the three totals,
    // given as plain decimal texts ("." decimal, optional "-") so that they
    // stay exact. False when a total does not fit.
    bool booCALCULAR_DatosAdicionales(runtime::Collection& p_colDatos, std::int32_t p_lngNumRegistros,
                                      const std::string& p_varBaseImponible, const std::string& p_varCuota,
                                      const std::string& p_varFacturas);
    // The record of type "1" from "DECLARANTE", "DECLARACION" and
    // "DA_REG_DECLARANTE"; "" on failure.
    bool booGenerarRegistro(const runtime::Collection& p_colDatos, std::string& p_strRegistro);

    // Sign ("N" below zero, else "") and magnitude: integer digits and two
    // decimals, cut not rounded, padded with "0" on the left to the width.
    static bool booObtenerCamposImporteExtralargo(const std::string& p_varImporte, int p_intLongitud,
                                                  std::string& p_strSigno, std::string& p_strImporte);

private:
    bool booCargarEn(runtime::Collection& p_Datos, const std::string& p_strNif, const char* p_strTitulo);
};

}  // namespace declarants
