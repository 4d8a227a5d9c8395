// Damage made by hand in a database file, as a failing disk makes it: the
// pages of one table's tree found from the file's bytes, and bits flipped in
// them. Reads and writes the file itself; the file must be closed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct TablePages {
    std::vector<std::uint32_t> interior;  // the root first, then level by level
    std::vector<std::uint32_t> leaves;    // in rowid order
    std::uint32_t pageSize = 0;
};

namespace detail {

inline std::string readPage(const std::string& path, std::uint32_t page, std::uint32_t size)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(page - 1) * size);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

inline std::uint32_t big(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace detail

// The pages of the table tree whose root is `root`, walked from the root.
inline TablePages tablePages(const std::string& path, std::uint32_t root)
{
    TablePages pages;
    {
        std::ifstream in(path, std::ios::binary);
        std::string head(100, '\0');
        in.read(head.data(), 100);
        pages.pageSize = detail::big(head, 16, 2);
        if (pages.pageSize == 1) pages.pageSize = 65536;
    }
    std::vector<std::uint32_t> level{root};
    while (!level.empty()) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t page : level) {
            const std::string bytes = detail::readPage(path, page, pages.pageSize);
            const std::size_t header = page == 1 ? 100 : 0;
            const unsigned char type = static_cast<unsigned char>(bytes[header]);
            if (type == 0x0D) {
                pages.leaves.push_back(page);
                continue;
            }
            if (type != 0x05) continue;
            pages.interior.push_back(page);
            const std::uint32_t cells = detail::big(bytes, header + 3, 2);
            for (std::uint32_t c = 0; c < cells; ++c) {
                const std::uint32_t at = detail::big(bytes, header + 12 + 2 * c, 2);
                next.push_back(detail::big(bytes, at, 4));
            }
            next.push_back(detail::big(bytes, header + 8, 4));
        }
        level = std::move(next);
    }
    return pages;
}

// The place of the child pointer of the middle cell of an interior page.
inline std::uint32_t middleChildPointer(const std::string& path, std::uint32_t page, std::uint32_t pageSize)
{
    const std::string bytes = detail::readPage(path, page, pageSize);
    const std::size_t header = page == 1 ? 100 : 0;
    const std::uint32_t cells = detail::big(bytes, header + 3, 2);
    return detail::big(bytes, header + 12 + 2 * (cells / 2), 2);
}

// Flips the bits of `mask` in the byte at `offset` of `page`.
inline void flipBits(const std::string& path, std::uint32_t page, std::uint32_t pageSize, std::uint32_t offset,
                     unsigned char mask)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::streamoff at = static_cast<std::streamoff>(page - 1) * pageSize + offset;
    file.seekg(at);
    char byte = 0;
    file.get(byte);
    file.seekp(at);
    file.put(static_cast<char>(static_cast<unsigned char>(byte) ^ mask));
}

// A leaf whose page type no longer reads as one, and an interior page one of
// whose children points past the end of the file: SQLite cannot read the
// leaf's rows nor reach those under that child.
inline void damageLeafAndInterior(const std::string& path, const TablePages& pages, std::size_t leaf,
                                  std::size_t interior)
{
    flipBits(path, pages.leaves.at(leaf), pages.pageSize, 0, 0x40);
    const std::uint32_t page = pages.interior.at(interior);
    flipBits(path, page, pages.pageSize, middleChildPointer(path, page, pages.pageSize), 0x80);
}

namespace detail {

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool varint(const std::string& b, std::size_t& at, std::size_t end, std::uint64_t& v)
{
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const unsigned char c = static_cast<unsigned char>(b[at++]);
        if (i == 8) {
            v = (v << 8) | c;
            return true;
        }
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return true;
}

// The payload of the cell at `at` of the page at `base`, its overflow chain
// followed; false when any of it is missing.
inline bool cellPayload(const std::string& file, std::size_t base, std::size_t at, std::uint32_t pageSize,
                        std::int64_t& rowid, std::string& payload, std::vector<std::uint32_t>* chain = nullptr)
{
    const std::size_t end = base + pageSize;
    std::size_t p = base + at;
    std::uint64_t size = 0, key = 0;
    if (at >= pageSize || !varint(file, p, end, size) || !varint(file, p, end, key)) return false;
    if (size == 0 || size > file.size()) return false;
    rowid = static_cast<std::int64_t>(key);
    const std::uint64_t u = pageSize, x = u - 35, m = (u - 12) * 32 / 255 - 23;
    std::uint64_t local = size;
    if (size > x) {
        const std::uint64_t k = m + (size - m) % (u - 4);
        local = k <= x ? k : m;
    }
    if (p + local > end || (local < size && p + local + 4 > end)) return false;
    payload = file.substr(p, local);
    std::uint32_t next = local < size ? big(file, p + local, 4) : 0;
    std::set<std::uint32_t> seen;
    const std::uint32_t pages = static_cast<std::uint32_t>(file.size() / pageSize);
    while (payload.size() < size) {
        if (next < 2 || next > pages || !seen.insert(next).second) return false;
        if (chain) chain->push_back(next);
        const std::size_t o = static_cast<std::size_t>(next - 1) * pageSize;
        payload += file.substr(o + 4, std::min<std::uint64_t>(size - payload.size(), u - 4));
        next = big(file, o, 4);
    }
    return true;
}

// The number of values of a whole record, -1 when its header and values do
// not account for the payload to the byte.
inline int recordValues(const std::string& r)
{
    std::size_t p = 0;
    std::uint64_t header = 0;
    if (!varint(r, p, r.size(), header) || header > r.size() || header < p) return -1;
    std::uint64_t content = header;
    int values = 0;
    while (p < header) {
        std::uint64_t type = 0;
        if (!varint(r, p, static_cast<std::size_t>(header), type) || type == 10 || type == 11) return -1;
        static const int fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        content += type < 10 ? static_cast<std::uint64_t>(fixed[type]) : (type - 12) / 2;
        ++values;
    }
    return content == r.size() ? values : -1;
}

}  // namespace detail

