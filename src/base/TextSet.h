// A set of distinct texts that only grows, for counting what is distinct in
// very long runs (the counterpart identifiers of an official file): the
// texts are kept one after the other in one buffer and found through a flat
// table of their hashes, so a million of them cost two allocations that
// grow, not a million.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/HugePageAllocator.h"

namespace base {

class TextSet {
public:
    // True when the text was not in the set yet (it is now). Texts compare
    // byte for byte; each is shorter than 4 GB.
    bool insert(std::string_view text) { return insert(text, hashOf(text)); }
    bool contains(std::string_view text) const;
    // Asks for the memory where the text would be found, for a caller that
    // knows a text it will insert a little later: in a long run, the table is
    // far larger than the caches.
    void prefetch(std::string_view text) const { prefetch(hashOf(text)); }
    // The same two for a text whose hashOf() was worked out before, where
    // there was time for it (on another thread).
    static std::uint32_t hashOf(std::string_view text);
    bool insert(std::string_view text, std::uint32_t hash);
    void prefetch(std::uint32_t hash) const;
    std::size_t size() const { return m_count; }
    // Makes room for `count` texts in all, so that inserting up to that many
    // never moves the table; the bytes are left to grow as they come.
    void reserve(std::size_t count);
    void clear();

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t size = 0;  // the text's length + 1; 0 for a free slot
        std::uint64_t at = 0;    // where its bytes start in m_bytes
    };
    std::size_t probe(std::string_view text, std::uint32_t hash) const;
    void grow();
    void rehash(std::size_t slots);

    std::vector<Slot, HugePageAllocator<Slot>> m_slots;  // a power of two, at most half used
    std::string m_bytes;
    std::size_t m_count = 0;
};

}  // namespace base
