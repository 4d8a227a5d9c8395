// The keyed Collection. Items live one after the other in a vector, in
// order; the hash index maps each key to its item's place in that vector, so
// a key found gives its position at once. The index compares keys without
// regard to case.
#include "runtime/Collection.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <type_traits>
#include <utility>

#include "runtime/TextCase.h"

namespace runtime {

// Open addressing with linear probing over (hash, place) pairs, at most half
// full; a removal shifts the following run back instead of leaving tombstones,
// so lookups stay short however many keys come and go. A place is an index
// into the collection's vector of entries.
class Collection::KeyIndex {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t find(const std::vector<Entry>& entries, std::string_view key, std::size_t hash) const
    {
        if (m_size == 0) return kNone;
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_table[i];
            if (slot.place == kNone) return kNone;
            if (slot.hash == hash && sameKey(entries[slot.place].key, key)) return slot.place;
        }
    }

    // Room for `n` keys without growing.
    void reserve(std::size_t n)
    {
        while (n * 2 > m_table.size()) grow();
    }

    // Room for one key more, so that the next insert cannot fail.
    void prepareInsert()
    {
        if ((m_size + 1) * 2 > m_table.size()) grow();
    }

    // The key must be absent.
    void insert(std::size_t hash, std::size_t place)
    {
        if ((m_size + 1) * 2 > m_table.size()) grow();
        std::size_t i = hash & m_mask;
        while (m_table[i].place != kNone) i = (i + 1) & m_mask;
        m_table[i] = Slot{hash, place};
        ++m_size;
    }

    void erase(std::size_t hash, std::size_t place)
    {
        std::size_t i = slotOf(hash, place);
        // Move back every later slot of the run that may sit at i.
        for (std::size_t j = (i + 1) & m_mask; m_table[j].place != kNone; j = (j + 1) & m_mask) {
            const std::size_t home = m_table[j].hash & m_mask;
            const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                m_table[i] = m_table[j];
                i = j;
            }
        }
        m_table[i] = Slot{};
        --m_size;
    }

    // The key at `from` has moved to `to`; no other key may be at `to`.
    void move(std::size_t hash, std::size_t from, std::size_t to) { m_table[slotOf(hash, from)].place = to; }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t place = kNone;
    };

    std::size_t slotOf(std::size_t hash, std::size_t place) const
    {
        std::size_t i = hash & m_mask;
        while (m_table[i].place != place) i = (i + 1) & m_mask;
        return i;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(m_table);
        m_table.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_mask = m_table.size() - 1;
        for (const Slot& slot : old) {
            if (slot.place == kNone) continue;
            std::size_t i = slot.hash & m_mask;
            while (m_table[i].place != kNone) i = (i + 1) & m_mask;
            m_table[i] = slot;
        }
    }

    std::vector<Slot> m_table;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

Collection::Collection() = default;
Collection::~Collection() = default;

std::uint64_t Collection::freshIdentity()
{
    // Taken in blocks, so that threads making collections record after
    // record do not all touch one counter; 0 is never given.
    constexpr std::uint64_t kBlock = 4096;
    static std::atomic<std::uint64_t> taken{0};
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        next = taken.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock - 1;
    }
    return next++;
}

Collection::Collection(Collection&& other) noexcept
    : m_entries(std::move(other.m_entries)),
      m_head(other.m_head),
      m_keys(std::move(other.m_keys)),
      m_changes(other.m_changes + 1),
      m_keyChanges(other.m_keyChanges + 1)
{
    other.clear();
}

Collection& Collection::operator=(Collection&& other) noexcept
{
    if (this != &other) {
        m_entries = std::move(other.m_entries);
        m_head = other.m_head;
        m_keys = std::move(other.m_keys);
        m_changes = std::max(m_changes, other.m_changes) + 1;
        m_keyChanges = std::max(m_keyChanges, other.m_keyChanges) + 1;
        m_identity = freshIdentity();
        other.clear();
    }
    return *this;
}

CollectionPtr Collection::clone() const
{
    // The items copied as they stand, in one go. Their index goes with them
    // when they start at the first place of the storage, where the index's
    // places count from; otherwise their keys, unique already, are put in
    // the copy's index without being looked for.
    auto copy = create();
    copy->m_entries.assign(m_entries.begin() + static_cast<std::ptrdiff_t>(m_head), m_entries.end());
    if (m_keys && m_head == 0) {
        copy->m_keys = std::make_unique<KeyIndex>(*m_keys);
    } else if (m_keys) {
        copy->m_keys = std::make_unique<KeyIndex>();
        copy->m_keys->reserve(copy->m_entries.size());
        for (std::size_t place = 0; place < copy->m_entries.size(); ++place)
            if (copy->m_entries[place].hasKey) copy->m_keys->insert(copy->m_entries[place].hash, place);
    }
    // As many changes as adding the items one by one counts.
    copy->m_changes = copy->m_keyChanges = copy->m_entries.size();
    return copy;
}

