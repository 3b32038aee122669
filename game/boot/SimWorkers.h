// Worker processes for `wildlane sim --jobs N`: the parent forks N copies of itself after its
// start-up (each copy has its own engine: the one booted before the fork), hands each a job
// index over a pipe, and gets back one text answer per job over another. Jobs are handed out
// as workers come free, so a long race does not hold the others back; the answers come back in
// job order whatever order they finished in. No threads: one engine per process.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct WorkerRun {
    std::vector<std::string> answers;   // one per job, in job order; complete only without an error
    // Empty when every job answered and every worker exited 0; else what went wrong, naming the
    // job (through `describe`) a dead worker was running.
    std::string error;
    bool interrupted = false;           // SIGINT or SIGTERM: the workers were stopped
    double cpuSeconds = 0;              // user + system CPU time summed over the workers
    long peakRssKb = 0;                 // the largest peak resident memory of one worker
};

// False where processes cannot be forked (the browser build): RunInWorkers then only reports so.
bool WorkersAvailable();

// The processors this process may run on (its CPU affinity), at least 1.
int UsableCores();

// Runs job(i) for every i in 0..jobCount-1 over `workers` forked processes (at least 1, at
// most jobCount are started). `job` runs in a worker and its answer travels to the parent;
// an exception out of it fails the run like a crash. `describe(i)` names job i in errors.
// `onAnswer(i, answer)` runs in the parent as each answer arrives (in arrival order).
// The caller flushes nothing: stdout and stderr are flushed before the fork.
WorkerRun RunInWorkers(size_t jobCount, int workers, const std::function<std::string(size_t)>& job,
                       const std::function<std::string(size_t)>& describe,
                       const std::function<void(size_t, const std::string&)>& onAnswer = {});
