// The failure that a failure of the database layer stands for, for the
// guarded steps of an operation to catch and show: the engine's number and
// description (the engine's own text for the number when it has none).
// The runtime's error records have the same pair in
// platform/Failure.h.
#pragma once

#include "platform/Failure.h"
#include "platform/db/JetError.h"

namespace platform {

inline Failure failureOf(const db::Error& error)
{
    if (error.description.empty() && error.number != 0)
        return Failure(db::jetDescription(error.number), static_cast<int>(error.number));
    return Failure(error.description, static_cast<int>(error.number));
}

[[noreturn]] inline void raiseFailure(const db::Error& error) { throw failureOf(error); }

// Raises the error when the database operation that filled it failed.
inline void check(bool ok, const db::Error& error)
{
    if (!ok) raiseFailure(error);
}

}  // namespace platform
