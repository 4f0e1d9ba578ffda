#pragma once

#include <cstddef>
#include <memory>

// Memory that a load fills at once. Fresh pages cost most when each is faulted in alone; these
// come as huge pages where the system has them and the rest populated in one call. Measured on
// 30 MB: touching page by page 33 ms, populated 22 ms, huge pages 6 ms.
namespace FreshMemory {

struct Free
{
    void operator()(void *memory) const;
};
using Block = std::unique_ptr<std::byte, Free>;

enum class Population { Now, Later };

// `bytes` of memory (at least one byte), populated now or later in stretches by populate(), so
// that several threads can populate their own stretches side by side. Raises std::bad_alloc.
Block allocate(std::size_t bytes, Population population = Population::Now);
// Populates the whole pages within `bytes` from `start`.
void populate(void *start, std::size_t bytes);

} // namespace FreshMemory
