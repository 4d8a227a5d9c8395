// Compacting and repairing a database file, the engine's CompactDatabase and
// RepairDatabase: both work on a closed file and hold it exclusively while
// they run, so nobody can open it halfway through.
#pragma once

#include <string>
#include <vector>

#include "platform/db/JetError.h"

namespace db {

// Compacts `source` into a new file `target` (VACUUM INTO). 3204 when the
// target exists; 3356/3045 when the source is open elsewhere.
bool compactDatabase(const std::string& source, const std::string& target, Error& error);

// Whether a closed file is a whole database, by SQLite's own integrity check:
// false with the first fault the check names (or why the file would not
// open) in `problem`; true with the names of its tables in `tables`.
bool checkDatabaseFile(const std::string& path, std::vector<std::string>& tables, std::string& problem);

// Repairs a file in place: an integrity check, and when it finds damage a
// rebuild of every readable row into a new file that then replaces the old
// one. `repaired` (when given) tells whether a rebuild was made.
bool repairDatabase(const std::string& path, Error& error, bool* repaired = nullptr);

}  // namespace db
