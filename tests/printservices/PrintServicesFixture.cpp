/*
 * Creates databases and reads and writes whole files for the print service tests. Database
 * failures are recorded as test failures rather than thrown or returned, so a caller still gets a
 * non-null pointer and goes on.
 */
#include "PrintServicesFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace printservicestest {

std::unique_ptr<db::Database> databaseWith(const std::vector<std::string>& nativeStatements)
{
    // The counter outlives the call, so a test can hold two databases at once: own1.MDB, then
    // own2.MDB.
    static int made = 0;
    auto database = std::make_unique<db::Database>();
    db::Error error;
    const std::string path = (testsupport::tempRoot() / ("own" + std::to_string(++made) + ".MDB")).string();
    EXPECT_TRUE(database->create(path, error)) << error.description;
    for (const std::string& statement : nativeStatements)
        EXPECT_TRUE(database->executeNative(statement, error)) << statement << ": " << error.description;
    return database;
}

std::unique_ptr<db::Database> referenceDatabase()
{
    auto database = std::make_unique<db::Database>();
    db::Error error;
    EXPECT_TRUE(database->open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    return database;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps "\r\n" as the test wrote it; trunc drops what an earlier call left.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace printservicestest
