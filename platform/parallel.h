#pragma once

#include <QtGlobal>

#include <functional>

// Work split into parts that run side by side, for the loads of big lists.
namespace Parallel {

// How many parts work of `size` units is worth: one per `grain` units, at most one per
// processor, at least one.
int partsFor(qint64 size, qint64 grain);

// Where part `part` of `size` units split into `parts` even parts starts; part `parts` starts at
// `size`.
qint64 partStart(qint64 size, int part, int parts);

// Runs work(0) to work(parts - 1) side by side, part 0 on the calling thread, and returns when
// every part has ended. An exception of a part is raised again here, the first part's first.
void run(int parts, const std::function<void(int part)> &work);

namespace Testing {
// Makes partsFor() count on `processors`; 0 returns to the machine's count.
void setProcessors(int processors);
} // namespace Testing

} // namespace Parallel
