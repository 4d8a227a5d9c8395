// Work that must lose nothing, run while the disk fails under it: a bulk
// insert in one transaction, a compact and a repair. Each case makes the nth
// write, sync or open fail and checks that the files are as they were.
#include "platform/db/FaultInjection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Maintenance.h"
#include "platform/db/Recordset.h"
#include "platform/db/ScopedTransaction.h"
#include "platform/db/Statement.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
namespace vb = platform::vb;
using db::Database;
using db::Error;
using db::testing::FaultKind;
using db::testing::FaultPoint;
using db::testing::ScopedFault;

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The rows of a table, or -1 when they cannot be counted.
std::int64_t rowCount(Database& database, const std::string& table)
{
    db::Recordset rs;
    Error error;
    std::int64_t rows = -1;
    if (!database.openRecordset("SELECT COUNT(*) FROM " + db::quoteSqlName(table), rs, error) || !rs.int64(0, rows))
        return -1;
    return rows;
}

struct Fault {
    FaultPoint point;
    int nth;
    FaultKind kind;
    const char* shown;  // the description the user is shown
};

const char* const DiskFull = "No hay suficiente espacio en el disco.";
const char* const Locked = "No se pudo actualizar; bloqueado actualmente.";
const char* const InvalidOperation = "Operación no válida.";

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testing::installFaultInjection();
        folder = testsupport::tempRoot() / "datos";
        fs::create_directories(folder);
        path = (folder / "D340_2014.MDB").string();
        Database database;
        Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative("CREATE TABLE DECLARANTES (NIF VARCHAR(9) PRIMARY KEY, NOMBRE LONGTEXT);"
                                           "INSERT INTO DECLARANTES VALUES ('11111111H', 'Ana'), ('22222222J', 'Jon');",
                                           error))
            << error.description;
    }

    // Opened again with the disk mended, the file holds the two rows it held,
    // byte for byte. (SQLite may keep its emptied journal beside it.)
    void expectAsItWas(const std::string& before)
    {
        Database database;
        Error error;
        ASSERT_TRUE(database.open(path, {}, error)) << error.description;
        EXPECT_EQ(rowCount(database, "DECLARANTES"), 2);
        database.close();
        EXPECT_TRUE(bytesOf(path) == before);
    }

    std::string path;
    fs::path folder;
};

// A thousand rows of a few kilobytes, far more than SQLite's page cache
// holds: the file is written while the loop runs, not only at the commit.
void importDeclarants(Database& database)
{
    Error error;
    platform::check(database.executeNative("PRAGMA cache_size = 8", error), error);
    db::ScopedTransaction transaction(database, error);
    platform::check(transaction.isActive(), error);
    db::Statement insert;
    platform::check(database.prepare("INSERT INTO DECLARANTES (NIF, NOMBRE) VALUES (?, ?)", insert, error), error);
    const std::string name(3000, 'N');
    for (int i = 0; i < 1000; ++i) {
        platform::check(insert.bindText(1, "X" + std::to_string(i), error), error);
        platform::check(insert.bindText(2, name, error), error);
        platform::check(insert.execute(error), error);
    }
    platform::check(transaction.commit(error), error);
}

TEST_F(FaultInjectionTest, ABulkInsertThatFailsMidwayLeavesTheDatabaseAsItWas)
{
    const Fault faults[] = {
        {FaultPoint::Write, 1, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 40, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 40, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Write, 40, FaultKind::Busy, Locked},
        {FaultPoint::Sync, 1, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Sync, 1, FaultKind::FullDiskIoError, DiskFull},
        {FaultPoint::Write, 40, FaultKind::FullDiskIoError, DiskFull},
        {FaultPoint::Open, 1, FaultKind::DiskFull, DiskFull},  // the journal
    };
    const std::string before = bytesOf(path);
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.point)) + "/" + std::to_string(f.nth));
        auto& ui = testsupport::ui();
        ui.clear();
        ui.answerMessage(vb::OK);
        {
            Database database;
            Error error;
            ASSERT_TRUE(database.open(path, {}, error)) << error.description;
            ScopedFault fault(f.point, f.nth, f.kind);
            EXPECT_FALSE(platform::guarded("Importar declarantes", [&] { importDeclarants(database); }));
            EXPECT_TRUE(fault.fired());
        }
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, f.shown);
        EXPECT_EQ(ui.boxes()[0].title, "Importar declarantes");

        expectAsItWas(before);
    }
}

TEST_F(FaultInjectionTest, TheSameInsertWithoutAFaultKeepsEveryRow)
{
    Database database;
    Error error;
    ASSERT_TRUE(database.open(path, {}, error)) << error.description;
    ScopedFault notYet(FaultPoint::Write, 1000000, FaultKind::DiskFull);
    EXPECT_TRUE(platform::guarded("Importar declarantes", [&] { importDeclarants(database); }));
    EXPECT_FALSE(notYet.fired());
    EXPECT_EQ(rowCount(database, "DECLARANTES"), 1002);
}