void Collection::reserve(std::size_t n)
{
    const std::size_t held = m_entries.size() - m_head;
    if (n <= held) return;
    m_entries.reserve(m_entries.size() + (n - held));
    if (m_keys) m_keys->reserve(n);
}

std::size_t Collection::keyHash(std::string_view key)
{
    return hashNoCase(key);
}

bool Collection::add(Variant item, Error* error)
{
    return insertAt(m_entries.size() - m_head, std::move(item), nullptr, 0, error);
}

bool Collection::add(Variant item, std::string_view key, Error* error)
{
    return insertAt(m_entries.size() - m_head, std::move(item), &key, hashNoCase(key), error);
}

bool Collection::add(Variant item, std::string_view key, std::size_t hash, Error* error)
{
    return insertAt(m_entries.size() - m_head, std::move(item), &key, hash, error);
}

bool Collection::addBefore(const Index& where, Variant item, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset, std::move(item), nullptr, 0, error);
}

bool Collection::addBefore(const Index& where, Variant item, std::string_view key, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset, std::move(item), &key, hashNoCase(key), error);
}

bool Collection::addAfter(const Index& where, Variant item, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset + 1, std::move(item), nullptr, 0, error);
}

bool Collection::addAfter(const Index& where, Variant item, std::string_view key, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset + 1, std::move(item), &key, hashNoCase(key), error);
}

bool Collection::item(const Index& where, Variant& out, Error* error) const
{
    const Entry* entry = entryAt(where, error);
    if (!entry) return false;
    out = entry->value;
    return true;
}

bool Collection::replace(const Index& where, Variant item, Error* error)
{
    const Entry* found = entryAt(where, error);
    if (!found) return false;
    ++m_changes;
    // The old item ends last, once the new one is in its place.
    Variant gone = std::exchange(const_cast<Entry*>(found)->value, std::move(item));
    return true;
}

const Variant* Collection::find(const Index& where) const
{
    const Entry* entry = entryAt(where, nullptr);
    return entry ? &entry->value : nullptr;
}

const Variant* Collection::findIndexed(std::string_view key, std::size_t hash) const
{
    if (!m_keys) return nullptr;
    const std::size_t place = m_keys->find(m_entries, key, hash);
    return place == KeyIndex::kNone ? nullptr : &m_entries[place].value;
}

std::int32_t Collection::positionOf(std::string_view key, std::size_t hash) const
{
    if (!m_keys) return 0;
    const std::size_t place = m_keys->find(m_entries, key, hash);
    return place == KeyIndex::kNone ? 0 : static_cast<std::int32_t>(place - m_head + 1);
}

bool Collection::contains(std::string_view key) const
{
    return m_keys && m_keys->find(m_entries, key, hashNoCase(key)) != KeyIndex::kNone;
}

const std::string* Collection::keyAt(std::int32_t position) const
{
    if (position < 1 || position > count()) return nullptr;
    const Entry& entry = m_entries[m_head + static_cast<std::size_t>(position) - 1];
    return entry.hasKey ? &entry.key : nullptr;
}

bool Collection::remove(const Index& where, Error* error)
{
    std::size_t offset = 0;
    if (!locate(where, offset, error)) return false;
    removeAt(offset);
    return true;
}

void Collection::clear()
{
    ++m_changes;
    ++m_keyChanges;
    m_identity = freshIdentity();
    // The items end after the collection is empty, as a removal leaves it.
    std::vector<Entry> gone = std::move(m_entries);
    m_entries = std::vector<Entry>();
    m_head = 0;
    m_keys.reset();
}

Collection::const_iterator Collection::begin() const
{
    return const_iterator(m_entries.data() + m_head);
}

Collection::const_iterator Collection::end() const
{
    return const_iterator(m_entries.data() + m_entries.size());
}

// ---- internals -------------------------------------------------------------

const Collection::Entry* Collection::entryAt(const Index& where, Error* error) const
{
    if (where.isKey()) {
        const std::size_t place =
            m_keys ? m_keys->find(m_entries, where.key(), hashNoCase(where.key())) : KeyIndex::kNone;
        if (place == KeyIndex::kNone) {
            fail(error, err::InvalidCall);
            return nullptr;
        }
        return &m_entries[place];
    }
    if (where.position() < 1 || where.position() > count()) {
        fail(error, err::SubscriptOutOfRange);
        return nullptr;
    }
    return &m_entries[m_head + static_cast<std::size_t>(where.position()) - 1];
}

