// The flags and settings come from the database layer itself; the pragmas
// are those its openers set for each kind of work.
#include "RawSqlite.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/Database.h"

namespace benchsupport {

RawConnection::RawConnection(const std::string& path, RawUse use, bool create)
{
    db::configureLibrary();
    const bool readOnly = use == RawUse::Read;
    const int flags = db::connectionOpenFlags(readOnly) | (create && !readOnly ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: cannot open %s: %s\n", path.c_str(), sqlite3_errmsg(m_db));
        std::abort();
    }
    // The layer's Jet functions are left out: no baseline's SQL calls them.
    db::applyConnectionSettings(m_db);
    // As the layer holds a file it opened exclusive.
    if (use == RawUse::Book || use == RawUse::Scratch)
        sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    // As the import sets its work copy.
    if (use == RawUse::Scratch)
        sqlite3_exec(m_db, "PRAGMA synchronous = OFF; PRAGMA cache_size = -32768;", nullptr, nullptr, nullptr);
}

RawConnection::~RawConnection() { sqlite3_close_v2(m_db); }

}  // namespace benchsupport
