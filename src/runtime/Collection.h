// The system's keyed Collection: items of any kind kept in the order of
// addition, read by position from 1 or by an optional text key. Keys are unique
// and compare without regard to case (TextCase.h); a key is found through a
// hash index in constant time. Adding a present key fails with 457, a missing
// key with 5, a position beyond the count with 9. Held by shared reference
// (CollectionPtr) wherever the system passes a collection object around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Object.h"
#include "runtime/SameBytes.h"
#include "runtime/TextCase.h"
#include "runtime/Variant.h"

namespace runtime {

class Collection final : public Object {
    struct Entry {
        std::string key;  // first, so a key compare touches one cache line
        std::size_t hash = 0;
        bool hasKey = false;
        Variant value;
    };

public:
    // Where an item is: a number is always a 1-based position and a text always
    // a key, as in the system (so "1" is a key, never position 1).
    class Index {
    public:
        Index(std::int32_t position) : m_position(position) {}
        Index(std::string_view key) : m_key(key), m_isKey(true) {}
        Index(const char* key) : m_key(key ? key : ""), m_isKey(true) {}
        Index(const std::string& key) : m_key(key), m_isKey(true) {}
        bool isKey() const { return m_isKey; }
        std::int32_t position() const { return m_position; }
        std::string_view key() const { return m_key; }

    private:
        std::string_view m_key;
        std::int32_t m_position = 0;
        bool m_isKey = false;
    };

    Collection();
    ~Collection() override;
    Collection(Collection&& other) noexcept;
    Collection& operator=(Collection&& other) noexcept;
    // A collection is an object: copies share it through CollectionPtr. For a
    // second collection with the same items use clone().
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    static CollectionPtr create() { return std::make_shared<Collection>(); }
    // A new collection with the same items and keys (objects in it are shared).
    CollectionPtr clone() const;
    std::string typeName() const override { return "Collection"; }

    std::int32_t count() const { return static_cast<std::int32_t>(m_entries.size() - m_head); }
    bool isEmpty() const { return count() == 0; }
    // Room for `n` items in all without further allocation of the items and
    // key tables.
    void reserve(std::size_t n);

    // The hash the key index uses for `key`; callers that look the same key
    // up again and again may compute it once and pass it to the calls below.
    static std::size_t keyHash(std::string_view key);

    // ---- adding (457 for a present key; a missing before/after item fails as
    // item() does: 5 for a key, 9 for a position)
    bool add(Variant item, Error* error = nullptr);
    bool add(Variant item, std::string_view key, Error* error = nullptr);
    // The same with the key's keyHash() computed beforehand.
    bool add(Variant item, std::string_view key, std::size_t hash, Error* error = nullptr);
    // Inserted just before / just after the item at `where`.
    bool addBefore(const Index& where, Variant item, Error* error = nullptr);
    bool addBefore(const Index& where, Variant item, std::string_view key, Error* error = nullptr);
    bool addAfter(const Index& where, Variant item, Error* error = nullptr);
    bool addAfter(const Index& where, Variant item, std::string_view key, Error* error = nullptr);

