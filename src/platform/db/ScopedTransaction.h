// A transaction that undoes itself unless committed: bulk work (imports,
// renumbering, generation) opens one, and any early return or failure leaves
// the database as it was. Nested inside another it is a savepoint.
#pragma once

#include "platform/db/JetError.h"

namespace db {

class Database;

class ScopedTransaction {
public:
    // Begins at once; isActive() tells whether it began (error says why not).
    ScopedTransaction(Database& database, Error& error);
    ~ScopedTransaction();  // rolls back when still active
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit(Error& error);
    bool rollback(Error& error);

private:
    Database& m_database;
    bool m_active = false;
};

// Several reads of a read-only connection under one shared lock: SQLite then
// takes the lock and checks the file's header once instead of once per
// statement. Ended when it goes out of scope, so the lock is not kept and no
// writer waits on it. On a writable or closed connection it does nothing (a
// writable one would take the write lock); a read that cannot begin one goes
// on without.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    bool isActive() const { return m_active; }

private:
    Database& m_database;
    bool m_active = false;
};

}  // namespace db
