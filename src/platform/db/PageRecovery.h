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
    // Whether rows of it may be lost: pages nobody's tree reaches are only
    // given to such a table. Tables that are not copied (the schema, the
    // kept counts) are listed too, so that their pages are nobody else's.
    bool mayHaveLost = false;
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
