// Asking for memory ahead of its use: for data that one thread wrote and
// another is about to read, or for a big table read at random places, so that
// the reader does not wait for it line by line. Only a hint: nothing is read.
#pragma once

#include <cstddef>

namespace platform {

inline void prefetchBytes(const void* p_memory, std::size_t p_size)
{
    constexpr std::size_t kLine = 64;
    const char* bytes = static_cast<const char*>(p_memory);
    for (std::size_t at = 0; at < p_size; at += kLine) __builtin_prefetch(bytes + at);
    if (p_size > 0) __builtin_prefetch(bytes + p_size - 1);
}

}  // namespace platform
