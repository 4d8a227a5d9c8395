// Compacting and repairing a database file, the engine's CompactDatabase and
// RepairDatabase: both work on a closed file and hold it exclusively while
// they run, so nobody can open it halfway through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/JetError.h"

namespace db {

// Compacts `source` into a new file `target` (VACUUM INTO), with the
// source's permissions and owner and the row counts that held in it. 3204
// when the target exists; 3356/3045 when the source is open elsewhere.
bool compactDatabase(const std::string& source, const std::string& target, Error& error);

// Whether a closed file is a whole database, by SQLite's own integrity check:
// false with the first fault the check names (or why the file would not
// open) in `problem`; true with the names of its tables in `tables`.
bool checkDatabaseFile(const std::string& path, std::vector<std::string>& tables, std::string& problem);

// What a repair kept of one table: the rows copied into the new file, and
// whether the engine's reading of it met damage. Rows may be lost all the
// same: damage the engine reads without an error (a tree that no longer
// reaches some of its pages) shows only in the integrity check.
struct RepairedTable {
    std::string table;
    std::int64_t rows = 0;
    bool damaged = false;
    std::int64_t fromPages = 0;  // of `rows`, those found in pages the engine did not reach
};

struct RepairReport {
    bool repaired = false;  // a rebuild was made and took the file's place
    std::string original;   // where the damaged file was kept
    std::vector<RepairedTable> tables;
};

// Repairs a file in place: an integrity check, and when it finds damage a
// rebuild of every row that can still be read, through the engine or from
// the table pages of the file, into a new file that then takes the old
// one's place, with its permissions and owner. Row counts the file keeps
// (MSysRowCounts) are taken anew from the rebuilt tables. The old file is kept, unchanged, as
// `keepOriginalAs` (3204 when that name is taken). A repair that fails
// leaves the file as it was and keeps nothing.
bool repairDatabase(const std::string& path, const std::string& keepOriginalAs, RepairReport& report, Error& error);

}  // namespace db
