// Inside of the layer (for the repair): which table each table leaf of a
// damaged file belongs to. A leaf that a table's own tree reaches is that
// table's; a leaf that no tree reaches and the freelist does not name was
// cut off by the damage, and goes to the one table that may have lost rows
// and whose records have as many values as its own do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/PageScanner.h"

namespace db::detail {

struct TableTree {
    std::string name;
    std::uint32_t root = 0;
    std::size_t columns = 0;
    // How sure it is that no row of it was lost: a page nobody's tree
    // reaches goes to the one table of its record's size that is least sure
    // (a table told whole by a count can be wrong, where the count was taken
    // of what a damaged tree let the engine read). Tables that are not copied
    // (the schema, the kept counts) are listed too, as never taking a page,
    // so that their pages are nobody else's.
    enum Standing { MayHaveLost, WholeByCount, Empty, NoRows };
    Standing standing = NoRows;
    // The leaves found for it, its own first: the count of its own.
    std::vector<std::uint32_t> leaves;
    std::size_t ownLeaves = 0;
};

// Fills `leaves` of every table of `trees` from the file's pages.
void assignLeaves(PageScanner& scanner, std::vector<TableTree>& trees);

// Whether the table's own tree is one leaf without a cell: a table with no
// rows, whose loss nothing can hide.
bool emptyTree(PageScanner& scanner, std::uint32_t root);

}  // namespace db::detail
