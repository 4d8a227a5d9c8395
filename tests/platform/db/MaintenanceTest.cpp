// The repair of a file damaged as a failing disk damages it: what the repair
// keeps is judged against what SQLite can still read of the damaged file,
// looked up row by row.
#include "platform/db/Maintenance.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/db/Database.h"
#include "support/DamagedPages.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Small pages, so that a few thousand rows make a tree of three levels; and
// a table without rowid beside it.
void makeBook(const std::string& path, int rows)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const std::string sql =
        "PRAGMA page_size = 1024;"
        "CREATE TABLE LIBRO (ID INTEGER PRIMARY KEY, NIF TEXT, NOMBRE TEXT);"
        "CREATE INDEX LIBRO_NIF ON LIBRO (NIF);"
        "CREATE TABLE OTRA (CLAVE TEXT PRIMARY KEY, VALOR TEXT) WITHOUT ROWID;"
        "INSERT INTO OTRA VALUES ('A', 'uno'), ('B', 'dos');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) + ")"
        " INSERT INTO LIBRO SELECT i, printf('N%08d', i), printf('NOMBRE %d %s', i, hex(randomblob(40))) FROM n;";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

std::uint32_t rootOf(const std::string& path, const std::string& table)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = ?", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const std::uint32_t root = sqlite3_step(stmt) == SQLITE_ROW ? static_cast<std::uint32_t>(sqlite3_column_int(stmt, 0)) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return root;
}

// Every row of LIBRO that a lookup by its rowid reads, rowids 1 to `rows`;
// or, with `scan`, every row a whole scan reads, as far as it goes.
std::map<std::int64_t, std::string> readable(const std::string& path, int rows, bool scan = false)
{
    std::map<std::int64_t, std::string> found;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, scan ? "SELECT ID, NIF || NOMBRE FROM LIBRO" : "SELECT ID, NIF || NOMBRE FROM LIBRO WHERE ID = ?",
                       -1, &stmt, nullptr);
    if (scan) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found[sqlite3_column_int64(stmt, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    } else {
        for (int id = 1; id <= rows; ++id) {
            sqlite3_reset(stmt);
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                found[id] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return found;
}

TEST(Maintenance, ARepairKeepsEveryRowThatCanStillBeReadAndTheOriginalAsItWas)
{
    constexpr int kRows = 3000;
    const fs::path folder = testsupport::tempRoot() / "damaged";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    const std::string kept = (folder / "LIBRO_ORIGINAL.MDB").string();
    makeBook(path, kRows);
    const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
    ASSERT_GE(pages.interior.size(), 3u) << "a tree of three levels";
    // A leaf a third of the way in, and the interior page below the root
    // that holds the last stretch of rows.
    testsupport::damageLeafAndInterior(path, pages, pages.leaves.size() / 3, pages.interior.size() - 1);
    const std::string damaged = bytesOf(path);
    const auto wanted = readable(path, kRows);
    const auto scanned = readable(path, kRows, true);
    ASSERT_LT(wanted.size(), static_cast<std::size_t>(kRows)) << "the damage takes rows";
    ASSERT_LT(scanned.size(), wanted.size()) << "a scan alone stops at the damage";

    db::RepairReport report;
    db::Error error;
    ASSERT_TRUE(db::repairDatabase(path, kept, report, error)) << error.description << " " << error.detail;
    EXPECT_TRUE(report.repaired);
    EXPECT_EQ(report.original, kept);
    EXPECT_TRUE(bytesOf(kept) == damaged) << "the damaged file is kept byte for byte";

    db::Database repaired;
    ASSERT_TRUE(repaired.open(path, {}, error)) << error.description;
    db::Recordset check;
    ASSERT_TRUE(repaired.openRecordset("PRAGMA integrity_check", check, error));
    EXPECT_EQ(check.field(0), runtime::Variant("ok"));
    repaired.close();
    const auto after = readable(path, kRows, true);
    EXPECT_EQ(after.size(), wanted.size());
    EXPECT_TRUE(after == wanted) << "every row a lookup reads, and none else";

    std::map<std::string, db::RepairedTable> tables;
    for (const db::RepairedTable& t : report.tables) tables[t.table] = t;
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables["LIBRO"].rows, static_cast<std::int64_t>(wanted.size()));
    EXPECT_TRUE(tables["LIBRO"].damaged);
    EXPECT_EQ(tables["OTRA"].rows, 2);
    EXPECT_FALSE(tables["OTRA"].damaged);
}

TEST(Maintenance, AWholeFileIsLeftAloneAndAKeptNameInUseIsRefused)
{
    const fs::path folder = testsupport::tempRoot() / "whole";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    makeBook(path, 50);
    const std::string before = bytesOf(path);
    db::RepairReport report;
    db::Error error;
    ASSERT_TRUE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error));
    EXPECT_FALSE(report.repaired);
    EXPECT_TRUE(report.original.empty());
    EXPECT_FALSE(fs::exists(folder / "KEPT.MDB")) << "nothing to keep";
    EXPECT_TRUE(bytesOf(path) == before);

    // Damaged, but the name for the original is taken: nothing changes.
    const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
    testsupport::flipBits(path, pages.leaves.at(1), pages.pageSize, 0, 0x40);
    const std::string damaged = bytesOf(path);
    std::ofstream(folder / "KEPT.MDB") << "somebody's";
    EXPECT_FALSE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error));
    EXPECT_EQ(error.number, db::jet::DatabaseExists);
    EXPECT_TRUE(bytesOf(path) == damaged);
    EXPECT_EQ(bytesOf((folder / "KEPT.MDB").string()), "somebody's");
}

}  // namespace
