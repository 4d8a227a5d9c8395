// The observer interface: an object told of a change, with data. As a class
// of the library it does nothing; other classes implement it.
#pragma once

#include "runtime/Object.h"
#include "runtime/Variant.h"

#include <string>

namespace validation {

class iObserver : public runtime::Object {
public:
    std::string typeName() const override { return "iObserver"; }
    virtual void obsUpdate(const runtime::Variant& p_varDatos = runtime::Variant::makeInteger(0))
    {
        (void)p_varDatos;
    }
};

}  // namespace validation
