// The SQL generator: loading INTERFACES_BAS through a storage object, the
// statement texts of a record, one-table queries, rows copied back into
// object instances, and the design list. The mapping table is a small
// fixture of the test's own.
#include "data/clsGestorConexSQL.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/clsInterfazAlmacDAO36.h"

namespace {

using datatest::answerBoxes;
using datatest::box;
using datatest::boxCount;
using datatest::list;
using datatest::sub;
using datatest::text;

// Mapping rows, each tying a table column to a property of an object. DEC has one table with a
// two-part key, EJERCICIO and NIF; DOS has two tables for the same object. Types, key flags and a
// table name are spelt with mixed case, outer spaces, NULL or nothing, so that loading has
// something to normalise. The expected texts below depend on these rows, so a new column in
// DECLARANTES changes nearly all of them.
const char* const kMappings =
    "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT, "
    "PROPIEDAD TEXT, TIPO_BAS TEXT);"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT');"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'NOMBRE', 'N', 'DECLARANTE', 'NOMBRE', 'txt');"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'IMPORTE', '', 'DECLARANTE', 'IMPORTE', 'NUM');"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'ACTIVO', NULL, 'DECLARANTE', 'ACTIVO', 'TXT');"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'FECHA', 'n', 'DECLARANTE', 'FECHA', ' Fec ');"
    "INSERT INTO INTERFACES_BAS VALUES ('DEC', 'DECLARANTES', 'EJERCICIO', ' s ', 'DECLARANTE', 'EJERCICIO', 'NUM');"
    "INSERT INTO INTERFACES_BAS VALUES ('DOS', 'TABLA_A', 'ID', 'S', 'OBJ', 'ID', 'NUM');"
    "INSERT INTO INTERFACES_BAS VALUES ('DOS', 'tabla_b ', 'ID', 'S', 'OBJ', 'ID', 'NUM');"
    "INSERT INTO INTERFACES_BAS VALUES ('DOS', 'tabla_b ', 'NOTA', 'N', 'OBJ', 'NOTA', 'TXT');";

// Gives each test a generator already loaded from a new database file, and a dictionary for the
// memory side of the same properties. The generator takes column names and database types from the
// mapping table, while the dictionary supplies memory types and lengths.
class clsGestorConexSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = datatest::makeDatabase("TQ340R14.MDB", kMappings);
        storage = std::make_shared<data::clsInterfazAlmacDAO36>();
        // The storage must be connected before the generator loads, since the mappings are read
        // through it.
        ASSERT_TRUE(storage->booConectar(path, false, false, 2014));
        ASSERT_TRUE(generator.booCargarConexiones(runtime::Variant(storage)));

        // Memory types are separate from the database types in the mappings, and the pair decides
        // the conversion. ACTIVO is BOO here and TXT in the table, so true is written as 'S';
        // FECHA is STR here and FEC there, so 31-12-2014 is written as 2014-12-31.
        dictionary.define("DECLARANTE", "NIF", "STR", 9);
        dictionary.define("DECLARANTE", "NOMBRE", "STR", 40);
        dictionary.define("DECLARANTE", "IMPORTE", "CUR", 2);
        dictionary.define("DECLARANTE", "ACTIVO", "BOO", 1);
        dictionary.define("DECLARANTE", "FECHA", "STR", 10);
        dictionary.define("DECLARANTE", "EJERCICIO", "LNG", 4);
        dictionary.define("OBJ", "ID", "LNG", 4);
        dictionary.define("OBJ", "NOTA", "STR", 20);
    }

    // Builds a record in the shape the generator reads: an outer collection keyed by object name,
    // holding an instance keyed by property name. The amount comes as text so that it becomes a
    // Currency without passing through floating point.
    static runtime::CollectionPtr declarante(const char* nif, const char* nombre, const char* importe, bool activo,
                                             const char* fecha, std::int32_t ejercicio)
    {
        runtime::Currency amount;
        runtime::Currency::fromText(importe, amount);
        auto instance = runtime::Collection::create();
        instance->add(runtime::Variant(nif), "NIF");
        instance->add(runtime::Variant(nombre), "NOMBRE");
        instance->add(runtime::Variant(amount), "IMPORTE");
        instance->add(runtime::Variant(activo), "ACTIVO");
        instance->add(runtime::Variant(fecha), "FECHA");
        instance->add(runtime::Variant(ejercicio), "EJERCICIO");
        auto record = runtime::Collection::create();
        record->add(runtime::Variant(instance), "DECLARANTE");
        return record;
    }

    // Held by shared pointer because it is handed to the generator inside a Variant.
    std::shared_ptr<data::clsInterfazAlmacDAO36> storage;
    data::clsGestorConexSQL generator;
    datatest::FakeDictionary dictionary;
};

