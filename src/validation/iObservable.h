// The observable interface: keeps observers under keys and notifies them of a
// change. As a class of the library it keeps none and notifies nobody;
// other classes implement it.
#pragma once

#include "runtime/Object.h"
#include "runtime/Variant.h"
#include "validation/iObserver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace validation {

class iObservable : public runtime::Object {
public:
    std::string typeName() const override { return "iObservable"; }

    virtual void addObserver(std::shared_ptr<iObserver> p_obs, std::string_view p_strClave)
    {
        (void)p_obs;
        (void)p_strClave;
    }
    virtual void deleteObserver(std::shared_ptr<iObserver> p_obj, std::string_view p_strClave)
    {
        (void)p_obj;
        (void)p_strClave;
    }
    virtual void deleteObservers() {}
    virtual std::int16_t countObserver() const { return 0; }
    virtual void setChanged() {}
    virtual void clearChanged() {}
    virtual bool hasChanged() const { return false; }
    virtual void notifyObservers(const runtime::Variant& p_varDatos = runtime::Variant::makeInteger(0))
    {
        (void)p_varDatos;
    }
};

}  // namespace validation
