#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

namespace engine {

std::mutex& MainThread::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThread::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

size_t MainThread::Pending() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::Error("main-thread callback failed: {}", e.what());
        }
    }
}

}  // namespace engine
