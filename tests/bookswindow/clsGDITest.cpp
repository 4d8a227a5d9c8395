// Counterparts of a return's books: filtered searches with bound patterns,
// the 3000-row limit, one counterpart's data by kind of identification, and
// the check that rebuilds a book database lacking the search's queries.
#include "bookswindow/clsGDI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InvoicesFixture.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace {

// The result of toLong is not looked at: out starts at 0, so a value that leaves it unwritten
// reads as 0.
std::int32_t number(const runtime::Variant& value)
{
    std::int32_t out = 0;
    value.toLong(out);
    return out;
}

std::string text(const runtime::Variant& value)
{
    std::string out;
    value.toString(out);
    return out;
}

class GDITest : public ::testing::Test {
protected:
    // Each test works on its own copy of the template. The path is kept because the rebuild tests
    // close the database, hand the file to the check and open it again. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        path = bookswindowtest::copyTemplate("D340_2014_X.MDB");
        db::Error error;
        ASSERT_TRUE(database.open(path, {}, error)) << error.description;
    }
    // A null pointer is stored as SQL NULL, not as an empty text, which is how the tests make
    // records without a name or an identification. An ASSERT that fails in here leaves just this
    // helper; the calling test goes on.
    void insert(int number, int kind, const char* nif, const char* numId, const char* name)
    {
        db::Statement statement;
        db::Error error;
        ASSERT_TRUE(database.prepare("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_CLAVE_ID, COM_NIF, COM_NUM_ID, "
                                     "COM_NOMBRE, COM_PAIS) VALUES (?, ?, ?, ?, ?, 'ES')",
                                     statement, error));
        statement.bindInt64(1, number, error);
        statement.bindInt64(2, kind, error);
        nif ? statement.bindText(3, nif, error) : statement.bindNull(3, error);
        numId ? statement.bindText(4, numId, error) : statement.bindNull(4, error);
        name ? statement.bindText(5, name, error) : statement.bindNull(5, error);
        ASSERT_TRUE(statement.execute(error)) << error.description;
    }
    // Flattens each row to "identification|name", so that one comparison of vectors checks the
    // rows, their count and their order. The flag starts as false on every call, so a result from
    // an earlier search cannot linger in tooMany.
    std::vector<std::string> search(const std::string& identification, const std::string& name,
                                    bool* tooMany = nullptr)
    {
        runtime::Collection rows;
        bool flag = false;
        gdi.RecuperarDatos(&database, "LF_EXP", identification, name, rows, flag);
        if (tooMany) *tooMany = flag;
        std::vector<std::string> out;
        for (const runtime::Variant& row : rows) {
            std::string id, nombre;
            row.collectionPtr()->find("IDENTIFICACION")->toString(id);
            row.collectionPtr()->find("COM_NOMBRE")->toString(nombre);
            out.push_back(id + "|" + nombre);
        }
        return out;
    }

    std::string path;
    db::Database database;
    bookswindow::clsGDI gdi;
};

TEST_F(GDITest, CatalogueHoldsEachBookBeforeItsIgicVariant)
{
    const auto& books = gdi.Libros();
    // The size is asserted before indexing, as books[7] would be out of range in a shorter
    // catalogue.
    ASSERT_EQ(books.size(), 8u);
    EXPECT_EQ(books[0].OBJETO, "LF_BIN");
    EXPECT_EQ(books[1].OBJETO, "LF_BIN_IGIC");
    EXPECT_EQ(books[1].CONSULTA, "DI_LF_BIN_IGIC");
    EXPECT_EQ(books[7].TABLA, "XUQTDAT_LF_REC_IGIC");
    EXPECT_EQ(gdi.strCamposIdentificacion(),
              "COM_NUM_ID, COM_NIF, COM_NIF_REPRESENTANTE, COM_NOMBRE, COM_PAIS, COM_CLAVE_ID");
}

