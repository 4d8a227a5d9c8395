// The returns subsystem's access to the global managers of the start-up.
#include "returns/ReturnsSupport.h"

#include "app/TQ340_MAIN.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"

namespace returns::detail {

// Hands the subsystem the shared managers as references and wraps the reading, writing and
// bundling of object instances. Problems leave these helpers as raised failures, not as return
// values, so clsDeclaracion340 calls them inside platform::guarded or platform::quietly.
objects::clsgestorObjetos& dictionary() { return required(TQ340_MAIN::gobjGestorObjetos()); }
data::clsGestorConexSQL& generator() { return required(TQ340_MAIN::gobjGestorConexSQL()); }

db::Database& userDatabase()
{
    // Two links can be empty here, the storage object and its Dtb, and each is checked before it
    // is followed.
    data::clsInterfazAlmacDAO36& storage = required(TQ340_MAIN::globales().gobjBDEscritura);
    return required(storage.Dtb);
}

runtime::CollectionPtr instanceOf(const runtime::Collection& data, const std::string& key)
{
    const runtime::Variant* item = data.find(key);
    runtime::CollectionPtr instance;
    // An absent key, an item that is not a collection and an empty collection pointer all fail
    // alike, so callers may dereference the result.
    if (!item || !item->tryGetCollection(instance) || !instance) platform::raiseFailure(runtime::err::InvalidCall);
    return instance;
}

std::string text(const runtime::Collection& instance, const std::string& object, const std::string& property)
{
    std::string value;
    // RecuperarValor takes a modifiable collection even for reading, hence the cast.
    dictionary().RecuperarValor(object, property, value, const_cast<runtime::Collection&>(instance));
    return value;
}

void put(runtime::Collection& instance, const std::string& object, const std::string& property,
         const runtime::Variant& value)
{
    if (!dictionary().AsignarValor(object, property, value, instance)) platform::raiseFailure(runtime::err::InvalidCall);
}

runtime::CollectionPtr dataOf(const runtime::CollectionPtr& first, const char* firstKey,
                              const runtime::CollectionPtr& second, const char* secondKey)
{
    if (!first || !second) platform::raiseFailure(runtime::err::InvalidCall);
    auto data = runtime::Collection::create();
    data->add(runtime::Variant(first), firstKey);
    data->add(runtime::Variant(second), secondKey);
    return data;
}

std::string grouped(std::int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that earlier positions stay valid: 1234567 gets a point at 4, then
    // at 1, giving 1.234.567. Stopping at 0 keeps 123 from becoming .123.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace returns::detail
