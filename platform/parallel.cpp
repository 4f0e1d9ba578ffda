#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_processors = 0;

} // namespace

namespace Parallel {

int partsFor(qint64 size, qint64 grain)
{
    const int set = g_processors.load(std::memory_order_relaxed);
    // Asking the system reads a file each time.
    static const qint64 machine = std::max(1u, std::thread::hardware_concurrency());
    const qint64 processors = set > 0 ? set : machine;
    return int(std::clamp<qint64>(size / std::max<qint64>(grain, 1), 1, processors));
}

qint64 partStart(qint64 size, int part, int parts)
{
    return size * part / parts;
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
    // Every thread is started before any part begins: starting one takes the process's memory
    // map lock, which would wait for the parts already populating memory.
    std::mutex mutex;
    std::condition_variable allStarted;
    bool go = false;
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(parts - 1, 0)));
    int started = 1;
    try {
        for (; started < parts; ++started) {
            threads.emplace_back([&, part = started] {
                {
                    std::unique_lock lock(mutex);
                    allStarted.wait(lock, [&] { return go; });
                }
                guarded(part);
            });
        }
    } catch (const std::system_error &) {
        // No more threads to be had: the caller takes the parts left.
    }
    {
        const std::lock_guard lock(mutex);
        go = true;
    }
    allStarted.notify_all();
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

void Testing::setProcessors(int processors)
{
    g_processors.store(processors, std::memory_order_relaxed);
}

} // namespace Parallel
