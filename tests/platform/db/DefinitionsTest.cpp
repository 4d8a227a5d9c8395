// Table and field definitions made and read through the layer, and the
// compacting and repairing of database files.
#include "platform/db/Database.h"
#include "platform/db/Maintenance.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "support/TestEnvironment.h"

namespace {

using db::Database;
using db::Error;
using db::FieldType;

// Gives the same path each time for the same name, so a file written under a name in one step is
// found by it in the next. It only builds the path and creates nothing.
std::string pathIn(const std::string& name) { return (testsupport::tempRoot() / name).string(); }

// One field of each kind the tests read back. The tests pick fields by position (0 for the
// description, 1 for the size, 2 and 5 for defaults, 6 for the memo), so a new field belongs at
// the end and the count of 7 must follow it.
db::TableDef bookTable()
{
    db::TableDef t;
    t.name = "XUQTDAT_LF_EXP";
    t.fields = {
        {"COM_NUM_REGISTRO", FieldType::Long, 0, true, false, "", "Número de registro"},
        {"COM_NIF", FieldType::Text, 9, false, false, "", "NIF"},
        {"COM_NOMBRE", FieldType::Text, 40, false, false, "\"SIN NOMBRE\"", ""},
        {"COM_FECHA", FieldType::Date, 0, false, false, "", ""},
        {"COM_IMPORTE", FieldType::Currency, 0, false, false, "0", ""},
        {"COM_RECTIFICA", FieldType::Boolean, 0, false, false, "False", ""},
        {"COM_NOTAS", FieldType::Memo, 0, false, false, "", ""},
    };
    // The two flags are primary and unique. IX_NIF is unique over the pair, so two rows clash only
    // when both NIF and date match. SQLite treats nulls as distinct in a unique index, which lets
    // other tests insert hundreds of rows without a date.
    t.indexes = {{"PrimaryKey", {"COM_NUM_REGISTRO"}, true, true}, {"IX_NIF", {"COM_NIF", "COM_FECHA"}, false, true}};
    return t;
}

class DefinitionsTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The database is left open on purpose;
    // tests that work on the file as a whole must close it first.
    void SetUp() override
    {
        path = pathIn("D340_2014.MDB");
        Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.createTable(bookTable(), error)) << error.description << " " << error.detail;
    }
    // Kept apart from the open database because compacting and repairing take file names.
    std::string path;
    Database database;
};

