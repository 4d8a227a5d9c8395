// Renumbering a book: every number moves by one amount, order and gaps kept.
#include "bookswindow/NumeracionLibro.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace {

// Reads the numbers in name order rather than numeric order, so the list shows which record holds
// which number. Two records that exchanged numbers would change the result, where sorting by
// number would hide it.
std::vector<std::int64_t> numbers(db::Database& database)
{
    std::vector<std::int64_t> out;
    db::Recordset rs;
    db::Error error;
    EXPECT_TRUE(database.openRecordset("SELECT COM_NUM_REGISTRO FROM LIBRO ORDER BY COM_NOMBRE", rs, error));
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::int64_t n = 0;
        rs.int64(0, n);
        out.push_back(n);
    }
    return out;
}

TEST(NumeracionLibro, ShiftsEveryNumberSoThatTheFirstIsTheChosenOne)
{
    // The cases move numbers both up and down. In the last one the shift is -1, so record 4 moves
    // to 3, a number that another record held before; the primary key allows no duplicate on the
    // way.
    struct Case {
        std::vector<std::int64_t> before;
        std::int32_t first;
        std::vector<std::int64_t> after;
    } cases[] = {
        {{1, 2, 5}, 10, {10, 11, 14}},
        {{100, 101, 102, 110, 120}, 1, {1, 2, 3, 11, 21}},
        {{3, 4}, 2, {2, 3}},
    };
    int file = 0;
    for (const Case& c : cases) {
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create((testsupport::tempRoot() / ("n" + std::to_string(++file))).string(), error));
        ASSERT_TRUE(database.executeNative(
            "CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER NOT NULL PRIMARY KEY, COM_NOMBRE TEXT)", error));
        // Names run N10, N11 and so on. Two digits from the start make text order equal insertion
        // order, which `numbers` relies on.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            ASSERT_TRUE(database.executeNative("INSERT INTO LIBRO VALUES (" + std::to_string(c.before[i]) + ", 'N" +
                                                   std::to_string(10 + i) + "')",
                                               error));
        std::int32_t present = 0;
        ASSERT_TRUE(bookswindow::booObtenerNumeroInicial(&database, "LIBRO", present));
        EXPECT_EQ(present, c.before.front());
        // The function takes the distance, not the new first number: for the first case 10 - 1 =
        // 9, giving 10, 11 and 14.
        ASSERT_TRUE(bookswindow::booModificarNumeracion(&database, "LIBRO", c.first - present));
        EXPECT_EQ(numbers(database), c.after);
        ASSERT_TRUE(database.executeNative("DELETE FROM LIBRO", error));
        // `present` still holds the old first number, so the zero expected next must be written by
        // this call, which also has to report success on a table without records.
        ASSERT_TRUE(bookswindow::booObtenerNumeroInicial(&database, "LIBRO", present));
        EXPECT_EQ(present, 0);  // an empty book
    }
}

}  // namespace
