// Funciones generales de colecciones.
#include "base/QLG_COL.h"

#include "runtime/Text.h"

namespace QLG_COL {

// Empties collections and answers questions about their keys. The tests pass the key through the
// same trimming and upper-casing first, so " ab " and "AB" ask for the same item.
void VaciarColeccion(runtime::Collection* p_col)
{
    if (p_col) p_col->clear();
}

void VaciarColeccion(const runtime::CollectionPtr& p_col) { VaciarColeccion(p_col.get()); }

bool booExisteClave(std::string_view p_strClave, runtime::Collection& p_col)
{
    const std::string key = runtime::trimUpper(p_strClave);
    if (!p_col.add(runtime::Variant(std::string()), key)) return true;
    // The probe item went in last, so the count is its position.
    p_col.remove(p_col.count());
    return false;
}

bool booExisteElemento(std::string_view p_strClave, const runtime::Collection& p_col)
{
    const std::string key = runtime::trimUpper(p_strClave);
    return p_col.find(runtime::Collection::Index(std::string_view(key))) != nullptr;
}

bool booExisteObjeto(std::string_view p_strClave, const runtime::Collection& p_col)
{
    const std::string key = runtime::trimUpper(p_strClave);
    const runtime::Variant* item = p_col.find(runtime::Collection::Index(std::string_view(key)));
    // An absent key gives a null pointer, which has to be tested before the item is asked for its
    // kind.
    return item && item->isObject();
}

}  // namespace QLG_COL
