// Sorting the report's rows: amounts by value, texts by character code, and
// rows that come out without their keys.
#include "backup/clsOrdenacion.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row gets two cells, a running label and the value, so the value under test sits at position
// 2. The rows are keyed K1, K2 and so on, which lets a test see whether a sort keeps the keys.
runtime::CollectionPtr rowsOf(const std::vector<std::string>& values)
{
    auto rows = runtime::Collection::create();
    int n = 0;
    for (const std::string& value : values) {
        auto row = runtime::Collection::create();
        row->add(std::string("fila") + std::to_string(++n));
        row->add(value);
        rows->add(row, "K" + std::to_string(n));
    }
    return rows;
}

// Reads one cell of each row as text, in the rows' present order; positions count from 1.
std::vector<std::string> column(const runtime::Collection& rows, int position)
{
    std::vector<std::string> values;
    for (const runtime::Variant& row : rows) {
        runtime::Variant cell;
        row.collectionPtr()->item(position, cell);
        std::string text;
        cell.toString(text);
        values.push_back(text);
    }
    return values;
}

TEST(clsOrdenacion, SortsAmountsByValueAndTextsByCode)
{
    // An empty amount counts as zero, so it falls between -1 and 3, and comma and point both serve
    // as decimal mark. Texts go by code: B is 66, a is 97, b is 98. In the last case "1" comes
    // before "9" as text, so 100 stays ahead of 9.
    struct Case {
        std::string tipo;
        bool descending;
        std::vector<std::string> values;
        std::vector<std::string> sorted;
    } cases[] = {
        {"IMPORTE", false, {"100", "9", "10,5"}, {"9", "10,5", "100"}},
        {"IM", false, {"100", "9", "10.5"}, {"9", "10.5", "100"}},
        {"IM", true, {"100", "9", "10,5"}, {"100", "10,5", "9"}},
        {"IM", false, {"3", "", "-1"}, {"-1", "", "3"}},
        {"TXT", false, {"b", "B", "a"}, {"B", "a", "b"}},
        {"TXT", true, {"b", "B", "a"}, {"b", "a", "B"}},
        {"TXT", false, {"b", "", "a"}, {"", "a", "b"}},
        {"im", false, {"100", "9"}, {"100", "9"}},  // only "IM" in capitals is an amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        auto rows = rowsOf(c.values);
        clsOrdenacion().Ordenar(*rows, c.tipo, 2, c.descending);
        EXPECT_EQ(column(*rows, 2), c.sorted);
    }
}

// With two rows the sort drops K1 and K2, a single row keeps its key, and an empty collection
// stays empty.
TEST(clsOrdenacion, RowsLoseTheirKeysButOneRowKeepsIt)
{
    auto rows = rowsOf({"b", "a"});
    clsOrdenacion().Ordenar(*rows, "TXT", 2, false);
    EXPECT_EQ(rows->keyAt(1), nullptr);
    EXPECT_EQ(rows->keyAt(2), nullptr);
    auto one = rowsOf({"a"});
    clsOrdenacion().Ordenar(*one, "TXT", 2, false);
    ASSERT_NE(one->keyAt(1), nullptr);
    auto none = runtime::Collection::create();
    clsOrdenacion().Ordenar(*none, "TXT", 1, false);
    EXPECT_EQ(none->count(), 0);
}

TEST(clsOrdenacion, MissingCellIsShownAndLeavesTheRows)
{
    auto rows = rowsOf({"b", "a"});
    testsupport::ui().answerMessage(platform::vb::OK);
    // The rows have two cells, so none has a position 3. The error ends in a message box instead
    // of reaching the caller, and the order stays b, a.
    clsOrdenacion().Ordenar(*rows, "TXT", 3, false);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Método de ordenación del montículo:Ordenar");
    EXPECT_EQ(column(*rows, 2), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
