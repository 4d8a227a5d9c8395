// What the SQL generator asks of the object dictionary it is handed: the
// memory type and length of a property, and storing a value into an object
// instance. The dictionary's manager class implements it; the generator only
// uses it during one call.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace data {

class ObjectDictionary {
public:
    virtual ~ObjectDictionary() = default;

    // The property's memory type ("CUR", "LNG", "BOO", "STR"...), trimmed and
    // in capitals; "" (after the dictionary's own box) when it is unknown.
    virtual std::string strTipoMemoria(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
    // The property's length; 0 (after the dictionary's own box) when unknown.
    virtual std::int32_t lngNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad) = 0;
    // Replaces the property's value in the instance; a property the instance
    // does not hold is reported by the dictionary, nothing is stored and the
    // result is False.
    virtual bool AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                              const runtime::Variant& p_valor, runtime::Collection& p_Objeto) = 0;
};

}  // namespace data
