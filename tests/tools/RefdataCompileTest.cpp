// The reference-data compiler: schemas and rows of a folder become one SQLite
// database, and a bad row fails the build with its file and line.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the file is complete before the
// compiler, another process, reads it. Binary mode keeps tabs and line ends as given.
void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct CompileResult {
    int code;
    std::string output;
};

// Runs the compiler through the shell with both output streams sent to one log. Paths stand in
// single quotes, so they may hold blanks but no single quote.
CompileResult compile(const fs::path& db, const fs::path& folder) {
    fs::path log = testsupport::tempFolder() / "compile.log";
    std::string command = std::string("'") + REFDATA_COMPILE + "' '" + db.string() + "' '" + folder.string() +
                          "' > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256.
    return {WEXITSTATUS(status), output};
}

// Joins the first column of every row, each closed by "|", so two rows "a" and "" read "a||". SQL
// that cannot be prepared gives an empty string. Read-only opening keeps a query from creating a
// database that the compiler did not write.
std::string queryText(const fs::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result += (text ? reinterpret_cast<const char*>(text) : "<NULL>") + std::string("|");
        }
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return result;
}

// Gives each test a folder with two schemas and no rows. The db member can use tempRoot() in its
// initializer because googletest calls OnTestStart, which makes the tree, before it constructs the
// fixture.
class RefdataCompile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::tempRoot() / "TABLAS";
        fs::create_directories(folder);
        // NOCASE matters to both tests: it lets the city row "es" refer to "ES", and makes "ES"
        // and "es" duplicates.
        write(folder / "PAISES.sql", "CREATE TABLE PAISES (CODIGO TEXT COLLATE NOCASE PRIMARY KEY, DES_CAS TEXT, ORDEN INTEGER);");
        write(folder / "CIUDADES.sql",
              "CREATE TABLE CIUDADES (NOMBRE TEXT PRIMARY KEY, PAIS TEXT REFERENCES PAISES(CODIGO));");
    }
    fs::path folder;
    fs::path db = testsupport::tempRoot() / "OUT.MDB";
};

TEST_F(RefdataCompile, LoadsRowsWithEscapesNullsAndComments) {
    write(folder / "PAISES.tsv",
          "CODIGO\tDES_CAS\tORDEN\n"
          "# a comment line\n"
          "\n"
          "ES\tEspaña\t1\r\n"
          "FR\tTab\\there\\\\\t\\N\n"
          "\\#X\t\t3\n");
    write(folder / "CIUDADES.tsv", "NOMBRE\tPAIS\nBilbao\tes\nParis\tFR\n");
    CompileResult run = compile(db, folder);
    ASSERT_EQ(run.code, 0) << run.output;
    // "#" sorts before letters, so the row #X comes first, and its empty description is the
    // nothing before the first bar.
    EXPECT_EQ(queryText(db, "SELECT DES_CAS FROM PAISES ORDER BY CODIGO"), "|España|Tab\there\\|");
    EXPECT_EQ(queryText(db, "SELECT CODIGO FROM PAISES WHERE ORDEN IS NULL"), "FR|");
    EXPECT_EQ(queryText(db, "SELECT typeof(ORDEN) FROM PAISES WHERE CODIGO = 'es'"), "integer|");
    EXPECT_EQ(queryText(db, "SELECT CODIGO FROM PAISES WHERE ORDEN = 3"), "#X|");
}

TEST_F(RefdataCompile, RefusesBadRowsNamingFileAndLine) {
    struct Case {
        const char* file;
        const char* rows;
        const char* expected;
    } cases[] = {
        {"PAISES.tsv", "CODIGO\tDES_CAS\nES\n", "PAISES.tsv:2"},
        {"PAISES.tsv", "CODIGO\tNO_SUCH\nES\tx\n", "PAISES.tsv:1"},
        {"PAISES.tsv", "CODIGO\nES\nes\n", "PAISES.tsv:3"},
        {"PAISES.tsv", "CODIGO\tDES_CAS\nES\tbad\\q\n", "PAISES.tsv:2"},
        {"CIUDADES.tsv", "NOMBRE\tPAIS\nRoma\tIT\n", "foreign keys"},
    };
    for (const Case& c : cases) {
        // Both files go, or the rows of the case before would take part in this one. Removing a
        // file that is not there is no error.
        fs::remove(folder / "PAISES.tsv");
        fs::remove(folder / "CIUDADES.tsv");
        write(folder / c.file, c.rows);
        CompileResult run = compile(db, folder);
        EXPECT_NE(run.code, 0) << c.rows;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(db)) << "a failed compile must leave no database";
    }
}

}  // namespace
