// Between runtime Variants and SQLite values: what a bound parameter stores
// and what a column reads as, by the column's declared engine type. Inside
// of the layer; these run for every value of bulk work, so they stay small.
#pragma once

#include <sqlite3.h>

#include "platform/db/Definitions.h"
#include "platform/db/JetError.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace db::detail {

bool bindVariant(sqlite3_stmt* stmt, int position, const runtime::Variant& value, Error& error);
// What bindVariant stores for an amount and for a Boolean.
bool bindCurrency(sqlite3_stmt* stmt, int position, runtime::Currency value, Error& error);
bool bindBoolean(sqlite3_stmt* stmt, int position, bool value, Error& error);
runtime::Variant columnVariant(sqlite3_stmt* stmt, int column, FieldType type);

}  // namespace db::detail
