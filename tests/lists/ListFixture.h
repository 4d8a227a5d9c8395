// A small database for the list tests: a table of people with a text key,
// a name, an amount, a percentage and a date, and the definition table of a
// list over it, in the running test's temporary tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace liststest {

// "PERSONAS_PRUEBA" with `rows` rows: NIF "00000001A"..., NOMBRE "Nombre 0001"
// (every tenth name in small letters, row 7 "O'Hara"), IMPORTE row * 10.5
// (null for every fifth row), PORC, FECHA; and "DefGListas" rows of list
// "LST_PRUEBA": NIF (key), NOMBRE, IMPORTE, PORC, FECHA.
std::shared_ptr<db::Database> makeDatabaseAt(const std::string& path, std::int32_t rows);
// The same in the running test's temporary tree.
inline std::shared_ptr<db::Database> makeDatabase(std::int32_t rows, const std::string& name = "LISTA.MDB")
{
    return makeDatabaseAt((testsupport::tempRoot() / name).string(), rows);
}

// Replaces the names of the rows with the given text (NIF order from 1).
void setName(db::Database& database, std::int32_t row, const std::string& name);

// The NIF of a row number.
std::string nif(std::int32_t row);

}  // namespace liststest
