// The text of one item of a row or entry (a column of a definition row read
// from the screen tables, a member of a pick-list or grid entry), by position
// or by key; a missing item or a value that is no text raises the failure
// that the step catches and shows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Failure.h"
#include "runtime/Collection.h"

namespace screens::detail {

inline std::string textAt(const runtime::Collection& row, const runtime::Collection::Index& where)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(row.item(where, value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

}  // namespace screens::detail
