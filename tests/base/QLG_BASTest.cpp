// Database helpers: queries into keyed rows, statements, probes, literals,
// temporary files, and the design collection with its INSERT and DELETE
// builders, run against small databases made in the test's own tree.
#include "base/QLG_BAS.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BaseTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

namespace {

// Gives the text form of the item at a key or position. A missing item leaves out as "", which is
// also what the tests get for a Null column, so an expected "" does not prove that the column is
// there.
std::string text(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    std::string out;
    const runtime::Variant* item = collection.find(where);
    if (item) item->toString(out);
    return out;
}

// Steps one level down into a nested collection, so calls can be chained: row(row(design,
// "DATOS"), "CAMPOS"). A missing item, or one that is no collection, gives the shared empty
// collection instead of a null pointer, and the chain then ends in "" from text(). The reference
// lives no longer than the collection it was taken from.
const runtime::Collection& row(const runtime::Collection& rows, const runtime::Collection::Index& where)
{
    const runtime::Variant* item = rows.find(where);
    // Static because the function returns a reference: a local collection would be gone when the
    // caller reads it. Nothing here adds to it, so it stays empty for later calls.
    static runtime::Collection none;
    return item && item->collectionPtr() ? *item->collectionPtr() : none;
}

// GoogleTest makes a new fixture object for each test and runs SetUp before it, so table T starts
// with the same four rows every time and a row that one test inserts is not seen by the next.
class QLG_BASTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (testsupport::tempRoot() / "PRUEBA.MDB").string();
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        // Each row serves one case of the key rules: both key parts filled (a1, 2014), a Null name
        // beside a zero amount (B2, 2013), no key part at all, and the year alone. The blanks
        // around ' Uno ' show whether a read trims.
        ASSERT_TRUE(database.executeNative("CREATE TABLE T (CODIGO TEXT COLLATE NOCASE, EJERCICIO INTEGER, "
                                           "NOMBRE TEXT COLLATE NOCASE, IMPORTE DOUBLE);"
                                           "INSERT INTO T VALUES ('a1', 2014, ' Uno ', 12.5);"
                                           "INSERT INTO T VALUES ('B2', 2013, NULL, 0);"
                                           "INSERT INTO T VALUES (NULL, NULL, 'sin clave', NULL);"
                                           "INSERT INTO T VALUES (NULL, 2012, 'solo año', NULL);",
                                           error))
            << error.description;
    }

    // The design test's table: DATOS (ID Long key, NOMBRE Text default "N",
    // IMPORTE Currency, ACTIVO Boolean).
    void createDesignTable()
    {
        db::TableDef table;
        table.name = "Datos";
        // The default of Nombre is declared with its quotation marks inside the text, "N" in
        // quotes. The design test expects them gone when the design is read back.
        table.fields = {{"Id", db::FieldType::Long, 0, true, false, "", "Identificador"},
                        {"Nombre", db::FieldType::Text, 40, false, false, "\"N\"", ""},
                        {"Importe", db::FieldType::Currency, 0, false, false, "0", ""},
                        {"Activo", db::FieldType::Boolean, 0, false, false, "", ""}};
        // The index names the key field. Reading the design turns this into CLAVE = True on Id and
        // False on Nombre, and the DELETE builder takes its condition from it.
        table.indexes = {{"PrimaryKey", {"Id"}, true, true}};
        db::Error error;
        ASSERT_TRUE(database.createTable(table, error)) << error.description;
    }

    std::string path;
    db::Database database;
};

