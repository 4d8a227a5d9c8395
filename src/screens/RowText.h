// The text of one column of a definition row read from the screen tables;
// a missing column or a value that is no text raises the failure that the
// loading step catches and shows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Failure.h"
#include "runtime/Collection.h"

namespace screens::detail {

inline std::string textAt(const runtime::Collection& row, std::int32_t position)
{
    runtime::Variant value;
    runtime::Error error;
    platform::check(row.item(position, value, &error), error);
    std::string text;
    platform::check(value.toString(text, &error), error);
    return text;
}

}  // namespace screens::detail
