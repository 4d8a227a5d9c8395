// The failure of a file or folder operation as the program reports it; the
// mapping of system errors is the platform's (platform/FailureCause.h).
#pragma once

#include "platform/FailureCause.h"

namespace base {

using platform::fileFailure;

}  // namespace base
