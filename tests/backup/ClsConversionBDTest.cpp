// The conversion of the user database: registration, the layout version, and
// the carry-over that either completes or leaves the destination untouched.

#include "backup/ClsConversionBD.h"

#include "backup/clsFicTemporal.h"
#include "base/QLG_FIC.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using platform::vb::OK;

namespace {

// Databases of an older and a newer layout are built in a fresh folder and carried over by
// ClsConversionBD, with the result read back by SQL or compared byte for byte. A typical test
// calls makeOrigin and makeDestination, registers the tables, keeps a copy of the destination,
// runs booTranspasarDatos and then checks rows or the copy. The databases differ in version, 1
// against 2, which leads to the table by table copy; equal versions lead to a copy of the whole
// file. Answers to message boxes are queued before the call that shows them.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the test creates its first database.
        db::testing::installFaultInjection();
        folder = testsupport::tempRoot() / "bd";
        fs::create_directories(folder);
        origen = (folder / "ORIGEN.MDB").string();
        destino = (folder / "DESTINO.MDB").string();
    }

    // The ASSERT macros leave this helper, not the test that called it: the failure is recorded
    // and the caller goes on. The database object is local, so it is gone before the path is given
    // to the conversion.
    void make(const std::string& path, const std::string& script)
    {
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative(script, error)) << error.description;
    }
    // The older layout: persons without their phone; version 1.
    void makeOrigin(const std::string& extra = {})
    {
        // The extra script runs after the fixed one and may therefore change its rows or tables,
        // as the test of equal versions does with T_VERSION.
        make(origen,
             "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE);"
             "CREATE TABLE T_VERSION (NUMERO INTEGER PRIMARY KEY);"
             "INSERT INTO PERSONAS VALUES ('A1', 'Ana'), ('B2', 'Beñat');"
             "INSERT INTO T_VERSION VALUES (1);" +
                 extra);
    }
    // The newer layout: a column more, version 2, a person of its own.
    void makeDestination(const std::string& extra = {})
    {
        make(destino,
             "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE,"
             " TELEFONO TEXT DEFAULT '-');"
             "CREATE TABLE T_VERSION (NUMERO INTEGER PRIMARY KEY);"
             "INSERT INTO PERSONAS VALUES ('Z9', 'Plantilla', '1');"
             "INSERT INTO T_VERSION VALUES (1), (2);" +
                 extra);
    }
    // The flag tells whether a table's rows come from the origin (true) or stay as the destination
    // has them (false). Names given in another case or with blanks around them still match
    // PERSONAS and T_VERSION.
    void registerTables()
    {
        ASSERT_TRUE(conversion.booAgregarTabla("personas", true));
        ASSERT_TRUE(conversion.booAgregarTabla(" T_Version ", false));
    }

    // Gives each row as its fields joined by "|", such as "A1|Ana|-". A database that does not
    // open, or a query that fails, gives one marker text instead, so the comparison in the test
    // fails and shows which it was.
    std::vector<std::string> rows(const std::string& path, const std::string& sql)
    {
        db::Database database;
        db::Error error;
        std::vector<std::string> out;
        if (!database.open(path, {false, true}, error)) return {"unreadable"};
        db::Recordset rs;
        if (!database.openRecordset(sql, rs, error)) return {"no query"};
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                std::string value;
                rs.text(i, value);
                row += (i ? "|" : "") + value;
            }
            out.push_back(row);
        }
        return out;
    }
    // Compares the contents of the kept copy with the destination, so it holds only for a copy
    // made before the conversion ran.
    bool unchanged(const std::string& before)
    {
        std::string verdict, reason;
        return QLG_FIC::booCompararFicheros(before, destino, verdict, reason);
    }
    std::string keepCopy()
    {
        const std::string copy = (folder / "ANTES.MDB").string();
        // copy_file throws when the target exists. A test that calls this more than once must
        // remove ANTES.MDB in between.
        fs::copy_file(destino, copy);
        return copy;
    }
    std::size_t leftoverTempFiles()
    {
        std::size_t count = 0;
        // Looks at the names directly in the temporary folder; rfind with position 0 is a test for
        // the prefix that strCrear gives its files.
        for (const auto& entry : fs::directory_iterator(testsupport::tempFolder()))
            if (entry.path().filename().string().rfind("XUQ", 0) == 0) ++count;
        return count;
    }

    ClsConversionBD conversion;
    fs::path folder;
    std::string origen;
    std::string destino;
};

