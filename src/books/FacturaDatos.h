// Inside the invoice record (not for callers): typed reads and writes of the
// properties of a record's instances through the object dictionary, raising
// the failure that the calling step catches when an instance is missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "books/BookServices.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/KeyPlaces.h"

namespace books {
class ControlledFieldSink;
}

namespace books::detail {


inline objects::clsgestorObjetos& dictionary()
{
    const auto& objects = bookServices().objetos;
    if (!objects) throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
    return *objects;
}

// The instance of the object in the record data.
inline runtime::Collection& instanceOf(const runtime::Collection& data, std::string_view object)
{
    const runtime::Variant* item = data.find(object);
    runtime::Collection* values = item ? item->collectionPtr() : nullptr;
    if (!values) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
    return *values;
}

inline runtime::Collection& instanceOf(const runtime::Collection& data, const objects::PropiedadObjeto& property)
{
    // Looked for first where the part stood in the last record's data.
    const runtime::Variant* item = runtime::findWhereItWas(data, property.objeto(), property.hashObjeto());
    runtime::Collection* values = item ? item->collectionPtr() : nullptr;
    if (!values) throw platform::Failure(runtime::standardDescription(runtime::err::InvalidCall), runtime::err::InvalidCall);
    return *values;
}

inline std::string text(const runtime::Collection& data, std::string_view object, std::string_view property)
{
    std::string value;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

inline std::int32_t whole(const runtime::Collection& data, std::string_view object, std::string_view property)
{
    std::int32_t value = 0;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

inline runtime::Currency amount(const runtime::Collection& data, std::string_view object, std::string_view property)
{
    runtime::Currency value;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

inline void put(const runtime::Collection& data, std::string_view object, std::string_view property,
                runtime::Variant value)
{
    dictionary().AsignarValor(std::string(object), std::string(property), value, instanceOf(data, object));
}

// The same for a property named once (the calculation's and the controlled
// fields' own, read for every record).
inline std::string text(const runtime::Collection& data, const objects::PropiedadObjeto& property)
{
    std::string value;
    dictionary().RecuperarValor(property, value, instanceOf(data, property));
    return value;
}

inline std::int32_t whole(const runtime::Collection& data, const objects::PropiedadObjeto& property)
{
    std::int32_t value = 0;
    dictionary().RecuperarValor(property, value, instanceOf(data, property));
    return value;
}

inline runtime::Currency amount(const runtime::Collection& data, const objects::PropiedadObjeto& property)
{
    runtime::Currency value;
    dictionary().RecuperarValor(property, value, instanceOf(data, property));
    return value;
}

inline void put(const runtime::Collection& data, const objects::PropiedadObjeto& property, runtime::Variant value)
{
    dictionary().AsignarValor(property, value, instanceOf(data, property));
}

// Amount arithmetic that raises on overflow instead of wrapping.
inline runtime::Currency sum(runtime::Currency a, runtime::Currency b)
{
    runtime::Currency out;
    runtime::Error error;
    if (!runtime::Currency::add(a, b, out, &error)) throw platform::Failure(error.description, static_cast<int>(error.number));
    return out;
}

// What a record's controlled fields depend on, read from it in this order.
struct EntradasControl {
    std::string P, K, G, M;
    std::int32_t I = 0;
    bool nifVacio = false, baseCero = false, tipoCero = false, cuotaCero = false;
    // The flags and the kind first: sets of other records differ there at less cost than in the texts.
    // A field added above is compared here too.
    bool operator==(const EntradasControl& o) const
    {
        return I == o.I && nifVacio == o.nifVacio && baseCero == o.baseCero && tipoCero == o.tipoCero &&
               cuotaCero == o.cuotaCero && P == o.P && K == o.K && G == o.G && M == o.M;
    }
};
// The record's inputs: the common part's key, identification kind, tax
// identifier, base, rate, quota and book letter, then the deductible quota's
// mark of a received invoice, in this order, which is also that of their
// messages. Read through a record plan of this thread's own for them
// (calculo::leerEntradas), with the values, results and boxes of the reads
// by name.
void leerEntradas(const std::string& p_strObjeto, const runtime::Collection& p_colDatos, EntradasControl& e);
// The inputs and the no-rate flag, before and after, of the last record
// whose controlled fields were worked out: records alike follow one another,
// and the same inputs and flag always give the same fields and flag.
struct UltimoControl {
    EntradasControl entradas;
    bool sinTipoAntes = false, sinTipoDespues = false;
    bool valido = false;
    bool igual(const EntradasControl& e, bool p_booSinTipo) const
    {
        return valido && sinTipoAntes == p_booSinTipo && entradas == e;
    }
    void recordar(EntradasControl&& e, bool p_booAntes, bool p_booDespues)
    {
        entradas = std::move(e);
        sinTipoAntes = p_booAntes;
        sinTipoDespues = p_booDespues;
        valido = true;
    }
};
// The rules, each field handed to the sink in the order a set adds them: the
// same inputs and flag always hand the same fields.
void aplicarReglas(const EntradasControl& e, bool& p_booSinTipo, ControlledFieldSink& p_Campos);

}  // namespace books::detail
