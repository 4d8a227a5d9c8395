// The repair of a file damaged as a failing disk damages it: what the repair
// keeps is judged against what SQLite can still read of the damaged file,
// looked up row by row.
#include "platform/db/Maintenance.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/db/Database.h"
#include "support/DamagedPages.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so two results can be compared to tell whether
// a file changed. A file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Small pages, so that a few thousand rows make a tree of three levels; a
// table without rowid beside it, and the row count a book keeps. With
// `large`, every 40th row has a name that takes overflow pages; with
// `freed`, a table dropped leaves its pages on the freelist.
void makeBook(const std::string& path, int rows, bool large = false, bool freed = false)
{
    sqlite3* raw = nullptr;
    // The ASSERT macros return from the function they stand in, so this helper has to be void, and
    // a failure here leaves the helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // 1,500 random bytes make 3,000 hex characters, more than a page of 1,024 bytes can hold. The
    // contents differ from run to run, so tests must compare a book with its own earlier state and
    // not with fixed text.
    const std::string name =
        large ? "CASE WHEN i % 40 = 0 THEN hex(randomblob(1500)) ELSE hex(randomblob(40)) END" : "hex(randomblob(40))";
    // The page size has to be set before the first table is created, because SQLite fixes it once
    // the database has content.
    std::string sql =
        "PRAGMA page_size = 1024;"
        "CREATE TABLE LIBRO (ID INTEGER PRIMARY KEY, NIF TEXT, NOMBRE TEXT, IMPORTE REAL);"
        "CREATE INDEX LIBRO_NIF ON LIBRO (NIF);"
        "CREATE TABLE OTRA (CLAVE TEXT PRIMARY KEY, VALOR TEXT) WITHOUT ROWID;"
        "INSERT INTO OTRA VALUES ('A', 'uno'), ('B', 'dos');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) + ")"
        " INSERT INTO LIBRO SELECT i, printf('N%08d', i), printf('NOMBRE %d %s', i, " + name + "), i * 1.5 FROM n;"
        "CREATE TABLE MSysRowCounts (TABLE_NAME TEXT COLLATE NOCASE PRIMARY KEY, ROW_COUNT INTEGER NOT NULL, "
        "SCHEMA_VERSION INTEGER NOT NULL);";
    // The table is filled before it is dropped, since an empty one would free hardly any pages for
    // the freelist.
    if (freed)
        sql += "CREATE TABLE BORRADA (A TEXT);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
               " INSERT INTO BORRADA SELECT hex(randomblob(30)) FROM n;"
               "DROP TABLE BORRADA;";
    // The count goes in last because it is stored with the schema version, which every CREATE or
    // DROP raises. Written before the DROP above, it would already be out of date.
    sql += "INSERT INTO MSysRowCounts SELECT 'LIBRO', " + std::to_string(rows) +
           ", schema_version FROM pragma_schema_version;";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