TEST_F(DefinitionsTest, TablesReadBackAsTheyWereDefined)
{
    Error error;
    db::TableDef t;
    // Asked for in lower case: the lookup ignores case, and the name comes back as it was written
    // at creation.
    ASSERT_TRUE(database.tableDef("xuqtdat_lf_exp", t, error)) << error.description;
    EXPECT_EQ(t.name, "XUQTDAT_LF_EXP");
    ASSERT_EQ(t.fields.size(), 7u);
    const db::TableDef wanted = bookTable();
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, wanted.fields[i].name);
        EXPECT_EQ(t.fields[i].type, wanted.fields[i].type) << t.fields[i].name;
        EXPECT_EQ(t.fields[i].description, wanted.fields[i].description) << t.fields[i].name;
    }
    EXPECT_EQ(t.fields[1].size, 9);
    EXPECT_EQ(t.fields[6].type, FieldType::Memo);
    EXPECT_TRUE(t.fields[0].required);
    // The default is kept as an expression, quotes included. A row that takes it holds the bare
    // text SIN NOMBRE.
    EXPECT_EQ(t.fields[2].defaultValue, "\"SIN NOMBRE\"");
    EXPECT_EQ(t.fields[5].defaultValue, "0");  // False is stored as 0
    EXPECT_EQ(t.primaryKey(), (std::vector<std::string>{"COM_NUM_REGISTRO"}));
    ASSERT_EQ(t.indexes.size(), 2u);
    EXPECT_EQ(t.indexes[1].name, "IX_NIF");
    EXPECT_EQ(t.indexes[1].fields, (std::vector<std::string>{"COM_NIF", "COM_FECHA"}));
    std::string value;
    ASSERT_TRUE(database.fieldProperty("XUQTDAT_LF_EXP", "com_nif", "Description", value, error));
    EXPECT_EQ(value, "NIF");
    ASSERT_TRUE(database.fieldProperty("XUQTDAT_LF_EXP", "COM_NOMBRE", "DefaultValue", value, error));
    EXPECT_EQ(value, "\"SIN NOMBRE\"");
    // A property that was not set on an existing field gives the same error as a table that does
    // not exist.
    EXPECT_FALSE(database.fieldProperty("XUQTDAT_LF_EXP", "COM_NOMBRE", "Format", value, error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);
    EXPECT_FALSE(database.tableDef("NO_EXISTE", t, error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);
    EXPECT_FALSE(database.createTable(bookTable(), error));
    EXPECT_EQ(error.number, db::jet::TableExists);
    std::vector<std::string> names;
    ASSERT_TRUE(database.tableNames(names, error));
    // The list also holds a table this test did not create by name, and the comparison fixes the
    // order too.
    EXPECT_EQ(names, (std::vector<std::string>{"XUQTDAT_LF_EXP", "MSysFieldProperties"}));
}

TEST_F(DefinitionsTest, TextComparesWithoutCaseAndDefaultsApply)
{
    Error error;
    // The date literal has to be read day first, as 1 February 2014: the later insert gives
    // '2014-02-01' and must clash with this row.
    ASSERT_TRUE(database.execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_NIF, COM_FECHA) "
                                 "VALUES (1, 'b1234567x', #01/02/2014#)",
                                 error))
        << error.description;
    db::Recordset rs;
    ASSERT_TRUE(database.openRecordset("SELECT * FROM XUQTDAT_LF_EXP WHERE COM_NIF = 'B1234567X'", rs, error));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("COM_NOMBRE"), runtime::Variant("SIN NOMBRE"));
    // The default is stored as 0, yet the value comes back as a Boolean because the field's type
    // decides how it is read.
    EXPECT_EQ(rs.field("COM_RECTIFICA"), runtime::Variant(false));
    EXPECT_EQ(rs.field("COM_IMPORTE"), runtime::Variant(runtime::Currency()));
    // The unique index ignores case as well.
    EXPECT_FALSE(database.execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_NIF, COM_FECHA) "
                                  "VALUES (2, 'B1234567X', '2014-02-01')",
                                  error));
    // The record numbers differ (1 and 2), so the primary key cannot be what clashes. Only IX_NIF
    // can refuse the row, with b1234567x equal to B1234567X and the same date.
    EXPECT_EQ(error.number, db::jet::DuplicateKey);
    // A field added later.
    ASSERT_TRUE(database.createField("XUQTDAT_LF_EXP", {"COM_EXTRA", FieldType::Text, 5, false, false, "\"N\"", "x"},
                                     error))
        << error.description;
    db::TableDef t;
    ASSERT_TRUE(database.tableDef("XUQTDAT_LF_EXP", t, error));
    // The lookup gives a null pointer for an unknown field, so this must stop the test before the
    // pointer is used below.
    ASSERT_NE(t.field("com_extra"), nullptr);
    EXPECT_EQ(t.field("COM_EXTRA")->defaultValue, "\"N\"");
    EXPECT_EQ(t.field("COM_EXTRA")->description, "x");
}

// The field names alone are those of the whole definition, whatever the
// table went through; a name that is no table (a view) is not found.
TEST_F(DefinitionsTest, FieldNamesAreThoseOfTheTableDefinition)
{
    struct Case {
        // An empty string means that nothing is changed before the names are asked for.
        const char* change;
        const char* asked;
        std::vector<std::string> names;  // none: no table of the name
    };
    const std::vector<std::string> made = {"COM_NUM_REGISTRO", "COM_NIF", "COM_NOMBRE", "COM_FECHA",
                                           "COM_IMPORTE",      "COM_RECTIFICA", "COM_NOTAS"};
    std::vector<std::string> dropped = made;
    // Position 2 is COM_NOMBRE, the column the second case drops.
    dropped.erase(dropped.begin() + 2);
    // Built from the shortened list because the cases share one database: each change stays in
    // force for the cases after it, so their order matters.
    std::vector<std::string> added = dropped;
    added.push_back("COM_EXTRA");
    const Case cases[] = {
        {"", "xuqtdat_lf_exp", made},
        {"ALTER TABLE XUQTDAT_LF_EXP DROP COLUMN COM_NOMBRE", "XUQTDAT_LF_EXP", dropped},
        {"ALTER TABLE XUQTDAT_LF_EXP ADD COLUMN COM_EXTRA TEXT", "XUQTDAT_LF_EXP", added},
        {"CREATE VIEW VISTA AS SELECT COM_NIF FROM XUQTDAT_LF_EXP", "VISTA", {}},
        {"", "NO_EXISTE", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " / " + c.asked);
        Error error;
        if (*c.change) {
            // The change is made in SQL and not through createField, so the names have to come
            // from the table as it now stands.
            ASSERT_TRUE(database.executeNative(c.change, error)) << error.description;
        }
        // Filled beforehand so that a call which appends to the list, or leaves it untouched on
        // failure, is caught.
        std::vector<std::string> names = {"left over"};
        db::TableDef t;
        if (c.names.empty()) {
            EXPECT_FALSE(database.fieldNames(c.asked, names, error));
            EXPECT_EQ(error.number, db::jet::ItemNotFound);
            EXPECT_TRUE(names.empty());
            EXPECT_FALSE(database.tableDef(c.asked, t, error));
            continue;
        }
        ASSERT_TRUE(database.fieldNames(c.asked, names, error)) << error.description;
        EXPECT_EQ(names, c.names);
        ASSERT_TRUE(database.tableDef(c.asked, t, error)) << error.description;
        std::vector<std::string> defined;
        for (const db::FieldDef& f : t.fields) defined.push_back(f.name);
        // Compares order as well as content, so both ways of reading must list the columns alike.
        EXPECT_EQ(names, defined);
    }
}

