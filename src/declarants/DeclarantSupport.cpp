// The declarant classes' access to the global managers and the user database.
#include "declarants/DeclarantSupport.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "books/BookServices.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "runtime/Error.h"

namespace declarants::detail {
namespace {

// Gives the declarant code its managers, its open user database, a scoped transaction and bound
// statements, turning what goes wrong into exceptions. Missing managers and refused database calls
// leave as platform::Failure or through raiseFailure, so callers get references and results they
// need not test. A Transaction is meant to be a local of the calling function: any exit before
// commit, by return or by exception, reaches its destructor and rolls back.
[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

template <class T>
T& required(const std::shared_ptr<T>& object)
{
    if (!object) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *object;
}

}  // namespace

objects::clsgestorObjetos& dictionary() { return required(TQ340_MAIN::gobjGestorObjetos()); }
data::clsGestorConexSQL& generator() { return required(TQ340_MAIN::gobjGestorConexSQL()); }
data::clsInterfazAlmacDAO36& userStorage() { return required(TQ340_MAIN::globales().gobjBDEscritura); }
db::Database& open(data::clsInterfazAlmacDAO36& storage) { return required(storage.Dtb); }
std::int16_t revision() { return static_cast<std::int16_t>(books::bookServices().revision); }

runtime::Collection& instanceOf(const runtime::Collection& data, const std::string& object)
{
    // A missing key and an entry that holds no collection fail alike, so the returned reference is
    // bound to a real collection.
    const runtime::Variant* item = data.find(object);
    if (!item || !item->collectionPtr()) platform::raiseFailure(runtime::err::InvalidCall);
    return *item->collectionPtr();
}

Transaction::Transaction(db::Database& database) : m_database(database)
{
    db::Error error;
    // A refused begin throws out of the constructor, so no destructor runs and no rollback is sent
    // for a transaction that never started.
    if (!m_database.beginTrans(error)) raise(error);
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open) return;
    // The rollback error is dropped because the destructor may be running while another exception
    // unwinds.
    db::Error ignored;
    m_database.rollback(ignored);
}

bool Transaction::commit()
{
    db::Error error;
    if (m_database.commitTrans(error)) {
        m_open = false;
        return true;
    }
    // A refused commit leaves m_open true, so the destructor still rolls back as this exception
    // unwinds.
    raise(error);
}

// The table name is joined into the SQL text, since only the NIF is bound; callers must pass a
// fixed name, never user input.
bool rowExists(db::Database& database, const std::string& table, const std::string& nif)
{
    db::Statement statement;
    const auto rows =
        QLG_BAS::colConsultaDAO(&database, statement, "SELECT NIF FROM " + table + " WHERE NIF = ?", {runtime::Variant(nif)});
    if (!rows) platform::raiseFailure(runtime::err::InvalidCall);
    return rows->count() > 0;
}

std::vector<std::string> returnsOf(db::Database& database, const std::string& nif)
{
    db::Statement statement;
    const auto rows = QLG_BAS::colConsultaDAO(&database, statement,
                                              "SELECT IDENTIFICATIVO FROM DECLARACIONES WHERE NIF = ?",
                                              {runtime::Variant(nif)});
    // A null result means the query failed and raises; a NIF without returns gives an empty vector
    // instead.
    if (!rows) platform::raiseFailure(runtime::err::InvalidCall);
    std::vector<std::string> identifiers;
    for (const runtime::Variant& row : *rows) {
        const runtime::Variant* value = row.collectionPtr() ? row.collectionPtr()->find("IDENTIFICATIVO") : nullptr;
        // Rows whose identifier is absent, not a text or empty are left out.
        if (value && value->stringPtr() && !value->stringPtr()->empty()) identifiers.push_back(*value->stringPtr());
    }
    return identifiers;
}

void executeBound(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values)
{
    db::Error error;
    if (!QLG_BAS::booEjecutarEnlazado(database, sql, values, &error)) raise(error);
}

}  // namespace declarants::detail
