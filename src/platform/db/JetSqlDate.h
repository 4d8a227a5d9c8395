// Dates as this layer keeps them in SQLite: text 'YYYY-MM-DD', with
// ' HH:MM:SS' when there is a time, so that they sort and compare as text.
// Jet #date# literals are read day first, as the program's dates are written.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Date.h"

namespace db {

// The inside of a Jet date literal (#...#) as SQLite text: "d/m/yyyy",
// "d-m-yyyy", "d.m.yyyy" (day first; two-digit years 00-29 are 20xx, 30-99
// 19xx), "yyyy-mm-dd" or "yyyy/mm/dd", each optionally followed by
// "h:mm[:ss]" and AM/PM; a time alone gives "HH:MM:SS". False for anything
// else or a day that does not exist.
bool jetDateLiteralToSqlite(std::string_view inside, std::string& out);

// A stored date text ('YYYY-MM-DD', 'YYYY-MM-DD HH:MM[:SS]', 'HH:MM:SS') as a
// runtime Date; false when the text is no such date.
bool parseStoredDate(std::string_view text, runtime::Date& out);
// The stored text of a Date.
std::string storedDateText(const runtime::Date& date);

}  // namespace db
