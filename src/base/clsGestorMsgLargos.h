// Code tables of the reference database (codes with Castilian and Basque
// texts) loaded in the order of their codes or of their ORDEN column, handed
// over as the object's own rows or converted into code-list entries under
// "K_" + code. A load that fails keeps the rows of the last good load.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace db {
class Database;
}

// The reference database every code-table load reads from: the application
// shell sets it once its read-only connection is open, and clears it at
// shut-down. Not owned.
void setReferenceDatabase(db::Database* database);
db::Database* referenceDatabase();

class clsGestorMsgLargos {
public:
    clsGestorMsgLargos();

    void Cargar(const std::string& p_strTabla, runtime::CollectionPtr& p_colLista, bool p_booConvertir);
    void CargarOrdenado(const std::string& p_strTabla, runtime::CollectionPtr& p_colLista, bool p_booConvertir);

private:
    void load(const char* title, const std::string& table, const char* orderColumn,
              runtime::CollectionPtr& list, bool convert);
    runtime::CollectionPtr colConvertir();

    runtime::CollectionPtr m_rows;
};
