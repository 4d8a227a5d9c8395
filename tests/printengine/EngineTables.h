// The print engine's definition tables, made empty in a database from their
// schemas in refdata: the documents, pages, fields, lists, boxes and messages
// of a print definition, and the PDF libraries the engine loads as it
// starts. The tests' fixture and the look-around programs fill them.
#pragma once

#include <string>

namespace db {
class Database;
}

namespace printtest {

// False with the failing schema and its error.
bool createEngineTables(db::Database& p_Database, std::string& p_strError);

}  // namespace printtest