// A database replaced whole by a larger one (its pages copied into the
// target's own transaction, a few hundred at a time) while the disk fails:
// the target keeps its two rows byte for byte; with the disk mended, it
// holds the source's rows.
TEST_F(FaultInjectionTest, AWholeReplacementThatFailsLeavesTheTargetAsItWas)
{
    const std::string larger = (folder / "XUQIMP.MDB").string();
    {
        fs::copy_file(path, larger);
        Database source;
        Error error;
        ASSERT_TRUE(source.open(larger, {}, error)) << error.description;
        ASSERT_TRUE(platform::guarded("Importar declarantes", [&] { importDeclarants(source); }));
        // Pages enough for several of the copy's steps and for the target's
        // cache to spill between them.
        ASSERT_TRUE(source.executeNative("CREATE TABLE RELLENO (T LONGTEXT);"
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)"
                                         " INSERT INTO RELLENO SELECT hex(randomblob(1000)) FROM n;",
                                         error))
            << error.description;
    }
    ASSERT_GT(fs::file_size(larger), 2u * 1024 * 1024);
    const Fault faults[] = {
        {FaultPoint::Write, 1, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 40, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 40, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Write, 900, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 1400, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Sync, 1, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Open, 1, FaultKind::DiskFull, DiskFull},  // the journal
    };
    const std::string before = bytesOf(path);
    const std::string sourceBytes = bytesOf(larger);
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.point)) + "/" + std::to_string(f.nth));
        {
            Database target, source;
            Error error;
            ASSERT_TRUE(target.open(path, {.exclusive = true}, error)) << error.description;
            ASSERT_TRUE(source.open(larger, {.exclusive = false, .readOnly = true}, error)) << error.description;
            ScopedFault fault(f.point, f.nth, f.kind);
            EXPECT_FALSE(target.replaceContentsWith(source, error));
            EXPECT_EQ(error.description, f.shown);
            EXPECT_TRUE(fault.fired());
        }
        expectAsItWas(before);
        EXPECT_TRUE(bytesOf(larger) == sourceBytes);
    }
    Database target, source;
    Error error;
    ASSERT_TRUE(target.open(path, {.exclusive = true}, error));
    ASSERT_TRUE(source.open(larger, {.exclusive = false, .readOnly = true}, error));
    ASSERT_TRUE(target.replaceContentsWith(source, error)) << error.description;
    EXPECT_EQ(rowCount(target, "DECLARANTES"), 1002);
    EXPECT_EQ(rowCount(target, "RELLENO"), 1500);
}

TEST_F(FaultInjectionTest, AFaultStrikesTheNthOperationAndEveryLaterOne)
{
    Database database;
    Error error;
    ASSERT_TRUE(database.open(path, {}, error)) << error.description;
    const std::string update = "UPDATE DECLARANTES SET NOMBRE = NOMBRE & 'a' WHERE NIF = '11111111H'";
    // How many syncs one commit makes is SQLite's business: the first fault
    // that lets a commit through counts one more than that.
    int perCommit = 0;
    for (int nth = 1; nth < 10 && perCommit == 0; ++nth) {
        ScopedFault probe(FaultPoint::Sync, nth, FaultKind::IoError);
        if (database.execute(update, error)) perCommit = nth - 1;
    }
    ASSERT_GT(perCommit, 0);
    ScopedFault fault(FaultPoint::Sync, perCommit + 1, FaultKind::IoError);
    EXPECT_TRUE(database.execute(update, error)) << error.description;
    EXPECT_FALSE(fault.fired());
    EXPECT_FALSE(database.execute(update, error));
    EXPECT_TRUE(fault.fired());
    EXPECT_FALSE(database.execute(update, error));  // and every later one
}

TEST_F(FaultInjectionTest, AnOpenThatFailsIsShownAsTheEngineSaysIt)
{
    ScopedFault fault(FaultPoint::Open, 1, FaultKind::IoError);
    Database database;
    Error error;
    EXPECT_FALSE(database.open(path, {}, error));
    EXPECT_TRUE(fault.fired());
    EXPECT_NE(error.number, 0);
    EXPECT_FALSE(database.isOpen());
}

