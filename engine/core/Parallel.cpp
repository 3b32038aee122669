#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

unsigned WorkerThreads(unsigned maxThreads) {
#ifdef __EMSCRIPTEN__
    (void)maxThreads;
    return 1;   // built without -pthread: std::thread cannot start one
#else
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, maxThreads));
#endif
}

void RunParallel(size_t count, const std::function<void(size_t index)>& job, unsigned maxThreads) {
    const unsigned threads = WorkerThreads(maxThreads);
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads && t < count; ++t) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
#ifdef __GLIBC__
    // Each worker had its own allocation arena; give back what the jobs freed (their scratch
    // buffers) rather than keep it resident for the rest of the run.
    if (!workers.empty()) malloc_trim(0);
#endif
    if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
