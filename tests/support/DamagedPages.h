// Damage made by hand in a database file, as a failing disk makes it: the
// pages of one table's tree found from the file's bytes, and bits flipped in
// them. Reads and writes the file itself; the file must be closed.
#pragma once

#include <cstdint>
#include <fstream>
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

}  // namespace testsupport
