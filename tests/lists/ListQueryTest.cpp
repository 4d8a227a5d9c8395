/*
 * A ListQuery is given a database, the definitions with their keys, an order and perhaps a
 * condition, and is then opened; the tests open it again after changing any of these or the data.
 * Rows are then read by position, counted, located by field values or searched by text. Positions
 * count from 1 and 0 means not found. The expected numbers follow from the names and amounts the
 * fixture gives each row.
 */
#include "lists/ListQuery.h"

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "lists/ListDefinitions.h"

namespace {

using lists::Coincidencia;
using lists::ListQuery;

class ListQueryTest : public ::testing::Test {
protected:
    // The definitions must be read before setDefinitions, because that read also fills the keys
    // handed over with them.
    void open(std::int32_t rows, std::vector<lists::OrdenConsulta> order = {{"NOMBRE", false}})
    {
        database = liststest::makeDatabase(rows);
        definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "LST_PRUEBA", "DefGListas", "CAS", keys);
        ASSERT_TRUE(definitions);
        query.setDatabase(database.get());
        query.setDefinitions(definitions.get(), keys);
        query.setOrder(order);
        reopen();
    }
    void reopen()
    {
        db::Error error;
        ASSERT_TRUE(query.open(error)) << error.description << " " << error.detail;
    }
    std::string nameAt(std::int32_t position)
    {
        lists::FilaConsulta row;
        db::Error error;
        EXPECT_TRUE(query.readRow(position, row, error)) << error.description << " " << error.detail;
        std::string text;
        // The second value is NOMBRE, as in the list's definition. A row that came back empty
        // gives an empty text, so the comparison fails without reading past its end.
        if (row.size() > 1) row[1].toString(text);
        return text;
    }
    std::int32_t positionOf(const std::string& nif)
    {
        // The start value of -1 is neither a position nor the 0 for not found, so a call that
        // leaves it untouched shows up.
        std::int32_t position = -1;
        db::Error error;
        EXPECT_TRUE(query.positionOf({{"NIF", runtime::Variant(nif)}}, position, error))
            << error.description << " " << error.detail;
        return position;
    }
    // The search begins at the row following `after`, but the result is still counted from the
    // start of the list: a match right behind position 1 is 2.
    std::int32_t find(const std::string& text, Coincidencia mode, std::int32_t after = 0)
    {
        std::int32_t position = -1;
        db::Error error;
        EXPECT_TRUE(query.findMatch("NOMBRE", text, mode, after, position, error))
            << error.description << " " << error.detail;
        return position;
    }

    std::shared_ptr<db::Database> database;
    runtime::CollectionPtr definitions;
    runtime::Collection keys;
    // Declared last and so destroyed first, before the database and the definitions it was given
    // as bare pointers.
    ListQuery query;
};

TEST_F(ListQueryTest, PagesCountAndReadInOrderWithoutRegardToCase)
{
    open(60);
    EXPECT_EQ(query.count(), 60);
    EXPECT_EQ(query.fieldNames().size(), 5u);
    std::vector<lists::FilaConsulta> rows;
    db::Error error;
    ASSERT_TRUE(query.readRows(26, 25, rows, error)) << error.detail;
    EXPECT_EQ(rows.size(), 25u);
    // Only rows 51 to 60 are left, so 25 asked for give 10. The vector still holds the 25 of the
    // previous call, which must be replaced and not added to.
    ASSERT_TRUE(query.readRows(51, 25, rows, error));
    EXPECT_EQ(rows.size(), 10u);
    // "nombre 0010" sorts between "Nombre 0009" and "Nombre 0011"; "O'Hara" last.
    EXPECT_EQ(nameAt(9), "nombre 0010");
    // Row 7 is O'Hara, so the names after it move up one place: row 10 stands at 9 and row 60 at
    // 59, which leaves 60 for O'Hara.
    EXPECT_EQ(nameAt(60), "O'Hara");
}

TEST_F(ListQueryTest, DescendingOrderAndOrderFieldsOutsideTheListLeftOut)
{
    // The second field names no column of the list and is dropped; its text must never reach the
    // SQL.
    open(30, {{"IMPORTE", true}, {"NIF; DROP TABLE PERSONAS_PRUEBA", false}});
    ASSERT_EQ(query.order().size(), 1u);
    EXPECT_EQ(nameAt(1), "Nombre 0029");
    // Null amounts sort last when descending, by key among themselves.
    EXPECT_EQ(nameAt(25), "Nombre 0005");
    // Of 30 rows, 24 have an amount, so the six nulls take positions 25 to 30: row 5 is the first
    // of them and row 30 the last.
    EXPECT_EQ(positionOf(liststest::nif(30)), 30);
    EXPECT_TRUE(database->hasTable("PERSONAS_PRUEBA"));
}

