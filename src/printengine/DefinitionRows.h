// Reading the print definition tables: rows come as collections of texts under
// the column names in capitals; a missing column is a failure of the step that
// reads it. Table names come from the caller: each must name a table of the
// database and is written as a quoted name, and codes are bound, never written
// into a statement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace db {
class Database;
}

namespace printengine {

// The column's text (a Null reads as empty).
std::string rowText(const runtime::Collection& p_Fila, const std::string& p_strColumna);
// The column trimmed and in capitals.
std::string rowCode(const runtime::Collection& p_Fila, const std::string& p_strColumna);
// The number the column's text begins with, to the nearest whole number
// (halves to even); an overflow is a failure.
std::int32_t rowNumber(const runtime::Collection& p_Fila, const std::string& p_strColumna);
std::int32_t numberOf(const std::string& p_strTexto);
// The table's name quoted for a statement; a failure when the database has no
// table of that name.
std::string tableName(db::Database& p_Dtb, const std::string& p_strTabla);
// The rows of a statement whose values are bound by position; none (after
// the query's own box) when it fails.
runtime::CollectionPtr colConsulta(db::Database& p_Dtb, const std::string& p_strSQL,
                                   const std::vector<runtime::Variant>& p_parametros);

}  // namespace printengine
