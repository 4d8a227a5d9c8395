// An allocator for big tables read at random places (a hash table of a
// million entries): a table of 2 MB or more is laid on huge pages where the
// system allows it, so that its reads do not also miss the address
// translation caches. Smaller ones are allocated as usual.
#pragma once

#include <cstddef>

namespace base {

namespace detail {
void* allocateTable(std::size_t bytes);
void freeTable(void* memory) noexcept;
}  // namespace detail

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(detail::allocateTable(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t) noexcept { detail::freeTable(memory); }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

}  // namespace base
