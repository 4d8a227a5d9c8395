// Small helpers shared inside the data-access library: turning a failure of
// the database layer or of a collection into the failure that an operation's
// guarded step catches, and the names as the library stores them.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Text.h"
#include "platform/Failure.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetError.h"
#include "runtime/Collection.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace data::detail {

// Arguments of the operations called by name: a collection (13 when the
// argument holds none) and a plain text (13 for an object).
inline runtime::Collection* collectionArgument(const runtime::Variant& argument, runtime::Error* error)
{
    runtime::Collection* collection = argument.collectionPtr();
    if (!collection) runtime::fail(error, runtime::err::TypeMismatch);
    return collection;
}

inline bool textArgument(const runtime::Variant& argument, std::string& text, runtime::Error* error)
{
    if (argument.isObject()) return runtime::fail(error, runtime::err::TypeMismatch);
    return argument.toString(text, error);
}

// The item's text; raises when the item is missing or is not a plain value.
inline std::string itemText(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    const runtime::Variant* item = collection.find(where);
    if (!item) platform::raiseFailure(where.isKey() ? runtime::err::InvalidCall : runtime::err::SubscriptOutOfRange);
    if (item->isObject()) platform::raiseFailure(runtime::err::TypeMismatch);
    std::string text;
    runtime::Error error;
    platform::check(item->toString(text, &error), error);
    return text;
}

inline void addItem(runtime::Collection& collection, runtime::Variant value, std::string_view key)
{
    runtime::Error error;
    platform::check(collection.add(std::move(value), key, &error), error);
}

// A number in plain SQL form (optional minus, digits, at most one "."):
// the only values ever written into a statement bare.
inline bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (runtime::isDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace data::detail
