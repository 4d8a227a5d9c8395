// The Jet functions that statements may call, registered on every connection
// under the names the translation writes (jet_mid, jet_nz...), and Jet's LIKE
// (wildcards * ? # [list] [!list], letters compared without regard to case)
// in place of SQLite's.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace db {

// Registers the functions on the connection; false when SQLite refuses.
bool registerJetFunctions(sqlite3* connection);

// Jet's LIKE: does `text` match `pattern`? Exposed for tests.
bool jetLike(std::string_view pattern, std::string_view text);

// Jet's Format for the patterns the program uses: numbers with 0 # , .
// (decimal comma and thousands point, as the program's regional settings),
// dates with d dd m mm yy yyyy h hh n nn s ss and literal separators.
std::string jetFormatNumber(double value, std::string_view pattern);

}  // namespace db