TEST_F(ConversionTest, ANameRegisteredTwiceIsRefusedAndRegistrationEndsTransferOfAll)
{
    EXPECT_TRUE(conversion.booAgregarTabla("PERSONAS", true));
    // Set after the first registration, so that the check below shows the second call switching it
    // off, although that call is refused.
    conversion.booTransferirTodas = true;
    testsupport::ui().answerMessage(OK);
    testsupport::ui().answerMessage(OK);
    EXPECT_FALSE(conversion.booAgregarTabla("personas ", false));
    EXPECT_FALSE(conversion.booTransferirTodas);
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Nombre de Tabla repetido 'PERSONAS'.");
    // The refused call leaves the first entry as it was: its data flag stays true though the
    // second call gave false.
    ASSERT_EQ(conversion.tablas().size(), 1u);
    EXPECT_TRUE(conversion.tablas()[0].booDatos);
}

TEST_F(ConversionTest, VersionIsTheGreatestNumberAndZeroWhenItCannotBeRead)
{
    makeDestination();
    // The destination's T_VERSION has the rows 1 and 2, so the greatest is 2.
    EXPECT_EQ(conversion.lngVersionBD(destino), 2);

    // ORIGEN.MDB has not been made yet, which is the case checked here. It must stay missing until
    // the next step creates it.
    testsupport::ui().answerMessage(OK);
    EXPECT_EQ(conversion.lngVersionBD(origen), 0);
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: " + origen);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Nueva Versión");

    // Now the file and the table exist but there is no row: again 0, with a box of the same title.
    make(origen, "CREATE TABLE T_VERSION (NUMERO INTEGER);");
    testsupport::ui().answerMessage(OK);
    EXPECT_EQ(conversion.lngVersionBD(origen), 0);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Nueva Versión");
}

TEST_F(ConversionTest, AnOlderDatabaseIsCarriedOverTableByTable)
{
    makeOrigin();
    makeDestination();
    // PERSONAS is registered with data and T_VERSION without. That is why the row 'Z9' disappears
    // below while the version stays at 2.
    registerTables();
    EXPECT_TRUE(conversion.booTranspasarDatos(origen, destino));
    // The data table holds the origin's rows, its new column at its default;
    // the version table keeps the destination's rows.
    EXPECT_EQ(rows(destino, "SELECT NIF, NOMBRE, TELEFONO FROM PERSONAS ORDER BY NIF"),
              (std::vector<std::string>{"A1|Ana|-", "B2|Beñat|-"}));
    EXPECT_EQ(conversion.lngVersionBD(destino), 2);
    EXPECT_EQ(leftoverTempFiles(), 0u);
}

TEST_F(ConversionTest, EqualVersionsMakeTheDestinationACopyOfTheOrigin)
{
    // The origin's only version becomes 2, equal to the greatest in the destination. Its PERSONAS
    // still lacks TELEFONO, so a copy of rows into the destination's tables could not make the two
    // files equal.
    makeOrigin("DELETE FROM T_VERSION; INSERT INTO T_VERSION VALUES (2);");
    makeDestination();
    registerTables();
    EXPECT_TRUE(conversion.booTranspasarDatos(origen, destino));
    std::string verdict, reason;
    EXPECT_TRUE(QLG_FIC::booCompararFicheros(origen, destino, verdict, reason)) << reason;
}

// One destination and what is expected of it. A null message means that the transfer must succeed.
struct Refusal {
    const char* what;
    const char* extraDestination;
    bool registerExtra;
    const char* message;
};

// The destination starts with two tables. With OTRA added there are three against two registered,
// and yet the message names OTRA: the unknown name is told before the difference in number. With
// DECLARANTES registered as well, two tables stand against three registered names, and the numbers
// are told.
TEST_F(ConversionTest, ADestinationOfAnotherLayoutIsRefusedAndLeftByteForByte)
{
    const Refusal cases[] = {
        {"unregistered table", "CREATE TABLE OTRA (A TEXT);", false, "No se encuentra la tabla 'OTRA'."},
        {"registered table missing", "", true,
         "El número de tablas de la BD 2 es diferente al de tablas consignadas 3."},
        {"system tables are not counted", "CREATE TABLE MsysObjetos (A TEXT);", false, nullptr},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder, because the databases are created anew and keepCopy
        // does not overwrite. The conversion is new as well, since registered names add up and a
        // repeated one is refused.
        fs::remove_all(folder);
        fs::create_directories(folder);
        ClsConversionBD fresh;
        makeOrigin();
        makeDestination(c.extraDestination);
        ASSERT_TRUE(fresh.booAgregarTabla("PERSONAS", true));
        ASSERT_TRUE(fresh.booAgregarTabla("T_VERSION", false));
        if (c.registerExtra) {
            ASSERT_TRUE(fresh.booAgregarTabla("DECLARANTES", true));
        }
        const std::string before = keepCopy();
        testsupport::ui().clear();
        // No answer is queued on this path, as no box is expected.
        if (!c.message) {
            EXPECT_TRUE(fresh.booTranspasarDatos(origen, destino));
            continue;
        }
        testsupport::ui().answerMessage(OK);
        EXPECT_FALSE(fresh.booTranspasarDatos(origen, destino));
        EXPECT_EQ(testsupport::ui().messageTexts().back(), c.message);
        EXPECT_TRUE(unchanged(before));
    }
}

