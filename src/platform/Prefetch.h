// Asking for memory ahead of its use: for data that one thread wrote and
// another is about to read, or for a big table read at random places, so that
// the reader does not wait for it line by line. Only a hint: nothing is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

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
// The lines are asked for to be owned here: a read prefetch would bring them
// shared, and the first count change would then wait for them again. Without
// the instruction set that has it the compiler makes __builtin_prefetch's
// write hint a read one, so it is written out (a no-operation on processors
// that lack it).
inline void prefetchLineForWrite(const void* p_line)
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p_line)));
#else
    __builtin_prefetch(p_line, 1);
#endif
}

inline void prefetchForWrite(const void* p_object)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p_object);
    prefetchLineForWrite(reinterpret_cast<const void*>(at - 32));
    prefetchLineForWrite(reinterpret_cast<const void*>(at + 32));
}

// An object one thread changes all the time while another reads what lies
// beside it: on cache lines of its own, so that the other never waits for a
// line it did not change.
template <class T>
struct alignas(64) ApartLines {
    template <class... Args>
    explicit ApartLines(Args&&... p_args) : value(std::forward<Args>(p_args)...)
    {
    }
    T value;
};

}  // namespace platform
