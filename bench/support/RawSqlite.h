// The raw SQLite connection of a benchmark's baseline, opened as the database
// layer opens its own for the same kind of work: the same open flags (no
// mutex: a connection is used by one thread), the same connection settings,
// and the locking and pragmas of a book or of the import's work copy. A
// baseline that takes locks or syncs the layer does not would make the layer
// look faster.
#pragma once

#include <sqlite3.h>

#include <string>

namespace benchsupport {

enum class RawUse {
    Read,     // a book or table read: read-only
    Write,    // a database opened shared, written
    Book,     // a return's book as its return holds it: writable, exclusive
    Scratch,  // the import's work copy: exclusive, no syncs, a 32 MB cache
};

class RawConnection {
public:
    // Aborts when the file cannot be opened; `create` makes a missing file.
    RawConnection(const std::string& path, RawUse use, bool create = false);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    sqlite3* get() const { return m_db; }
    operator sqlite3*() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace benchsupport
