// What the invoice-window tests share: a numbered book table in a database of
// the test's own tree, or a copy of the shipped book database template.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/Database.h"

namespace bookswindowtest {

// A database with the table LIBRO (COM_NUM_REGISTRO key, COM_NOMBRE text,
// COM_NIF text) holding records 1..n; names repeat every `names` records.
void makeNumberedTable(db::Database& database, const std::string& file, std::int32_t rows, std::int32_t names = 7);
// A fresh copy of the book database template, open shared and writable.
std::string copyTemplate(const std::string& name);

}  // namespace bookswindowtest
