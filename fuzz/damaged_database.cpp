// Opening, checking and repairing a damaged database file: the input is the
// file a crash left half-written. It is opened, its tables, definitions,
// stored queries and rows are read, and it is repaired; a repair that reports
// success must leave a file that opens and passes the integrity check.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Maintenance.h"

namespace fs = std::filesystem;

namespace {

void readEverything(db::Database& database)
{
    db::Error error;
    std::vector<std::string> names;
    if (database.tableNames(names, error)) {
        for (const std::string& name : names) {
            db::TableDef table;
            database.tableDef(name, table, error);
            db::Recordset rows;
            if (database.openRecordset("SELECT * FROM " + db::quoteSqlName(name), rows, error,
                                       db::RecordsetType::ForwardOnly)) {
                for (int row = 0; row < 50 && !rows.isEOF(); ++row) {
                    for (int field = 0; field < rows.fieldCount(); ++field) {
                        runtime::Variant value;
                        rows.value(field, value, error);
                    }
                    if (!rows.moveNext(error)) break;
                }
            }
        }
    }
    std::vector<std::string> queries;
    if (database.queryNames(queries, error)) {
        for (const std::string& name : queries) {
            db::QueryDef query;
            database.queryDef(name, query, error);
        }
    }
}

bool healthy(const std::string& path)
{
    db::Database database;
    db::Error error;
    if (!database.open(path, db::OpenOptions{}, error)) return false;
    db::Recordset check;
    std::string first;
    return database.openRecordset("PRAGMA integrity_check", check, error, db::RecordsetType::Snapshot) &&
           check.recordCount() == 1 && check.text(0, first) && first == "ok";
}

std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = fuzzsupport::tempFolder();
    fuzzsupport::clearFolder(folder);
    const std::string path = folder + "/D340_2014.MDB";
    if (!fuzzsupport::writeFile(path, fuzzsupport::text(data, size))) return 0;

    {
        db::Database database;
        db::Error error;
        if (database.open(path, db::OpenOptions{false, true}, error)) readEverything(database);
    }
    // The proof a restore asks of a database: a file it calls whole needs no
    // rebuild, and one it refuses says why.
    std::vector<std::string> tables;
    std::string problem;
    const bool whole = db::checkDatabaseFile(path, tables, problem);
    if (!whole && problem.empty()) std::abort();
    db::Error error;
    db::RepairReport report;
    // Relative names in a damaged schema would land in the folder the
    // program works in: for the repair that is the scratch folder, where the
    // check below sees them.
    const std::string kept = path + ".ORIGINAL";
    const std::string before = bytesOf(path);
    const std::string previous = fs::current_path().string();
    fs::current_path(folder);
    const bool done = db::repairDatabase(path, kept, report, error);
    fs::current_path(previous);
    if (done && report.repaired && !healthy(path)) std::abort();
    if (whole && report.repaired) std::abort();
    // A rebuild keeps the damaged file as it came; a repair that made none
    // keeps nothing.
    if (done && report.repaired && bytesOf(kept) != before) std::abort();
    if (!report.repaired && fs::exists(kept)) std::abort();
    // Repair works on the one file: nothing else is left beside it but the
    // engine's own journal files of that file and the kept original.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("D340_2014.MDB", 0) != 0) std::abort();
    }
    return 0;
}
