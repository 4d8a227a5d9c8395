/*
 * Loads the description list from a small database built on disk for each test, then looks rows up
 * by key. The fixture's first table has one row with a key and one without, and its second has no
 * rows. The tests share no objects, and each checks both the return value and the text or row
 * count left behind.
 */
#include "prelmo/clsLstDescrip.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<db::Database> lista()
{
    auto database = std::make_unique<db::Database>();
    db::Error error;
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed step is
    // recorded and the database is still returned.
    EXPECT_TRUE(database->create((testsupport::tempRoot() / "LISTAS.MDB").string(), error)) << error.description;
    for (const char* sql : {
             "CREATE TABLE LISTA (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, RECARGO TEXT, RECARGO2 TEXT)",
             "INSERT INTO LISTA VALUES ('A1', 'Castellano', 'Euskara', '5,2', NULL)",
             "INSERT INTO LISTA VALUES ('', 'Sin clave', 'Gakorik gabe', NULL, NULL)",
             "CREATE TABLE VACIA (CODIGO TEXT, TXT_CAS TEXT)",
         })
        EXPECT_TRUE(database->executeNative(sql, error)) << sql << ": " << error.description;
    return database;
}

TEST(clsLstDescrip, LooksUpByKeyWithoutRegardToCase)
{
    auto database = lista();
    prelmo::clsLstDescrip objLista;
    ASSERT_TRUE(objLista.booCargar_Descripciones(database.get(), "LISTA", "CODIGO"));
    std::string texto = "previo";
    EXPECT_TRUE(objLista.booObtenerDescripcion("a1", texto, "c"));
    EXPECT_EQ(texto, "Castellano");
    // Only "c" or "C" selects TXT_CAS here; an empty or unknown language falls to TXT_EUS.
    for (const char* idioma : {"E", "", "X"}) {
        EXPECT_TRUE(objLista.booObtenerDescripcion("A1", texto, idioma));
        EXPECT_EQ(texto, "Euskara") << idioma;
    }
    // The key is not trimmed, and a miss empties the text, which still held "Euskara".
    EXPECT_FALSE(objLista.booObtenerDescripcion("A1 ", texto, "C"));
    EXPECT_EQ(texto, "");
    EXPECT_FALSE(objLista.booObtenerDescripcion("ZZ", texto, "C"));
    EXPECT_TRUE(objLista.booObtenerRecargo("A1", texto));
    EXPECT_EQ(texto, "5,2");
    // Refilled so that the empty result proves the call wrote it.
    texto = "previo";
    EXPECT_TRUE(objLista.booObtenerRecargo2("A1", texto));  // null column
    EXPECT_EQ(texto, "");
    EXPECT_FALSE(objLista.booObtenerDescripcionTipo("A1", texto));  // no such column
    EXPECT_EQ(objLista.colPlantilla().count(), 2);  // the row without a key is held, not found
    EXPECT_FALSE(objLista.booObtenerDescripcion("", texto, "C"));
}

TEST(clsLstDescrip, AReloadDropsTheFormerRows)
{
    auto database = lista();
    prelmo::clsLstDescrip objLista;
    ASSERT_TRUE(objLista.booCargar_Descripciones(database.get(), "LISTA", "CODIGO"));
    // A table without rows, and without TXT_EUS or the RECARGO columns, still loads successfully.
    ASSERT_TRUE(objLista.booCargar_Descripciones(database.get(), "VACIA", "CODIGO"));
    std::string texto;
    EXPECT_FALSE(objLista.booObtenerDescripcion("A1", texto, "C"));
    EXPECT_EQ(objLista.colPlantilla().count(), 0);
}

TEST(clsLstDescrip, AFailedQueryFailsTheLoad)
{
    auto database = lista();
    prelmo::clsLstDescrip objLista;
    ASSERT_TRUE(objLista.booCargar_Descripciones(database.get(), "LISTA", "CODIGO"));
    testsupport::ui().answerMessage(platform::vb::OK);  // the query routine's own box
    EXPECT_FALSE(objLista.booCargar_Descripciones(database.get(), "NO_EXISTE", "CODIGO"));
    // The two rows of the first load are gone too, so a failed load does not keep the former list.
    EXPECT_EQ(objLista.colPlantilla().count(), 0);
}

}  // namespace
