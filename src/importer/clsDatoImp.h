// One record the wizard accepted while reading a data file, as the caller's
// import object sees it: its values, its entity, its key and its parent's.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <string>

class clsDatoImp : public runtime::Object {
public:
    std::string typeName() const override { return "clsDatoImp"; }

    runtime::CollectionPtr colMac = runtime::Collection::create();
    std::string strEntidad;
    std::string strClave;
    std::string strClavePadre;
};