// Gives 0 when the table is not found; SQLite numbers its pages from 1, so that cannot be mistaken
// for a root. Callers ask before they damage the file, while the schema can still be trusted to
// name the right page.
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
    // The columns are joined into one string so that a row can be compared in one step. The join
    // would be NULL if any column were, but makeBook fills them all.
    sqlite3_prepare_v2(raw, scan ? "SELECT ID, NIF || NOMBRE || IMPORTE FROM LIBRO" : "SELECT ID, NIF || NOMBRE || IMPORTE FROM LIBRO WHERE ID = ?",
                       -1, &stmt, nullptr);
    if (scan) {
        // The loop ends at anything that is not a row, whether the end of the table or an error
        // from a damaged page, which is why a scan can come back short without saying so.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found[sqlite3_column_int64(stmt, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    } else {
        // Each lookup goes down the tree from the root by itself, so a damaged page costs only the
        // rows reached through it and the next rowid is tried all the same.
        for (int id = 1; id <= rows; ++id) {
            // SQLite refuses to bind to a statement that has been stepped and not reset. The reset
            // also repeats the error of a failed step, which is ignored so that an unreadable row
            // is simply left out.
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

// Measures the damaged file in three ways, by lookups, by a scan and by the rowids in its leaf
// pages, then repairs it and holds the result against them.
TEST(Maintenance, ARepairKeepsEveryRowThatCanStillBeReadAndTheOriginalAsItWas)
{
    constexpr int kRows = 3000;
    const fs::path folder = testsupport::tempRoot() / "damaged";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    const std::string kept = (folder / "LIBRO_ORIGINAL.MDB").string();
    makeBook(path, kRows);
    const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
    // Three interior pages mean a root and at least two below it, so that an interior page can be
    // damaged without losing the root.
    ASSERT_GE(pages.interior.size(), 3u) << "a tree of three levels";
    // A leaf a third of the way in, and the interior page below the root
    // that holds the last stretch of rows.
    testsupport::damageLeafAndInterior(path, pages, pages.leaves.size() / 3, pages.interior.size() - 1);
    // Everything to be compared later is read now, because the repair puts the rebuilt book under
    // the same path.
    const std::string damaged = bytesOf(path);
    const auto wanted = readable(path, kRows);
    const auto scanned = readable(path, kRows, true);
    // These two checks guard the test itself: without lost rows, and without a scan that falls
    // short of the lookups, a repair that merely copied what a scan reads could pass.
    ASSERT_LT(wanted.size(), static_cast<std::size_t>(kRows)) << "the damage takes rows";
    ASSERT_LT(scanned.size(), wanted.size()) << "a scan alone stops at the damage";
    const std::set<std::int64_t> inPages = testsupport::leafRowids(path, 4);

    db::RepairReport report;
    db::Error error;
    ASSERT_TRUE(db::repairDatabase(path, kept, report, error)) << error.description << " " << error.detail;
    EXPECT_TRUE(report.repaired);
    EXPECT_EQ(report.original, kept);
    EXPECT_TRUE(bytesOf(kept) == damaged) << "the damaged file is kept byte for byte";

    db::Database repaired;
    ASSERT_TRUE(repaired.open(path, {}, error)) << error.description;
    db::Recordset check;
    // The first row of integrity_check is "ok" when SQLite finds nothing wrong, and a description
    // of a problem otherwise.
    ASSERT_TRUE(repaired.openRecordset("PRAGMA integrity_check", check, error));
    EXPECT_EQ(check.field(0), runtime::Variant("ok"));
    repaired.close();
    const auto after = readable(path, kRows, true);
    // Rows that lookups could read are compared by content as well; for those found in the pages
    // only the rowids are known, so the next loop checks just that they are there.
    for (const auto& [id, row] : wanted) {
        ASSERT_TRUE(after.count(id)) << "row " << id << " read by a lookup is kept";
        EXPECT_EQ(after.at(id), row);
    }
    for (const std::int64_t id : inPages) EXPECT_TRUE(after.count(id)) << "row " << id << " of the pages is kept";
    EXPECT_GT(after.size(), wanted.size()) << "rows under the child the damage cut off come from the pages";

    // Indexed by name, so the checks do not depend on the order in which the report lists the
    // tables.
    std::map<std::string, db::RepairedTable> tables;
    for (const db::RepairedTable& t : report.tables) tables[t.table] = t;
    // The book has a third table, MSysRowCounts, and the report must not list it beside LIBRO and
    // OTRA.
    ASSERT_EQ(tables.size(), 2u) << "the kept counts are counted again, not copied";
    EXPECT_EQ(tables["LIBRO"].rows, static_cast<std::int64_t>(after.size()));
    // Rows from the pages are those no lookup could reach: with 2,400 rows read by lookups and
    // 2,900 in the rebuilt table, the report would have to say 500.
    EXPECT_EQ(tables["LIBRO"].fromPages, static_cast<std::int64_t>(after.size() - wanted.size()));
    EXPECT_TRUE(tables["LIBRO"].damaged);
    EXPECT_EQ(tables["OTRA"].rows, 2);
    EXPECT_FALSE(tables["OTRA"].damaged);
}

// Covers two cases in which the book must stay byte for byte as it was: nothing to repair, which
// counts as success, and no free name for the original, which is a failure.
TEST(Maintenance, AWholeFileIsLeftAloneAndAKeptNameInUseIsRefused)
{
    const fs::path folder = testsupport::tempRoot() / "whole";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    makeBook(path, 50);
    const std::string before = bytesOf(path);
    db::RepairReport report;
    db::Error error;
    // A true result does not mean that a repair took place; `repaired` tells the two apart, and
    // `original` stays empty when no copy was kept.
    ASSERT_TRUE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error));
    EXPECT_FALSE(report.repaired);
    EXPECT_TRUE(report.original.empty());
    EXPECT_FALSE(fs::exists(folder / "KEPT.MDB")) << "nothing to keep";
    EXPECT_TRUE(bytesOf(path) == before);

    // Damaged, but the name for the original is taken: nothing changes.
    const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
    // The first byte of a page gives its type, 0x0D for a table leaf. With this bit flipped it is
    // 0x4D, which is no type SQLite knows, so the page can no longer be read.
    testsupport::flipBits(path, pages.leaves.at(1), pages.pageSize, 0, 0x40);
    const std::string damaged = bytesOf(path);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // repair looks at the name.
    std::ofstream(folder / "KEPT.MDB") << "somebody's";
    EXPECT_FALSE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error));
    EXPECT_EQ(error.number, db::jet::DatabaseExists);
    EXPECT_TRUE(bytesOf(path) == damaged);
    EXPECT_EQ(bytesOf((folder / "KEPT.MDB").string()), "somebody's");
}

