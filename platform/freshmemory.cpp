#include "platform/freshmemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace FreshMemory {

void Free::operator()(void *memory) const
{
    std::free(memory);
}

Block allocate(std::size_t bytes)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const std::size_t total = std::max<std::size_t>(bytes, 1);
    const bool huge = total >= hugePage;
    void *memory = huge ? std::aligned_alloc(hugePage, (total + hugePage - 1) & ~(hugePage - 1)) : std::malloc(total);
    if (!memory)
        throw std::bad_alloc();
    const auto start = std::uintptr_t(memory);
    if (huge)
        madvise(memory, total & ~(hugePage - 1), MADV_HUGEPAGE);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + total) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);
    return Block(static_cast<std::byte *>(memory));
}

} // namespace FreshMemory
