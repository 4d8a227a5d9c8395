// The large stored document the print benchmarks read: pages of page 34001
// over one blank form, each with its fields one under the other.
#pragma once

#include <string>

namespace benchprint {

// The value of a field: page and field make it unique ("100150,50").
std::string valueOf(int page, int field);
// Writes the page-record file of `pages` portrait pages of `fields` fields.
void writeStoredDocument(const std::string& file, const std::string& form, int pages, int fields);

}  // namespace benchprint