// Checks what loading makes of untidy rows, how names are looked up, and that a second load does
// not add to the first.
TEST_F(clsGestorConexSQLTest, LoadsConnectionsNamesTypesAndKeysNormalised)
{
    ASSERT_EQ(generator.conexiones().size(), 2u);
    const auto& dec = *generator.conexiones()[0];
    EXPECT_EQ(dec.strNombre(), "DEC");
    const auto& campos = dec.tablas()[0]->campos();
    ASSERT_EQ(campos.size(), 6u);
    // Fields in the order the rows were read: by column name.
    EXPECT_EQ(campos[0]->strNombre(), "ACTIVO");
    // Only S marks a key, in either case and with outer spaces ignored: the NULL of ACTIVO does
    // not, while the ' s ' of EJERCICIO does.
    EXPECT_FALSE(campos[0]->booClave());
    EXPECT_EQ(campos[1]->strNombre(), "EJERCICIO");
    EXPECT_TRUE(campos[1]->booClave());
    EXPECT_EQ(campos[2]->strTipo(), "FEC");
    EXPECT_EQ(generator.conexiones()[1]->tablas()[1]->strNombreSQL(), "[TABLA_B]");

    // The connection name is matched whatever its case, but the property must be written exactly
    // as mapped.
    EXPECT_EQ(generator.strNombreCampoBas("dec", "DECLARANTE", "NOMBRE"), "NOMBRE");
    EXPECT_EQ(generator.strNombreCampoBas("DEC", "DECLARANTE", "nombre"), "");
    EXPECT_EQ(generator.strNombreCampoBas("DOS", "OBJ", "NOTA"), "");  // only in the second table
    EXPECT_EQ(generator.strNombreCampoBas("NADA", "OBJ", "ID"), "");

    // Loading again replaces the connections; if it appended, there would be four.
    ASSERT_TRUE(generator.booCargarConexiones(runtime::Variant(storage)));
    EXPECT_EQ(generator.conexiones().size(), 2u);
    EXPECT_EQ(boxCount(), 0u);
}

// Rows are read in order of connection name, so ULTIMA comes after DEC and DOS and before ZETA.
// The bad type stops the load there: what was read earlier stays available even though the call
// returns false.
TEST_F(clsGestorConexSQLTest, RefusesAnInvalidTypeAndLoadsNothingAfterIt)
{
    ASSERT_TRUE(storage->booEjecutarSQL(
        "INSERT INTO INTERFACES_BAS VALUES ('ULTIMA', 'T', 'X', 'N', 'O', 'P', 'MEMO')", true, true));
    ASSERT_TRUE(storage->booEjecutarSQL(
        "INSERT INTO INTERFACES_BAS VALUES ('ZETA', 'T', 'X', 'N', 'O', 'P', 'TXT')", true, true));
    answerBoxes(1);
    EXPECT_FALSE(generator.booCargarConexiones(runtime::Variant(storage)));
    ASSERT_EQ(boxCount(), 1u);
    EXPECT_EQ(box(0).text, "Tipo de campo de conexión incorrecto: ULTIMA,T,X de tipo 'MEMO'");
    EXPECT_EQ(box(0).title, "Carga de Campo");
    ASSERT_EQ(generator.conexiones().size(), 2u);  // ULTIMA and ZETA (after it) are missing
    EXPECT_EQ(generator.strNombreCampoBas("ZETA", "O", "P"), "");

    // A filter that selects no row loads nothing, and succeeds.
    auto filter = runtime::Collection::create();
    filter->add(runtime::Variant("CONEXION"), "CAMPO");
    filter->add(runtime::Variant("TXT"), "TIPO");
    filter->add(runtime::Variant("NINGUNA"), "VALOR");
    // Filters are kept in the generator and apply to its next load. That load still empties the
    // earlier connections, so success with no rows leaves none.
    generator.CARGA_Conexiones_Opciones->add(runtime::Variant(filter));
    EXPECT_TRUE(generator.booCargarConexiones(runtime::Variant(storage)));
    EXPECT_TRUE(generator.conexiones().empty());
}

