// The list tests' database.
#include "lists/ListFixture.h"

#include <cstdio>

#include <gtest/gtest.h>


namespace liststest {

// Padding to eight digits makes text order follow row order, which the tests rely on where null
// amounts are sorted by key: 5 gives "00000005A", which comes before "00000010A".
std::string nif(std::int32_t row)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08dA", static_cast<int>(row));
    return text;
}

// The old file is removed first, so no rows of an earlier database at that path remain. The checks
// are EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one; after a failure the filling therefore goes on.
std::shared_ptr<db::Database> makeDatabaseAt(const std::string& path, std::int32_t rows)
{
    auto database = std::make_shared<db::Database>();
    db::Error error;
    std::filesystem::remove(path);
    EXPECT_TRUE(database->create(path, error)) << error.description;
    EXPECT_TRUE(database->executeNative(
        "CREATE TABLE PERSONAS_PRUEBA (NIF TEXT COLLATE NOCASE PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE,"
        " IMPORTE REAL, PORC REAL, FECHA DATE);"
        "CREATE INDEX PERSONAS_NOMBRE ON PERSONAS_PRUEBA (NOMBRE);"
        "CREATE TABLE DefGListas (dgNombre TEXT COLLATE NOCASE, dgPosicion INTEGER, dgOrigenDato TEXT,"
        " dgTabla TEXT, dgTipoDato TEXT, dgClave TEXT, dgMaxLong INTEGER, dgAlineacion TEXT, dgTextoCAS TEXT,"
        " dgTextoEUS TEXT, dgAncho INTEGER);"
        "INSERT INTO DefGListas VALUES"
        " ('LST_PRUEBA', 1, 'NIF', 'PERSONAS_PRUEBA', 'STR', 'X', 9, 'I', 'NIF', 'IFZ', 1200),"
        " ('LST_PRUEBA', 2, 'NOMBRE', 'PERSONAS_PRUEBA', 'STR', '', 12, 'I', 'Nombre', 'Izena', 3000),"
        " ('LST_PRUEBA', 3, 'IMPORTE', 'PERSONAS_PRUEBA', 'IMP', '', 8, 'D', 'Importe', 'Zenbatekoa', 1400),"
        " ('LST_PRUEBA', 4, 'PORC', 'PERSONAS_PRUEBA', 'PR1', '', 5, 'D', 'Porc.', 'Ehun.', 0),"
        " ('LST_PRUEBA', 5, 'FECHA', 'PERSONAS_PRUEBA', 'FE', '', 10, 'C', 'Fecha', 'Data', 1100);",
        error))
        << error.description;
    EXPECT_TRUE(database->beginTrans(error));
    db::Statement insert;
    EXPECT_TRUE(database->prepare("INSERT INTO PERSONAS_PRUEBA VALUES (?, ?, ?, ?, ?)", insert, error));
    // One prepared statement serves all rows. Its five parameters are bound again on each pass, so
    // no value carries over from the row before.
    for (std::int32_t row = 1; row <= rows; ++row) {
        char text[32];
        std::snprintf(text, sizeof text, row % 10 == 0 ? "nombre %04d" : "Nombre %04d", static_cast<int>(row));
        insert.bindText(1, nif(row), error);
        insert.bindText(2, row == 7 ? "O'Hara" : text, error);
        // Row 9 gets 94.5 and row 10 null instead of 105; the search tests look for both amounts.
        if (row % 5 == 0)
            insert.bindNull(3, error);
        else
            insert.bindDouble(3, row * 10.5, error);
        // The remainder is taken first: row 130 gives 30 / 4.0 = 7.5.
        insert.bindDouble(4, row % 100 / 4.0, error);
        // Days run from 01 to 28 and start again: row 8 gives "09", row 27 "28" and row 28 "01".
        insert.bindText(5, "2014-01-" + std::string(row % 28 + 1 < 10 ? "0" : "") + std::to_string(row % 28 + 1), error);
        EXPECT_TRUE(insert.execute(error)) << error.description;
    }
    EXPECT_TRUE(database->commitTrans(error));
    return database;
}

// The name is bound, so a quote in it needs no doubling. The query tests reopen their query after
// this call before they ask for positions.
void setName(db::Database& database, std::int32_t row, const std::string& name)
{
    db::Statement update;
    db::Error error;
    ASSERT_TRUE(database.prepare("UPDATE PERSONAS_PRUEBA SET NOMBRE = ? WHERE NIF = ?", update, error));
    update.bindText(1, name, error);
    update.bindText(2, nif(row), error);
    ASSERT_TRUE(update.execute(error)) << error.description;
}

}  // namespace liststest
