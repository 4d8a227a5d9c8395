// The cause of a failed system call said in the user's language, from the
// program's own catalogue: the operating system's text is English and never
// reaches a box. Every error number has a text; those the program meets on
// files and connections have one of their own, the rest the general one with
// the number, so a support call can still tell them apart.
#pragma once

#include "platform/Failure.h"

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The cause of the error number in the current language, or in the given one
// ("E" Basque, anything else Castilian).
std::string causeOfSystemError(int errnum);
std::string causeOfSystemErrorIn(std::string_view language, int errnum);
// The same for an error code of the standard library; a code of another
// category is told as an input/output error.
std::string causeOfSystemError(const std::error_code& code);

// The runtime's file error that an error number stands for (53 not found,
// 58 already exists, 61 disk full, 70 permission denied, 75 path/file access
// error, 76 path not found...).
int runtimeNumberOfSystemError(int errnum);

// The failure of a file or folder operation: the runtime's number, the cause
// and, when given, the path, so that the box tells which file it was.
Failure fileFailure(int errnum, const std::string& path);
Failure fileFailure(const std::error_code& code, const std::string& path);

}  // namespace platform
