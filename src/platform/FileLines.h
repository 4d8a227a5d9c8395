// The lines of a file as the program's own files end them: at a line feed,
// with a carriage return before it left out, the last line needing no end.
// The file is read a megabyte at a time and each line handed over as a view
// into the buffer, so tens of thousands of records are not copied line by
// line into strings first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Hands every line of the file at `path` to `take`, in order, until it
// returns false. False, with the system's description in `error`, when the
// file cannot be opened or read; the lines handed over before a read failure
// are not taken back.
bool forEachLineOf(const std::string& path, const std::function<bool(std::string_view)>& take, std::string& error);

}  // namespace platform
