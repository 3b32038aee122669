// The forked workers of `wildlane sim --jobs N`. Protocol on the pipes: parent -> worker a
// 4-byte job index per job; worker -> parent a 4-byte length and the answer's bytes per job.
// Closing a worker's job pipe tells it to exit 0. A worker that dies shows as the end of its
// answer pipe with a job still out; the parent then stops the others and names that job.
#include "boot/SimWorkers.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__

bool WorkersAvailable() { return false; }
int UsableCores() { return 1; }

WorkerRun RunInWorkers(size_t, int, const std::function<std::string(size_t)>&, const std::function<std::string(size_t)>&,
                       const std::function<void(size_t, const std::string&)>&) {
    WorkerRun run;
    run.error = "worker processes are not available in the browser build";
    return run;
}

#else

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>

#include <fmt/format.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

// Whole reads and writes over a pipe; false on the pipe's end or an error (EINTR retried
// unless a stop signal came).
bool ReadAll(int fd, void* data, size_t size, bool stopOnSignal) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR && !(stopOnSignal && g_stopSignal)) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void WorkerLoop(int jobs, int answers, const std::function<std::string(size_t)>& job) {
    for (;;) {
        uint32_t index = 0;
        if (!ReadAll(jobs, &index, sizeof index, false)) _exit(0);   // the parent closed the pipe: no more work
        std::string answer;
        try {
            answer = job(index);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wildlane sim worker: %s\n", e.what());
            _exit(3);
        }
        const auto size = static_cast<uint32_t>(answer.size());
        if (!WriteAll(answers, &size, sizeof size) || !WriteAll(answers, answer.data(), answer.size())) _exit(4);
    }
}

struct Worker {
    pid_t pid = -1;
    int jobs = -1;       // the parent's write end of the job pipe
    int answers = -1;    // the parent's read end of the answer pipe
    long job = -1;       // the job out with it, -1 when idle
    bool reaped = false;
    int status = 0;
};