// The delimiter says what the value claims to be: "'" for text, "#" for a date, "" for a number or
// a boolean. A value that fits is written in that form; one that does not fit falls back to a text
// literal in double quotes.
TEST_F(QLG_BASTest, WritesLiteralsThatNoValueCanBreakOutOf)
{
    // Inside a text literal a double quote is doubled and an apostrophe stays as it is: a"b
    // becomes "a""b", O'Hara becomes "O'Hara". A bare number swaps its decimal comma for a point,
    // 1234,56 to 1234.56, since a comma would separate two values in SQL.
    struct Case {
        const char* value;
        const char* delimiter;
        const char* expected;
    } cases[] = {
        {"", "'", "NULL"},
        {"", "", "NULL"},
        {"O'Hara", "'", "\"O'Hara\""},
        {"a\"b", "'", "\"a\"\"b\""},
        {"   ", "'", "\"   \""},
        {"1234,56", "", "1234.56"},
        {"-7", "", "-7"},
        {"0", "", "0"},
        {"True", "", "True"},
        {"False", "", "False"},
        {"31/12/2014", "#", "#31/12/2014#"},
        // Values that are not what their delimiter says are never written bare.
        {"1 OR 1=1", "", "\"1 OR 1=1\""},
        {"1); DELETE FROM T; --", "", "\"1); DELETE FROM T; --\""},
        {"1# OR #1", "#", "\"1# OR #1\""},
        {"x' OR '1'='1", "'", "\"x' OR '1'='1\""},
        {"x\" OR \"1\"=\"1", "'", "\"x\"\" OR \"\"1\"\"=\"\"1\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QLG_BAS::strValorLiteralSQL(c.value, c.delimiter), c.expected) << c.value << " / " << c.delimiter;

    // Unlike strValorLiteralSQL, which keeps three blanks as a text of three blanks, strSQL_Texto
    // trims first, so a blank text becomes NULL.
    EXPECT_EQ(QLG_BAS::strSQL_Texto("  O'Hara  "), "\"O'Hara\"");
    EXPECT_EQ(QLG_BAS::strSQL_Texto("   "), "NULL");
    // Zero counts as "no value" here, while strValorLiteralSQL writes "0" as 0. The two cannot be
    // swapped for a column where zero has a meaning.
    EXPECT_EQ(QLG_BAS::strSQL_Long(0), "NULL");
    EXPECT_EQ(QLG_BAS::strSQL_Long(-42), "-42");
}

// A row's key is made of the values of the listed fields joined by "_". Empty parts are left out
// together with their separator, so (NULL, 2012) is keyed "2012" and not "_2012".
TEST_F(QLG_BASTest, KeysRowsByTheirKeyFieldsAndEmptiesTheCallersCollection)
{
    runtime::Collection result;
    result.add(runtime::Variant("old"));
    // The field list is loose on purpose of the case: ", codigo ,, EJERCICIO" has empty entries,
    // blanks and small letters, and must work like "CODIGO,EJERCICIO". The item "old" added above
    // must be gone afterwards, or the count would be 5.
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, result, "SELECT * FROM T", 0, ", codigo ,, EJERCICIO"));
    ASSERT_EQ(result.count(), 4);
    // A1_2014, B2_2013, an unkeyed row (both parts empty), and 2012 alone.
    EXPECT_EQ(text(row(result, "A1_2014"), "NOMBRE"), " Uno ");  // not trimmed
    EXPECT_EQ(text(row(result, "A1_2014"), "IMPORTE"), "12,5");  // regional decimal comma
    EXPECT_EQ(text(row(result, "B2_2013"), "NOMBRE"), "");
    // A row whose key parts are both empty is still added, but without a key, so it can be reached
    // by position alone. Position 3 counts on the rows coming in the order SetUp inserted them.
    EXPECT_EQ(result.keyAt(3), nullptr);
    EXPECT_EQ(text(row(result, 3), "NOMBRE"), "sin clave");
    EXPECT_EQ(text(row(result, "2012"), "NOMBRE"), "solo año");

    // No rows is a success: the call returns true and still empties the collection, which held
    // four rows.
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, result, "SELECT * FROM T WHERE 1=0"));
    EXPECT_EQ(result.count(), 0);
}

