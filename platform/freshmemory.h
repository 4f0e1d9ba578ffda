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

// `bytes` of memory (at least one byte); raises std::bad_alloc.
Block allocate(std::size_t bytes);

} // namespace FreshMemory
