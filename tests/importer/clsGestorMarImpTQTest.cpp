// The import marks table: marks stored trimmed in capitals and at most 50
// characters long, cleared exactly or by a literal prefix, the table's check
// that never drops rows, and the marks file.

#include "importer/clsGestorMarImpTQ.h"

#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a new database file that has no marks table yet. That is why the tests call
// booComprobarBD, which creates the table, before they set any mark.
class MarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (testsupport::tempRoot() / "MARCAS.MDB").string();
        db::Error error;
        ASSERT_TRUE(database.create(path, error));
    }
    // Runs SQL past the marks class, to build tables and rows that the class would not make
    // itself. A failed ASSERT here leaves this helper but not the test that called it.
    void native(const std::string& sql)
    {
        db::Error error;
        ASSERT_TRUE(database.executeNative(sql, error)) << error.description;
    }
    // Reads the table directly rather than through the class under test. A query that cannot be
    // opened gives the single entry "no table", which keeps a missing table or column apart from
    // an empty table.
    std::vector<std::string> marks()
    {
        std::vector<std::string> out;
        db::Recordset rs;
        db::Error error;
        if (!database.openRecordset("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR", rs, error))
            return {"no table"};
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string value;
            rs.text(0, value);
            out.push_back(value);
        }
        return out;
    }

    // Reads in binary mode, so that the CR LF line ends and the single-byte letters are compared
    // exactly as written.
    static std::string fileText(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::string path;
    db::Database database;
    clsGestorMarImpTQ marcas;
};

TEST_F(MarksTest, MarksAreStoredOnceTrimmedInCapitalsAndFoundWithoutRegardToCase)
{
    ASSERT_TRUE(marcas.booComprobarBD(&database));
    // Both spellings come down to B12345678_IMP. The second call succeeds without adding a row, so
    // marking the same thing twice is no error.
    EXPECT_TRUE(marcas.booMarcar("  b12345678_imp ", &database));
    EXPECT_TRUE(marcas.booMarcar("B12345678_IMP", &database));
    EXPECT_EQ(marks(), std::vector<std::string>{"B12345678_IMP"});
    EXPECT_TRUE(marcas.booMarcado("b12345678_imp", &database));
    // "B1" begins the stored mark but is not equal to it: looking up a mark takes the whole
    // identifier.
    EXPECT_FALSE(marcas.booMarcado("B1", &database));

    // A blank identifier is no identifier.
    EXPECT_TRUE(marcas.booMarcar("   ", &database));
    // The blank matters most here: taken as an empty prefix it would match every row and clear the
    // table. The count of 1 below shows that nothing was removed.
    EXPECT_TRUE(marcas.booDesMarcar("  ", &database, true));
    EXPECT_FALSE(marcas.booMarcado(" ", &database));
    EXPECT_EQ(marks().size(), 1u);
}

TEST_F(MarksTest, ClearingByPrefixTakesThePrefixLiterally)
{
    ASSERT_TRUE(marcas.booComprobarBD(&database));
    // The identifiers hold _, % and *, which are wildcards in one form or another of LIKE, next to
    // plain ones that such a wildcard would also catch.
    for (const char* id : {"A1_X", "A1_Y", "A1", "A2_X", "A%_Z", "A*_Z"}) ASSERT_TRUE(marcas.booMarcar(id, &database));
    // With false the match is exact: A1 goes, while A1_X and A1_Y, which merely begin with it,
    // stay.
    EXPECT_TRUE(marcas.booDesMarcar("a1", &database, false));
    EXPECT_EQ(marks(), (std::vector<std::string>{"A%_Z", "A*_Z", "A1_X", "A1_Y", "A2_X"}));
    EXPECT_TRUE(marcas.booDesMarcar("a1_", &database, true));
    EXPECT_EQ(marks(), (std::vector<std::string>{"A%_Z", "A*_Z", "A2_X"}));
    // Read as a wildcard, "A%" would take A2_X as well. Taken literally it removes A%_Z alone, and
    // "A*" in the same way removes A*_Z, so A2_X is what remains.
    EXPECT_TRUE(marcas.booDesMarcar("A%", &database, true));
    EXPECT_TRUE(marcas.booDesMarcar("A*", &database, true));
    EXPECT_EQ(marks(), std::vector<std::string>{"A2_X"});
}

