// One field of an object of the error catalogue: its name, its descriptions
// (kept as read: field descriptions carry no placeholders) and its order
// within the object, which decides which field a user is sent to first.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Object.h"

class clsDefCampo : public runtime::Object {
public:
    std::string typeName() const override { return "clsDefCampo"; }

    std::string strNombre;
    std::string strDesCas;
    std::string strDesEus;
    std::int32_t lngOrden = 0;
};
