// Inside the returns subsystem (not for callers): the global managers its
// classes reach, a missing one raising the failure "object not set", and the
// instances of a data collection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Error.h"

namespace db {
class Database;
}
namespace data {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace data
namespace objects {
class clsgestorObjetos;
}

namespace returns::detail {

template <class T>
T& required(const std::shared_ptr<T>& object)
{
    if (!object) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *object;
}

objects::clsgestorObjetos& dictionary();
data::clsGestorConexSQL& generator();
// The user database, open.
db::Database& userDatabase();

// The instance under the key; a missing one is a failure.
runtime::CollectionPtr instanceOf(const runtime::Collection& data, const std::string& key);
// The text of an instance's property through the dictionary.
std::string text(const runtime::Collection& instance, const std::string& object, const std::string& property);
void put(runtime::Collection& instance, const std::string& object, const std::string& property,
         const runtime::Variant& value);

// A data collection of the two instances in the given order.
runtime::CollectionPtr dataOf(const runtime::CollectionPtr& first, const char* firstKey,
                              const runtime::CollectionPtr& second, const char* secondKey);

// A count as the program shows it: "###,###,###,##0" with the regional
// thousands point.
std::string grouped(std::int64_t value);

}  // namespace returns::detail