// Runs the four statement builders over an ordinary record and one full of awkward values. Columns
// follow the loaded order, and UPDATE leaves the key columns out of SET. A zero number or an
// impossible date such as 31-02-2014 becomes NULL, -12.5 is written as -12.50, and each quote
// inside a text is doubled, so O'Hara becomes 'O''Hara'.
TEST_F(clsGestorConexSQLTest, BuildsTheStatementsOfARecord)
{
    struct Case {
        runtime::CollectionPtr record;
        const char* insert;
        const char* update;
        const char* select;
        const char* remove;
    } cases[] = {
        {declarante("12345678Z", "O'Hara", "0", true, "31-12-2014", 2014),
         "INSERT INTO [DECLARANTES] ([ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE]) VALUES "
         "('S', 2014, '2014-12-31', NULL, '12345678Z', 'O''Hara')",
         "UPDATE [DECLARANTES] SET [ACTIVO]='S', [FECHA]='2014-12-31', [IMPORTE]=NULL, [NOMBRE]='O''Hara' "
         "WHERE [EJERCICIO]=2014 AND [NIF]='12345678Z'",
         "SELECT [ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE] FROM [DECLARANTES] "
         "WHERE [EJERCICIO]=2014 AND [NIF]='12345678Z'",
         "DELETE FROM [DECLARANTES] WHERE [EJERCICIO]=2014 AND [NIF]='12345678Z'"},
        {declarante("", "x' OR '1'='1", "-12.5", false, "31-02-2014", 0),
         "INSERT INTO [DECLARANTES] ([ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE]) VALUES "
         "('N', NULL, NULL, -12.50, NULL, 'x'' OR ''1''=''1')",
         "UPDATE [DECLARANTES] SET [ACTIVO]='N', [FECHA]=NULL, [IMPORTE]=-12.50, [NOMBRE]='x'' OR ''1''=''1' "
         "WHERE [EJERCICIO]=NULL AND [NIF]=NULL",
         "SELECT [ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE] FROM [DECLARANTES] "
         "WHERE [EJERCICIO]=NULL AND [NIF]=NULL",
         "DELETE FROM [DECLARANTES] WHERE [EJERCICIO]=NULL AND [NIF]=NULL"},
    };
    for (const Case& c : cases) {
        runtime::Collection sql;
        // An entry already present shows that the builders append to the collection instead of
        // clearing it. Positions count from 1, so the four statements land at 2 to 5 in the order
        // of the calls.
        sql.add(runtime::Variant("ya estaba"));
        ASSERT_TRUE(generator.booGenerarINSERT("DEC", *c.record, dictionary, sql));
        ASSERT_TRUE(generator.booGenerarUPDATE("DEC", *c.record, dictionary, sql));
        ASSERT_TRUE(generator.booGenerarSELECT("DEC", *c.record, dictionary, sql));
        ASSERT_TRUE(generator.booGenerarDELETE("DEC", *c.record, dictionary, sql));
        ASSERT_EQ(sql.count(), 5);
        EXPECT_EQ(text(sql, 1), "ya estaba");
        EXPECT_EQ(text(sql, 2), c.insert);
        EXPECT_EQ(text(sql, 3), c.update);
        EXPECT_EQ(text(sql, 4), c.select);
        EXPECT_EQ(text(sql, 5), c.remove);
    }

    // One text per table, in table order; a connection that is not loaded.
    auto obj = runtime::Collection::create();
    obj->add(runtime::Variant(std::int32_t{5}), "ID");
    obj->add(runtime::Variant("nota"), "NOTA");
    runtime::Collection record;
    record.add(runtime::Variant(obj), "OBJ");
    runtime::Collection sql;
    // DOS maps the object to two tables, so one call adds two statements.
    ASSERT_TRUE(generator.booGenerarDELETE("DOS", record, dictionary, sql));
    ASSERT_EQ(sql.count(), 2);
    EXPECT_EQ(text(sql, 1), "DELETE FROM [TABLA_A] WHERE [ID]=5");
    EXPECT_EQ(text(sql, 2), "DELETE FROM [TABLA_B] WHERE [ID]=5");
    answerBoxes(1);
    // The leading space makes this an unknown connection for the statement builders, although
    // booBAS_MEM below accepts outer spaces. The refusal shows one box and leaves the two earlier
    // statements as they were.
    EXPECT_FALSE(generator.booGenerarINSERT(" DOS", record, dictionary, sql));
    EXPECT_EQ(box(0).title, "Generar SQL");
    EXPECT_EQ(sql.count(), 2);
}