// Collection keys ignore case, so ('a1', 2014) and ('A1', 2014) both ask for the key A1_2014 and
// the second one to arrive cannot be added.
TEST_F(QLG_BASTest, FailsOnARowKeyThatDiffersOnlyInCase)
{
    db::Error error;
    ASSERT_TRUE(database.executeNative("INSERT INTO T VALUES ('A1', 2014, 'otro', NULL);", error));
    runtime::Collection result;
    // Answers are queued before the call that shows the box, one for each box expected.
    basetest::answerBoxes(1);
    // The order matters for the last check: ' Uno ' starts with a blank and sorts before 'otro',
    // so the a1 row is already in the collection when the A1 row is refused.
    EXPECT_FALSE(QLG_BAS::booConsultaBaseDatos(&database, result, "SELECT * FROM T ORDER BY NOMBRE", 0,
                                               "CODIGO,EJERCICIO"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Consulta Base Datos");
    EXPECT_GE(result.count(), 1);  // the rows before the duplicate stay

    // The pair form cannot be keyed: it fails on the first row.
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_BAS::booConsultaBaseDatos(&database, result, "SELECT * FROM T", 0, "CODIGO", true));
    runtime::Collection pairs;
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, pairs, "SELECT CODIGO FROM T", 0, "", true));
    // In the pair form a row holds one collection per column, with the column's name under NOMBRE
    // and its value under VALOR. That is one level more than the plain form, hence the two nested
    // row() calls. The value keeps its small letter.
    EXPECT_EQ(text(row(row(pairs, 1), "CODIGO"), "NOMBRE"), "CODIGO");
    EXPECT_EQ(text(row(row(pairs, 1), "CODIGO"), "VALOR"), "a1");
}

TEST_F(QLG_BASTest, ReadsOneRowOfTheCallersRecordsetAndLeavesItThere)
{
    db::Recordset rs;
    db::Error error;
    ASSERT_TRUE(database.openRecordset("SELECT CODIGO FROM T ORDER BY EJERCICIO DESC", rs, error));
    runtime::Collection result;
    // With a recordset passed in, the rows come from it and the SQL text is not run; "not used"
    // would fail as a statement. The 1 is the row limit, where 0 and -1 read all rows in the other
    // calls.
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, result, "not used", 1, "", false, false, &rs));
    EXPECT_EQ(result.count(), 1);
    ASSERT_TRUE(rs.isOpen());
    // Position 0 is the first row: reading up to the limit must not move the caller's recordset
    // past the row it read, nor close it.
    EXPECT_EQ(rs.absolutePosition(), 0);

    auto all = QLG_BAS::colConsultaDAO(&database, "SELECT * FROM T", -1);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->count(), 4);
    basetest::answerBoxes(1);
    // Failure is a null pointer after one box, so callers must test the pointer before they use
    // the collection.
    EXPECT_EQ(QLG_BAS::colConsultaDAO(&database, "SELECT * FROM NO_EXISTE"), nullptr);
}

