// Turns a failure reported by the runtime value types (a false result with an
// Error) into the failure that the guarded steps of an operation catch and show.
#pragma once

#include "platform/Failure.h"
#include "runtime/Error.h"

namespace basefailure {

[[noreturn]] inline void raise(const runtime::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

[[noreturn]] inline void raise(long number)
{
    throw platform::Failure(runtime::standardDescription(number), static_cast<int>(number));
}

// Raises the error when the runtime operation failed.
inline void check(bool ok, const runtime::Error& error)
{
    if (!ok) raise(error);
}

}  // namespace basefailure