TEST_F(clsGestorConexSQLTest, WritesKeyPartsAsTheTableHasThem)
{
    // TABLA_A has only its key; LIBRE has no key at all.
    ASSERT_TRUE(storage->booEjecutarSQL(
        "INSERT INTO INTERFACES_BAS VALUES ('SIN', 'LIBRE', 'NOTA', 'N', 'OBJ', 'NOTA', 'TXT')", true, true));
    // The new mapping row is seen only after another load, because the generator works from what
    // it has in memory.
    ASSERT_TRUE(generator.booCargarConexiones(runtime::Variant(storage)));
    auto obj = runtime::Collection::create();
    obj->add(runtime::Variant(std::int32_t{5}), "ID");
    obj->add(runtime::Variant("nota"), "NOTA");
    runtime::Collection record;
    record.add(runtime::Variant(obj), "OBJ");

    runtime::Collection sql;
    // DOS yields two texts, one per table, and each SIN call yields one; that gives the five
    // positions checked below.
    ASSERT_TRUE(generator.booGenerarUPDATE("DOS", record, dictionary, sql));
    ASSERT_TRUE(generator.booGenerarUPDATE("SIN", record, dictionary, sql));
    ASSERT_TRUE(generator.booGenerarSELECT("SIN", record, dictionary, sql));
    ASSERT_TRUE(generator.booGenerarDELETE("SIN", record, dictionary, sql));
    ASSERT_EQ(sql.count(), 5);
    EXPECT_EQ(text(sql, 1), "UPDATE [TABLA_A] SET  WHERE [ID]=5");
    EXPECT_EQ(text(sql, 2), "UPDATE [TABLA_B] SET [NOTA]='nota' WHERE [ID]=5");
    EXPECT_EQ(text(sql, 3), "UPDATE [LIBRE] SET [NOTA]='nota' WHERE ");
    EXPECT_EQ(text(sql, 4), "SELECT [NOTA] FROM [LIBRE] WHERE ");
    EXPECT_EQ(text(sql, 5), "DELETE FROM [LIBRE] WHERE ");
    EXPECT_EQ(boxCount(), 0u);
}