// The bound form: one statement prepared on the first call serves every
// later one, each with its own values; a value is only ever a value.
TEST_F(QLG_BASTest, ReadsWithBoundValuesThroughOneStatement)
{
    db::Error error;
    // The doubled apostrophe is SQL's way to write one, so the stored code is O'H, the value that
    // the second case binds.
    ASSERT_TRUE(database.executeNative("INSERT INTO T VALUES ('O''H', 2014, 'comilla', NULL);", error));
    struct Case {
        std::vector<runtime::Variant> values;
        std::vector<std::string> names;  // NOMBRE of the rows read, in order
    };
    const Case cases[] = {
        {{runtime::Variant("A1")}, {" Uno "}},  // text compares without case
        {{runtime::Variant("O'H")}, {"comilla"}},
        {{runtime::Variant("x' OR '1'='1")}, {}},
        {{runtime::Variant()}, {}},  // Null equals nothing
    };
    // Declared outside the loop so that the four calls share it: the first prepares it and the
    // others bind their own value to the same statement.
    db::Statement statement;
    const std::string sql = "SELECT NOMBRE FROM T WHERE CODIGO = ? ORDER BY EJERCICIO";
    for (const Case& c : cases) {
        runtime::Collection result;
        result.add(runtime::Variant("old"));
        ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, result, statement, sql, c.values));
        // The count is asserted first because the loop below reads by position; collection
        // positions start at 1, hence i + 1.
        ASSERT_EQ(result.count(), static_cast<std::int32_t>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(text(row(result, static_cast<std::int32_t>(i + 1)), "NOMBRE"), c.names[i]);
        EXPECT_TRUE(statement.isPrepared());
    }
    // Prepared once: a later call runs the statement it holds.
    auto rows = QLG_BAS::colConsultaDAO(&database, statement, "SELECT * FROM NO_EXISTE", {runtime::Variant("B2")});
    // The text passed names a table that does not exist, so success proves that it was not
    // prepared. The SELECT held since the loop ran with "B2" and found that row, whose NOMBRE is
    // Null and reads as "".
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), 1);
    EXPECT_EQ(text(row(*rows, 1), "NOMBRE"), "");

    // A statement that cannot be prepared, or a value with no parameter to
    // take it, is shown under the routine's title.
    db::Statement broken;
    basetest::answerBoxes(2);
    runtime::Collection result;
    // A fresh statement is needed here: the one used above is already prepared and would ignore
    // this text.
    EXPECT_FALSE(QLG_BAS::booConsultaBaseDatos(&database, result, broken, "SELECT * FROM NO_EXISTE", {}));
    // The statement has one "?" and gets two values. The surplus value makes the call fail; it is
    // not dropped in silence.
    EXPECT_FALSE(QLG_BAS::booConsultaBaseDatos(&database, result, statement, sql,
                                               {runtime::Variant("A1"), runtime::Variant("sobra")}));
    ASSERT_EQ(basetest::boxCount(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Consulta Base Datos");
    EXPECT_EQ(testsupport::ui().boxes()[1].title, "Consulta Base Datos");
}

// A statement that runs returns true without a box. One that fails shows the error, a blank line
// and then "SQL=" with the statement, under an empty title, unlike the queries with their
// "Consulta Base Datos".
TEST_F(QLG_BASTest, ShowsAFailedStatementWithItsText)
{
    EXPECT_TRUE(QLG_BAS::booBAS_Ejecutar(&database, "UPDATE T SET NOMBRE = \"x\" WHERE CODIGO = \"a1\""));
    basetest::answerBoxes(1);
    EXPECT_FALSE(QLG_BAS::booBAS_Ejecutar(&database, "UPDATE NO_EXISTE SET A = 1"));
    ASSERT_EQ(basetest::boxCount(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.title, "");
    EXPECT_NE(box.text.find("\r\n\r\nSQL=UPDATE NO_EXISTE SET A = 1"), std::string::npos) << box.text;
}

// No answer is queued in this test, because the probes must answer false without a box even for a
// null database or a query that cannot be opened. False therefore does not tell a missing column
// from a missing table.
TEST_F(QLG_BASTest, ProbesTablesAndColumnsSilently)
{
    EXPECT_TRUE(QLG_BAS::booExisteTabla(&database, "T"));
    EXPECT_FALSE(QLG_BAS::booExisteTabla(&database, "NO_EXISTE"));
    // The column name is trimmed and compared without case: " nombre " finds NOMBRE.
    EXPECT_TRUE(QLG_BAS::booExisteCampo(&database, "SELECT * FROM T", " nombre "));
    EXPECT_FALSE(QLG_BAS::booExisteCampo(&database, "SELECT * FROM T", "OTRO"));
    EXPECT_FALSE(QLG_BAS::booExisteCampo(&database, "SELECT * FROM NO_EXISTE", "A"));
    EXPECT_FALSE(QLG_BAS::booExisteTabla(nullptr, "T"));
    EXPECT_EQ(basetest::boxCount(), 0u);
}

// The file name starts with the first three characters of the prefix in capitals, "m340" giving
// "M34", and an empty or blank prefix falls back to "_$$". The file is created empty at once,
// which claims the name for the caller.
TEST_F(QLG_BASTest, CreatesTemporaryFilesNamedFromThePrefix)
{
    struct Case {
        const char* prefix;
        const char* start;
    } cases[] = {{"m340", "M34"}, {"", "_$$"}, {"   ", "_$$"}};
    for (const Case& c : cases) {
        const std::filesystem::path file = QLG_BAS::strFicheroTemporal(c.prefix);
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
        EXPECT_EQ(file.parent_path(), testsupport::tempFolder());
        // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
        // with".
        EXPECT_EQ(file.filename().string().rfind(c.start, 0), 0u) << file;
        EXPECT_EQ(file.extension(), ".TMP");
    }
}

TEST_F(QLG_BASTest, ReadsTheDesignWithPrimaryKeyAndBareDefaults)
{
    createDesignTable();
    // With a database passed in, the path stays empty and that open connection is read. The result
    // is nested: table, then CAMPOS, then field, then the field's properties, with names found in
    // any case.
    auto design = QLG_BAS::colDAO_DefinicionBD("", "", &database);
    ASSERT_TRUE(design);
    const runtime::Collection& datos = row(*design, "DATOS");
    EXPECT_EQ(text(datos, "NOMBRE"), "Datos");
    const runtime::Collection& campos = row(datos, "CAMPOS");
    ASSERT_EQ(campos.count(), 4);
    const runtime::Collection& id = row(campos, "ID");
    EXPECT_EQ(text(id, "DESCRIPCION"), "Identificador");
    EXPECT_EQ(text(id, "DESCRIPCION_TIPO"), "Long");
    EXPECT_EQ(*id.keyAt(id.count()), "CLAVE");  // removed and added again: last
    EXPECT_EQ(*id.find("CLAVE"), runtime::Variant(true));
    const runtime::Collection& nombre = row(campos, "Nombre");
    EXPECT_EQ(text(nombre, "VALOR_DEFECTO"), "N");
    // The delimiter kept for a field is the one that strValorLiteralSQL takes, and this is how a
    // builder can write a value correctly from the design alone.
    EXPECT_EQ(text(nombre, "DELIMITADOR_TIPO"), "'");
    EXPECT_EQ(*nombre.find("CLAVE"), runtime::Variant(false));
    EXPECT_EQ(text(nombre, "OCULTO"), "N");
    EXPECT_FALSE(design->contains("MSysQueries"));

    // Opened from its path, read-only, when no database is given.
    database.close();
    auto fromFile = QLG_BAS::colDAO_DefinicionBD(path, "");
    ASSERT_TRUE(fromFile);
    EXPECT_TRUE(fromFile->contains("Datos"));
}

// Both builders take names and field order from the design and values from a keyed row. INSERT
// lists every field of the table; DELETE puts the key field alone in its condition.
TEST_F(QLG_BASTest, BuildsInsertAndDeleteTextsThatStoreValuesAsTheyAre)
{
    createDesignTable();
    auto design = QLG_BAS::colDAO_DefinicionBD("", "", &database);
    ASSERT_TRUE(design);

    // A null pointer leaves the field out of the row, while "" puts it in empty; with values not
    // demanded both are written as NULL. An amount of "1 OR 1=1" is no number, so it becomes a
    // quoted text.
    struct Case {
        const char* id;
        const char* nombre;
        const char* importe;
        const char* activo;
        const char* insert;
        const char* remove;
    } cases[] = {
        {"7", nullptr, nullptr, nullptr, "INSERT INTO [Datos] ([Id],[Nombre],[Importe],[Activo]) VALUES (7,NULL,NULL,NULL)",
         "DELETE FROM [Datos] WHERE [Id]=7"},
        {"8", "O'Hara", "0", "True",
         "INSERT INTO [Datos] ([Id],[Nombre],[Importe],[Activo]) VALUES (8,\"O'Hara\",0,True)",
         "DELETE FROM [Datos] WHERE [Id]=8"},
        {"9", "x' OR '1'='1", "-1234,5", "False",
         "INSERT INTO [Datos] ([Id],[Nombre],[Importe],[Activo]) VALUES (9,\"x' OR '1'='1\",-1234.5,False)",
         "DELETE FROM [Datos] WHERE [Id]=9"},
        {"10", "a\"b]", "1 OR 1=1", "",
         "INSERT INTO [Datos] ([Id],[Nombre],[Importe],[Activo]) VALUES (10,\"a\"\"b]\",\"1 OR 1=1\",NULL)",
         "DELETE FROM [Datos] WHERE [Id]=10"},
        {"", "sin clave", nullptr, nullptr,
         "INSERT INTO [Datos] ([Id],[Nombre],[Importe],[Activo]) VALUES (NULL,\"sin clave\",NULL,NULL)",
         "DELETE FROM [Datos] WHERE [Id]=NULL"},
    };
    for (const Case& c : cases) {
        runtime::Collection values;  // keys in capitals, as a query row has them
        values.add(runtime::Variant(c.id), "ID");
        if (c.nombre) values.add(runtime::Variant(c.nombre), "NOMBRE");
        if (c.importe) values.add(runtime::Variant(c.importe), "IMPORTE");
        if (c.activo) values.add(runtime::Variant(c.activo), "ACTIVO");
        // The last argument false means that missing values are not demanded. With true, the row
        // of case 7 would be refused for its missing fields.
        EXPECT_EQ(QLG_BAS::strDAO_GenerarINSERT(*design, "Datos", values, false), c.insert);
        // An empty key gives [Id]=NULL, a condition that is true for no row, so such a DELETE
        // removes nothing.
        EXPECT_EQ(QLG_BAS::strDAO_GenerarDELETE(*design, "Datos", values, false), c.remove);
    }

    // The texts run, and store the values as given.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(QLG_BAS::booBAS_Ejecutar(&database, cases[i].insert)) << cases[i].insert;
    runtime::Collection stored;
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, stored, "SELECT * FROM Datos ORDER BY Id", 0, "ID"));
    EXPECT_EQ(text(row(stored, "9"), "NOMBRE"), "x' OR '1'='1");
    // The amount makes a full round: "-1234,5" is written as -1234.5 in the statement and comes
    // back with its decimal comma.
    EXPECT_EQ(text(row(stored, "9"), "IMPORTE"), "-1234,5");
    EXPECT_EQ(text(row(stored, "8"), "NOMBRE"), "O'Hara");

    // The first three INSERT texts have run, so this is 3. Deleting by the text of case 9 must
    // leave two rows.
    const std::int32_t before = stored.count();
    ASSERT_TRUE(QLG_BAS::booBAS_Ejecutar(&database, cases[2].remove));
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, stored, "SELECT * FROM Datos", 0, "ID"));
    EXPECT_EQ(stored.count(), before - 1);
    EXPECT_FALSE(stored.contains("9"));
}

