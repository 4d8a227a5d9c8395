// Small pieces shared by the object dictionary's files: the failures its
// operations raise inside their guarded steps, the text of a stored value
// and its memory types. Private to the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace objects::detail {

// Raise a failure (caught by the operation's guarded step).
[[noreturn]] void raiseMissingObject(std::string_view entity);
[[noreturn]] void raiseMissingProperty(std::string_view entity, std::string_view property);
[[noreturn]] void raiseMissingDefinition(std::string_view entity);
[[noreturn]] void raiseMissingValue(std::string_view property);

// A column text read as a whole 32-bit number: digits with an optional sign,
// blanks around allowed; anything else raises 13, too large a number 6.
std::int32_t parseLong(std::string_view text);

// The value's text as the system's CStr gives it (numbers with "." as decimal
// point); raises for Null and objects.
std::string valueText(const runtime::Variant& value);

// The value converted to the kind of a memory type ("LNG", "CUR", "BOO",
// "STR"), as the runtime's CLng, CCur, CBool and CStr convert; false when it
// cannot be.
bool toMemoryType(const runtime::Variant& value, std::string_view memoryType, runtime::Variant& out);

// True when the value is exactly of the memory type's kind; a memory type
// other than the four lets every value through.
bool matchesMemoryType(const runtime::Variant& value, std::string_view memoryType);

// "K_" + the number in decimal digits.
std::string counterKey(std::int64_t number);

// The item under the key, raising the collection's own failure when missing.
const runtime::Variant& itemByKey(const runtime::Collection& collection, std::string_view key);

// Empties a caller's collection (the items go, the collection stays).
void emptyCollection(runtime::Collection& collection);

}  // namespace objects::detail