TEST_F(ConversionTest, ARowThatCannotBeCopiedLeavesTheDestinationUntouched)
{
    // The origin has a column the destination lacks: the INSERT fails.
    makeOrigin("ALTER TABLE PERSONAS ADD COLUMN SOBRANTE TEXT;");
    makeDestination();
    registerTables();
    const std::string before = keepCopy();
    testsupport::ui().answerMessage(OK);
    EXPECT_FALSE(conversion.booTranspasarDatos(origen, destino));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Copia Registro de Tablas");
    EXPECT_TRUE(unchanged(before));
    // The temporary files must be gone after a failure too, not only after a transfer that
    // completes.
    EXPECT_EQ(leftoverTempFiles(), 0u);
}

TEST_F(ConversionTest, AWriteThatFailsMidwayLeavesTheDestinationUntouched)
{
    // The disk fills at the copy's second write, after the old rows were
    // deleted, while the new ones go in, told by SQLite as a full disk or as
    // an I/O error behind which the system tells a full disk.
    const struct {
        db::testing::FaultPoint point;
        int nth;
        db::testing::FaultKind kind;
    } faults[] = {
        {db::testing::FaultPoint::Write, 2, db::testing::FaultKind::DiskFull},
        {db::testing::FaultPoint::Write, 2, db::testing::FaultKind::FullDiskIoError},
    };
    // Done once, outside the loop: registering the same names in the second round would be refused
    // as repeated.
    registerTables();
    for (const auto& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.kind));
        // In the first round there is nothing to remove, and fs::remove then just returns false.
        for (const fs::path& path : {fs::path(origen), fs::path(destino), folder / "ANTES.MDB"}) fs::remove(path);
        makeOrigin();
        makeDestination();
        const std::string before = keepCopy();
        {
            // The fault lives in this block only, so the comparison and the query below read the
            // destination without it.
            db::testing::ScopedFault fault(f.point, f.nth, f.kind);
            testsupport::ui().answerMessage(OK);
            EXPECT_FALSE(conversion.booTranspasarDatos(origen, destino));
            // Without this check, a transfer that failed earlier for another reason would pass as
            // the case meant here.
            EXPECT_TRUE(fault.fired());
        }
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Copia Registro de Tablas");
        // The full disk is named, not a damaged database.
        EXPECT_EQ(testsupport::ui().boxes().back().text, "No hay suficiente espacio en el disco.");
        EXPECT_TRUE(unchanged(before));
        // Read by SQL besides the byte comparison: the destination still opens and holds its own
        // person.
        EXPECT_EQ(rows(destino, "SELECT NIF FROM PERSONAS"), std::vector<std::string>{"Z9"});
        EXPECT_EQ(leftoverTempFiles(), 0u);
    }
}

TEST_F(ConversionTest, EmptyPathsAreRefused)
{
    testsupport::ui().answerMessage(OK);
    testsupport::ui().answerMessage(OK);
    // A blank counts as empty. Both parameters are checked before the call gives up, the origin
    // first, hence two answers and two messages.
    EXPECT_FALSE(conversion.booTranspasarDatos(" ", ""));
    EXPECT_EQ(testsupport::ui().messageTexts(),
              (std::vector<std::string>{"Debe establecer el parametro 'strBD_Origen'.",
                                        "Debe establecer el parametro 'strBD_Destino'."}));
}

TEST(TemporaryFiles, EachCallGivesANewEmptyFileOfTheTemporaryFolder)
{
    clsFicTemporal temporal;
    const std::string first = temporal.strCrear();
    const std::string second = temporal.strCrear();
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        EXPECT_EQ(fs::file_size(path), 0u);
        // parent_path has no slash at its end, so the comparison adds one: strGetTempPath gives
        // the folder with it.
        EXPECT_EQ(fs::path(path).parent_path().string() + "/", temporal.strGetTempPath());
        EXPECT_EQ(fs::path(path).filename().string().substr(0, 3), "XUQ");
        EXPECT_EQ(fs::path(path).extension().string(), ".TMP");
    }
}

}  // namespace