// The rows and the count a repair keeps, table by table of the book.
struct Kept {
    std::set<std::int64_t> rows;
    // Stays at -1 when there is no count for LIBRO, a value that no number of rows can equal by
    // chance.
    std::int64_t counted = -1;
    // True when the schema version stored with the count is the file's present one; a count stored
    // under another version does not hold.
    bool countHolds = false;
    bool whole = false;
};

// Reads the file through SQLite directly and not through the database layer, so the result does
// not depend on the code under test. The single statement pointer is finalized before each new
// prepare, as SQLite would otherwise keep the connection from closing.
Kept keptIn(const std::string& path)
{
    Kept kept;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT ID FROM LIBRO", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) kept.rows.insert(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(raw,
                       "SELECT ROW_COUNT, SCHEMA_VERSION = (SELECT schema_version FROM pragma_schema_version) "
                       "FROM MSysRowCounts WHERE TABLE_NAME = 'LIBRO'",
                       -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        kept.counted = sqlite3_column_int64(stmt, 0);
        kept.countHolds = sqlite3_column_int(stmt, 1) != 0;
    }
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr);
    // The text is read only if there is a row, since a null pointer could not be turned into a
    // string.
    kept.whole = sqlite3_step(stmt) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return kept;
}

// Damage of the kinds a failing disk or a stray write makes, over a book of
// 20,000 rows: several of them SQLite reads without an error, and only its
// integrity check sees them. Whatever the kind, the repair keeps at least
// every row that a scan of the file's table leaves finds, the count it
// leaves is the rebuilt table's, and the damaged file is kept as it was.
TEST(Maintenance, ARepairKeepsEveryRowTheLeavesStillHoldWhateverTheDamage)
{
    // Large enough for the damage below to find its pages: one kind takes the leaf at index 180,
    // and others step through the leaves by 41 or 97.
    constexpr int kRows = 20'000;
    struct Case {
        const char* what;
        // Passed on to makeBook: chains can be broken only in a book with large names, and a
        // freelist trunk exists only after a table was dropped.
        bool large, freed;
        // Runs on the finished book with the page map read beforehand. An ASSERT that fails inside
        // it leaves only this function, and the test goes on with the case.
        std::function<void(const std::string&, const testsupport::TablePages&)> damage;
    };
    const Case cases[] = {
        {"the schema's root points at a leaf", false, false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             // Takes the first leaf numbered 21 to 126. SQLite stores an integer up to 127 in a
             // single byte of a record. With a leaf as its root, the table seems to hold just that
             // page's rows, and reading it gives no error.
             const auto leaf = std::find_if(pages.leaves.begin(), pages.leaves.end(),
                                            [](std::uint32_t p) { return p > 20 && p < 127; });
             ASSERT_NE(leaf, pages.leaves.end());
             ASSERT_TRUE(testsupport::pointRootAt(path, "LIBRO", *leaf));
         }},
        {"child pointers of an interior page changed", false, false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             ASSERT_TRUE(testsupport::pointChildrenAtNeighbours(path, pages));
         }},
        {"cell pointers of leaves changed", false, false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             // A leaf has an 8-byte header and then 2-byte cell pointers, high byte first, so 8 +
             // 2 * c + 1 is the low byte of pointer c: offsets 9 and 15 here. Flipping the bits of
             // 0x06 moves a pointer by 2 or 6 bytes, and the cell is then read from the wrong
             // place.
             for (std::size_t l = 10; l < pages.leaves.size(); l += 97)
                 for (std::uint32_t c : {0u, 3u})
                     testsupport::flipBits(path, pages.leaves[l], pages.pageSize, 8 + 2 * c + 1, 0x06);
         }},
        {"a freelist trunk names pages in use", false, true,
         [](const std::string& path, const testsupport::TablePages& pages) {
             // Bytes 32 to 35 of the first page hold the number of the first freelist trunk page,
             // high byte first.
             const std::string head = testsupport::detail::readPage(path, 1, pages.pageSize);
             const std::uint32_t trunk = testsupport::detail::big(head, 32, 4);
             // Zero would mean an empty freelist, and page 1 holds the file header, so a real
             // trunk is page 2 or later.
             ASSERT_GE(trunk, 2u);
             // A trunk begins with the next trunk's number and a count, 4 bytes each, and the free
             // pages are listed from byte 8. The first four entries now name the leaves at indexes
             // 30, 80, 130 and 180, which are therefore both free and in use.
             for (std::uint32_t i = 0; i < 4; ++i)
                 testsupport::writeBig(path, std::uint64_t{trunk - 1} * pages.pageSize + 8 + 4 * i,
                                       pages.leaves.at(30 + 50 * i), 4);
         }},
        {"overflow chains broken", true, false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             int broken = 0;
             // Goes through every 41st leaf until six chains are broken, and the break below takes
             // no more than one chain from a leaf.
             for (std::size_t l = 3; l < pages.leaves.size() && broken < 6; l += 41)
                 for (const auto& chain : testsupport::overflowChains(path, pages.leaves[l], pages.pageSize)) {
                     // An overflow page starts with the number of the next one. This value lies
                     // far beyond the end of the file, so the rest of the row cannot be followed.
                     testsupport::writeBig(path, std::uint64_t{chain.front() - 1} * pages.pageSize, 0xFFFFFF00u, 4);
                     ++broken;
                     break;
                 }
             // If no leaf visited had a chain, the file would be undamaged and the case would
             // prove nothing.
             ASSERT_GT(broken, 0);
         }},
        {"zeros over pages after page 2", false, false,
         [](const std::string& path, const testsupport::TablePages& pages) {
             // Opening for both reading and writing keeps the contents; for writing alone, the
             // stream would empty the file first.
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Two page sizes in is the start of page 3, so the first two pages survive. With
             // pages of 1,024 bytes, the 200 wiped ones are 204,800 bytes.
             file.seekp(2 * static_cast<std::streamoff>(pages.pageSize));
             const std::string zeros(pages.pageSize * 200, '\0');
             file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Adds the kind of damage to every failure message in this turn, as the checks are the
        // same for all of them.
        SCOPED_TRACE(c.what);
        // A folder for each kind, because a repair refuses a name for the original that is already
        // in use.
        const fs::path folder = testsupport::tempRoot() / ("damages" + std::to_string(++n));
        fs::create_directories(folder);
        const std::string path = (folder / "LIBRO.MDB").string();
        const std::string kept = (folder / "LIBRO_ORIGINAL.MDB").string();
        makeBook(path, kRows, c.large, c.freed);
        const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
        ASSERT_GE(pages.interior.size(), 3u);
        c.damage(path, pages);
        const std::string damaged = bytesOf(path);
        // Collected after the damage, so rows it destroyed are not asked for, but before the
        // repair replaces the file.
        const std::set<std::int64_t> inPages = testsupport::leafRowids(path, 4);
        const std::size_t readByEngine = readable(path, kRows).size();

        db::RepairReport report;
        db::Error error;
        ASSERT_TRUE(db::repairDatabase(path, kept, report, error)) << error.description << " " << error.detail;
        ASSERT_TRUE(report.repaired) << "the integrity check finds the damage";
        EXPECT_TRUE(bytesOf(kept) == damaged) << "the damaged file is kept byte for byte";
        const Kept after = keptIn(path);
        EXPECT_TRUE(after.whole);
        // The missing rows are added up and reported as one figure, which spares thousands of
        // messages when a repair goes wrong.
        std::size_t missing = 0;
        for (const std::int64_t id : inPages) missing += after.rows.count(id) ? 0 : 1;
        EXPECT_EQ(missing, 0u) << "of " << inPages.size() << " rows in the leaves";
        EXPECT_GE(after.rows.size(), readByEngine);
        EXPECT_EQ(after.counted, static_cast<std::int64_t>(after.rows.size())) << "the count is the rebuilt table's";
        EXPECT_TRUE(after.countHolds);
        const auto libro = std::find_if(report.tables.begin(), report.tables.end(),
                                        [](const db::RepairedTable& t) { return t.table == "LIBRO"; });
        // Must stop the case if LIBRO is not in the report, since the next line reads through the
        // iterator.
        ASSERT_NE(libro, report.tables.end());
        EXPECT_EQ(libro->rows, static_cast<std::int64_t>(after.rows.size()));
    }
}

