/*
 * Gets big buffers as huge pages, or has the kernel fill whole page ranges in one call. The
 * results of madvise are not looked at, since without it pages still come at first touch.
 */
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

Block allocate(std::size_t bytes, Population population)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const std::size_t total = std::max<std::size_t>(bytes, 1);
    const bool huge = total >= hugePage;
    // aligned_alloc gets a size that is a multiple of the alignment: 3 MB becomes 4 MB.
    void *memory = huge ? std::aligned_alloc(hugePage, (total + hugePage - 1) & ~(hugePage - 1)) : std::malloc(total);
    if (!memory)
        throw std::bad_alloc();
    if (huge)
        madvise(memory, total & ~(hugePage - 1), MADV_HUGEPAGE);
    if (population == Population::Now)
        populate(memory, total);
    return Block(static_cast<std::byte *>(memory));
}

void populate(void *start, std::size_t bytes)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = std::uintptr_t(start);
    // Rounds inwards: with 4096-byte pages, 10000 bytes from address 100 populate only 4096 to
    // 8192.
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);
}

} // namespace FreshMemory
