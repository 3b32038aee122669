// The sim's worker processes: answers come back in job order whoever ran them, and a worker
// that dies or fails makes the run fail naming the job it was on.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "boot/SimWorkers.h"

TEST(SimWorkers, AnswersComeBackInJobOrderFromSeveralProcesses) {
    auto describe = [](size_t i) { return "job " + std::to_string(i); };
    const WorkerRun run = RunInWorkers(7, 3, [](size_t i) { return std::to_string(i * i) + "@" + std::to_string(getpid()); }, describe);
    ASSERT_EQ(run.error, "");
    ASSERT_FALSE(run.interrupted);
    ASSERT_EQ(run.answers.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(run.answers[i].substr(0, run.answers[i].find('@')), std::to_string(i * i));
    // The first three jobs go out one to each worker at once: three processes, none of them this one.
    auto pid = [&](size_t i) { return run.answers[i].substr(run.answers[i].find('@') + 1); };
    EXPECT_NE(pid(0), pid(1));
    EXPECT_NE(pid(1), pid(2));
    EXPECT_NE(pid(0), std::to_string(getpid()));
    EXPECT_GT(run.peakRssKb, 0);
}

TEST(SimWorkers, AWorkerThatDiesOrFailsFailsTheRunNamingItsJob) {
    struct Row {
        void (*fail)();
        const char* cause;
    };
    const Row rows[] = {
        {[] {
             const rlimit noCore{0, 0};   // a crash, without leaving a core file behind
             setrlimit(RLIMIT_CORE, &noCore);
             std::abort();
         },
         "killed by signal 6"},
        {[] { throw std::runtime_error("the level would not load"); }, "exited with status 3"},
        {[] { _exit(7); }, "exited with status 7"},
    };
    for (const Row& row : rows) {
        const WorkerRun run = RunInWorkers(
            6, 2,
            [&](size_t i) {
                if (i == 4) row.fail();
                return std::string("ok");
            },
            [](size_t i) { return "level " + std::to_string(i + 1) + " seed 9"; });
        EXPECT_NE(run.error.find(row.cause), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("while racing level 5 seed 9"), std::string::npos) << run.error;
        EXPECT_FALSE(run.interrupted);
    }
}