bool Collection::locate(const Index& where, std::size_t& offset, Error* error) const
{
    if (where.isKey()) {
        const std::size_t place =
            m_keys ? m_keys->find(m_entries, where.key(), hashNoCase(where.key())) : KeyIndex::kNone;
        if (place == KeyIndex::kNone) return fail(error, err::InvalidCall);
        offset = place - m_head;
        return true;
    }
    if (where.position() < 1 || where.position() > count()) return fail(error, err::SubscriptOutOfRange);
    offset = static_cast<std::size_t>(where.position()) - 1;
    return true;
}

bool Collection::insertAt(std::size_t offset, Variant&& item, const std::string_view* key, std::size_t hash,
                          Error* error)
{
    // Entries move when the vector grows or an item is put in or taken out
    // before them; moving must not fail halfway.
    static_assert(std::is_nothrow_move_constructible_v<Entry> && std::is_nothrow_move_assignable_v<Entry>);
    if (count() == INT32_MAX) return fail(error, err::Overflow);
    if (key) {
        if (!m_keys) m_keys = std::make_unique<KeyIndex>();
        if (m_keys->find(m_entries, *key, hash) != KeyIndex::kNone) return fail(error, err::KeyAlreadyAssociated);
    }
    // Room first, so that nothing below can fail halfway (entries move
    // without failing).
    const bool inFront = offset == 0 && m_head > 0;
    if (!inFront && m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.empty() ? 8 : m_entries.size() * 2);
    if (key) m_keys->prepareInsert();

    std::size_t place = m_head + offset;
    if (!inFront && place == m_entries.size()) {
        // At the end, the commonest case: made in its place, the key copied
        // first so that nothing fails once the entry is in.
        std::string kept = key ? std::string(*key) : std::string();
        Entry& made = m_entries.emplace_back();
        made.value = std::move(item);
        if (key) {
            made.key = std::move(kept);
            made.hash = hash;
            made.hasKey = true;
            m_keys->insert(hash, place);
        }
        ++m_changes;
        ++m_keyChanges;
        return true;
    }

    Entry entry;
    entry.value = std::move(item);
    if (key) {
        entry.key.assign(key->data(), key->size());
        entry.hash = hash;
        entry.hasKey = true;
    }
    if (inFront) {
        // Room left in front by earlier removals.
        place = --m_head;
        m_entries[place] = std::move(entry);
    } else {
        // The later items move up one place, the last first, so that no two
        // keys share a place in the index meanwhile.
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(place), std::move(entry));
        for (std::size_t i = m_entries.size() - 1; i > place; --i)
            if (m_entries[i].hasKey) m_keys->move(m_entries[i].hash, i - 1, i);
    }
    if (key) m_keys->insert(hash, place);
    ++m_changes;
    ++m_keyChanges;
    return true;
}

void Collection::removeAt(std::size_t offset)
{
    ++m_changes;
    ++m_keyChanges;
    const std::size_t place = m_head + offset;
    Entry& entry = m_entries[place];
    if (entry.hasKey) m_keys->erase(entry.hash, place);
    // The item itself ends last, once the collection is in order again.
    const Variant gone = std::move(entry.value);
    entry = Entry();

    if (offset == 0) {
        ++m_head;
        if (m_head == m_entries.size()) {
            m_entries.clear();
            m_head = 0;
        } else if (m_head >= 64 && m_head * 2 >= m_entries.size()) {
            // Give the room in front back once it is half the vector.
            const std::size_t spent = m_head;
            m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(spent));
            m_head = 0;
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].hasKey) m_keys->move(m_entries[i].hash, i + spent, i);
        }
        return;
    }
    // The later items move down one place, the first first.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(place));
    for (std::size_t i = place; i < m_entries.size(); ++i)
        if (m_entries[i].hasKey) m_keys->move(m_entries[i].hash, i + 1, i);
}

void Collection::workOutShape() const
{
    // Each key's hash (folded as keys compare) or a mark for none, in order.
    std::uint64_t shape = 0xcbf29ce484222325u ^ static_cast<std::uint64_t>(count());
    for (std::size_t i = m_head; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        shape = (shape ^ (entry.hasKey ? static_cast<std::uint64_t>(entry.hash) : 0x9e3779b97f4a7c15u)) *
                0x100000001b3u;
        shape ^= shape >> 29;
    }
    m_shape = shape;
    m_shapeAtKeyChanges = m_keyChanges;
}

}  // namespace runtime
