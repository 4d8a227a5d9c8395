// A write failure injected at any write of a renumbering, in its first
// statement, its second or the commit, leaves the old numbers: never the
// negated ones of the first statement.
#include <gtest/gtest.h>

#include <vector>

#include "bookswindow/NumeracionLibro.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "support/TestEnvironment.h"

namespace {

// Opens the file through a database object of its own, so the numbers come from what was stored
// and not from the state of the connection that did the renumbering.
std::vector<std::int64_t> numbers(const std::string& path)
{
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.open(path, {}, error));
    db::Recordset rs;
    EXPECT_TRUE(database.openRecordset("SELECT COM_NUM_REGISTRO FROM LIBRO ORDER BY 1", rs, error));
    std::vector<std::int64_t> found;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::int64_t n = 0;
        rs.int64(0, n);
        found.push_back(n);
    }
    return found;
}

// The failing write moves one further each round. Rounds in which `nth` exceeds the writes made
// run without a fault and must end with the new numbers.
TEST(RenumberFault, AFailingRenumberingKeepsTheOldNumbers)
{
    db::testing::installFaultInjection();
    int failures = 0;
    for (int nth = 1; nth <= 12; ++nth) {
        SCOPED_TRACE(nth);
        const std::string path = (testsupport::tempRoot() / ("libro" + std::to_string(nth) + ".db")).string();
        {
            // The table is built through a separate object that goes out of scope before the fault
            // is set, so these writes are not counted in `nth`.
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.create(path, error));
            ASSERT_TRUE(database.executeNative("CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER NOT NULL PRIMARY KEY);"
                                               "INSERT INTO LIBRO VALUES (1), (2), (5);",
                                               error));
        }
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.open(path, {}, error));
        bool renumbered = false;
        {
            db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, db::testing::FaultKind::IoError);
            testsupport::ui().answerMessage(platform::vb::OK);
            // A shift of 9 turns 1, 2 and 5 into 10, 11 and 14. The result must be false exactly
            // when the fault fired.
            renumbered = bookswindow::booModificarNumeracion(&database, "LIBRO", 9);
            EXPECT_EQ(renumbered, !fault.fired());
        }
        testsupport::ui().clear();
        // Closed before `numbers` opens the same path, so the check does not depend on anything
        // this connection still holds.
        database.close();
        if (!renumbered) ++failures;
        // Only two outcomes are accepted, all numbers moved or none; a partly moved or negated set
        // matches neither.
        const std::vector<std::int64_t> expected =
            renumbered ? std::vector<std::int64_t>{10, 11, 14} : std::vector<std::int64_t>{1, 2, 5};
        EXPECT_EQ(numbers(path), expected);
    }
    // Proves that the fault reached at least three separate writes, since rounds without a fault
    // would pass on their own.
    EXPECT_GT(failures, 2);
}

}  // namespace
