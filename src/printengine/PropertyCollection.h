// One record of a page-record file in memory: its properties in the order they
// were added, each found by its name trimmed and in capitals. Names and
// descriptions of the record catalogues are the program's own constants and
// are not copied; only names read from a file are kept by the collection.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace printengine {

// The description a property is added with is read by nobody and not kept:
// the index of a long document holds a record per page, and each byte of one
// counts.
struct Propiedad {
    std::string_view strPropiedad;           // the name as it was added
    std::string strValor;
    std::string_view clave;                  // the name trimmed and in capitals
};

class PropertyCollection {
public:
    PropertyCollection() = default;
    PropertyCollection(PropertyCollection&&) noexcept = default;
    PropertyCollection& operator=(PropertyCollection&&) noexcept = default;
    PropertyCollection(const PropertyCollection& other);
    PropertyCollection& operator=(const PropertyCollection& other);

    // Adds a property; false (nothing added) when its key is already there.
    // A name that is a catalogue constant is kept as a view, any other is
    // copied into the collection.
    bool add(std::string_view name, std::string_view description, std::string value);
    // The same for names and descriptions the caller guarantees to outlive
    // the collection (the catalogues).
    bool addStatic(std::string_view name, std::string_view description, std::string value);
    // The same for a name that is already its own key (trimmed, in capitals,
    // plain ASCII), as the reader of a line has made it.
    bool addKey(std::string_view key, std::string value);

    // The property under the name trimmed and in capitals; null when absent.
    const Propiedad* find(std::string_view name) const;
    Propiedad* find(std::string_view name);

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const Propiedad& at(std::size_t index) const { return m_items[index]; }
    Propiedad& at(std::size_t index) { return m_items[index]; }
    std::vector<Propiedad>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Propiedad>::const_iterator end() const { return m_items.end(); }
    std::vector<Propiedad>::iterator begin() { return m_items.begin(); }
    std::vector<Propiedad>::iterator end() { return m_items.end(); }
    void reserve(std::size_t n) { m_items.reserve(n); }

private:
    std::string_view keep(std::string_view text);
    std::string_view keyOf(std::string_view name);
    std::ptrdiff_t indexOf(std::string_view key) const;
    bool insert(std::string_view name, std::string&& value, bool copyTexts);
    void append(std::string_view name, std::string&& value, std::string_view key);

    std::vector<Propiedad> m_items;
    // Texts read from outside; a deque keeps every kept text in its place.
    std::unique_ptr<std::deque<std::string>> m_texts;
    // Long records (only ever read from outside) are looked up through a map.
    std::unique_ptr<std::unordered_map<std::string_view, std::size_t>> m_index;
};

}  // namespace printengine
