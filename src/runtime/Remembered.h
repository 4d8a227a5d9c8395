// A value worked out once and served from memory after (once a return, once
// a record), checked in a debug build: there it is worked out again each
// time it is served and compared, so that a value kept past what should have
// let it go stops a test rather than going into a return. The working out
// given must show nothing and change nothing.
#pragma once

namespace runtime {

// Stops the run, naming the value that was out of date.
[[noreturn]] void staleRemembered(const char* p_What);

template <class T, class WorkOut>
inline const T& remembered(const T& p_Kept, [[maybe_unused]] WorkOut&& p_WorkOut,
                           [[maybe_unused]] const char* p_What)
{
#ifndef NDEBUG
    if (!(p_WorkOut() == p_Kept)) staleRemembered(p_What);
#endif
    return p_Kept;
}

}  // namespace runtime
