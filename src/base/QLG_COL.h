// Funciones generales de colecciones: emptying a keyed collection and asking
// whether a key is there. Keys are looked up upper-cased and trimmed, so a key
// stored with blanks around it is never found here. No routine shows a box.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Collection.h"

namespace QLG_COL {

// Removes every item; an absent (null) collection is left alone.
void VaciarColeccion(runtime::Collection* p_col);
void VaciarColeccion(const runtime::CollectionPtr& p_col);

// Probes the key by adding an empty item under it and removing it again: a
// refused addition means the key is there. The collection ends as it was.
bool booExisteClave(std::string_view p_strClave, runtime::Collection& p_col);
// An item (of any kind) can be read under the key (never by position).
bool booExisteElemento(std::string_view p_strClave, const runtime::Collection& p_col);
// The item under the key holds an object reference (a collection or Nothing
// counts as one), not a plain value.
bool booExisteObjeto(std::string_view p_strClave, const runtime::Collection& p_col);

}  // namespace QLG_COL