    // ---- reading (5 for a missing key, 9 for a position out of 1..count) ----
    bool item(const Index& where, Variant& out, Error* error = nullptr) const;
    // The item itself, without copying; null when missing. Valid until the
    // collection changes.
    const Variant* find(const Index& where) const;
    // The item under `key`, whose keyHash() is `hash`; null when missing. When
    // `hint` (a 1-based position) holds that key, it is answered from there
    // without the index; any other hint just goes unused.
    const Variant* find(std::string_view key, std::size_t hash, std::int32_t hint = 0) const
    {
        // The hint answered here, inline: record readers ask by it for every value.
        if (hint >= 1 && static_cast<std::size_t>(hint) <= m_entries.size() - m_head) {
            const Entry& at = m_entries[m_head + static_cast<std::size_t>(hint) - 1];
            // Keys are unique, so the item holding an equal key is the one asked for.
            if (at.hasKey && at.hash == hash && sameKey(at.key, key)) return &at.value;
        }
        return findIndexed(key, hash);
    }
    bool contains(std::string_view key) const;
    // The 1-based position of the item under `key` (keyHash() `hash`), to
    // be given as the hint of later finds; 0 when missing.
    std::int32_t positionOf(std::string_view key, std::size_t hash) const;
    // The item at `position` (1-based) when it was added with exactly `key` (byte for
    // byte), whose keyHash() is `hash`; null otherwise.
    const Variant* findAt(std::int32_t position, std::string_view key, std::size_t hash) const
    {
        const Entry* entry = entryWithKey(position, key, hash);
        return entry ? &entry->value : nullptr;
    }
    // The item at `position` (1-based), whatever its key; null out of
    // 1..count. For a reader that knows the keys have not moved.
    const Variant* valueAt(std::int32_t position) const
    {
        if (position < 1 || position > count()) return nullptr;
        return &m_entries[m_head + static_cast<std::size_t>(position) - 1].value;
    }
    // The items at `positions` (1-based) into `out`, in order, null for one
    // out of 1..count: valueAt for each, the items looked at once for all.
    void valuesAt(std::span<const std::int32_t> positions, const Variant** out) const
    {
        const Entry* const first = m_entries.data() + m_head;
        const std::int32_t items = count();
        for (const std::int32_t position : positions)
            *out++ = position >= 1 && position <= items ? &first[position - 1].value : nullptr;
    }
    // The same item to be replaced in place, keeping its key and place.
    // Counts as a change (changes()).
    Variant* replaceable(std::int32_t position, std::string_view key, std::size_t hash)
    {
        Entry* entry = const_cast<Entry*>(entryWithKey(position, key, hash));
        if (!entry) return nullptr;
        ++m_changes;
        return &entry->value;
    }
    // The item under `key` (keyHash() `hash`) to be given a new value in
    // place: it keeps its position and the key as it was added, in the
    // spelling it was added with. `hint` as for find(). Null when missing;
    // counts as a change (changes()).
    Variant* replaceable(std::string_view key, std::size_t hash, std::int32_t hint = 0)
    {
        Variant* value = const_cast<Variant*>(find(key, hash, hint));
        if (value) ++m_changes;
        return value;
    }
    // The item at `where` replaced by `item`, in the same place and under the
    // same key (5 for a missing key, 9 for a position out of 1..count).
    bool replace(const Index& where, Variant item, Error* error = nullptr);
    // A number that grows with every change of the items, their keys or
    // their order, so a reader can tell that a view it took is out of date.
    std::uint64_t changes() const { return m_changes; }
    // A number no other collection of the run has had, given anew whenever
    // the items are replaced all at once (a move, clear()): with changes()
    // it tells a reader that the items it saw are the ones there, even when
    // another collection was later made at the same address and filled alike.
    std::uint64_t identity() const { return m_identity; }
    // A number that grows whenever an item is added or taken out, but not
    // when one is given a new value in place: the keys and places a reader
    // found hold while it stays the same.
    std::uint64_t keyChanges() const { return m_keyChanges; }
    // A number for the keys in order, alike for two collections whose keys
    // are alike place by place (without regard to case, as keys compare): a
    // reader that found the keys it needs at their places in one collection
    // finds them at the same places in another of the same shape() and
    // count(). Worked out again only after the keys changed; not for a
    // collection that other threads read meanwhile.
    std::uint64_t shape() const
    {
        if (m_shapeAtKeyChanges != m_keyChanges) workOutShape();
        return m_shape;
    }
    // The item at `position` (1-based) to be given a new value in place; null
    // out of 1..count. Counts as a change (changes()).
    Variant* replaceableAt(std::int32_t position)
    {
        if (position < 1 || position > count()) return nullptr;
        ++m_changes;
        return &m_entries[m_head + static_cast<std::size_t>(position) - 1].value;
    }
    // valueAt and replaceableAt of a position the caller found in 1..count
    // while keyChanges() has stayed as it was then, so that it still is: a
    // record plan's places, read and written a score of times a record,
    // without checking the position again (a debug build still checks it).
    const Variant& valueAtFound(std::int32_t position) const { return m_entries[foundIndex(position)].value; }
    Variant& replaceableAtFound(std::int32_t position)
    {
        ++m_changes;
        return m_entries[foundIndex(position)].value;
    }
    // Every item, in order, given a new value in place by `fill(index,
    // value)` (index 0 to count - 1) until fill returns false; true when
    // it took them all. Each item offered counts as a change (changes()),
    // as replaceableAt would count it; the items are looked at once for all.
    template <class Fill>
    bool refillInPlace(Fill&& fill)
    {
        Entry* const first = m_entries.data() + m_head;
        const std::int32_t items = count();
        std::int32_t offered = 0;
        bool all = true;
        for (; offered < items && all; ++offered) all = fill(offered, first[offered].value);
        m_changes += static_cast<std::uint64_t>(offered);
        return all;
    }
    // The key the item at `position` was added with; null for none.
    const std::string* keyAt(std::int32_t position) const;

