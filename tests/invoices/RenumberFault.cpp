// A write failure injected while a book is renumbered, in its first statement
// or at the commit after the second, leaves the old numbers: never the
// negated ones of the first statement.
#include <gtest/gtest.h>

#include <vector>

#include "invoices/NumeracionLibro.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "support/TestEnvironment.h"

namespace {

// Opens the file through a connection of its own, so it sees what was really committed. In
// ascending order any negated number left behind would come first.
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

TEST(RenumberFault, AFailingRenumberingKeepsTheOldNumbers)
{
    db::testing::installFaultInjection();
    // Each round fails a later write and works on its own file, so no round starts from what
    // another one left.
    for (const int nth : {1, 2, 3}) {
        SCOPED_TRACE(nth);
        const std::string path = (testsupport::tempRoot() / ("libro" + std::to_string(nth) + ".db")).string();
        {
            db::Database database;
            db::Error error;
            ASSERT_TRUE(database.create(path, error));
            // The numbers are the primary key, so no two rows can share one even halfway through a
            // renumbering.
            ASSERT_TRUE(database.executeNative("CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER NOT NULL PRIMARY KEY);"
                                               "INSERT INTO LIBRO VALUES (1), (2), (5);",
                                               error));
        }
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.open(path, {}, error));
        {
            // The fault is armed after the table is filled and lifted at the end of this block,
            // before the numbers are read back.
            db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, db::testing::FaultKind::IoError);
            testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_FALSE(invoices::booModificarNumeracion(&database, "LIBRO", 9));
            // Shows that the injected fault was reached; otherwise a false returned for some other
            // reason would pass as well.
            EXPECT_TRUE(fault.fired());
        }
        database.close();
        EXPECT_EQ(numbers(path), (std::vector<std::int64_t>{1, 2, 5}));
    }
}

}  // namespace
