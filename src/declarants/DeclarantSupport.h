// What the declarant classes share: the global managers they reach, the
// user database, a transaction that rolls back unless committed, and the few
// statements over the declarant tables, every value bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace db {
class Database;
}
namespace data {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace data
namespace objects {
class clsgestorObjetos;
}

namespace declarants {

inline constexpr const char* kObjetoDeclarante = "DECLARANTE";

namespace detail {

// The global managers; a missing one is the failure "object not set".
objects::clsgestorObjetos& dictionary();
data::clsGestorConexSQL& generator();
data::clsInterfazAlmacDAO36& userStorage();
db::Database& open(data::clsInterfazAlmacDAO36& storage);
std::int16_t revision();

// The instance under the object's name; a missing one is a failure.
runtime::Collection& instanceOf(const runtime::Collection& data, const std::string& object = kObjetoDeclarante);

// Begun on construction; rolled back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(db::Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // False (after a box) when the engine refuses; the work is then rolled back.
    bool commit();

private:
    db::Database& m_database;
    bool m_open = false;
};

// Whether the table (PERSONAS or DECLARANTES) holds the NIF.
bool rowExists(db::Database& database, const std::string& table, const std::string& nif);
// The identifiers of the declarant's returns.
std::vector<std::string> returnsOf(db::Database& database, const std::string& nif);
// Runs the statement with its values bound; a refusal is a failure.
void executeBound(db::Database& database, const std::string& sql, const std::vector<runtime::Variant>& values);

}  // namespace detail
}  // namespace declarants
