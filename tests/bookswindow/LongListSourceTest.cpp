// The windowed reader gives every position the record that the order gives
// it, in the front half read forwards and in the back half read from the
// end, and finds the position of a key in any order.
#include "bookswindow/LongListSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InvoicesFixture.h"

namespace {

TEST(LongListSource, EveryPositionHoldsTheRecordOfTheOrder)
{
    constexpr int rows = 300;  // five blocks: the last ones are read from the end
    db::Database database;
    bookswindowtest::makeNumberedTable(database, "libro.db", rows);
    // Names are "NOMBRE " + n % 7.
    const auto name = [](int n) { return n % 7; };
    struct Case {
        std::string order;
        std::function<bool(int, int)> before;
    } cases[] = {
        {"COM_NUM_REGISTRO", [](int a, int b) { return a < b; }},
        {"COM_NUM_REGISTRO DESC", [](int a, int b) { return a > b; }},
        {"COM_NOMBRE desc", [&](int a, int b) { return name(a) != name(b) ? name(a) > name(b) : a < b; }},
        {"[COM_NOMBRE], COM_NUM_REGISTRO DESC",
         [&](int a, int b) { return name(a) != name(b) ? name(a) < name(b) : a > b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::vector<int> expected;
        for (int n = 1; n <= rows; ++n) expected.push_back(n);
        std::sort(expected.begin(), expected.end(), c.before);
        bookswindow::LongListSource source;
        db::Error error;
        ASSERT_TRUE(source.open(database, "LIBRO", "COM_NUM_REGISTRO", {"COM_NOMBRE"}, c.order, error))
            << error.description;
        ASSERT_EQ(source.recordCount(), rows);
        // Backwards, so that blocks leave the cache and are read again.
        for (int position = rows - 1; position >= 0; --position) {
            const bookswindow::ListRecord* record = source.record(position, error);
            ASSERT_NE(record, nullptr) << position;
            ASSERT_EQ(record->clave, std::to_string(expected[static_cast<std::size_t>(position)])) << position;
            ASSERT_EQ(record->campos[1], "NOMBRE " + std::to_string(name(std::stoi(record->clave))));
        }
        for (const int key : {1, 150, 299}) {
            std::int32_t position = -1;
            ASSERT_TRUE(source.positionOfKey(std::to_string(key), position, error));
            EXPECT_EQ(position, std::find(expected.begin(), expected.end(), key) - expected.begin());
        }
        std::int32_t missing = 0;
        ASSERT_TRUE(source.positionOfKey("9999", missing, error));
        EXPECT_EQ(missing, -1);
        EXPECT_EQ(source.record(rows, error), nullptr);
    }
}

}  // namespace
