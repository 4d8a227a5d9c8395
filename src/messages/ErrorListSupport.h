// The entry an error-list item holds: the list's collection can be replaced
// by a caller, so an item that is not an entry is passed over, never trusted.
#pragma once

#include "messages/clsRegError.h"
#include "runtime/Variant.h"

namespace messages {

inline const clsRegError* entryOf(const runtime::Variant& item)
{
    return dynamic_cast<const clsRegError*>(item.objectPtr());
}

}  // namespace messages
