/*
 * Builds the databases that the invoice-window tests run on. One function creates a table under
 * the test's temporary root and fills it with predictable records, so a test can work out the
 * expected number, name or position from the record number alone. The other copies the template
 * file out of the build directory and returns the path for the caller to open.
 */
#include "bookswindow/InvoicesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestEnvironment.h"

namespace bookswindowtest {

// A failed ASSERT returns from this function only, so the calling test goes on with whatever was
// built. `names` must not be zero, since it is a divisor below.
void makeNumberedTable(db::Database& database, const std::string& file, std::int32_t rows, std::int32_t names)
{
    db::Error error;
    const std::string path = (testsupport::tempRoot() / file).string();
    ASSERT_TRUE(database.create(path, error)) << error.description;
    ASSERT_TRUE(database.executeNative("CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER NOT NULL PRIMARY KEY, "
                                       "COM_NOMBRE TEXT COLLATE NOCASE, COM_NIF TEXT COLLATE NOCASE)",
                                       error))
        << error.description;
    // One transaction spans all the inserts, which matters for callers asking for 30000 rows.
    ASSERT_TRUE(database.beginTrans(error));
    db::Statement insert;
    ASSERT_TRUE(database.prepare("INSERT INTO LIBRO VALUES (?, ?, ?)", insert, error));
    for (std::int32_t n = 1; n <= rows; ++n) {
        ASSERT_TRUE(insert.bindInt64(1, n, error));
        // With 7 names, record 6 gets "NOMBRE 6", record 7 "NOMBRE 0" and record 8 "NOMBRE 1".
        ASSERT_TRUE(insert.bindText(2, "NOMBRE " + std::to_string(n % names), error));
        ASSERT_TRUE(insert.bindText(3, std::to_string(10000000 + n) + "Z", error));
        ASSERT_TRUE(insert.execute(error)) << error.description;
    }
    ASSERT_TRUE(database.commitTrans(error));
}

std::string copyTemplate(const std::string& name)
{
    const std::filesystem::path target = testsupport::tempRoot() / name;
    std::filesystem::copy_file(std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "D340_2014.MDB", target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

}  // namespace bookswindowtest
