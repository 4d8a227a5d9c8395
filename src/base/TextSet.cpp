// The flat, growing set of distinct texts.
#include "base/TextSet.h"

#include <functional>

#include "platform/Prefetch.h"

namespace base {

std::uint32_t TextSet::hashOf(std::string_view text)
{
    const std::size_t h = std::hash<std::string_view>{}(text);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t TextSet::probe(std::string_view text, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.size == 0) return at;
        if (slot.hash == hash && slot.size - 1 == text.size() &&
            std::string_view(m_bytes).substr(slot.at, slot.size - 1) == text)
            return at;
    }
}

void TextSet::grow() { rehash(m_slots.empty() ? 64 : m_slots.size() * 2); }

void TextSet::reserve(std::size_t count)
{
    std::size_t slots = m_slots.empty() ? 64 : m_slots.size();
    // At most half used, as insert keeps it.
    while (count * 2 > slots) slots *= 2;
    if (slots != m_slots.size()) rehash(slots);
}

void TextSet::rehash(std::size_t slots)
{
    auto old = std::move(m_slots);
    m_slots.assign(slots, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.size == 0) continue;
        std::size_t at = slot.hash & mask;
        while (m_slots[at].size != 0) at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

bool TextSet::insert(std::string_view text, std::uint32_t hash)
{
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    Slot& slot = m_slots[probe(text, hash)];
    if (slot.size != 0) return false;
    slot.hash = hash;
    slot.size = static_cast<std::uint32_t>(text.size() + 1);
    slot.at = m_bytes.size();
    m_bytes.append(text);
    ++m_count;
    return true;
}

bool TextSet::contains(std::string_view text) const
{
    return !m_slots.empty() && m_slots[probe(text, hashOf(text))].size != 0;
}

void TextSet::prefetch(std::uint32_t hash) const
{
    if (!m_slots.empty()) platform::prefetchBytes(&m_slots[hash & (m_slots.size() - 1)], sizeof(Slot));
}

void TextSet::clear()
{
    m_slots.clear();
    m_bytes.clear();
    m_count = 0;
}

}  // namespace base