TEST_F(MarksTest, TheTableCheckAcceptsAnyCaseCreatesWhenMissingAndKeepsRowsOfAnotherShape)
{
    // Lower-case names and an extra column are no reason to rebuild: the table has the column that
    // is needed, so it is accepted without a question and its row K survives.
    native("CREATE TABLE marcas_importacion (identificador TEXT, OTRA TEXT);"
           "INSERT INTO marcas_importacion VALUES ('K', 'v');");
    EXPECT_TRUE(marcas.booComprobarBD(&database));
    EXPECT_EQ(marks(), std::vector<std::string>{"K"});
    native("DROP TABLE marcas_importacion; CREATE TABLE MARCAS_IMPORTACION (CLAVE TEXT);"
           "INSERT INTO MARCAS_IMPORTACION VALUES ('guardada');");

    // Answering No makes the check fail and leaves the old table in place. marks() then reports
    // "no table" because the query asks for a column that this table lacks.
    testsupport::ui().answerMessage(platform::vb::No);
    EXPECT_FALSE(marcas.booComprobarBD(&database));
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "Ya existe la tabla 'MARCAS_IMPORTACION' sin la columna 'IDENTIFICADOR'. ¿Desea guardarla con el "
              "nombre 'MARCAS_IMPORTACION_ANTERIOR' y crear una tabla nueva?");
    EXPECT_EQ(marks(), std::vector<std::string>{"no table"});

    // Yes: the table is made anew and the old rows stay under another name.
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_TRUE(marcas.booComprobarBD(&database));
    EXPECT_TRUE(marks().empty());
    db::Recordset rs;
    db::Error error;
    ASSERT_TRUE(database.openRecordset("SELECT CLAVE FROM MARCAS_IMPORTACION_ANTERIOR", rs, error));
    std::string kept;
    rs.text(0, kept);
    EXPECT_EQ(kept, "guardada");
    // The new table holds the identifier column alone, with the size of 50 that the length limit
    // on marks goes by.
    db::TableDef table;
    ASSERT_TRUE(database.tableDef("MARCAS_IMPORTACION", table, error));
    ASSERT_EQ(table.fields.size(), 1u);
    EXPECT_EQ(table.fields[0].size, 50);

    // Once more, with the first name taken: the next free one.
    native("DROP TABLE MARCAS_IMPORTACION; CREATE TABLE MARCAS_IMPORTACION (CLAVE TEXT);"
           "INSERT INTO MARCAS_IMPORTACION VALUES ('segunda');");
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_TRUE(marcas.booComprobarBD(&database));
    EXPECT_NE(testsupport::ui().boxes().back().text.find("'MARCAS_IMPORTACION_ANTERIOR_2'"), std::string::npos);
    EXPECT_TRUE(marks().empty());
    ASSERT_TRUE(database.openRecordset("SELECT CLAVE FROM MARCAS_IMPORTACION_ANTERIOR_2", rs, error));
    rs.text(0, kept);
    EXPECT_EQ(kept, "segunda");
}

TEST_F(MarksTest, AnIdentifierOverFiftyCharactersIsNotStored)
{
    ASSERT_TRUE(marcas.booComprobarBD(&database));
    const std::string fifty(50, 'N');
    // The blanks are trimmed before the length is measured: 52 characters come in, 50 are left,
    // and the mark is stored without a message.
    EXPECT_TRUE(marcas.booMarcar(" " + fifty + " ", &database));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    // Refused with its reason.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(marcas.booMarcar(fifty + "1", &database));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "No se puede marcar '" + fifty + "1' como importado: la marca admite 50 caracteres como máximo.");
    // Characters, not bytes: fifty of them with a Ñ still fit.
    EXPECT_TRUE(marcas.booMarcar("Ñ" + std::string(49, 'A'), &database));
    EXPECT_EQ(marks(), (std::vector<std::string>{fifty, "Ñ" + std::string(49, 'A')}));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

// Each mark is one line of the marks file: an identifier holding a line
// break would write a second mark there. It is refused with its reason, and
// a row of an older table that holds one is left out of the file.
TEST_F(MarksTest, AnIdentifierWithALineBreakIsNotStoredNorWritten)
{
    ASSERT_TRUE(marcas.booComprobarBD(&database));
    // The length 11 is given for the last one because a string built from the bare literal would
    // end at the zero character and be just "X1".
    for (const std::string& id : {std::string("X1\r\nINJECTED"), std::string("X1\rINJECTED"),
                                  std::string("X1\nINJECTED"), std::string("X1\0INJECTED", 11)}) {
        SCOPED_TRACE(id.size());
        // The boxes are cleared on every round, so that the count of one below belongs to this
        // identifier alone.
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(marcas.booMarcar(id, &database));
        // The caller is told why.
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(testsupport::ui().boxes()[0].text,
                  "No se puede marcar '" + id + "' como importado: la marca no puede contener saltos de línea.");
    }
    EXPECT_TRUE(marks().empty());
    testsupport::ui().clear();

    // booMarcar refuses such identifiers, so the rows go in through SQL. Two hold a break, one CR
    // LF and one a lone CR; the third is an ordinary mark and the only one expected in the file.
    native("INSERT INTO MARCAS_IMPORTACION VALUES ('Y1' || char(13, 10) || 'INJECTED'), ('Y2' || char(13) || 'OTRA'),"
           " ('B12345678_IMP');");
    const std::string file = (testsupport::tempRoot() / "marcas.txt").string();
    const std::string ini = (testsupport::tempRoot() / "param.ini").string();
    EXPECT_TRUE(marcas.booGenerarFicheroMarcas(&database, file, ini));
    EXPECT_EQ(fileText(file), "B12345678_IMP\r\n");
}

TEST_F(MarksTest, TheMarksFileListsTheMarksSortedAndIsRecordedInTheParameterFile)
{
    ASSERT_TRUE(marcas.booComprobarBD(&database));
    // The rows are stored here as an older table might hold them. The file gets them in capitals
    // and sorted, without the NULL and the blank one, and with Ñ as the single byte D1.
    native("INSERT INTO MARCAS_IMPORTACION VALUES ('b'), ('A'), (NULL), ('  '), ('Ñu');");
    const std::string file = (testsupport::tempRoot() / "marcas.txt").string();
    const std::string ini = (testsupport::tempRoot() / "param.ini").string();
    EXPECT_TRUE(marcas.booGenerarFicheroMarcas(&database, file, ini));
    EXPECT_EQ(fileText(file), "A\r\nB\r\n\xD1U\r\n");
    EXPECT_EQ(platform::IniFile::readString(ini, "XUQ", "FicheroMarcasImportacion", ""), file);

    // A path that cannot be written: its message, and the key stays as it was.
    const std::string ini2 = (testsupport::tempRoot() / "param2.ini").string();
    testsupport::ui().answerMessage(platform::vb::OK);
    // The folder "no" does not exist, so the file cannot be opened. The parameter file must not
    // appear either, or it would point to a marks file that was never written.
    EXPECT_FALSE(marcas.booGenerarFicheroMarcas(&database, (testsupport::tempRoot() / "no/marcas.txt").string(), ini2));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
    EXPECT_FALSE(fs::exists(ini2));
}

}  // namespace
