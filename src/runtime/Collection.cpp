// The keyed Collection. Items live in blocks owned by the collection and are
// listed in order in a vector; each item knows its slot there, so a key found
// in the hash index gives its position at once. The index compares keys
// without regard to case.
#include "runtime/Collection.h"

#include <algorithm>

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
    : m_slots(std::move(other.m_slots)),
      m_head(other.m_head),
      m_keys(std::move(other.m_keys)),
      m_blocks(std::move(other.m_blocks)),
      m_blockSizes(std::move(other.m_blockSizes)),
      m_blockTotal(other.m_blockTotal),
      m_block(other.m_block),
      m_blockUsed(other.m_blockUsed),
      m_nextBlock(other.m_nextBlock),
      m_free(std::move(other.m_free)),
      m_changes(other.m_changes + 1)
{
    other.clear();
}

Collection& Collection::operator=(Collection&& other) noexcept
{
    if (this != &other) {
        m_slots = std::move(other.m_slots);
        m_head = other.m_head;
        m_keys = std::move(other.m_keys);
        m_blocks = std::move(other.m_blocks);
        m_blockSizes = std::move(other.m_blockSizes);
        m_blockTotal = other.m_blockTotal;
        m_block = other.m_block;
        m_blockUsed = other.m_blockUsed;
        m_nextBlock = other.m_nextBlock;
        m_free = std::move(other.m_free);
        m_changes = std::max(m_changes, other.m_changes) + 1;
        other.clear();
    }
    return *this;
}

CollectionPtr Collection::clone() const
{
    auto copy = create();
    copy->reserve(m_slots.size() - m_head);
    for (std::size_t slot = m_head; slot < m_slots.size(); ++slot) {
        const Entry& entry = *m_slots[slot];
        const std::string_view key = entry.key;
        copy->insertAt(copy->m_slots.size(), Variant(entry.value), entry.hasKey ? &key : nullptr, entry.hash,
                       nullptr);
    }
    return copy;
}

std::int32_t Collection::count() const
{
    return static_cast<std::int32_t>(m_slots.size() - m_head);
}

namespace {
constexpr std::size_t kFirstBlock = 8;
constexpr std::size_t kLargestBlock = 4096;
}  // namespace

void Collection::reserve(std::size_t n)
{
    const std::size_t held = m_slots.size() - m_head;
    if (n <= held) return;
    m_slots.reserve(m_slots.size() + (n - held));
    if (m_keys) m_keys->reserve(n);
    m_nextBlock = std::max(m_nextBlock, std::min(n - held, kLargestBlock));
}

std::size_t Collection::keyHash(std::string_view key)
{
    return hashNoCase(key);
}

bool Collection::add(Variant item, Error* error)
{
    return insertAt(m_slots.size() - m_head, std::move(item), nullptr, 0, error);
}

bool Collection::add(Variant item, std::string_view key, Error* error)
{
    return insertAt(m_slots.size() - m_head, std::move(item), &key, hashNoCase(key), error);
}

