// The self-undoing transaction of bulk work, and the read transaction of a
// loader.
#include "platform/db/ScopedTransaction.h"

#include "platform/db/Database.h"

namespace db {

ScopedTransaction::ScopedTransaction(Database& database, Error& error) : m_database(database)
{
    m_active = m_database.beginTrans(error);
}

ScopedTransaction::~ScopedTransaction()
{
    if (m_active) {
        Error ignored;
        m_database.rollback(ignored);
    }
}

bool ScopedTransaction::commit(Error& error)
{
    if (!m_active) return fail(error, jet::InvalidOperation);
    m_active = false;
    if (m_database.commitTrans(error)) return true;
    // A commit SQLite refused leaves the transaction open: undo it.
    Error ignored;
    m_database.rollback(ignored);
    return false;
}

bool ScopedTransaction::rollback(Error& error)
{
    if (!m_active) return fail(error, jet::InvalidOperation);
    m_active = false;
    return m_database.rollback(error);
}

ReadTransaction::ReadTransaction(Database& database) : m_database(database)
{
    if (!m_database.isOpen() || !m_database.isReadOnly()) return;
    Error ignored;
    m_active = m_database.beginTrans(ignored);
}

ReadTransaction::~ReadTransaction()
{
    if (!m_active) return;
    // Nothing was written: ending it either way only releases the lock.
    Error ignored;
    if (!m_database.commitTrans(ignored)) m_database.rollback(ignored);
}

}  // namespace db
