// Asking for memory ahead of its use: for data that one thread wrote and
// another is about to read, or for a big table read at random places, so that
// the reader does not wait for it line by line. Only a hint: nothing is read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline void prefetchBytes(const void* p_memory, std::size_t p_size)
{
    constexpr std::size_t kLine = 64;
    const char* bytes = static_cast<const char*>(p_memory);
    for (std::size_t at = 0; at < p_size; at += kLine) __builtin_prefetch(bytes + at);
    if (p_size > 0) __builtin_prefetch(bytes + p_size - 1);
}

// An object another thread made, about to be changed here (its counts of
// references too, which a shared pointer keeps just before it).
inline void prefetchForWrite(const void* p_object)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p_object);
    __builtin_prefetch(reinterpret_cast<const void*>(at - 32), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(at + 32), 1);
}

}  // namespace platform
