// The leaves of a damaged file shared out among its tables: first by the
// trees as they stand, then the leaves cut off from every tree, by the
// number of values of their records and how sure each table is to be whole.
// Where two tables equally unsure have the same number of columns, a
// cut-off leaf could be either's: it is given to neither, and its rows count
// as lost rather than land in the wrong book.
#include "platform/db/PageRecovery.h"

namespace db::detail {

bool emptyTree(PageScanner& scanner, std::uint32_t root)
{
    if (scanner.kind(root) != PageScanner::kTableLeaf) return false;
    std::vector<std::uint32_t> leaves;
    scanner.leavesFrom(root, leaves);
    return leaves.size() == 1 && scanner.cells(root, 2000, [](std::int64_t, const auto&) {}) == 0;
}

void assignLeaves(PageScanner& scanner, std::vector<TableTree>& trees)
{
    const std::uint32_t pages = scanner.pageCount();
    constexpr std::size_t kNobody = static_cast<std::size_t>(-1);
    std::vector<std::size_t> owner(static_cast<std::size_t>(pages) + 1, kNobody);
    for (std::size_t t = 0; t < trees.size(); ++t) {
        std::vector<std::uint32_t> reached;
        scanner.leavesFrom(trees[t].root, reached);
        for (const std::uint32_t leaf : reached) {
            if (owner[leaf] != kNobody) continue;  // a leaf two trees reach stays the first's
            owner[leaf] = t;
            trees[t].leaves.push_back(leaf);
        }
        trees[t].ownLeaves = trees[t].leaves.size();
    }
    std::vector<bool> free;
    scanner.markFreePages(free);
    for (std::uint32_t page = 1; page <= pages; ++page) {
        if (owner[page] != kNobody || free[page] || scanner.kind(page) != PageScanner::kTableLeaf) continue;
        // The values of the page's first whole record tell whose it can be.
        std::size_t values = 0;
        scanner.cells(page, 2000, [&](std::int64_t, const std::vector<StoredValue>& record) {
            if (values == 0) values = record.size();
        });
        if (values == 0) continue;
        std::size_t chosen = kNobody;
        bool ambiguous = false;
        for (std::size_t t = 0; t < trees.size(); ++t) {
            if (trees[t].standing == TableTree::NoRows || trees[t].columns != values) continue;
            if (chosen == kNobody || trees[t].standing < trees[chosen].standing) {
                chosen = t;
                ambiguous = false;
            } else if (trees[t].standing == trees[chosen].standing) {
                ambiguous = true;
            }
        }
        if (chosen != kNobody && !ambiguous) trees[chosen].leaves.push_back(page);
    }
}

}  // namespace db::detail
