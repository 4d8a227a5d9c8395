// Keyed items looked up in collection after collection of the same shape (the
// parts of record after record): the place each key last held on this thread
// is looked at first, and the index only when the key is not there. The
// answer is always the item find() gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Collection.h"

namespace runtime {

// The item under `key` (keyHash() `hash`), as Collection::find gives it.
inline const Variant* findWhereItWas(const Collection& p_col, std::string_view p_key, std::size_t p_hash)
{
    // One place for each of a few hashes (a key whose hash shares it takes it
    // over), plain values so that each thread's copy costs no guard.
    struct Place {
        std::size_t hash;
        std::int32_t position;  // 0: none yet
    };
    static thread_local std::array<Place, 16> places{};
    Place& place = places[p_hash % places.size()];
    // The key added exactly so at that place is the one item find() would find.
    if (place.hash == p_hash)
        if (const Variant* there = p_col.findAt(place.position, p_key, p_hash)) return there;
    const Variant* found = p_col.find(p_key, p_hash);
    if (!found) return nullptr;
    place.hash = p_hash;
    place.position = p_col.positionOf(p_key, p_hash);
    return found;
}

}  // namespace runtime
