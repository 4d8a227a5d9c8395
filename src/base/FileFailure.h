// The failure of a file or folder operation as the program reports it: the
// runtime's number and description for the system error, in the program's
// language, followed by the path concerned, so that a box tells the user
// which file it was.
#pragma once

#include "platform/Failure.h"

#include <string>
#include <system_error>

namespace base {

// The failure for an errno value met while working on `path`.
platform::Failure fileFailure(int errnum, const std::string& path);
platform::Failure fileFailure(const std::error_code& code, const std::string& path);

}  // namespace base
