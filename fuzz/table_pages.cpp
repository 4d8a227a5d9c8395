// Reading table pages by the file format, as a repair reads a damaged file:
// the input is a first byte choosing the page size (or, with its high bit, a
// whole file with its header), a byte choosing the reserved bytes, then page
// images. Every page is read as a tree page and a table leaf; nothing read
// may fall outside the input, whatever its bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/db/PageRecovery.h"
#include "platform/db/PageScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    db::PageScanner scanner;
    const unsigned char* pages = data + 2;
    const std::size_t bytes = size - 2;
    const bool opened = (data[0] & 0x80) ? scanner.open(pages, bytes)
                                         : scanner.openPages(pages, bytes, 512u << (data[0] % 4),
                                                             data[1] >= 224 ? data[1] - 224u : 0u);
    if (!opened) return 0;
    std::vector<std::uint32_t> found;
    std::vector<bool> free;
    scanner.markFreePages(free);
    if (free.size() != scanner.pageCount() + std::size_t{1}) std::abort();
    std::uint64_t seen = 0;
    for (std::uint32_t page = 1; page <= scanner.pageCount(); ++page) {
        found.clear();
        scanner.children(page, found);
        for (const std::uint32_t child : found)
            if (child == 0 || child > scanner.pageCount()) std::abort();
        scanner.cells(page, 64, [&](std::int64_t rowid, const std::vector<db::StoredValue>& values) {
            if (values.empty() || values.size() > 64) std::abort();
            seen += static_cast<std::uint64_t>(rowid);
            for (const db::StoredValue& value : values)
                if (value.size) seen += value.bytes[0] + value.bytes[value.size - 1];
        });
    }
    found.clear();
    scanner.leavesFrom(1, found);
    using Tree = db::detail::TableTree;
    std::vector<Tree> trees{{"A", 1, 3, Tree::MayHaveLost, {}, 0}, {"B", 2, 5, Tree::WholeByCount, {}, 0},
                            {"C", 3, 3, Tree::Empty, {}, 0}};
    db::detail::assignLeaves(scanner, trees);
    for (const auto& tree : trees)
        for (const std::uint32_t leaf : tree.leaves)
            if (scanner.kind(leaf) != db::PageScanner::kTableLeaf) std::abort();
    return seen == 1 ? 1 : 0;
}
