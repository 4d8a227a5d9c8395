// Sorts the rows of the backup contents report in place by one column, by
// heap sort: amount columns (type code beginning "IM") compare as numbers
// read with "," or "." as the decimal mark, every other column as text by
// character code. The rows come out without keys.
#pragma once

#include "runtime/Collection.h"

#include <cstdint>
#include <string>

class clsOrdenacion {
public:
    // p_Col holds rows, each a collection of cell values in column order;
    // p_intColumna is 1-based.
    void Ordenar(runtime::Collection& p_Col, const std::string& p_strTipo, std::int16_t p_intColumna,
                 bool p_booDescendente);
};
