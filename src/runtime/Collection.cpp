// The keyed Collection. Items are owned one by one and listed in order in a
// vector; each item knows its slot there, so a key found in the hash index
// gives its position at once. The index compares keys without regard to case.
#include "runtime/Collection.h"

#include "runtime/TextCase.h"

namespace runtime {

struct Collection::Entry {
    std::string key;  // first, so a key compare touches one cache line
    std::size_t hash = 0;
    std::size_t slot = 0;  // index in m_slots
    bool hasKey = false;
    Variant value;
};

// Open addressing with linear probing over (hash, entry) pairs, at most half
// full; a removal shifts the following run back instead of leaving tombstones,
// so lookups stay short however many keys come and go.
class Collection::KeyIndex {
public:
    Entry* find(std::string_view key, std::size_t hash) const
    {
        if (m_size == 0) return nullptr;
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_table[i];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && equalsNoCase(slot.entry->key, key)) return slot.entry;
        }
    }

    // The entry's key must be absent.
    void insert(Entry* entry)
    {
        if ((m_size + 1) * 2 > m_table.size()) grow();
        std::size_t i = entry->hash & m_mask;
        while (m_table[i].entry) i = (i + 1) & m_mask;
        m_table[i] = Slot{entry->hash, entry};
        ++m_size;
    }

    void erase(const Entry* entry)
    {
        std::size_t i = entry->hash & m_mask;
        while (m_table[i].entry != entry) i = (i + 1) & m_mask;
        // Move back every later slot of the run that may sit at i.
        for (std::size_t j = (i + 1) & m_mask; m_table[j].entry; j = (j + 1) & m_mask) {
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

private:
    struct Slot {
        std::size_t hash = 0;
        Entry* entry = nullptr;
    };

    void grow()
    {
        std::vector<Slot> old = std::move(m_table);
        m_table.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_mask = m_table.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.entry) continue;
            std::size_t i = slot.hash & m_mask;
            while (m_table[i].entry) i = (i + 1) & m_mask;
            m_table[i] = slot;
        }
    }

    std::vector<Slot> m_table;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

Collection::Collection() = default;
Collection::~Collection() = default;

Collection::Collection(Collection&& other) noexcept
    : m_slots(std::move(other.m_slots)), m_head(other.m_head), m_keys(std::move(other.m_keys))
{
    other.m_slots.clear();
    other.m_head = 0;
}

Collection& Collection::operator=(Collection&& other) noexcept
{
    if (this != &other) {
        m_slots = std::move(other.m_slots);
        m_head = other.m_head;
        m_keys = std::move(other.m_keys);
        other.m_slots.clear();
        other.m_head = 0;
    }
    return *this;
}

CollectionPtr Collection::clone() const
{
    auto copy = create();
    copy->m_slots.reserve(m_slots.size() - m_head);
    for (std::size_t slot = m_head; slot < m_slots.size(); ++slot) {
        const Entry& entry = *m_slots[slot];
        const std::string_view key = entry.key;
        copy->insertAt(copy->m_slots.size(), Variant(entry.value), entry.hasKey ? &key : nullptr, nullptr);
    }
    return copy;
}

std::int32_t Collection::count() const
{
    return static_cast<std::int32_t>(m_slots.size() - m_head);
}

bool Collection::add(Variant item, Error* error)
{
    return insertAt(m_slots.size() - m_head, std::move(item), nullptr, error);
}

bool Collection::add(Variant item, std::string_view key, Error* error)
{
    return insertAt(m_slots.size() - m_head, std::move(item), &key, error);
}

bool Collection::addBefore(const Index& where, Variant item, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset, std::move(item), nullptr, error);
}

bool Collection::addBefore(const Index& where, Variant item, std::string_view key, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset, std::move(item), &key, error);
}

bool Collection::addAfter(const Index& where, Variant item, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset + 1, std::move(item), nullptr, error);
}

bool Collection::addAfter(const Index& where, Variant item, std::string_view key, Error* error)
{
    std::size_t offset = 0;
    return locate(where, offset, error) && insertAt(offset + 1, std::move(item), &key, error);
}

bool Collection::item(const Index& where, Variant& out, Error* error) const
{
    const Entry* entry = entryAt(where, error);
    if (!entry) return false;
    out = entry->value;
    return true;
}

