// Timed routines: waits on game and real time, wait-until, nesting, stopping.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Each test starts coroutines on a bare component and steps the engine by hand, with Frame for one
// frame or RunFor for a stretch of time. Routines report through pointers to the test's locals, so
// the checks can tell how far each one got. Count on the engine's routine list shows whether
// finished or stopped routines were dropped.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in order, so the engine exists before the host object is created in it.
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine WaitThenMark(double seconds, bool realtime, double* woke) {
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    *woke = Time::RealtimeSinceStartup();
}

}  // namespace

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    int steps = 0;
    // State goes in as a parameter because a coroutine copies its parameters into its frame,
    // whereas lambda captures stay in the closure object.
    auto r = [](int* s) -> Routine {
        ++*s;
        co_await NextFrame();
        ++*s;
    };
    host->StartRoutine(r(&steps));
    EXPECT_EQ(steps, 1);
    engine.Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    double gameWoke = -1, realWoke = -1;
    host->StartRoutine(WaitThenMark(10, false, &gameWoke));
    host->StartRoutine(WaitThenMark(10, true, &realWoke));
    Time::SetTimeScale(0);
    engine.RunFor(12);
    // Still the initial -1: no game time passed in those 12 seconds, so the routine has not
    // resumed.
    EXPECT_LT(gameWoke, 0);
    EXPECT_NEAR(realWoke, 10, 1.0 / 60 + 1e-9);
    Time::SetTimeScale(1);
    engine.RunFor(11);
    // The game wait gained nothing during the 12 frozen seconds, so its 10 seconds end at 12 + 10
    // = 22 of real time, give or take one 60th of a second frame.
    EXPECT_NEAR(gameWoke, 22, 1.0 / 60 + 1e-9);
}

TEST_F(RoutineTest, QuarterSecondWaitsDoNotSlipAFrame) {
    // 0.25 s at 60 frames per second is exactly 15 frames.
    std::vector<long> frames;
    auto r = [](std::vector<long>* f) -> Routine {
        for (int i = 0; i < 4; ++i) {
            co_await WaitForSeconds(0.25);
            f->push_back(Time::FrameCount());
        }
    };
    host->StartRoutine(r(&frames));
    engine.RunFor(2);
    // Every wait begins at the resume before it, so errors would add up: one frame late each time
    // would give 16, 32, 48, 64.
    EXPECT_EQ(frames, (std::vector<long>{15, 30, 45, 60}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* l) -> Routine {
        l->push_back("inner start");
        co_await WaitForSeconds(0.5);
        l->push_back("inner end");
    };
    // inner is captured by reference, so it must outlive the outer routine, which calls it only
    // after the flag is set.
    auto outer = [&inner](bool* f, std::vector<std::string>* l) -> Routine {
        co_await WaitUntil([f] { return *f; });
        l->push_back("flag");
        co_await inner(l);
        l->push_back("outer end");
    };
    host->StartRoutine(outer(&flag, &log));
    engine.RunFor(1);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Frame();
    // One frame is enough for both entries: awaiting a nested routine runs it at once up to its
    // own first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "inner start"}));
    engine.RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopByHandleStopAllAndSelfStop) {
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(loop(&ticks));
    engine.Frame();
    host->StopRoutine(h);
    host->StopRoutine(h);   // twice is harmless
    // Sampled after the stops, so any later tick would show as a difference.
    const int at = ticks;
    engine.RunFor(0.5);
    EXPECT_EQ(ticks, at);

    host->StartRoutine(loop(&ticks));
    host->StartRoutine(loop(&ticks));
    host->StopAllRoutines();
    EXPECT_EQ(engine.Routines().Count(), 0u);

    // A routine that stops all routines of its own component ends at its next wait.
    int after = 0;
    auto selfStop = [](Host* h, int* a) -> Routine {
        // This runs inside StartRoutine, while the routine itself is executing. Its frame must
        // survive the call: the first increment still happens, the one after the wait does not,
        // which leaves 1.
        h->StopAllRoutines();
        ++*a;
        co_await NextFrame();
        ++*a;
    };
    host->StartRoutine(selfStop(host, &after));
    engine.RunFor(0.2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    };
    host->StartRoutine(loop(&ticks));
    Destroy(host->gameObject());
    engine.Frame();
    // Destruction takes effect at the end of a frame, so the loop may still tick during the one
    // just run; the count is taken after it.
    const int at = ticks;
    engine.RunFor(0.2);
    EXPECT_EQ(ticks, at);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}
