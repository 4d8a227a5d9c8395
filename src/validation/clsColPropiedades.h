// Typed reads of a caller's keyed collection of property values (an object
// instance of the data dictionary). The collection stays the caller's; this
// class never changes it. A read that cannot be made answers false with the
// failure in `error`.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Error.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

#include <cstdint>
#include <string>

namespace validation {

class clsColPropiedades : public runtime::Object {
public:
    using Index = runtime::Collection::Index;

    std::string typeName() const override { return "clsColPropiedades"; }

    void colPropiedades(runtime::CollectionPtr collection) { m_col = std::move(collection); }

    // The value as stored; a missing key or no collection fails.
    bool Propiedad(const Index& p_varClave, runtime::Variant& out, runtime::Error* error = nullptr) const;
    // The value converted when it has one, else "" or 0; a value that does
    // not convert fails.
    bool strPropiedad(const Index& p_varClave, std::string& out, runtime::Error* error = nullptr) const;
    bool lngPropiedad(const Index& p_varClave, std::int32_t& out, runtime::Error* error = nullptr) const;
    bool intPropiedad(const Index& p_varClave, std::int16_t& out, runtime::Error* error = nullptr) const;
    bool curPropiedad(const Index& p_varClave, runtime::Currency& out, runtime::Error* error = nullptr) const;
    bool dblPropiedad(const Index& p_varClave, double& out, runtime::Error* error = nullptr) const;

    // The collection holds the key; the value is copied when asked for.
    bool booExiste(const Index& p_varClave, runtime::Variant* p_varValor = nullptr) const;
    // It holds the key and the value is neither Empty nor Null.
    bool booTieneValor(const Index& p_varClave, runtime::Variant* p_varValor = nullptr) const;

private:
    runtime::CollectionPtr m_col;
};

}  // namespace validation
