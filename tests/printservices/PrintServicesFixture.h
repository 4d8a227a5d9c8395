// What the tests of the print module's services share: a database of their
// own with definition and message rows written by the test, the reference
// database of the build, and small file helpers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace printservicestest {

// A new database in the test's tree holding the statements' tables.
std::unique_ptr<db::Database> databaseWith(const std::vector<std::string>& nativeStatements);
// The reference database of the build, read-only.
std::unique_ptr<db::Database> referenceDatabase();

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

}  // namespace printservicestest
