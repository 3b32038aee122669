// Hands work from other threads (HTTP fetches, service callbacks) back to the engine's main
// thread: Post() may be called from any thread; the engine runs the posted work at the start of
// the next frame, in posting order, before input is dispatched.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Main thread only: runs `work` at the first frame at least `realSeconds` of real time later.
    static void PostDelayed(double realSeconds, std::function<void()> work);
    // Runs everything posted so far (the engine calls it once per frame).
    static void Drain();
    static size_t Pending();
    static void Clear();   // drops everything (an engine shutting down)

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
    struct Delayed {
        double at;
        std::function<void()> work;
    };
    static std::vector<Delayed>& DelayedQueue();
};

}  // namespace engine
