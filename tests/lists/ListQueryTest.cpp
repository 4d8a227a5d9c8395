#include "lists/ListQuery.h"

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "lists/ListDefinitions.h"

namespace {

using lists::Coincidencia;
using lists::ListQuery;

class ListQueryTest : public ::testing::Test {
protected:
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
        if (row.size() > 1) row[1].toString(text);
        return text;
    }
    std::int32_t positionOf(const std::string& nif)
    {
        std::int32_t position = -1;
        db::Error error;
        EXPECT_TRUE(query.positionOf({{"NIF", runtime::Variant(nif)}}, position, error))
            << error.description << " " << error.detail;
        return position;
    }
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
    ASSERT_TRUE(query.readRows(51, 25, rows, error));
    EXPECT_EQ(rows.size(), 10u);
    // "nombre 0010" sorts between "Nombre 0009" and "Nombre 0011"; "O'Hara" last.
    EXPECT_EQ(nameAt(9), "nombre 0010");
    EXPECT_EQ(nameAt(60), "O'Hara");
}

TEST_F(ListQueryTest, DescendingOrderAndOrderFieldsOutsideTheListLeftOut)
{
    open(30, {{"IMPORTE", true}, {"NIF; DROP TABLE PERSONAS_PRUEBA", false}});
    ASSERT_EQ(query.order().size(), 1u);
    EXPECT_EQ(nameAt(1), "Nombre 0029");
    // Null amounts sort last when descending, by key among themselves.
    EXPECT_EQ(nameAt(25), "Nombre 0005");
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
    liststest::setName(*database, 12, "Nombre 0001'");
    reopen();
    EXPECT_EQ(positionOf(liststest::nif(12)), 2);
    std::int32_t position = -1;
    db::Error error;
    ASSERT_TRUE(query.positionOf({{"NOMBRE", runtime::Variant("Nombre 0001'")}}, position, error));
    EXPECT_EQ(position, 2);
}

TEST_F(ListQueryTest, HostileFilterValuesAreBound)
{
    open(50);
    query.setCondition("NOMBRE >= ? AND NOMBRE <= ?", {runtime::Variant("' OR 1=1 --"), runtime::Variant("N")});
    reopen();
    EXPECT_EQ(query.count(), 0);
    query.setCondition("NOMBRE >= ? AND NOMBRE < ?", {runtime::Variant("nombre 0040"), runtime::Variant("O")});
    reopen();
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
    EXPECT_EQ(find("  ab ", Coincidencia::CualquierParte, 2), 40);
    EXPECT_EQ(find("0035", Coincidencia::CualquierParte), positionOf(liststest::nif(35)));
    EXPECT_EQ(find("zz", Coincidencia::CualquierParte), 0);
    EXPECT_EQ(find("' OR 1=1 --", Coincidencia::CualquierParte), 0);
    EXPECT_EQ(find("nombre", Coincidencia::CualquierParte, 40), 0);  // from the last row: nothing
    EXPECT_EQ(find("nombre", static_cast<Coincidencia>(7)), 0);
}

TEST_F(ListQueryTest, SearchNeverMatchesANullField)
{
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