// The rowids of every whole record of `columns` values that the table leaves
// of the file hold, page 1 (the schema) left out: what a repair can recover
// from the pages, found without SQLite.
inline std::set<std::int64_t> leafRowids(const std::string& path, int columns)
{
    const std::string file = detail::fileBytes(path);
    std::set<std::int64_t> found;
    if (file.size() < 100) return found;
    std::uint32_t pageSize = detail::big(file, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    for (std::size_t base = pageSize; base + pageSize <= file.size(); base += pageSize) {
        if (static_cast<unsigned char>(file[base]) != 0x0D) continue;
        const std::uint32_t cells = std::min<std::uint32_t>(detail::big(file, base + 3, 2), (pageSize - 8) / 2);
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::uint32_t at = detail::big(file, base + 8 + 2 * c, 2);
            std::int64_t rowid = 0;
            std::string payload;
            if (at < 8 || !detail::cellPayload(file, base, at, pageSize, rowid, payload)) continue;
            if (detail::recordValues(payload) == columns) found.insert(rowid);
        }
    }
    return found;
}

// The overflow pages of the cells of a leaf, chain by chain.
inline std::vector<std::vector<std::uint32_t>> overflowChains(const std::string& path, std::uint32_t leaf,
                                                              std::uint32_t pageSize)
{
    const std::string file = detail::fileBytes(path);
    const std::size_t base = static_cast<std::size_t>(leaf - 1) * pageSize;
    std::vector<std::vector<std::uint32_t>> chains;
    const std::uint32_t cells = detail::big(file, base + 3, 2);
    for (std::uint32_t c = 0; c < cells; ++c) {
        std::vector<std::uint32_t> chain;
        std::int64_t rowid = 0;
        std::string payload;
        if (detail::cellPayload(file, base, detail::big(file, base + 8 + 2 * c, 2), pageSize, rowid, payload, &chain) &&
            !chain.empty())
            chains.push_back(chain);
    }
    return chains;
}

// Writes `value` big-endian over `width` bytes at `offset` of the file.
inline void writeBig(const std::string& path, std::uint64_t offset, std::uint32_t value, int width)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    for (int i = width - 1; i >= 0; --i) file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Points the schema's row of `table` at another root page, one byte of the
// schema's pages changed: the root must fit the byte the row stores it in.
inline bool pointRootAt(const std::string& path, const std::string& table, std::uint32_t root)
{
    const TablePages schema = tablePages(path, 1);
    const std::string file = detail::fileBytes(path);
    const std::uint32_t pageSize = schema.pageSize;
    for (const std::uint32_t leaf : schema.leaves) {
        const std::size_t base = static_cast<std::size_t>(leaf - 1) * pageSize;
        const std::size_t header = base + (leaf == 1 ? 100 : 0);
        const std::uint32_t cells = detail::big(file, header + 3, 2);
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::uint32_t at = detail::big(file, header + 8 + 2 * c, 2);
            std::int64_t rowid = 0;
            std::string payload;
            if (!detail::cellPayload(file, base, at, pageSize, rowid, payload)) continue;
            std::size_t p = 0;
            std::uint64_t head = 0, types[5] = {};
            detail::varint(payload, p, payload.size(), head);
            for (auto& t : types) detail::varint(payload, p, static_cast<std::size_t>(head), t);
            const auto width = [](std::uint64_t t) -> std::size_t {
                return t >= 13 ? (t - 13) / 2 : t == 1 ? 1 : t == 2 ? 2 : 0;
            };
            const std::size_t nameAt = static_cast<std::size_t>(head) + width(types[0]);
            if (nameAt > payload.size() || payload.substr(nameAt, width(types[1])) != table ||
                (types[3] != 1 && types[3] != 2))
                continue;
            const std::size_t rootAt = nameAt + width(types[1]) + width(types[2]);
            // Where the payload starts in the file: past the cell's two varints.
            std::size_t start = base + at;
            std::uint64_t ignored = 0;
            detail::varint(file, start, base + pageSize, ignored);
            detail::varint(file, start, base + pageSize, ignored);
            const int bytes = static_cast<int>(width(types[3]));
            if (root >= (1u << (8 * bytes - 1))) return false;
            writeBig(path, start + rootAt, root, bytes);
            return true;
        }
    }
    return false;
}

// Three child pointers of the interior page with the most cells changed to
// their right neighbour's: three subtrees cut off from the tree, three read
// twice, and no read error. False when no interior page has cells enough.
inline bool pointChildrenAtNeighbours(const std::string& path, const TablePages& pages)
{
    std::uint32_t page = 0, most = 0;
    for (const std::uint32_t p : pages.interior) {
        const std::string bytes = detail::readPage(path, p, pages.pageSize);
        const std::uint32_t cells = detail::big(bytes, (p == 1 ? 100 : 0) + 3, 2);
        if (cells > most) {
            most = cells;
            page = p;
        }
    }
    if (most < 8 || page == 1) return false;
    const std::string bytes = detail::readPage(path, page, pages.pageSize);
    for (const std::uint32_t c : {most / 4, most / 2, 3 * most / 4}) {
        const std::uint32_t at = detail::big(bytes, 12 + 2 * c, 2);
        const std::uint32_t neighbour = detail::big(bytes, 12 + 2 * (c + 1), 2);
        writeBig(path, std::uint64_t{page - 1} * pages.pageSize + at, detail::big(bytes, neighbour, 4), 4);
    }
    return true;
}

}  // namespace testsupport