    // ---- removing (later items move up one position) -----------------------
    bool remove(const Index& where, Error* error = nullptr);
    void clear();

    // ---- walking in order (For Each); do not change the collection meanwhile
    class const_iterator {
    public:
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        using reference = const Variant&;
        using pointer = const Variant*;
        using iterator_category = std::forward_iterator_tag;
        const_iterator() = default;
        reference operator*() const { return m_at->value; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_at;
            return old;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        friend class Collection;
        explicit const_iterator(const Entry* at) : m_at(at) {}
        const Entry* m_at = nullptr;
    };
    const_iterator begin() const;
    const_iterator end() const;

private:
    class KeyIndex;

    std::size_t foundIndex([[maybe_unused]] std::int32_t position) const
    {
#ifndef NDEBUG
        if (position < 1 || position > count()) std::abort();
#endif
        return m_head + static_cast<std::size_t>(position) - 1;
    }

    const Entry* entryWithKey(std::int32_t position, std::string_view key, std::size_t hash) const
    {
        if (position < 1 || position > count()) return nullptr;
        const Entry& entry = m_entries[m_head + static_cast<std::size_t>(position) - 1];
        if (!entry.hasKey || entry.hash != hash || entry.key.size() != key.size()) return nullptr;
        return sameBytes(entry.key.data(), key.data(), key.size()) ? &entry : nullptr;
    }
    // Keys equal without regard to case; those spelled alike (nearly every
    // lookup) are told without folding.
    static bool sameKey(std::string_view kept, std::string_view asked)
    {
        return kept.size() == asked.size() &&
               (sameBytes(kept.data(), asked.data(), kept.size()) || equalsNoCase(kept, asked));
    }
    const Variant* findIndexed(std::string_view key, std::size_t hash) const;
    bool insertAt(std::size_t offset, Variant&& item, const std::string_view* key, std::size_t hash, Error* error);
    const Entry* entryAt(const Index& where, Error* error) const;
    bool locate(const Index& where, std::size_t& offset, Error* error) const;
    void removeAt(std::size_t offset);

    // The items in order, one after the other: m_entries[m_head .. end).
    // Removing the first item only advances m_head, so emptying from the
    // front stays linear; the entries before it are spent.
    std::vector<Entry> m_entries;
    std::size_t m_head = 0;
    std::unique_ptr<KeyIndex> m_keys;
    std::uint64_t m_changes = 0;
    std::uint64_t m_keyChanges = 0;
    static std::uint64_t freshIdentity();
    std::uint64_t m_identity = freshIdentity();
    void workOutShape() const;
    mutable std::uint64_t m_shape = 0;
    mutable std::uint64_t m_shapeAtKeyChanges = ~std::uint64_t{0};  // the keyChanges() m_shape is of
};

}  // namespace runtime