// A new database whose first page cannot be written is no database: the
// creation fails and leaves no file that a later open would take for one.
TEST_F(FaultInjectionTest, ACreateOnAFullDiskFailsAndLeavesNoFile)
{
    const std::string created = (folder / "TQ340W14.MDB").string();
    Database database;
    Error error;
    {
        ScopedFault fault(FaultPoint::Write, 1, FaultKind::DiskFull);
        EXPECT_FALSE(database.create(created, error));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(error.number, db::jet::DiskFull);
    EXPECT_FALSE(database.isOpen());
    EXPECT_FALSE(fs::exists(created));
    EXPECT_TRUE(database.create(created, error)) << error.description;
}

TEST_F(FaultInjectionTest, ACompactThatFailsLeavesTheOriginalAndNoTarget)
{
    const Fault faults[] = {
        {FaultPoint::Write, 1, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 2, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Open, 2, FaultKind::IoError, InvalidOperation},  // the new file
    };
    const std::string before = bytesOf(path);
    const std::set<std::string> filesBefore = namesIn(folder);
    const std::string target = (folder / "D340_2014.CMP").string();
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.point)) + "/" + std::to_string(f.nth));
        Error error;
        {
            ScopedFault fault(f.point, f.nth, f.kind);
            EXPECT_FALSE(db::compactDatabase(path, target, error));
            EXPECT_TRUE(fault.fired());
        }
        EXPECT_NE(error.number, 0);
        EXPECT_TRUE(bytesOf(path) == before);
        EXPECT_EQ(namesIn(folder), filesBefore);
    }
    Error error;
    EXPECT_TRUE(db::compactDatabase(path, target, error)) << error.description;
    EXPECT_TRUE(fs::exists(target));
}

// A file whose index no longer matches its rows: the integrity check finds
// it, so a repair rebuilds the file. Made with SQLite directly, as nothing in
// the program writes the schema table.
void damageIndex(const std::string& path)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const char* sql =
        "CREATE TABLE LIBRO (ID INTEGER PRIMARY KEY, NIF TEXT, IMPORTE INTEGER);"
        "CREATE INDEX LIBRO_NIF ON LIBRO (NIF);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
        " INSERT INTO LIBRO SELECT i, printf('%09d', i), i * 7 FROM n;"
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = 'CREATE INDEX LIBRO_NIF ON LIBRO (IMPORTE)' WHERE name = 'LIBRO_NIF';"
        "PRAGMA writable_schema = OFF;";
    char* message = nullptr;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
}

TEST_F(FaultInjectionTest, ARepairThatFailsLeavesTheOriginalIntact)
{
    damageIndex(path);
    const Fault faults[] = {
        {FaultPoint::Write, 1, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 5, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Sync, 1, FaultKind::IoError, InvalidOperation},
        {FaultPoint::Open, 3, FaultKind::Busy, Locked},
    };
    const std::string before = bytesOf(path);
    const std::set<std::string> filesBefore = namesIn(folder);
    const std::string kept = (fs::path(folder) / "KEPT.MDB").string();
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.point)) + "/" + std::to_string(f.nth));
        Error error;
        db::RepairReport report;
        {
            ScopedFault fault(f.point, f.nth, f.kind);
            EXPECT_FALSE(db::repairDatabase(path, kept, report, error));
            EXPECT_TRUE(fault.fired());
        }
        EXPECT_FALSE(report.repaired);
        EXPECT_NE(error.number, 0);
        EXPECT_TRUE(bytesOf(path) == before);
        EXPECT_EQ(namesIn(folder), filesBefore);
    }
    // With the disk mended the same repair goes through and keeps every row,
    // and the damaged file beside it.
    Error error;
    db::RepairReport report;
    ASSERT_TRUE(db::repairDatabase(path, kept, report, error)) << error.description;
    EXPECT_TRUE(report.repaired);
    Database database;
    ASSERT_TRUE(database.open(path, {}, error)) << error.description;
    EXPECT_EQ(rowCount(database, "LIBRO"), 300);
    std::set<std::string> filesAfter = filesBefore;
    filesAfter.insert("KEPT.MDB");
    EXPECT_EQ(namesIn(folder), filesAfter);
    EXPECT_TRUE(bytesOf(kept) == before);
}

}  // namespace

// The pages of a long transaction written to the file before its commit, on
// a disk that fails under them: the write says so in the user's words and the
// transaction undone leaves the file as it was, byte for byte.
TEST_F(FaultInjectionTest, PagesWrittenBeforeTheCommitThatFailLeaveTheDatabaseAsItWas)
{
    const Fault faults[] = {
        {FaultPoint::Write, 1, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 20, FaultKind::DiskFull, DiskFull},
        {FaultPoint::Write, 20, FaultKind::IoError, InvalidOperation},
    };
    const std::string before = bytesOf(path);
    for (const Fault& f : faults) {
        SCOPED_TRACE(std::to_string(f.nth) + "/" + f.shown);
        {
            Database database;
            Error error;
            ASSERT_TRUE(database.open(path, {}, error)) << error.description;
            // A cache that holds every page, so that nothing spills before the write.
            ASSERT_TRUE(database.executeNative("PRAGMA cache_size = -65536", error)) << error.description;
            ASSERT_TRUE(database.beginTrans(error)) << error.description;
            ASSERT_TRUE(database.executeNative(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
                " INSERT INTO DECLARANTES SELECT printf('X%08d', i), printf('%03000d', i) FROM n",
                error))
                << error.description;
            ScopedFault fault(f.point, f.nth, f.kind);
            EXPECT_FALSE(database.writeCachedPages(error));
            EXPECT_TRUE(fault.fired());
            EXPECT_EQ(error.description, f.shown);
            database.rollback(error);
        }
        expectAsItWas(before);
    }
}
