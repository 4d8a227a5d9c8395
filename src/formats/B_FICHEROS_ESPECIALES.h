// Braced item records: a list of texts written as {a},{b},{c} and read back
// by position. Nothing is escaped: an item holding "}" ends there.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace formats::B_FICHEROS_ESPECIALES {

// Empties the collection and fills it with the record's items, trimmed.
bool booDescomponerRegistroLlaves(const std::string& p_strRegistro, runtime::Collection& p_colItems);
// The record of the items, each trimmed; "" for no items or after a failure.
std::string strComponerRegistroLlaves(const runtime::Collection& p_colItems);

}  // namespace formats::B_FICHEROS_ESPECIALES
