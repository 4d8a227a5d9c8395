/*
 * Provides and releases the memory of tables: sizes from 2 MB up are aligned to 2 MB, smaller ones
 * come from malloc.
 */
#include "base/HugePageAllocator.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace base::detail {

namespace {
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
}

void* allocateTable(std::size_t bytes)
{
    void* memory = nullptr;
    if (bytes < kHugePage) {
        // malloc may answer null for 0 bytes, which would look like a failure below.
        memory = std::malloc(bytes == 0 ? 1 : bytes);
    } else {
        // Rounded up to whole 2 MB blocks: 3 MB takes 4 MB.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, rounded);
        // Only a hint: without it the table lies on ordinary pages.
        if (memory) ::madvise(memory, rounded, MADV_HUGEPAGE);
    }
    if (!memory) throw std::bad_alloc();
    return memory;
}

void freeTable(void* memory) noexcept { std::free(memory); }

}  // namespace base::detail