TEST_F(ListQueryTest, PositionOfAKeyIsCountedNotRead)
{
    open(3000);
    EXPECT_EQ(positionOf(liststest::nif(1)), 1);
    EXPECT_EQ(positionOf(liststest::nif(2999)), 2998);
    EXPECT_EQ(positionOf(liststest::nif(7)), 3000);  // O'Hara, the key holds no quote but the name does
    EXPECT_EQ(positionOf("00000005a"), 5);           // keys compare without regard to case
    EXPECT_EQ(positionOf("NO EXISTE"), 0);
    // The added quote makes the name one character longer than "Nombre 0001", so row 12 sorts
    // right after row 1.
    liststest::setName(*database, 12, "Nombre 0001'");
    reopen();
    EXPECT_EQ(positionOf(liststest::nif(12)), 2);
    std::int32_t position = -1;
    db::Error error;
    // A field that is not the key can be used for locating as well.
    ASSERT_TRUE(query.positionOf({{"NOMBRE", runtime::Variant("Nombre 0001'")}}, position, error));
    EXPECT_EQ(position, 2);
}

TEST_F(ListQueryTest, OpeningCountsItsSampleAndTheExactCountWaitsUntilAsked)
{
    database = liststest::makeDatabase(60);
    definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "LST_PRUEBA", "DefGListas", "CAS", keys);
    query.setDatabase(database.get());
    query.setDefinitions(definitions.get(), keys);
    // Opening looks at no more than `sample` rows. At 60 it has seen them all but cannot tell that
    // none follow; at 61 it comes up one short, so the total is known.
    struct Case {
        std::int32_t sample, seen;
        bool counted;
    } cases[] = {{1, 1, false}, {28, 28, false}, {60, 60, false}, {61, 60, true}, {500, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        db::Error error;
        ASSERT_TRUE(query.open(error, c.sample));
        EXPECT_EQ(query.rowsSeen(), c.seen);
        // This has to be checked before count(), which does the exact count and makes counted()
        // true.
        EXPECT_EQ(query.counted(), c.counted);
        EXPECT_EQ(query.count(), 60);
        EXPECT_TRUE(query.counted());
    }
    query.setCondition("NOMBRE = ?", {runtime::Variant("nadie")});
    db::Error error;
    // No row at all is fewer than the 28 asked for, so the total of 0 is known at once.
    ASSERT_TRUE(query.open(error, 28));
    EXPECT_FALSE(query.hasRows());
    EXPECT_TRUE(query.counted());
    EXPECT_EQ(query.count(), 0);
}

TEST_F(ListQueryTest, PositionsAtTheEdgesOfTheCountingWindows)
{
    // 10,000 rows: windows of 64, 256, 1,024 and 4,096 rows from either end,
    // and the middle beyond the widest. Each position's row is read, and its
    // key must give the position back: by name (indexed), at every edge, and
    // by amount descending (no index, null amounts last) at a few.
    const std::int32_t n = 10000;
    const std::int32_t w = ListQuery::WidestWindow;
    const std::vector<std::int32_t> edges{1,     2,     63,        64,        65,      256,    257,   1500,
                                          w,     w + 1, n / 2,     n - w - 1, n - w,   n - 257, n - 64, n - 63,
                                          n - 10, n - 1, n};
    // Every fifth amount is null, so in descending order positions 8,001 to 10,000 are nulls.
    // Positions n - 64 and n therefore depend on the key alone.
    const std::vector<std::int32_t> few{1, 65, n / 2, n - 64, n};
    database = liststest::makeDatabase(n);
    definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "LST_PRUEBA", "DefGListas", "CAS", keys);
    query.setDatabase(database.get());
    query.setDefinitions(definitions.get(), keys);
    const std::pair<lists::OrdenConsulta, const std::vector<std::int32_t>*> orders[] = {{{"NOMBRE", false}, &edges},
                                                                                          {{"IMPORTE", true}, &few}};
    for (const auto& [order, positions] : orders) {
        query.setOrder({order});
        reopen();
        // One entry more than there are rows, so that the index is the position itself; entry 0
        // stays unused.
        std::vector<std::string> keyAt(static_cast<std::size_t>(n) + 1);
        std::vector<lists::FilaConsulta> rows;
        db::Error error;
        ASSERT_TRUE(query.readRows(1, n, rows, error));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)][0].toString(keyAt[static_cast<std::size_t>(i) + 1]);
        for (const std::int32_t position : *positions) {
            SCOPED_TRACE(order.campo + " " + std::to_string(position));
            // A fresh opening forgets an earlier exact count, so counted() below speaks of this
            // one lookup.
            reopen();
            EXPECT_EQ(positionOf(keyAt[static_cast<std::size_t>(position)]), position);
            // Rows near the start are placed without counting the list.
            if (position <= 2 * ListQuery::NarrowestWindow) {
                EXPECT_FALSE(query.counted());
            }
        }
    }
}