// A compaction keeps the counts that held, so that they hold in the new file.
TEST(Maintenance, ACompactionKeepsACountThatHoldsAndTheFilesPermissions)
{
    const fs::path folder = testsupport::tempRoot() / "compact";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    makeBook(path, 500);
    // Set explicitly so that the comparison at the end does not rest on the process's default
    // permissions.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    db::Error error;
    ASSERT_TRUE(db::compactDatabase(path, (folder / "C.MDB").string(), error)) << error.description;
    const Kept compacted = keptIn((folder / "C.MDB").string());
    EXPECT_EQ(compacted.counted, 500);
    // The right number is not enough: the version stored beside it has to match the new file's own
    // schema version, or the count would be of no use there.
    EXPECT_TRUE(compacted.countHolds);
    EXPECT_EQ(fs::status(folder / "C.MDB").permissions(), fs::status(path).permissions());
}

// The repair holds the file against every other process while it works,
// leaves the book with the permissions it had, and clears a rebuild of the
// same book that a crash left behind (and no other book's).
TEST(Maintenance, ARepairHoldsTheFileKeepsItsPermissionsAndClearsACrashedRebuild)
{
    const fs::path folder = testsupport::tempRoot() / "hygiene";
    fs::create_directories(folder);
    const std::string path = (folder / "LIBRO.MDB").string();
    makeBook(path, 3000);
    const testsupport::TablePages pages = testsupport::tablePages(path, rootOf(path, "LIBRO"));
    testsupport::flipBits(path, pages.leaves.at(2), pages.pageSize, 0, 0x40);
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(path, mode);
    const std::string damaged = bytesOf(path);

    // Another connection in the middle of a read: the repair waits, then
    // refuses, and changes nothing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // BEGIN alone takes no lock; the SELECT does, and the open transaction keeps it until the
    // COMMIT. It reads OTRA because the damaged leaf belongs to LIBRO and could make the read
    // fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM OTRA", nullptr, nullptr, nullptr), SQLITE_OK);
    db::RepairReport report;
    db::Error error;
    EXPECT_FALSE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error));
    EXPECT_EQ(error.number, db::jet::DatabaseInUse);
    EXPECT_FALSE(fs::exists(folder / "KEPT.MDB"));
    // Ends the read and gives up the lock, without which the second repair below would be refused
    // as well.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(bytesOf(path) == damaged);

    // Two leftovers carry this book's name, the rebuild and its journal, and must go; the third
    // begins with another book's name and must stay.
    std::ofstream(folder / "LIBRO.MDB.rebuild.Ab12Cd.tmp") << "left by a crash";
    std::ofstream(folder / "LIBRO.MDB.rebuild.Ab12Cd.tmp-journal") << "left by a crash";
    std::ofstream(folder / "OTRO.MDB.rebuild.Ef34Gh.tmp") << "another book's";
    // The same name for the original works now, because the refused attempt left no file under it.
    ASSERT_TRUE(db::repairDatabase(path, (folder / "KEPT.MDB").string(), report, error)) << error.description;
    EXPECT_TRUE(report.repaired);
    EXPECT_EQ(fs::status(path).permissions(), mode);
    EXPECT_FALSE(fs::exists(folder / "LIBRO.MDB.rebuild.Ab12Cd.tmp"));
    EXPECT_FALSE(fs::exists(folder / "LIBRO.MDB.rebuild.Ab12Cd.tmp-journal"));
    EXPECT_TRUE(fs::exists(folder / "OTRO.MDB.rebuild.Ef34Gh.tmp"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The full listing also shows that the repair leaves no working file of its own. It is sorted
    // first, as a directory is read in no fixed order.
    EXPECT_EQ(names, (std::vector<std::string>{"KEPT.MDB", "LIBRO.MDB", "OTRO.MDB.rebuild.Ef34Gh.tmp"}));
}

}  // namespace
