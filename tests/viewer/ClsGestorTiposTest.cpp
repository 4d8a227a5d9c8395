// The viewer's record types, from the reference database and from a small
// table of hand-written rows.
#include "viewer/ClsGestorTipos.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using viewer::ClsGestorTipos;

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one. If opening fails the caller still gets the database object, and the test is
// marked as failed.
db::Database openReference()
{
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    return database;
}

// Titles of the message boxes shown so far, in the order they appeared, so a test can check which
// calls reported a failure.
std::vector<std::string> boxTitles()
{
    std::vector<std::string> titles;
    for (const auto& box : testsupport::ui().boxes()) titles.push_back(box.title);
    return titles;
}

TEST(RecordTypes, LoadTheOfficialFileTypes)
{
    db::Database reference = openReference();
    ClsGestorTipos types;
    // Set before loading, because the description is picked by language while the rows are read.
    types.strIdioma = "E";
    ASSERT_TRUE(types.booCargar(&reference));
    EXPECT_EQ(types.colTipos.count(), 8);
    // The flag has not been touched yet, and the parent is the one for collective files. Once it
    // is false the same type answers with its parent for individual files.
    EXPECT_EQ(types.strObtenerTipoPadre("1"), "0");
    types.booFicheroColectivo = false;
    EXPECT_EQ(types.strObtenerTipoPadre("1"), "RAIZ");
    EXPECT_EQ(types.strObtenerCampoContenido("2"), "ID_FACTURA");
    EXPECT_EQ(types.strObtenerDescripcion("1"), "Aitortzailea");
    EXPECT_TRUE(types.booExclusivoColectivas("0"));
    EXPECT_FALSE(types.booExclusivoColectivas("1"));
    // A later change of language keeps the descriptions already loaded.
    types.strIdioma = "C";
    EXPECT_EQ(types.strObtenerDescripcion("1"), "Aitortzailea");
    EXPECT_EQ(types.strValorUltimaInsercion("2"), "");
    types.strValorUltimaInsercion("2", "FAC-7");
    EXPECT_EQ(types.strValorUltimaInsercion("2"), "FAC-7");
    // An unknown type shows a box, so no boxes means that every type asked for above was found.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(RecordTypes, ReadsEachColumnAsWritten)
{
    const std::string path = (testsupport::tempFolder() / "visor.db").string();
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.create(path, error)) << error.description;
    // X names itself as parent in the collective column and Y in the individual one. Z has Null in
    // both and an empty exclusive mark.
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE PRUEBA_REGISTROS_TRATABLES (TIPO_REG TEXT, PADRE_COLECTIVA TEXT, PADRE_INDIVIDUAL TEXT,"
        " EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
        "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('X', 'X', 'R', ' s ', 'NIF', 'Equis', 'Ixa');"
        "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('Y', 'X', 'Y', 'SI', NULL, NULL, NULL);"
        "INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('Z', NULL, NULL, '', 'C', 'Zeta', 'Zeta');",
        error))
        << error.description;
    ClsGestorTipos types;
    // The name is the first part of the table's name: PRUEBA reads PRUEBA_REGISTROS_TRATABLES.
    types.strNombre = "PRUEBA";
    ASSERT_TRUE(types.booCargar(&database));
    EXPECT_EQ(types.strObtenerTipoPadre("X"), "");  // its own name: no parent
    types.booFicheroColectivo = false;
    EXPECT_EQ(types.strObtenerTipoPadre("X"), "R");
    // Types are found whatever the case of the letters. An unknown type would also give an empty
    // text, but with a box, and the list of titles further down has none for it.
    EXPECT_EQ(types.strObtenerTipoPadre("y"), "");
    // The column holds " s ", so blanks around the letter and its case do not matter.
    EXPECT_TRUE(types.booExclusivoColectivas("X"));
    EXPECT_FALSE(types.booExclusivoColectivas("Y"));  // longer than "S"
    EXPECT_FALSE(types.booExclusivoColectivas("Z"));
    EXPECT_EQ(types.strObtenerCampoContenido("Y"), "");  // Null reads empty
    EXPECT_EQ(types.strObtenerDescripcion("Z"), "Zeta");

    // A second load: each type is already held, the first ones stay.
    for (int i = 0; i < 3; ++i) testsupport::ui().answerMessage(1);
    EXPECT_FALSE(types.booCargar(&database));
    EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Cargar", "Cargar", "Cargar"}));
    EXPECT_EQ(types.colTipos.count(), 3);
    EXPECT_EQ(types.strObtenerDescripcion("X"), "Equis");
}

TEST(RecordTypes, AnUnknownTypeOrTableIsShown)
{
    db::Database reference = openReference();
    ClsGestorTipos types;
    ASSERT_TRUE(types.booCargar(&reference));
    // Five calls with the unknown type and one load of a missing table, each with its box.
    for (int i = 0; i < 6; ++i) testsupport::ui().answerMessage(1);
    EXPECT_EQ(types.strObtenerTipoPadre("Q"), "");
    EXPECT_EQ(types.strObtenerCampoContenido("Q"), "");
    EXPECT_EQ(types.strObtenerDescripcion("Q"), "");
    EXPECT_FALSE(types.booExclusivoColectivas("Q"));
    types.strValorUltimaInsercion("Q", "v");
    // The titles follow the order of the calls. The question about exclusive types is the one
    // whose box has no title.
    EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Obtener Tipo Padre", "Obtener Campo Contenido",
                                                     "Obtener Descripcion", "", "Actualizar Valor"}));
    ClsGestorTipos missing;
    missing.strNombre = "NADA";
    EXPECT_FALSE(missing.booCargar(&reference));
    // The five boxes from before are still in the list, so the failed load added exactly one.
    EXPECT_EQ(testsupport::ui().boxes().size(), 6u);
}

}  // namespace
