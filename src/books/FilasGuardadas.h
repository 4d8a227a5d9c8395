// The row count each book table keeps beside it, so that a list of a
// million records does not count them at each opening; a repair reads it to
// tell how many rows the damage took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace books {

// The rows of the table, from a count kept beside it (see the source); the
// database's error for an unknown table.
bool lngFilasTabla(db::Database& database, const std::string& tabla, std::int64_t& filas, db::Error& error);

// Keeps a count for each of the tables (a book's), so that a later repair
// can tell what it lost from any of them; false when they cannot be kept.
bool booGuardarFilas(db::Database& database, const std::vector<std::string>& tablas);

// The count kept for the table, read only: false when none is kept, or the
// one kept was taken under another schema and no longer holds.
bool booFilasGuardadas(db::Database& database, const std::string& tabla, std::int64_t& filas);

}  // namespace books
