// The typed reads and writes of a value where an instance holds it, shared
// by the dictionary's reads and the record plan: the kind a receiver
// expects, whether a value is of it, and a write that cannot fail. Private to
// the library (and the record plan's header, whose common write is inline).
#pragma once

#include <string>
#include <type_traits>

#include "runtime/Currency.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

namespace objects::detail {

// The code of the memory type whose values a receiver of type T takes:
// 'L' "LNG", 'C' "CUR", 'B' "BOO", 'S' "STR".
template <class T>
constexpr char ownMemoryType()
{
    if constexpr (std::is_same_v<T, std::int32_t>) return 'L';
    else if constexpr (std::is_same_v<T, runtime::Currency>) return 'C';
    else if constexpr (std::is_same_v<T, bool>) return 'B';
    else return 'S';
}

// The kind of the values of the memory type's code; Empty for no type.
constexpr runtime::VariantKind kindOf(char type)
{
    switch (type) {
    case 'L': return runtime::VariantKind::Long;
    case 'C': return runtime::VariantKind::Currency;
    case 'B': return runtime::VariantKind::Boolean;
    case 'S': return runtime::VariantKind::String;
    default: return runtime::VariantKind::Empty;
    }
}

// The value is of the kind of the memory type's code.
inline bool ofKind(const runtime::Variant& value, char type)
{
    const runtime::VariantKind kind = kindOf(type);
    return kind != runtime::VariantKind::Empty && value.kind() == kind;
}

// The value held as the receiver's own kind.
template <class T>
inline bool heldAs(const runtime::Variant& value, T& receiver)
{
    if constexpr (std::is_same_v<T, std::string>) {
        const std::string* text = value.stringPtr();
        if (text) receiver = *text;
        return text != nullptr;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value.tryGetLong(receiver);
    } else if constexpr (std::is_same_v<T, runtime::Currency>) {
        return value.tryGetCurrency(receiver);
    } else {
        return value.tryGetBoolean(receiver);
    }
}

// The value converted to the receiver's kind as the checked read converts
// it, when that succeeds: an amount held as text, say. False, with the
// receiver untouched, when it would fail (the checked read then tells it).
template <class T>
inline bool convertedAs(const runtime::Variant& value, T& receiver)
{
    runtime::Error error;
    T read{};
    bool ok = false;
    if constexpr (std::is_same_v<T, std::int32_t>) ok = value.toLong(read, &error);
    else if constexpr (std::is_same_v<T, runtime::Currency>) ok = value.toCurrency(read, &error);
    else if constexpr (std::is_same_v<T, bool>) ok = value.toBoolean(read, &error);
    else ok = value.toString(read, &error);
    if (ok) receiver = std::move(read);
    return ok;
}

// The value written over `stored` when that takes no allocation, which
// alone can fail: any value but a text, or a text that fits the string
// `stored` already holds. False, with `stored` untouched, otherwise.
inline bool writtenWithoutAllocating(runtime::Variant& stored, const runtime::Variant& value)
{
    const std::string* text = value.stringPtr();
    if (!text) {
        std::int32_t whole = 0;
        runtime::Currency amount;
        bool flag = false;
        if (value.tryGetLong(whole)) stored.setLong(whole);
        else if (value.tryGetCurrency(amount)) stored.setCurrency(amount);
        else if (value.tryGetBoolean(flag)) stored.setBoolean(flag);
        else stored = value;
        return true;
    }
    std::string* held = stored.stringPtr();
    if (!held || held->capacity() < text->size()) return false;
    *held = *text;
    return true;
}

}  // namespace objects::detail
