// Properties are few (fourteen at most in a catalogue record), so a record is
// searched in order; only a long line read from outside gets a map, so that
// reading any line stays linear.
#include "printengine/PropertyCollection.h"

#include "printengine/B_FUN_IMAGEN.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace printengine {

namespace {

// A record gets its map when its 24th property is added; up to 23 properties it is scanned in
// order.
constexpr std::size_t kMapFrom = 24;

}  // namespace

PropertyCollection::PropertyCollection(const PropertyCollection& other)
{
    *this = other;
}

// The copy is rebuilt property by property because names and keys are views: copied as they stand,
// they would point into the other collection's texts and dangle once it is gone. Inserting with
// copyTexts makes this collection keep its own.
PropertyCollection& PropertyCollection::operator=(const PropertyCollection& other)
{
    // Without this test a self-assignment would clear the properties it is about to read.
    if (this == &other) return *this;
    m_items.clear();
    m_texts.reset();
    m_index.reset();
    m_items.reserve(other.m_items.size());
    for (const Propiedad& item : other.m_items)
        insert(item.strPropiedad, std::string(item.strValor), true);
    return *this;
}

// Gives back a view that lives as long as the collection: the catalogue's own constant when the
// text is one, otherwise a copy added to m_texts.
std::string_view PropertyCollection::keep(std::string_view text)
{
    if (text.empty()) return {};
    const std::string_view known = B_FUN_IMAGEN::strTextoCatalogo(text);
    if (!known.empty()) return known;
    // Made only when the first outside text arrives. Being held by pointer, the texts stay where
    // they are when the collection is moved, so the views remain valid.
    if (!m_texts) m_texts = std::make_unique<std::deque<std::string>>();
    m_texts->emplace_back(text);
    return m_texts->back();
}

// A name already in key form gives a view into itself, so the caller's text must outlive the
// collection. " Px " needs a new text, and "PX" is kept. Bytes from 0x80 up also take the long
// way, as they may belong to a lower-case letter.
std::string_view PropertyCollection::keyOf(std::string_view name)
{
    const std::string_view trimmed = runtime::trimView(name);
    bool plain = true;
    for (char c : trimmed)
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) plain = false;
    if (plain) return trimmed;
    return keep(runtime::trimUpper(name));
}

std::ptrdiff_t PropertyCollection::indexOf(std::string_view key) const
{
    if (m_index) {
        const auto found = m_index->find(key);
        return found == m_index->end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].clave == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

bool PropertyCollection::insert(std::string_view name, std::string&& value, bool copyTexts)
{
    // The name is kept before its key is taken, since the key may be a view into it.
    if (copyTexts) name = keep(name);
    const std::string_view key = keyOf(name);
    if (indexOf(key) >= 0) return false;
    append(name, std::move(value), key);
    return true;
}

void PropertyCollection::append(std::string_view name, std::string&& value, std::string_view key)
{
    m_items.push_back(Propiedad{name, std::move(value), key});
    if (m_index) {
        // The map holds positions, not pointers, so growth of m_items does not upset it.
        m_index->emplace(key, m_items.size() - 1);
    } else if (m_items.size() >= kMapFrom) {
        m_index = std::make_unique<std::unordered_map<std::string_view, std::size_t>>();
        for (std::size_t i = 0; i < m_items.size(); ++i) m_index->emplace(m_items[i].clave, i);
    }
}

bool PropertyCollection::addKey(std::string_view key, std::string value)
{
    // Looked up before the text is kept, so a duplicate stores nothing. One kept view then serves
    // as both name and key.
    if (indexOf(key) >= 0) return false;
    const std::string_view kept = keep(key);
    append(kept, std::move(value), kept);
    return true;
}

bool PropertyCollection::add(std::string_view name, std::string_view, std::string value)
{
    return insert(name, std::move(value), true);
}

bool PropertyCollection::addStatic(std::string_view name, std::string_view, std::string value)
{
    return insert(name, std::move(value), false);
}

// The trimmed name is tried as it stands, which spares a new string when it is already in
// capitals; "px" misses first and is then found as "PX". The pointer is good only until the next
// property is added, as m_items may move.
const Propiedad* PropertyCollection::find(std::string_view name) const
{
    const std::string_view trimmed = runtime::trimView(name);
    std::ptrdiff_t at = indexOf(trimmed);
    if (at < 0) {
        const std::string upper = runtime::toUpper(trimmed);
        if (upper != trimmed) at = indexOf(upper);
    }
    return at < 0 ? nullptr : &m_items[static_cast<std::size_t>(at)];
}

Propiedad* PropertyCollection::find(std::string_view name)
{
    return const_cast<Propiedad*>(static_cast<const PropertyCollection&>(*this).find(name));
}

}  // namespace printengine
