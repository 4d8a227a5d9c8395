// Lines of text held without an allocation each: a line either has a
// string of its own or is read in place from a file mapped into memory. The
// record lines of a return (tens of thousands of 500 characters) are then
// held where the system already has them, not copied line by line into new
// memory, which cost more than everything else done with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hands every line of `text` to `take`, in order, until it returns false: a
// line ends at a line feed, a carriage return before it left out, and the
// last line needs no end.
void forEachLineIn(std::string_view text, const std::function<bool(std::string_view)>& take);

class LineBlock {
public:
    LineBlock() = default;
    // Lines of their own, copied.
    LineBlock(std::initializer_list<std::string_view> lines);

    // Maps the file at `path` for reading, once, before any line is held: its
    // text is then mapped(), whose lines holdMapped keeps. An empty file maps
    // to no text. False, with the system's description, when the file cannot
    // be opened or mapped.
    bool mapFile(const std::string& path, std::string& error);
    std::string_view mapped() const;
    // A line that lies within mapped(), kept where it is.
    void holdMapped(std::string_view line);
    // A line of its own.
    void push_back(std::string line);
    void reserve(std::size_t lines) { m_entries.reserve(lines); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::string_view operator[](std::size_t index) const;
    // No lines, and the file unmapped once no copy holds it.
    void clear() { *this = LineBlock(); }

private:
    struct Mapping;
    struct Entry {
        std::uint64_t at;  // offset in the mapping, or index of a line of its own
        std::uint32_t size;
        bool own;
    };
    std::shared_ptr<const Mapping> m_mapping;
    std::deque<std::string> m_own;
    std::vector<Entry> m_entries;
};

}  // namespace platform
