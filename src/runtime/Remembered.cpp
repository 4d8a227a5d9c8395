/*
 * Writes the stale value's name to standard error, then aborts without unwinding.
 */
#include "runtime/Remembered.h"

#include <cstdio>
#include <cstdlib>

namespace runtime {

void staleRemembered(const char* p_What)
{
    std::fprintf(stderr, "a remembered value is out of date: %s\n", p_What);
    std::abort();
}

}  // namespace runtime
