/*
 * Collects callbacks in two static lists and runs them in batches. Post appends under the mutex,
 * while PostDelayed stamps its work with a due time on the real clock. Drain takes the whole
 * posted list first, adds the delayed entries that are due, then calls them in that order.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::mutex& MainThread::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThread::Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

std::vector<MainThread::Delayed>& MainThread::DelayedQueue() {
    static std::vector<Delayed> q;
    return q;
}

void MainThread::PostDelayed(double realSeconds, std::function<void()> work) {
    DelayedQueue().push_back({Time::RealtimeSinceStartup() + realSeconds, std::move(work)});
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

size_t MainThread::Pending() {
    std::lock_guard lock(Mutex());
    return Queue().size() + DelayedQueue().size();
}

void MainThread::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
    DelayedQueue().clear();
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        // The swap empties the shared queue and lets the lock go before anything runs, so a
        // callback may itself call Post without deadlocking. What it posts waits for the next
        // Drain.
        work.swap(Queue());
    }
    auto& delayed = DelayedQueue();
    if (!delayed.empty()) {
        // The margin absorbs rounding: work due at 2.0 still runs when the clock reads
        // 1.9999999995.
        const double now = Time::RealtimeSinceStartup() + 1e-9;
        for (auto it = delayed.begin(); it != delayed.end();) {
            if (it->at <= now) {
                work.push_back(std::move(it->work));
                it = delayed.erase(it);
            } else {
                ++it;
            }
        }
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
