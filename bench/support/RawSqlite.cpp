// Mirrors db::Database's open (src/platform/db/Database.cpp): when that
// changes its flags or settings, change these with it.
#include "RawSqlite.h"

#include <cstdio>
#include <cstdlib>

namespace benchsupport {

RawConnection::RawConnection(const std::string& path, RawUse use, bool create)
{
    // As the layer does before SQLite's first use: no count of its memory.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    const bool readOnly = use == RawUse::Read;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      (create && !readOnly ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: cannot open %s: %s\n", path.c_str(), sqlite3_errmsg(m_db));
        std::abort();
    }
    sqlite3_extended_result_codes(m_db, 1);
    int ignored = 0;
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    sqlite3_busy_timeout(m_db, 5000);
    // The layer's Jet functions are left out: no baseline's SQL calls them.
    if (use == RawUse::WriteExclusive || use == RawUse::Scratch)
        sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (use == RawUse::Scratch)
        sqlite3_exec(m_db, "PRAGMA synchronous = OFF; PRAGMA cache_size = -32768;", nullptr, nullptr, nullptr);
}

RawConnection::~RawConnection() { sqlite3_close_v2(m_db); }

}  // namespace benchsupport
