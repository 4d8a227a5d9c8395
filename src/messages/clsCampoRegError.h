// The field part of an error-list entry: the dictionary field (or a
// pseudo-field "$GENERAL" / "$AVISO"), its index and the value concerned,
// names and values trimmed and in capitals. An empty part has "", 0, "".
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Object.h"

class clsCampoRegError : public runtime::Object {
public:
    std::string typeName() const override { return "clsCampoRegError"; }

    std::string strNombre;
    std::int32_t lngNdx = 0;
    std::string strValor;
};