std::string DescribeStatus(int status) {
    if (WIFSIGNALED(status)) return fmt::format("was killed by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    if (WIFEXITED(status)) return fmt::format("exited with status {}", WEXITSTATUS(status));
    return "stopped";
}

void Reap(Worker& w, WorkerRun& run) {
    if (w.reaped || w.pid <= 0) return;
    rusage usage{};
    while (wait4(w.pid, &w.status, 0, &usage) < 0 && errno == EINTR) {}
    w.reaped = true;
    run.cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakRssKb = std::max(run.peakRssKb, static_cast<long>(usage.ru_maxrss));
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

bool WorkersAvailable() { return true; }

int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

WorkerRun RunInWorkers(size_t jobCount, int workers, const std::function<std::string(size_t)>& job,
                       const std::function<std::string(size_t)>& describe,
                       const std::function<void(size_t, const std::string&)>& onAnswer) {
    WorkerRun run;
    run.answers.resize(jobCount);
    if (jobCount == 0) return run;
    const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(workers, 1)), 1, jobCount);

    // A dead worker's job pipe must not kill the parent with SIGPIPE; Ctrl-C and SIGTERM stop the
    // workers and end the run instead of leaving them to race on.
    struct sigaction ignore{}, stop{}, oldPipe{}, oldInt{}, oldTerm{};
    ignore.sa_handler = SIG_IGN;
    stop.sa_handler = OnStopSignal;   // no SA_RESTART: poll returns at the signal
    sigemptyset(&ignore.sa_mask);
    sigemptyset(&stop.sa_mask);
    g_stopSignal = 0;
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigaction(SIGINT, &stop, &oldInt);
    sigaction(SIGTERM, &stop, &oldTerm);

    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> pool(count);
    for (size_t w = 0; w < count && run.error.empty(); ++w) {
        int jobPipe[2], answerPipe[2];
        if (pipe(jobPipe) != 0) {
            run.error = fmt::format("cannot make a pipe for worker {}: {}", w + 1, std::strerror(errno));
            break;
        }
        if (pipe(answerPipe) != 0) {
            run.error = fmt::format("cannot make a pipe for worker {}: {}", w + 1, std::strerror(errno));
            close(jobPipe[0]);
            close(jobPipe[1]);
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            run.error = fmt::format("cannot start worker {}: {}", w + 1, std::strerror(errno));
            for (int fd : {jobPipe[0], jobPipe[1], answerPipe[0], answerPipe[1]}) close(fd);
            break;
        }
        if (pid == 0) {
            // The worker: its own two pipe ends only (an inherited end of another worker's job
            // pipe would keep that worker from seeing the parent close it), default signals.
            for (Worker& other : pool) {
                CloseFd(other.jobs);
                CloseFd(other.answers);
            }
            close(jobPipe[1]);
            close(answerPipe[0]);
            sigaction(SIGINT, &oldInt, nullptr);
            sigaction(SIGTERM, &oldTerm, nullptr);
#ifdef __linux__
            prctl(PR_SET_PDEATHSIG, SIGTERM);   // a parent killed outright takes its workers along
            if (getppid() == 1) _exit(5);
#endif
            WorkerLoop(jobPipe[0], answerPipe[1], job);
        }
        close(jobPipe[0]);
        close(answerPipe[1]);
        pool[w].pid = pid;
        pool[w].jobs = jobPipe[1];
        pool[w].answers = answerPipe[0];
    }

    size_t next = 0, answered = 0;
    auto handOut = [&](Worker& w) {
        if (next >= jobCount) {
            CloseFd(w.jobs);   // no more work: the worker exits
            return true;
        }
        const auto index = static_cast<uint32_t>(next);
        w.job = static_cast<long>(next++);
        return WriteAll(w.jobs, &index, sizeof index);
    };
    auto failed = [&](Worker& w) {
        CloseFd(w.jobs);
        CloseFd(w.answers);
        Reap(w, run);
        if (g_stopSignal || (WIFSIGNALED(w.status) && WTERMSIG(w.status) == SIGINT)) {
            run.interrupted = true;
            return;
        }
        const std::string what = w.job >= 0 ? "while racing " + describe(static_cast<size_t>(w.job)) : "between races";
        run.error = fmt::format("worker {} (pid {}) {} {}", &w - pool.data() + 1, w.pid, DescribeStatus(w.status), what);
    };
    if (run.error.empty())
        for (Worker& w : pool)
            if (!handOut(w)) {
                failed(w);
                break;
            }

    while (run.error.empty() && !run.interrupted && answered < jobCount) {
        if (g_stopSignal) {
            run.interrupted = true;
            break;
        }
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : pool)
            if (w.answers >= 0) {
                fds.push_back({w.answers, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) {
            run.error = "every worker ended with races left";
            break;
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            run.error = fmt::format("waiting for the workers: {}", std::strerror(errno));
            break;
        }
        for (size_t k = 0; k < fds.size() && run.error.empty() && !run.interrupted; ++k) {
            if (!fds[k].revents) continue;
            Worker& w = *owners[k];
            if (w.job < 0) {
                // Idle with its job pipe closed: the worker has ended; its exit status is read below.
                CloseFd(w.answers);
                continue;
            }
            uint32_t size = 0;
            std::string answer;
            bool ok = ReadAll(w.answers, &size, sizeof size, true);
            if (ok) {
                answer.resize(size);
                ok = ReadAll(w.answers, answer.data(), size, true);
            }
            if (!ok) {
                failed(w);
                break;
            }
            const auto index = static_cast<size_t>(w.job);
            w.job = -1;
            run.answers[index] = std::move(answer);
            ++answered;
            if (onAnswer) onAnswer(index, run.answers[index]);
            if (!handOut(w)) failed(w);
        }
    }

    // Stop what still runs after a failure or a signal; then every worker is reaped (its CPU
    // time and memory counted) and must have exited 0.
    const bool stopping = !run.error.empty() || run.interrupted;
    for (Worker& w : pool) {
        if (stopping && !w.reaped && w.pid > 0) kill(w.pid, SIGTERM);
        CloseFd(w.jobs);
    }
    for (Worker& w : pool) {
        Reap(w, run);
        CloseFd(w.answers);
        if (!stopping && w.pid > 0 && !(WIFEXITED(w.status) && WEXITSTATUS(w.status) == 0))
            run.error = fmt::format("worker {} (pid {}) {} after its last race", &w - pool.data() + 1, w.pid, DescribeStatus(w.status));
    }
    if (g_stopSignal) run.interrupted = true;
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    return run;
}

#endif