TEST_F(QLG_BASTest, CopiesDatesInTheFormTheDatabaseComparesThem)
{
    // A row read as texts (dates day first) and written back through the
    // builders must land as the same date, found by a date condition.
    db::TableDef table;
    table.name = "Facturas";
    table.fields = {{"Id", db::FieldType::Long, 0, true, false, "", ""},
                    {"Fecha", db::FieldType::Date, 0, false, false, "", ""}};
    // The date is part of the key, so the DELETE condition must carry it too and fails to match if
    // the date is written in another form than the stored one.
    table.indexes = {{"PrimaryKey", {"Id", "Fecha"}, true, true}};
    db::Error error;
    ASSERT_TRUE(database.createTable(table, error)) << error.description;
    ASSERT_TRUE(database.executeNative("INSERT INTO Facturas VALUES (1, '2014-12-31');"
                                       "INSERT INTO Facturas VALUES (2, '2014-01-05 10:30:00');",
                                       error))
        << error.description;
    auto design = QLG_BAS::colDAO_DefinicionBD("", "", &database);
    ASSERT_TRUE(design);

    runtime::Collection rows;
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, rows, "SELECT * FROM Facturas ORDER BY Id", 0, "ID"));
    ASSERT_EQ(rows.count(), 2);
    // Each row is copied under its id with a 0 added, 1 to 10 and 2 to 20, with the date as the
    // text read from the original. Each date is then in the table twice, which is what the two
    // counts below look for.
    for (const char* id : {"1", "2"}) {
        runtime::Collection copy;
        copy.add(runtime::Variant(std::string(id) + "0"), "ID");
        copy.add(runtime::Variant(text(row(rows, id), "FECHA")), "FECHA");
        const std::string insert = QLG_BAS::strDAO_GenerarINSERT(*design, "Facturas", copy, true);
        ASSERT_TRUE(QLG_BAS::booBAS_Ejecutar(&database, insert)) << insert;
    }
    runtime::Collection found;
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, found, "SELECT Id FROM Facturas WHERE Fecha = #31/12/2014#"));
    EXPECT_EQ(found.count(), 2);
    // 05/01 is 5 January, day first. Read month first it would be 1 May and neither row would be
    // found.
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, found,
                                              "SELECT Id FROM Facturas WHERE Fecha = #05/01/2014 10:30:00#"));
    EXPECT_EQ(found.count(), 2);

    // The DELETE of a row read back removes exactly that row.
    const std::string remove = QLG_BAS::strDAO_GenerarDELETE(*design, "Facturas", row(rows, "2"), false);
    ASSERT_TRUE(QLG_BAS::booBAS_Ejecutar(&database, remove)) << remove;
    ASSERT_TRUE(QLG_BAS::booConsultaBaseDatos(&database, found, "SELECT Id FROM Facturas ORDER BY Id"));
    // Two rows and two copies make four, less the deleted row 2. Ids 1, 10 and 20 remain, so the
    // second is 10; the copy with the same date under id 20 is untouched.
    ASSERT_EQ(found.count(), 3);
    EXPECT_EQ(text(row(found, 2), "ID"), "10");

    // A text that is no date still goes in as a plain text literal.
    runtime::Collection odd;
    odd.add(runtime::Variant("3"), "ID");
    odd.add(runtime::Variant("x\" OR 1=1"), "FECHA");
    EXPECT_EQ(QLG_BAS::strDAO_GenerarINSERT(*design, "Facturas", odd, false),
              "INSERT INTO [Facturas] ([Id],[Fecha]) VALUES (3,\"x\"\" OR 1=1\")");
    EXPECT_EQ(basetest::boxCount(), 0u);
}

