// Code tables of the reference database: loads by code and by order, the
// converted list, the object's own list refilled in place, and a failed load
// that keeps what was there.
#include "base/clsGestorMsgLargos.h"

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "platform/db/Database.h"

namespace {

std::string text(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    std::string out;
    const runtime::Variant* item = collection.find(where);
    if (item) item->toString(out);
    return out;
}

const runtime::Collection& record(const runtime::Collection& list, const runtime::Collection::Index& where)
{
    static runtime::Collection none;
    const runtime::Variant* item = list.find(where);
    return item && item->collectionPtr() ? *item->collectionPtr() : none;
}

class clsGestorMsgLargosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Error error;
        ASSERT_TRUE(database.create((testsupport::tempRoot() / "R.MDB").string(), error)) << error.description;
        ASSERT_TRUE(database.executeNative(
            "CREATE TABLE OPS (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, ORDEN INTEGER);"
            "INSERT INTO OPS VALUES ('A', 'Primera', 'Lehena', 3);"
            "INSERT INTO OPS VALUES ('B', 'Segunda', 'Bigarrena', 1);"
            "INSERT INTO OPS VALUES ('C', 'Tercera', 'Hirugarrena', 2);"
            "CREATE TABLE OTRA (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
            "INSERT INTO OTRA VALUES ('X', 'Equis', 'Ixa');"
            "CREATE TABLE DOBLE (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
            "INSERT INTO DOBLE VALUES ('a', 'a', 'a');"
            "INSERT INTO DOBLE VALUES ('A', 'b', 'b');"
            "CREATE TABLE INCOMPLETA (CODIGO TEXT, TXT_CAS TEXT);"
            "INSERT INTO INCOMPLETA VALUES ('Z', 'Zeta');",
            error))
            << error.description;
        setReferenceDatabase(&database);
    }
    void TearDown() override { setReferenceDatabase(nullptr); }

    db::Database database;
};

TEST_F(clsGestorMsgLargosTest, OrderedConversionFollowsOrdenAndFilesByCode)
{
    clsGestorMsgLargos tables;
    runtime::CollectionPtr list;
    tables.CargarOrdenado("OPS", list, true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(text(record(*list, 1), "CODIGO"), "B");
    EXPECT_EQ(text(record(*list, 2), "CODIGO"), "C");
    EXPECT_EQ(text(record(*list, 3), "CODIGO"), "A");
    EXPECT_EQ(text(record(*list, "K_A"), "DES_CAS"), "Primera");
    EXPECT_EQ(text(record(*list, "K_A"), "DES_EUS"), "Lehena");
    EXPECT_EQ(*list->keyAt(1), "K_B");
}

TEST_F(clsGestorMsgLargosTest, UnconvertedListIsTheObjectsOwnAndIsRefilled)
{
    clsGestorMsgLargos tables;
    runtime::CollectionPtr first, second;
    tables.Cargar("OPS", first, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->count(), 3);
    EXPECT_EQ(text(record(*first, 1), "CODIGO"), "A");
    EXPECT_EQ(text(record(*first, "C"), "ORDEN"), "2");
    tables.Cargar("OTRA", second, false);
    EXPECT_EQ(first.get(), second.get());
    ASSERT_EQ(first->count(), 1);
    EXPECT_EQ(text(record(*first, "X"), "TXT_CAS"), "Equis");
}

TEST_F(clsGestorMsgLargosTest, FailedLoadReportsAndLeavesTheListAsItWas)
{
    clsGestorMsgLargos tables;
    runtime::CollectionPtr list;
    tables.Cargar("OTRA", list, false);
    ASSERT_TRUE(list);
    const runtime::CollectionPtr before = list;

    // Two codes that differ only in case: the query fails half way.
    basetest::answerBoxes(1);
    tables.Cargar("DOBLE", list, false);
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Consulta Base Datos");
    EXPECT_EQ(list.get(), before.get());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(text(record(*list, 1), "CODIGO"), "X");

    // A table that does not exist, and a name that tries to be more than one.
    basetest::answerBoxes(2);
    tables.Cargar("NINGUNA", list, false);
    tables.Cargar("OTRA; DROP TABLE OPS", list, true);
    EXPECT_EQ(list.get(), before.get());
    runtime::CollectionPtr still;
    tables.Cargar("OPS", still, false);
    EXPECT_EQ(still->count(), 3);
}

TEST_F(clsGestorMsgLargosTest, ConversionOfARowWithoutItsTextsIsShownAndGivesNoList)
{
    clsGestorMsgLargos tables;
    runtime::CollectionPtr list = runtime::Collection::create();
    basetest::answerBoxes(1);
    tables.Cargar("INCOMPLETA", list, true);
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_FALSE(list);
}

}  // namespace