TEST_F(ListQueryTest, HostileFilterValuesAreBound)
{
    open(50);
    // Every name sorts after "N", so nothing matches. If the first value were taken as SQL, its OR
    // would let rows through.
    query.setCondition("NOMBRE >= ? AND NOMBRE <= ?", {runtime::Variant("' OR 1=1 --"), runtime::Variant("N")});
    reopen();
    EXPECT_EQ(query.count(), 0);
    query.setCondition("NOMBRE >= ? AND NOMBRE < ?", {runtime::Variant("nombre 0040"), runtime::Variant("O")});
    reopen();
    // Rows 40 to 50 make 11. O'Hara sorts after "O" and stays out, and row 41 is second within the
    // condition.
    EXPECT_EQ(query.count(), 11);
    EXPECT_EQ(positionOf(liststest::nif(41)), 2);
    EXPECT_EQ(positionOf(liststest::nif(3)), 0);  // outside the condition
    query.setCondition("NOMBRE = ?", {runtime::Variant("' OR ''='")});
    reopen();
    EXPECT_EQ(query.count(), 0);
    query.setCondition("", {});
    reopen();
    EXPECT_EQ(query.count(), 50);
}

TEST_F(ListQueryTest, SearchModesTrimAndIgnoreCase)
{
    open(40);
    liststest::setName(*database, 3, "AB");
    liststest::setName(*database, 4, "xCABx");
    liststest::setName(*database, 5, "abc");
    reopen();
    // Order: AB, abc, Nombre..., xCABx.
    EXPECT_EQ(find("  ab ", Coincidencia::CampoCompleto), 1);
    EXPECT_EQ(find("  ab ", Coincidencia::Comienzo), 1);
    EXPECT_EQ(find("  ab ", Coincidencia::Comienzo, 1), 2);
    EXPECT_EQ(find("  ab ", Coincidencia::Comienzo, 2), 0);  // not "xCABx"
    // The match inside "xCABx" is the last of the 40 rows, since that name sorts even after
    // O'Hara.
    EXPECT_EQ(find("  ab ", Coincidencia::CualquierParte, 2), 40);
    EXPECT_EQ(find("0035", Coincidencia::CualquierParte), positionOf(liststest::nif(35)));
    EXPECT_EQ(find("zz", Coincidencia::CualquierParte), 0);
    EXPECT_EQ(find("' OR 1=1 --", Coincidencia::CualquierParte), 0);
    EXPECT_EQ(find("nombre", Coincidencia::CualquierParte, 40), 0);  // from the last row: nothing
    // A mode outside the enumeration finds nothing; it does not fall back to another mode.
    EXPECT_EQ(find("nombre", static_cast<Coincidencia>(7)), 0);
}

TEST_F(ListQueryTest, SearchNeverMatchesANullField)
{
    // Row 10 would have 10 * 10.5 = 105 but is stored as null, so "105" must find nothing. Row 9
    // has 94.5 and is found as "94,5", with a comma.
    open(10);
    std::int32_t position = -1;
    db::Error error;
    // Amounts are matched against their stored value in the regional form.
    ASSERT_TRUE(query.findMatch("IMPORTE", "105", Coincidencia::CampoCompleto, 0, position, error));
    EXPECT_EQ(position, 0);  // row 10's amount is null
    ASSERT_TRUE(query.findMatch("IMPORTE", "94,5", Coincidencia::CampoCompleto, 0, position, error));
    EXPECT_EQ(position, positionOf(liststest::nif(9)));
}

}  // namespace