TEST_F(QLG_BASTest, RefusesMissingTablesAndDemandedValues)
{
    createDesignTable();
    auto design = QLG_BAS::colDAO_DefinicionBD("", "", &database);
    ASSERT_TRUE(design);
    runtime::Collection values;
    values.add(runtime::Variant("7"), "ID");
    values.add(runtime::Variant("Ana"), "NOMBRE");

    basetest::answerBoxes(2);
    // With values demanded, the builder shows a box for every field without one, not just the
    // first, and then returns "". The row lacks Importe and Activo, so two answers are queued.
    EXPECT_EQ(QLG_BAS::strDAO_GenerarINSERT(*design, "Datos", values, true), "");
    ASSERT_EQ(basetest::boxCount(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se ha especificado el valor del campo 'Importe'.");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "No se ha especificado el valor del campo 'Activo'.");

    basetest::answerBoxes(1);
    EXPECT_EQ(QLG_BAS::strDAO_GenerarDELETE(*design, "OTRA", values, false), "");
    // Boxes add up over the whole test, so after the two above this one has index 2. A missing
    // table is told even when values are not demanded.
    EXPECT_EQ(testsupport::ui().boxes()[2].text, "No se encuentra la definición de la tabla 'OTRA'.");

    // A caller's key list decides the condition.
    runtime::Collection keys;
    // Only the key of this item counts. Its value "x" is not used: the condition takes "Ana" from
    // the row.
    keys.add(runtime::Variant("x"), "NOMBRE");
    EXPECT_EQ(QLG_BAS::strDAO_GenerarDELETE(*design, "Datos", values, false, &keys),
              "DELETE FROM [Datos] WHERE [Nombre]=\"Ana\"");

    basetest::answerBoxes(1);
    // An unknown type number shows a box and still gives a usable text with the number in it. The
    // delimiter of the same number is "", with no answer queued for a box.
    EXPECT_EQ(QLG_BAS::strDAO_DescripcionTipo(13), "Desconocido(13)");
    EXPECT_EQ(testsupport::ui().boxes()[3].text, "Tipo desconocido de base de datos: 13.");
    EXPECT_EQ(QLG_BAS::strDAO_DelimitadorTipo(13), "");
    EXPECT_EQ(QLG_BAS::strDAO_DelimitadorTipo(8), "'");
}

}  // namespace
