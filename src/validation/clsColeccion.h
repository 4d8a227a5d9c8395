// A keyed collection that also answers the key at a position and the
// position of a key. Keys compare without regard to case; a repeated key is
// refused silently. Positions stay true after removals.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsColeccion : public runtime::Object {
public:
    using Index = runtime::Collection::Index;

    std::string typeName() const override { return "clsColeccion"; }

    // A blank key adds the item without one.
    void Add(runtime::Variant p_varItem, std::string_view p_strClave = "");
    // Removes the item of that key or position; nothing when there is none.
    void Remove(const Index& p_varClave);
    // The item, or Empty when there is none.
    runtime::Variant Item(const Index& p_varClave) const;
    // The key at the position; "" for none or an item without key.
    std::string strClave(std::int32_t p_lngIndice) const;
    // The position of the key; 0 when it is not present.
    std::int32_t lngIndice(std::string_view p_strClave) const;
    std::int32_t lngCount() const { return m_items ? m_items->count() : 0; }
    void Clear();

    // Walking the items in order (the enumerator of the class).
    runtime::Collection::const_iterator begin() const;
    runtime::Collection::const_iterator end() const;

private:
    bool locate(const Index& where, std::int32_t& position) const;

    runtime::CollectionPtr m_items;
    runtime::CollectionPtr m_positions;  // key -> position, kept up to date
};

}  // namespace validation
