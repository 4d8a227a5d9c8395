// A named field format: how one kind of screen field shows and accepts a
// value (generic kind, length, decimals, sign, separators, zeros and the
// characters that may be typed), read from one row of the format table.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsFormato : public runtime::Object {
public:
    std::string typeName() const override { return "clsFormato"; }

    std::string strFormato;
    std::string strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    // No column of the table: the screen interface sets it for its control.
    std::int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;
    std::int32_t lngLongitud = 0;
    std::int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Reads the columns that the row's generic kind uses, by column name. A
    // contradictory or unknown row is a warning and keeps what was read; a
    // missing column is a failure ("Cargar") and the next step still runs.
    bool booCargar(const runtime::Collection& p_Valores);

private:
    // "S"/"X" yes, "N"/empty no, else a Boolean word or number; unreadable no.
    static bool booValorSiNo(const std::string& p_strValor);
};
