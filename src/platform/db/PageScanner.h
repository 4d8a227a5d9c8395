// The rows a database file's table pages still hold, read from its bytes by
// the published file format rather than through SQLite's tree, so that a
// repair finds the rows the tree no longer reaches. Every offset, length and
// page number comes from a file that may be damaged: each is checked before
// it is used, and no chain of pages is followed past the file or round a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace db {

// One value of a stored record, as the file keeps it. A text or a blob
// points into the scanner's bytes: valid until the next cell is read.
struct StoredValue {
    enum Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

// The pages of a file image in memory. The image is not copied: it must
// outlive the scanner.
class PageScanner {
public:
    // B-tree page kinds, as the first byte of a page's header gives them.
    static constexpr unsigned char kTableInterior = 5, kTableLeaf = 13;

    // An image whose header is that of a database file, with its page size
    // and reserved bytes; false for anything else (no page is then read).
    bool open(const unsigned char* bytes, std::size_t size);
    // An image of whole pages of `pageSize` bytes without a file header
    // (page 1 is read as any other page): what the fuzz target feeds.
    bool openPages(const unsigned char* bytes, std::size_t size, std::uint32_t pageSize, std::uint32_t reserved);

    std::uint32_t pageCount() const { return m_pages; }
    // Whether text is stored as UTF-8 (the only encoding our files use).
    bool utf8() const { return m_utf8; }
    // The kind of page `page` (1-based), 0 outside the file.
    unsigned char kind(std::uint32_t page) const;

    // The children of a table interior page, each in the file; none for any
    // other page.
    void children(std::uint32_t page, std::vector<std::uint32_t>& out) const;
    // The table leaves reached from `root` through table interior pages,
    // each page once, in the tree's order.
    void leavesFrom(std::uint32_t root, std::vector<std::uint32_t>& leaves) const;
    // The pages the header's freelist names (trunks and leaves) marked in
    // `free` (pageCount() + 1 entries), as far as the list can be read.
    void markFreePages(std::vector<bool>& free) const;

    // Calls `row(rowid, values)` for each cell of a table leaf that decodes
    // as a whole record of 1 to `mostValues` values (its overflow chain
    // complete and in the file); a page of another kind gives none. The
    // number of cells that decoded.
    template <class Row>
    std::size_t cells(std::uint32_t page, std::size_t mostValues, Row&& row)
    {
        const std::size_t count = cellCount(page);
        std::size_t sound = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::int64_t rowid = 0;
            if (!decodeCell(page, i, mostValues, rowid)) continue;
            ++sound;
            row(rowid, static_cast<const std::vector<StoredValue>&>(m_values));
        }
        return sound;
    }

private:
    const unsigned char* page(std::uint32_t number) const;
    std::size_t headerStart(std::uint32_t number) const { return number == 1 && m_fileHeader ? 100 : 0; }
    std::size_t cellCount(std::uint32_t page) const;
    bool decodeCell(std::uint32_t page, std::size_t index, std::size_t mostValues, std::int64_t& rowid);
    bool payloadOf(const unsigned char* at, std::size_t local, std::uint64_t total, const unsigned char*& payload);
    bool decodeRecord(const unsigned char* payload, std::size_t size, std::size_t mostValues);

    const unsigned char* m_bytes = nullptr;
    std::uint32_t m_pageSize = 0, m_usable = 0, m_pages = 0;
    bool m_fileHeader = false, m_utf8 = true;
    std::string m_payload;                 // a payload put together from its overflow pages
    std::vector<StoredValue> m_values;     // the values of the last cell decoded
};

}  // namespace db
