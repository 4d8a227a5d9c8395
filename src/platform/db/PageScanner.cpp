// Reading table pages by the file format: the page header, the cell pointer
// array, the varints of a cell, the record header and its serial types, and
// the overflow chain of a payload too large for its page. A cell is taken
// only when all of it checks out: its record's header and values account
// for the payload to the byte.
#include "platform/db/PageScanner.h"

#include <algorithm>
#include <cstring>

namespace db {

namespace {

constexpr std::size_t kLeafHeader = 8, kInteriorHeader = 12;
// The longest text or blob SQLite writes (its default length limit).
constexpr std::uint64_t kLongestPayload = 1'000'000'000;

std::uint32_t big16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t big32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A varint of the format: big-endian groups of seven bits, at most nine
// bytes, the ninth giving all its eight. False when it runs past `end`.
bool varint(const unsigned char*& p, const unsigned char* end, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return false;
        const unsigned char byte = *p++;
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

// The bytes a value of serial type `type` takes; false for the two types
// the format keeps reserved.
bool contentSize(std::uint64_t type, std::uint64_t& size)
{
    static constexpr unsigned char kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) {
        size = kFixed[type];
        return true;
    }
    if (type < 12) return false;
    size = (type - 12) / 2;
    return true;
}

std::int64_t signedBig(const unsigned char* p, std::size_t width)
{
    std::uint64_t value = (p[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool PageScanner::open(const unsigned char* bytes, std::size_t size)
{
    m_pages = 0;
    static constexpr char kMagic[] = "SQLite format 3";
    if (!bytes || size < 100 || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return false;
    std::uint32_t pageSize = big16(bytes + 16);
    if (pageSize == 1) pageSize = 65536;
    if (!openPages(bytes, size, pageSize, bytes[20])) return false;
    m_fileHeader = true;
    const std::uint32_t encoding = big32(bytes + 56);
    m_utf8 = encoding <= 1;
    return true;
}

bool PageScanner::openPages(const unsigned char* bytes, std::size_t size, std::uint32_t pageSize,
                            std::uint32_t reserved)
{
    m_pages = 0;
    m_fileHeader = false;
    m_utf8 = true;
    // A power of two from 512 to 65536, and at least 480 usable bytes, as
    // the format requires: the payload rules below rely on both.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    if (reserved > 255 || pageSize - reserved < 480) return false;
    m_bytes = bytes;
    m_pageSize = pageSize;
    m_usable = pageSize - reserved;
    const std::size_t pages = size / pageSize;
    m_pages = static_cast<std::uint32_t>(std::min<std::size_t>(pages, UINT32_MAX - 1));
    return true;
}

const unsigned char* PageScanner::page(std::uint32_t number) const
{
    if (number == 0 || number > m_pages) return nullptr;
    return m_bytes + static_cast<std::size_t>(number - 1) * m_pageSize;
}

unsigned char PageScanner::kind(std::uint32_t number) const
{
    const unsigned char* p = page(number);
    return p ? p[headerStart(number)] : 0;
}

void PageScanner::children(std::uint32_t number, std::vector<std::uint32_t>& out) const
{
    if (kind(number) != kTableInterior) return;
    const unsigned char* p = page(number);
    const std::size_t header = headerStart(number);
    if (header + kInteriorHeader > m_usable) return;
    const std::size_t room = (m_usable - header - kInteriorHeader) / 2;
    const std::size_t count = std::min<std::size_t>(big16(p + header + 3), room);
    const auto take = [&](std::uint32_t child) {
        if (child >= 1 && child <= m_pages) out.push_back(child);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = big16(p + header + kInteriorHeader + 2 * i);
        if (at + 4 <= m_usable) take(big32(p + at));
    }
    take(big32(p + header + 8));
}

void PageScanner::leavesFrom(std::uint32_t root, std::vector<std::uint32_t>& leaves) const
{
    std::vector<bool> seen(static_cast<std::size_t>(m_pages) + 1);
    std::vector<std::uint32_t> stack{root}, below;
    while (!stack.empty()) {
        const std::uint32_t at = stack.back();
        stack.pop_back();
        if (at == 0 || at > m_pages || seen[at]) continue;
        seen[at] = true;
        const unsigned char type = kind(at);
        if (type == kTableLeaf) {
            leaves.push_back(at);
        } else if (type == kTableInterior) {
            below.clear();
            children(at, below);
            stack.insert(stack.end(), below.rbegin(), below.rend());
        }
    }
}

void PageScanner::markFreePages(std::vector<bool>& free) const
{
    free.assign(static_cast<std::size_t>(m_pages) + 1, false);
    if (!m_fileHeader) return;
    std::uint32_t trunk = big32(m_bytes + 32);
    // Each trunk is marked before it is read, so a list that comes back to
    // a trunk already read ends there.
    while (trunk >= 2 && trunk <= m_pages && !free[trunk]) {
        free[trunk] = true;
        const unsigned char* p = page(trunk);
        const std::size_t count = std::min<std::size_t>(big32(p + 4), (m_usable - 8) / 4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t leaf = big32(p + 8 + 4 * i);
            if (leaf >= 1 && leaf <= m_pages) free[leaf] = true;
        }
        trunk = big32(p);
    }
}

std::size_t PageScanner::cellCount(std::uint32_t number) const
{
    if (kind(number) != kTableLeaf) return 0;
    const std::size_t header = headerStart(number);
    if (header + kLeafHeader > m_usable) return 0;
    // A count past the page's end is damage: the pointers that fit are read.
    return std::min<std::size_t>(big16(page(number) + header + 3), (m_usable - header - kLeafHeader) / 2);
}

bool PageScanner::decodeCell(std::uint32_t number, std::size_t index, std::size_t mostValues, std::int64_t& rowid)
{
    const unsigned char* p = page(number);
    const std::size_t header = headerStart(number);
    const std::size_t at = big16(p + header + kLeafHeader + 2 * index);
    if (at < header + kLeafHeader || at >= m_usable) return false;
    const unsigned char* cursor = p + at;
    const unsigned char* end = p + m_usable;
    std::uint64_t total = 0, key = 0;
    if (!varint(cursor, end, total) || !varint(cursor, end, key)) return false;
    if (total == 0 || total > kLongestPayload || total > std::uint64_t{m_pages} * m_usable) return false;
    rowid = static_cast<std::int64_t>(key);
    // How much of the payload stays on the page, by the format's rule for
    // table leaves; the rest is in the overflow chain.
    const std::uint64_t usable = m_usable;
    const std::uint64_t most = usable - 35;
    std::uint64_t local = total;
    if (total > most) {
        const std::uint64_t least = (usable - 12) * 32 / 255 - 23;
        const std::uint64_t k = least + (total - least) % (usable - 4);
        local = k <= most ? k : least;
    }
    const std::size_t room = static_cast<std::size_t>(end - cursor);
    if (local > room || (local < total && local + 4 > room)) return false;
    const unsigned char* payload = nullptr;
    if (!payloadOf(cursor, static_cast<std::size_t>(local), total, payload)) return false;
    return decodeRecord(payload, static_cast<std::size_t>(total), mostValues);
}

bool PageScanner::payloadOf(const unsigned char* at, std::size_t local, std::uint64_t total,
                            const unsigned char*& payload)
{
    if (local == total) {
        payload = at;
        return true;
    }
    m_payload.assign(reinterpret_cast<const char*>(at), local);
    std::uint32_t next = big32(at + local);
    std::vector<std::uint32_t> chain;
    while (m_payload.size() < total) {
        // Page 1 holds the schema, never an overflow; a page named twice is
        // a loop, and what it would give is not this payload.
        if (next < 2 || next > m_pages) return false;
        chain.push_back(next);
        const unsigned char* p = page(next);
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(total - m_payload.size(), m_usable - 4));
        m_payload.append(reinterpret_cast<const char*>(p + 4), take);
        next = big32(p);
    }
    std::sort(chain.begin(), chain.end());
    if (std::adjacent_find(chain.begin(), chain.end()) != chain.end()) return false;
    payload = reinterpret_cast<const unsigned char*>(m_payload.data());
    return true;
}

bool PageScanner::decodeRecord(const unsigned char* payload, std::size_t size, std::size_t mostValues)
{
    m_values.clear();
    const unsigned char* cursor = payload;
    const unsigned char* end = payload + size;
    std::uint64_t headerSize = 0;
    if (!varint(cursor, end, headerSize)) return false;
    if (headerSize > size || headerSize < static_cast<std::uint64_t>(cursor - payload)) return false;
    const unsigned char* headerEnd = payload + headerSize;
    std::uint64_t content = headerSize;
    while (cursor < headerEnd) {
        std::uint64_t type = 0, bytes = 0;
        if (!varint(cursor, headerEnd, type) || !contentSize(type, bytes)) return false;
        if (m_values.size() == mostValues || bytes > size - std::min<std::uint64_t>(content, size)) return false;
        StoredValue value;
        value.size = static_cast<std::size_t>(bytes);
        if (type == 0) value.kind = StoredValue::Null;
        else if (type <= 6 || type == 8 || type == 9) value.kind = StoredValue::Integer;
        else if (type == 7) value.kind = StoredValue::Real;
        else value.kind = (type % 2) ? StoredValue::Text : StoredValue::Blob;
        value.integer = type == 9 ? 1 : 0;
        // Where the value is, for now as its distance from the start.
        value.bytes = payload + content;
        content += bytes;
        m_values.push_back(value);
    }
    if (content != size || m_values.empty()) return false;
    for (StoredValue& value : m_values) {
        if (value.kind == StoredValue::Integer && value.size > 0) value.integer = signedBig(value.bytes, value.size);
        if (value.kind == StoredValue::Real) {
            const std::uint64_t raw = static_cast<std::uint64_t>(signedBig(value.bytes, 8));
            std::memcpy(&value.real, &raw, sizeof raw);
        }
    }
    return true;
}

}  // namespace db
