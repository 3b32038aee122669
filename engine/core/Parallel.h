// Runs independent jobs on a few threads (the calling thread is one of them) and returns once all
// are done. Meant for pure CPU work at start-up, such as drawing pictures: a job must not touch
// the engine, its objects or GL. Jobs are taken in index order, so list the longest first. The
// first exception a job throws is rethrown here after every thread has stopped.
#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// How many threads start-up work may use, at most `maxThreads`: the machine's cores, or 1 where
// threads cannot be started (the web build has no threads: its jobs run one after another).
unsigned WorkerThreads(unsigned maxThreads);

void RunParallel(size_t count, const std::function<void(size_t index)>& job, unsigned maxThreads = 8);

}  // namespace engine