// Names are written bracketed: quotes, blanks and SQL inside a name stay
// part of the name; a "]", which the engine never allows, is refused.
TEST_F(DefinitionsTest, NamesStayNamesWhateverTheyHoldInside)
{
    struct Case {
        const char* table;
        const char* field;
        bool accepted;
    };
    // The refused cases put the bracket once in the table name and once in the field name, so both
    // are checked.
    const Case cases[] = {
        {"LIBRO \"IVA\"", "O'HARA", true},
        {"T; DROP TABLE XUQTDAT_LF_EXP; --", "CAMPO", true},
        {"A]B", "CAMPO", false},
        {"VALIDA", "C]; DROP TABLE XUQTDAT_LF_EXP", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db::TableDef t;
        t.name = c.table;
        t.fields = {{c.field, FieldType::Text, 10, false, false, "", ""}};
        // Index names share one namespace across a SQLite database, so the counter keeps them
        // apart: IX1, IX2 and so on.
        t.indexes = {{"IX" + std::to_string(++n), {c.field}, false, false}};
        Error error;
        EXPECT_EQ(database.createTable(t, error), c.accepted) << error.description;
        // A refused definition must leave no table behind, even when the table name is good and
        // only the field name is bad, as with VALIDA.
        EXPECT_EQ(database.hasTable(c.table), c.accepted);
        if (c.accepted) {
            db::TableDef read;
            ASSERT_TRUE(database.tableDef(c.table, read, error)) << error.description;
            ASSERT_EQ(read.fields.size(), 1u);
            EXPECT_EQ(read.fields[0].name, c.field);
            ASSERT_EQ(read.indexes.size(), 1u);
            EXPECT_EQ(read.indexes[0].fields, std::vector<std::string>{c.field});
        } else {
            EXPECT_EQ(error.number, db::jet::InvalidArgument);
        }
        // Checked after each case: had the DROP TABLE inside a name been run as SQL, this table
        // would be gone.
        EXPECT_TRUE(database.hasTable("XUQTDAT_LF_EXP"));
    }
}

TEST_F(DefinitionsTest, CompactsIntoANewFile)
{
    Error error;
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(database.execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_NOTAS) VALUES (" +
                                         std::to_string(i) + ", '" + std::string(500, 'x') + "')",
                                     error));
    // Leaves 10 of 200 rows. By default SQLite keeps the freed pages in the file, so the original
    // stays large and the compacted copy can be measurably smaller.
    ASSERT_TRUE(database.execute("DELETE FROM XUQTDAT_LF_EXP WHERE COM_NUM_REGISTRO > 10", error));
    EXPECT_FALSE(db::compactDatabase(path, pathIn("T1.MDB"), error));  // still open here
    EXPECT_EQ(error.number, db::jet::DatabaseInUse);
    database.close();
    ASSERT_TRUE(db::compactDatabase(path, pathIn("T1.MDB"), error)) << error.description;
    EXPECT_LT(std::filesystem::file_size(pathIn("T1.MDB")), std::filesystem::file_size(path));
    // The target now exists from the call above, and an existing file is refused, not overwritten.
    EXPECT_FALSE(db::compactDatabase(path, pathIn("T1.MDB"), error));
    EXPECT_EQ(error.number, db::jet::DatabaseExists);
    Database compacted;
    ASSERT_TRUE(compacted.open(pathIn("T1.MDB"), {}, error));
    db::Recordset rs;
    ASSERT_TRUE(compacted.openRecordset("SELECT COUNT(*) FROM XUQTDAT_LF_EXP", rs, error));
    EXPECT_EQ(rs.field(0), runtime::Variant(std::int32_t{10}));
    db::TableDef t;
    ASSERT_TRUE(compacted.tableDef("XUQTDAT_LF_EXP", t, error));
    // Field descriptions are not part of SQLite's own column definitions, so this shows that they
    // travel with the copy.
    EXPECT_EQ(t.fields[0].description, "Número de registro");
}