bool Collection::add(Variant item, std::string_view key, std::size_t hash, Error* error)
{
    return insertAt(m_slots.size() - m_head, std::move(item), &key, hash, error);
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

const Variant* Collection::find(const Index& where) const
{
    const Entry* entry = entryAt(where, nullptr);
    return entry ? &entry->value : nullptr;
}

const Variant* Collection::find(std::string_view key, std::size_t hash, std::int32_t hint) const
{
    if (hint >= 1 && hint <= count()) {
        const Entry& at = *m_slots[m_head + static_cast<std::size_t>(hint) - 1];
        // Keys are unique, so the item holding an equal key is the one asked for.
        if (at.hasKey && at.hash == hash && equalsNoCase(at.key, key)) return &at.value;
    }
    const Entry* found = m_keys ? m_keys->find(key, hash) : nullptr;
    return found ? &found->value : nullptr;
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

const Variant* Collection::findAt(std::int32_t position, const std::string*& key) const
{
    key = nullptr;
    if (position < 1 || position > count()) return nullptr;
    const Entry& entry = *m_slots[m_head + static_cast<std::size_t>(position) - 1];
    if (entry.hasKey) key = &entry.key;
    return &entry.value;
}

Variant* Collection::replaceable(std::int32_t position, const std::string*& key)
{
    key = nullptr;
    if (position < 1 || position > count()) return nullptr;
    ++m_changes;
    Entry& entry = *m_slots[m_head + static_cast<std::size_t>(position) - 1];
    if (entry.hasKey) key = &entry.key;
    return &entry.value;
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
    m_slots.clear();
    m_head = 0;
    m_keys.reset();
    m_free.clear();
    m_blocks.clear();
    m_blockSizes.clear();
    m_blockTotal = 0;
    m_block = 0;
    m_blockUsed = 0;
    m_nextBlock = 0;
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
    return m_slots[m_head + static_cast<std::size_t>(where.position()) - 1];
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

Collection::Entry* Collection::newEntry()
{
    if (!m_free.empty()) {
        Entry* entry = m_free.back();
        m_free.pop_back();
        return entry;
    }
    if (m_block < m_blocks.size() && m_blockUsed == m_blockSizes[m_block]) {
        ++m_block;
        m_blockUsed = 0;
    }
    if (m_block == m_blocks.size()) {
        const std::size_t size =
            std::max({kFirstBlock, std::min(m_blockTotal, kLargestBlock), m_nextBlock});
        m_blocks.push_back(std::make_unique<Entry[]>(size));
        m_blockSizes.push_back(size);
        m_blockTotal += size;
        m_nextBlock = 0;
        // Every entry may come back to the free list: room for them all now,
        // so that a removal never allocates.
        m_free.reserve(m_blockTotal);
    }
    return &m_blocks[m_block][m_blockUsed++];
}

void Collection::releaseEntry(Entry* entry)
{
    // The item goes now (an object held only here ends with its removal); the
    // key's room stays for the entry's next use.
    entry->value = Variant();
    entry->key.clear();
    entry->hash = 0;
    entry->hasKey = false;
    m_free.push_back(entry);
}

bool Collection::insertAt(std::size_t offset, Variant&& item, const std::string_view* key, std::size_t hash,
                          Error* error)
{
    if (count() == INT32_MAX) return fail(error, err::Overflow);
    if (key) {
        if (!m_keys) m_keys = std::make_unique<KeyIndex>();
        if (m_keys->find(*key, hash)) return fail(error, err::KeyAlreadyAssociated);
    }
    // Room first, so that nothing below can fail halfway.
    if (m_slots.size() == m_slots.capacity()) m_slots.reserve(m_slots.empty() ? 8 : m_slots.size() * 2);
    if (key) m_keys->prepareInsert();

    Entry* entry = newEntry();
    entry->value = std::move(item);
    if (key) {
        entry->key.assign(key->data(), key->size());
        entry->hash = hash;
        entry->hasKey = true;
    }

    const std::size_t count = m_slots.size() - m_head;
    if (offset == count) {
        entry->slot = m_slots.size();
        m_slots.push_back(entry);
    } else if (offset == 0 && m_head > 0) {
        // Room left in front by earlier removals.
        --m_head;
        entry->slot = m_head;
        m_slots[m_head] = entry;
    } else {
        const std::size_t slot = m_head + offset;
        m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(slot), entry);
        renumberFrom(slot);
    }
    if (key) m_keys->insert(entry);
    ++m_changes;
    return true;
}

void Collection::removeAt(std::size_t offset)
{
    ++m_changes;
    const std::size_t slot = m_head + offset;
    Entry* entry = m_slots[slot];
    if (entry->hasKey) m_keys->erase(entry);
    // The item itself ends last, once the collection is in order again.
    const Variant gone = std::move(entry->value);
    releaseEntry(entry);

    if (offset == 0) {
        m_slots[slot] = nullptr;
        ++m_head;
        if (m_head == m_slots.size()) {
            m_slots.clear();
            m_head = 0;
            // Every entry is free again: hand them out from the first block
            // on, in order, as at the start.
            m_free.clear();
            m_block = 0;
            m_blockUsed = 0;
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
