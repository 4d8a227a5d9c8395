// The columns of one paged list, read from the definition table by list
// name: the definitions in position order (keyed by their field when it is
// not blank), the key columns, the sum of the widths of the columns that
// reach the list and the list name. Headings are in the language given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/clsControlLista.h"
#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace lists {

class ListDefinitions {
public:
    // The definitions of the list from the table ("DefGListas" by default) of
    // the database, headings from "dgTexto" + the suffix ("CAS" or "EUS").
    // Null after a failure, which is shown (its description, OK, the
    // program's title): no database, no such table, no row for the name, a
    // width or length that is not a number, two rows with one field. Key
    // columns are appended to p_colClaves as they are met.
    static runtime::CollectionPtr colLeerDefinicion(db::Database* p_Dtb, const std::string& p_strNombre,
                                                    const std::string& p_strTabla, const std::string& p_strSufijo,
                                                    runtime::Collection& p_colClaves);

    // The definition at a 1-based position of the collection, or null.
    static const clsControlLista* at(const runtime::Collection* p_Definicion, std::int32_t p_lngPosicion);
    // The first definition of that field (exact text), or null.
    static const clsControlLista* byField(const runtime::Collection* p_Definicion, const std::string& p_strCampo);
    // Every definition, in order.
    static std::vector<const clsControlLista*> all(const runtime::Collection* p_Definicion);
};

// The list-view alignment of a letter: "I" 0 left, "D" 1 right, anything
// else (lower case too) 2 centre.
std::int32_t lngAlinearColumna(const std::string& p_strAlineacion);

// True when the text is empty or only blanks.
bool booVacio(const std::string& p_strTexto);

}  // namespace lists