TEST_F(DefinitionsTest, RepairRebuildsADamagedIndexAndKeepsEveryRow)
{
    Error error;
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(database.execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_NIF) VALUES (" +
                                         std::to_string(i) + ", 'N" + std::to_string(i) + "')",
                                     error));
    db::Recordset rs;
    // The root page must be read while the index is still sound; it tells below where in the file
    // to write.
    ASSERT_TRUE(database.openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'IX_NIF'", rs, error));
    const std::int64_t root = [&] {
        std::int64_t v = 0;
        rs.int64(0, v);
        return v;
    }();
    rs.close();
    database.close();

    db::RepairReport report;
    ASSERT_TRUE(db::repairDatabase(path, pathIn("KEPT.MDB"), report, error)) << error.description;
    EXPECT_FALSE(report.repaired);  // healthy: left alone

    {
        // Scribble over the index's root page.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, and the sum takes them as 4096 bytes each: root page 5
        // would start at 16384, and writing begins at 16392. The 8 bytes skipped are the start of
        // the page header, so the page keeps its type and cell count while what follows is
        // overwritten.
        file.seekp((root - 1) * 4096 + 8);
        const std::string junk(200, '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // The inner block has ended, so the stream is closed and its bytes are written before the
    // repair reads the file.
    ASSERT_TRUE(db::repairDatabase(path, pathIn("KEPT.MDB"), report, error)) << error.description;
    EXPECT_TRUE(report.repaired);
    ASSERT_TRUE(database.open(path, {}, error));
    db::Recordset check;
    ASSERT_TRUE(database.openRecordset("PRAGMA integrity_check", check, error));
    EXPECT_EQ(check.field(0), runtime::Variant("ok"));
    // The asterisk is the wildcard here. Each row was given a NIF that begins with N, so all 300
    // must match.
    ASSERT_TRUE(database.openRecordset("SELECT COUNT(*) FROM XUQTDAT_LF_EXP WHERE COM_NIF LIKE 'N*'", rs, error));
    EXPECT_EQ(rs.field(0), runtime::Variant(std::int32_t{300}));
    EXPECT_FALSE(db::repairDatabase(pathIn("NONE.MDB"), pathIn("NONE_KEPT.MDB"), report, error));
    EXPECT_EQ(error.number, db::jet::FileNotFound);
}

TEST_F(DefinitionsTest, RepairRunsOnlyTheStoredDefinitionsThemselves)
{
    // A damaged file from outside whose stored table definition goes on with
    // further statements. The engine reads only the first statement of a
    // definition; the rebuild must not run the rest (here: writing a file
    // elsewhere).
    database.close();
    // This file can appear only if the ATTACH hidden in the stored definition is run, so its
    // absence is the proof sought below.
    const std::string outside = pathIn("OUTSIDE.MDB");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // The index is built on X, holding 1 and 3, and its stored text is then changed to say Y,
    // whose values are 2 and 4. The entries no longer fit the rows, so the integrity check fails
    // and the repair has to rebuild. The doubled quotes put the path inside a text that is itself
    // quoted.
    const std::string forge =
        "CREATE TABLE A (X, Y); CREATE INDEX IA ON A (X); INSERT INTO A VALUES (1, 2), (3, 4);"
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = 'CREATE TABLE A (X, Y); ATTACH ''" + outside +
        "'' AS E; CREATE TABLE E.T (Z)' WHERE name = 'A';"
        "UPDATE sqlite_master SET sql = 'CREATE INDEX IA ON A (Y)' WHERE name = 'IA';";
    EXPECT_EQ(sqlite3_exec(raw, forge.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    // Closed before the repair opens the file; the writable_schema setting belongs to this
    // connection and ends with it.
    sqlite3_close(raw);

    Error error;
    db::RepairReport report;
    ASSERT_TRUE(db::repairDatabase(path, pathIn("KEPT.MDB"), report, error)) << error.description;
    EXPECT_TRUE(report.repaired);
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_TRUE(database.open(path, {}, error));
    db::Recordset rs;
    ASSERT_TRUE(database.openRecordset("PRAGMA integrity_check", rs, error));
    EXPECT_EQ(rs.field(0), runtime::Variant("ok"));
    ASSERT_TRUE(database.openRecordset("SELECT COUNT(*) FROM A", rs, error));
    // Both forged rows survive, so the table was rebuilt from the first statement of its
    // definition.
    EXPECT_EQ(rs.field(0), runtime::Variant(std::int32_t{2}));
}

}  // namespace