// Column names, operators and directions reach the statement as the caller wrote them, so they are
// first checked against the mapped columns and the accepted words. Anything else refuses the whole
// query.
TEST_F(clsGestorConexSQLTest, BuildsQueriesOnlyFromColumnsComparisonsAndDirections)
{
    // A condition names only a column and a comparison; the value to compare with is taken from
    // the record.
    auto where = [](const char* campo, const char* op) {
        auto item = runtime::Collection::create();
        item->add(runtime::Variant(campo), "CAMPO");
        item->add(runtime::Variant(op), "OPERADOR");
        return runtime::Variant(item);
    };
    // An order with its own direction; a plain text in the orders list means ascending.
    auto order = [](const char* campo, const char* tipo) {
        auto item = runtime::Collection::create();
        item->add(runtime::Variant(campo), "CAMPO");
        item->add(runtime::Variant(tipo), "TIPO_ORDEN");
        return runtime::Variant(item);
    };
    // With an amount of zero, the condition on IMPORTE has no value to compare and is left out of
    // the second query, instead of being written as a comparison with NULL. EJERCICIO is 2014, so
    // its condition is kept.
    const auto record = declarante("", "x' OR '1'='1", "0", true, "", 2014);
    const std::string head = "SELECT DISTINCT [ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE] FROM [DECLARANTES]";

    struct Case {
        std::vector<runtime::Variant> conditions;
        std::vector<runtime::Variant> orders;
        std::string expected;  // empty: refused with "Generar CONSULTA"
    } cases[] = {
        {{}, {}, head},
        {{where("nombre", "LIKE"), where("NIF", "="), where("IMPORTE", ">=")},
         {runtime::Variant("NIF"), runtime::Variant("NOMBRE")},
         head + " WHERE nombre LIKE 'x'' OR ''1''=''1' ORDER BY NIF ASC, NOMBRE ASC"},
        {{where("EJERCICIO", "<>")}, {order("EJERCICIO", "DESC"), order("nif", "asc")},
         head + " WHERE EJERCICIO <> 2014 ORDER BY EJERCICIO DESC, nif asc"},
        {{where("OTRA", "=")}, {}, ""},
        {{where("EJERCICIO", "= 1 OR 1 =")}, {}, ""},
        {{}, {runtime::Variant("NIF; DROP TABLE DECLARANTES")}, ""},
        {{}, {order("NIF", "ASC, (SELECT 1)")}, ""},
    };
    for (const Case& c : cases) {
        runtime::Collection conditions;
        for (const auto& item : c.conditions) conditions.add(item);
        runtime::Collection orders;
        for (const auto& item : c.orders) orders.add(item);
        // The earlier text shows whether the output is touched: a refusal leaves it alone, while
        // success replaces it.
        std::string sql = "anterior";
        if (c.expected.empty()) {
            // Boxes pile up over the cases; clearing them makes box 0 the one this case raised.
            testsupport::ui().clear();
            answerBoxes(1);
            EXPECT_FALSE(generator.booGenerarCONSULTA("DEC", *record, orders, conditions, dictionary, sql));
            EXPECT_EQ(box(0).title, "Generar CONSULTA");
            EXPECT_EQ(sql, "anterior");
        } else {
            EXPECT_TRUE(generator.booGenerarCONSULTA("dec", *record, orders, conditions, dictionary, sql));
            EXPECT_EQ(sql, c.expected);
        }
    }

    testsupport::ui().clear();
    answerBoxes(1);
    std::string sql;
    // DOS has two tables, and a query covers just one, so it is refused even with no conditions or
    // orders.
    EXPECT_FALSE(generator.booGenerarCONSULTA("DOS", *record, runtime::Collection(), runtime::Collection(),
                                              dictionary, sql));
    EXPECT_EQ(box(0).text, "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    EXPECT_EQ(box(0).title, "Desarrollo");
}

// Values are matched to fields by their place in the row, not by name. The row must therefore have
// the column order of the generated SELECT, which is the order in which the mappings were loaded.
TEST_F(clsGestorConexSQLTest, CopiesARowIntoTheRecordByPosition)
{
    auto record = declarante("", "", "0", false, "", 0);
    runtime::Collection row;  // ACTIVO, EJERCICIO, FECHA, IMPORTE, NIF, NOMBRE
    for (const char* value : {"S", "2014", "2014-12-31", "1234.56", "12345678Z", "Nombre muy largo que se corta"})
        row.add(runtime::Variant(value));
    // Replaces the length of 40 given in SetUp, so that the long name is cut to its first six
    // characters, 'Nombre'.
    dictionary.define("DECLARANTE", "NOMBRE", "STR", 6);
    // Outer spaces and case in the connection name are ignored here.
    ASSERT_TRUE(generator.booBAS_MEM(" dec ", row, *record, dictionary));
    const runtime::Collection& instance = sub(*record, "DECLARANTE");
    EXPECT_EQ(*instance.find("ACTIVO"), runtime::Variant(true));
    EXPECT_EQ(*instance.find("EJERCICIO"), runtime::Variant(std::int32_t{2014}));
    EXPECT_EQ(text(instance, "FECHA"), "31-12-2014");
    EXPECT_EQ(text(instance, "NOMBRE"), "Nombre");
    runtime::Currency amount;
    ASSERT_TRUE(instance.find("IMPORTE")->tryGetCurrency(amount));
    // The raw amount is in ten-thousandths: 1234.56 * 10000 = 12345600.
    EXPECT_EQ(amount.raw(), 12345600);

    // An unknown memory type is told but does not fail; a short row does.
    dictionary.define("DECLARANTE", "FECHA", "FEC", 10);
    answerBoxes(1);
    EXPECT_TRUE(generator.booBAS_MEM("DEC", row, *record, dictionary));
    EXPECT_EQ(box(0).title, "Gestor de Conexiones SQL");
    EXPECT_EQ(box(0).text, "Error en el tipo de la propiedad 'FECHA' del objeto 'DECLARANTE', el tipo 'FEC' no es tratable.");
    row.remove(6);
    // Two answers are needed: FECHA, third in the row, raises its message again before the missing
    // sixth value makes the call fail. With the box from the call before, the failure is box 2.
    answerBoxes(2);
    EXPECT_FALSE(generator.booBAS_MEM("DEC", row, *record, dictionary));
    EXPECT_EQ(box(2).title, "");
}

// The list runs over the tables of all loaded connections, here DECLARANTES, TABLA_A and TABLA_B,
// and leaves out those named as external.
TEST_F(clsGestorConexSQLTest, ListsTheDesignWithoutExternalTables)
{
    // The name matches TABLA_A despite its case and outer spaces.
    generator.colTablasExternas->add(runtime::Variant("  tabla_a "));
    // The old entry must disappear: the list is rebuilt, unlike the statement collections, which
    // are added to.
    runtime::Collection design;
    design.add(runtime::Variant("vieja"));
    generator.DiseñoBaseDatos(design);
    ASSERT_EQ(design.count(), 2);
    EXPECT_EQ(text(sub(design, 1), "TABLA"), "[DECLARANTES]");
    EXPECT_EQ(sub(sub(design, 1), "CAMPOS").count(), 6);
    EXPECT_EQ(text(sub(sub(design, 1), "CAMPOS"), 1), "[ACTIVO]");
    EXPECT_EQ(text(sub(design, 2), "TABLA"), "[TABLA_B]");

    // The design check reads this list: the mapping table does not hold these.
    answerBoxes(1);
    // The database file holds only INTERFACES_BAS, so the check already fails on the first table
    // of the list. The message gives its name without the brackets.
    EXPECT_FALSE(storage->booValidarDiseñoBaseDatos(design));
    EXPECT_EQ(box(0).text, "No existe la tabla ni la consulta 'DECLARANTES' en la base de datos.");
}

// Calls the generator through its method names and Variant arguments, as a caller without its C++
// type would.
TEST_F(clsGestorConexSQLTest, AnswersTheGridControllerByName)
{
    // A Variant holds objects by shared pointer, so this test makes its own generator and a shared
    // copy of the dictionary instead of using the fixture's members.
    auto shared = std::make_shared<data::clsGestorConexSQL>();
    ASSERT_TRUE(shared->booCargarConexiones(runtime::Variant(storage)));
    auto dict = std::make_shared<datatest::FakeDictionary>(dictionary);
    runtime::Variant result;
    platform::Arguments name = {runtime::Variant("DEC"), runtime::Variant("DECLARANTE"), runtime::Variant("NIF")};
    ASSERT_TRUE(platform::callByName(runtime::Variant(shared), "strNombreCampoBas", name, result));
    EXPECT_EQ(result, runtime::Variant("NIF"));

    // Arguments go in the order of the C++ method: connection, record, orders, conditions,
    // dictionary and the text to fill.
    platform::Arguments query = {runtime::Variant("DEC"), runtime::Variant(declarante("", "", "0", true, "", 0)),
                                 runtime::Variant(list({"NIF"})), runtime::Variant(runtime::Collection::create()),
                                 runtime::Variant(dict), runtime::Variant("")};
    ASSERT_TRUE(platform::callByName(runtime::Variant(shared), "booGenerarCONSULTA", query, result));
    EXPECT_EQ(result, runtime::Variant(true));
    std::string sql;
    // The statement comes back in the last argument, which the call overwrites; the result itself
    // holds only whether it succeeded.
    query[5].toString(sql);
    EXPECT_EQ(sql, "SELECT DISTINCT [ACTIVO], [EJERCICIO], [FECHA], [IMPORTE], [NIF], [NOMBRE] FROM [DECLARANTES] "
                   "ORDER BY NIF ASC");
}

}  // namespace
