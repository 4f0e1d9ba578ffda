#include "platform/parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace Parallel {

int partsFor(qint64 size, qint64 grain)
{
    const qint64 processors = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<qint64>(size / std::max<qint64>(grain, 1), 1, processors));
}

void run(int parts, const std::function<void(int part)> &work)
{
    std::vector<std::exception_ptr> errors(size_t(std::max(parts, 1)));
    const auto guarded = [&](int part) {
        try {
            work(part);
        } catch (...) {
            errors[size_t(part)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(parts - 1, 0)));
    int started = 1;
    try {
        for (; started < parts; ++started)
            threads.emplace_back(guarded, started);
    } catch (const std::system_error &) {
        // No more threads to be had: the caller takes the parts left.
    }
    guarded(0);
    for (int part = started; part < parts; ++part)
        guarded(part);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

} // namespace Parallel