const Variant* Collection::find(const Index& where) const
{
    const Entry* entry = entryAt(where, nullptr);
    return entry ? &entry->value : nullptr;
}

bool Collection::contains(std::string_view key) const
{
    return m_keys && m_keys->find(key, hashNoCase(key));
}

const std::string* Collection::keyAt(std::int32_t position) const
{
    if (position < 1 || position > count()) return nullptr;
    const Entry& entry = *m_slots[m_head + static_cast<std::size_t>(position) - 1];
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
    m_slots.clear();
    m_head = 0;
    m_keys.reset();
}

const Variant& Collection::const_iterator::operator*() const
{
    return (*m_at)->value;
}

Collection::const_iterator Collection::begin() const
{
    return const_iterator(m_slots.data() + m_head);
}

Collection::const_iterator Collection::end() const
{
    return const_iterator(m_slots.data() + m_slots.size());
}

// ---- internals -------------------------------------------------------------

const Collection::Entry* Collection::entryAt(const Index& where, Error* error) const
{
    // By key the index gives the entry itself, without a trip through the
    // order vector (one cache miss less on a large collection).
    if (where.isKey()) {
        const Entry* found = m_keys ? m_keys->find(where.key(), hashNoCase(where.key())) : nullptr;
        if (!found) fail(error, err::InvalidCall);
        return found;
    }
    if (where.position() < 1 || where.position() > count()) {
        fail(error, err::SubscriptOutOfRange);
        return nullptr;
    }
    return m_slots[m_head + static_cast<std::size_t>(where.position()) - 1].get();
}

bool Collection::locate(const Index& where, std::size_t& offset, Error* error) const
{
    if (where.isKey()) {
        const Entry* found = m_keys ? m_keys->find(where.key(), hashNoCase(where.key())) : nullptr;
        if (!found) return fail(error, err::InvalidCall);
        offset = found->slot - m_head;
        return true;
    }
    if (where.position() < 1 || where.position() > count()) return fail(error, err::SubscriptOutOfRange);
    offset = static_cast<std::size_t>(where.position()) - 1;
    return true;
}

bool Collection::insertAt(std::size_t offset, Variant&& item, const std::string_view* key, Error* error)
{
    if (count() == INT32_MAX) return fail(error, err::Overflow);
    std::size_t hash = 0;
    if (key) {
        hash = hashNoCase(*key);
        if (!m_keys) m_keys = std::make_unique<KeyIndex>();
        if (m_keys->find(*key, hash)) return fail(error, err::KeyAlreadyAssociated);
    }
    auto entry = std::make_unique<Entry>();
    entry->value = std::move(item);
    if (key) {
        entry->key.assign(key->data(), key->size());
        entry->hash = hash;
        entry->hasKey = true;
    }
    Entry* added = entry.get();

    const std::size_t count = m_slots.size() - m_head;
    if (offset == count) {
        entry->slot = m_slots.size();
        m_slots.push_back(std::move(entry));
    } else if (offset == 0 && m_head > 0) {
        // Room left in front by earlier removals.
        --m_head;
        entry->slot = m_head;
        m_slots[m_head] = std::move(entry);
    } else {
        const std::size_t slot = m_head + offset;
        m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(slot), std::move(entry));
        renumberFrom(slot);
    }
    if (key) m_keys->insert(added);
    return true;
}

void Collection::removeAt(std::size_t offset)
{
    const std::size_t slot = m_head + offset;
    Entry* entry = m_slots[slot].get();
    if (entry->hasKey) m_keys->erase(entry);

    if (offset == 0) {
        m_slots[slot].reset();
        ++m_head;
        if (m_head == m_slots.size()) {
            m_slots.clear();
            m_head = 0;
        } else if (m_head >= 64 && m_head * 2 >= m_slots.size()) {
            // Give the room in front back once it is half the vector.
            m_slots.erase(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
            renumberFrom(0);
        }
        return;
    }
    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(slot));
    renumberFrom(slot);
}

void Collection::renumberFrom(std::size_t slot)
{
    for (std::size_t i = slot; i < m_slots.size(); ++i) m_slots[i]->slot = i;
}

}  // namespace runtime