TEST_F(GDITest, FiltersAreBoundPatternsThatIgnoreCase)
{
    insert(1, 1, "11111111H", nullptr, "O'HARA Y CIA");
    insert(2, 2, nullptr, "FR123*45", "BOULANGERIE DUPONT");
    insert(3, 1, "22222222J", nullptr, "ALFA 100% S.A.");
    insert(4, 1, nullptr, nullptr, "SIN IDENTIFICACION");  // no identification: never listed
    insert(5, 1, "33333333P", nullptr, nullptr);             // no name: never listed

    // The first case expects ALFA, BOULANGERIE, O'HARA: alphabetical, and the reverse of the order
    // of insertion. Patterns match inside the text, so "3*" is found in "FR123*45". With "?" as a
    // wildcard, "1?1" would match 11111111H. The last name would list every row if it were spliced
    // into the SQL instead of bound.
    struct Case {
        std::string identification, name;
        std::vector<std::string> rows;
    } cases[] = {
        {"", "", {"22222222J|ALFA 100% S.A.", "FR123*45|BOULANGERIE DUPONT", "11111111H|O'HARA Y CIA"}},
        {"", "o'hara", {"11111111H|O'HARA Y CIA"}},
        {"", "O'HARA", {"11111111H|O'HARA Y CIA"}},
        {"3*", "", {"FR123*45|BOULANGERIE DUPONT"}},   // the star is a character, not a wildcard
        {"1?1", "", {}},
        {"", "100%", {"22222222J|ALFA 100% S.A."}},
        {"", "x' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identification + "/" + c.name);
        EXPECT_EQ(search(c.identification, c.name), c.rows);
    }
}

// 3001 matches give 3000 rows and the flag. Deleting records 1 and 2 leaves 2999, which come back
// whole with the flag off.
TEST_F(GDITest, ThreeThousandMatchesSetTheTooManyFlag)
{
    db::Error error;
    // One transaction around the loop spares a commit for each of the 3001 inserts.
    ASSERT_TRUE(database.beginTrans(error));
    for (int n = 1; n <= 3001; ++n) {
        const std::string nif = std::to_string(10000000 + n) + "Z";
        const std::string name = "CLIENTE " + std::to_string(n);
        insert(n, 1, nif.c_str(), nullptr, name.c_str());
    }
    ASSERT_TRUE(database.commitTrans(error));
    bool tooMany = false;
    EXPECT_EQ(search("", "", &tooMany).size(), 3000u);
    EXPECT_TRUE(tooMany);
    ASSERT_TRUE(database.execute("DELETE FROM XUQTDAT_LF_EXP WHERE COM_NUM_REGISTRO <= 2", error));
    EXPECT_EQ(search("", "", &tooMany).size(), 2999u);
    EXPECT_FALSE(tooMany);
}

TEST_F(GDITest, OneCounterpartIsFoundByItsKindOfIdentification)
{
    // Both records have both fields filled and share a name, so the kind alone decides which field
    // is compared: COM_NIF for kind 1, COM_NUM_ID for kind 2. "FR123" with kind 1 therefore finds
    // nothing, although record 2 holds it.
    insert(1, 1, "11111111H", "OTRO", "ACME");
    insert(2, 2, "99999999R", "FR123", "ACME");
    runtime::Collection rows;
    EXPECT_TRUE(gdi.booObtenerDatos(&database, "LF_EXP", 1, "11111111H", "ACME", rows));
    EXPECT_FALSE(gdi.booObtenerDatos(&database, "LF_EXP", 1, "FR123", "ACME", rows));
    EXPECT_TRUE(gdi.booObtenerDatos(&database, "LF_EXP", 2, "FR123", "ACME", rows));
    // The same collection went through all three calls: the two that succeeded added one row each
    // and the failed one added none. Positions count from 1, so row 2 is the kind 2 counterpart.
    ASSERT_EQ(rows.count(), 2);
    std::string nif;
    rows.find(2)->collectionPtr()->find("COM_NIF")->toString(nif);
    EXPECT_EQ(nif, "99999999R");

    // The answer has to be queued before the call, because an unknown book brings up a message box
    // as well as returning false.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(gdi.booObtenerDatos(&database, "LF_XXX", 1, "11111111H", "ACME", rows));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
}

TEST_F(GDITest, CheckLeavesACompleteDatabaseAndRebuildsOneWithoutTheQueries)
{
    const std::string model = (std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "D340_2014.MDB").string();
    insert(7, 1, "11111111H", nullptr, "ACME");
    db::Error error;
    ASSERT_TRUE(database.execute("INSERT INTO PROPIEDADES (OBJETO, PROPIEDAD, VALOR) VALUES ('DECLARANTE', 'NIF', "
                                 "'B12345678')",
                                 error));
    // 99 marks this file. A rebuilt database takes its version from the template, which has 1, so
    // the number tells whether the check replaced the file.
    ASSERT_TRUE(database.execute("UPDATE T_VERSION SET NUMERO = 99", error));
    database.close();
    EXPECT_TRUE(gdi.booComprobarTablasGDI(path, model));

    ASSERT_TRUE(database.open(path, {}, error));
    db::Recordset version;
    ASSERT_TRUE(database.openRecordset("SELECT NUMERO FROM T_VERSION", version, error));
    EXPECT_EQ(number(version.field(0)), 99);  // not rebuilt
    version.close();
    // One missing query is enough to cause the rebuild, even with the tables and the other queries
    // in place.
    ASSERT_TRUE(database.deleteQueryDef("ACTUALIZACION DI_LF_OPI_IGIC", error));
    database.close();

    EXPECT_TRUE(gdi.booComprobarTablasGDI(path, model));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    ASSERT_TRUE(database.open(path, {}, error));
    EXPECT_TRUE(database.hasQuery("ACTUALIZACION DI_LF_OPI_IGIC"));
    ASSERT_TRUE(database.openRecordset("SELECT NUMERO FROM T_VERSION", version, error));
    EXPECT_EQ(number(version.field(0)), 1);  // the template's
    version.close();
    // The record and the declarant's property below were written before the rebuild, so finding
    // them shows that the data was carried over while T_VERSION was not.
    EXPECT_EQ(search("", ""), std::vector<std::string>{"11111111H|ACME"});
    db::Recordset properties;
    ASSERT_TRUE(database.openRecordset("SELECT VALOR FROM PROPIEDADES", properties, error));
    EXPECT_EQ(text(properties.field(0)), "B12345678");
}

TEST_F(GDITest, ATemplateThatCannotTakeTheDataLeavesTheDatabaseAsItWas)
{
    insert(7, 1, "11111111H", nullptr, "ACME");
    db::Error error;
    // Without a missing query the check would leave the file alone and never come to copy data
    // into the template.
    ASSERT_TRUE(database.deleteQueryDef("DI_LF_EXP", error));
    database.close();
    // A template without the issued-invoice table.
    const std::string model = bookswindowtest::copyTemplate("MODELO_INCOMPLETO.MDB");
    db::Database broken;
    ASSERT_TRUE(broken.open(model, {}, error));
    // The record inserted above now has no table to go to in the template, so the copy must fail
    // partway.
    ASSERT_TRUE(broken.executeNative("DROP TABLE XUQTDAT_LF_EXP", error)) << error.description;
    broken.close();
    // Measured after the close and before the check, so that the later comparison covers what the
    // check itself did to the file.
    const auto before = std::filesystem::file_size(path);

    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(gdi.booComprobarTablasGDI(path, model));
    EXPECT_EQ(std::filesystem::file_size(path), before);
    ASSERT_TRUE(database.open(path, {}, error));
    // The query is still missing and the record still there: the file is the one from before the
    // attempt, not a half-built replacement.
    EXPECT_FALSE(database.hasQuery("DI_LF_EXP"));
    db::Recordset rows;
    ASSERT_TRUE(database.openRecordset("SELECT COUNT(*) FROM XUQTDAT_LF_EXP", rows, error));
    EXPECT_EQ(number(rows.field(0)), 1);
    // No working file may stay behind after the failure. rfind with position 0 returns 0 just when
    // the name starts with "XUQ".
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        EXPECT_NE(entry.path().filename().string().rfind("XUQ", 0), 0u) << entry.path();
}

}  // namespace
