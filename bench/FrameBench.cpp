// One headless engine frame with 10,000 running tweens (moves, scales, spins, value tweens, all
// looping forever) and 10,000 routines waiting on game time; then each half alone, to show where
// the time goes. Reports the frame time and the heap allocations made per frame once the tweens
// are running (the steady state should make none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// Counts heap allocations while `g_counting` is set (only the timed loop sets it).
bool g_counting = false;
size_t g_allocations = 0;

}  // namespace

void* operator new(size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int TWEENS = 10000;
constexpr int ROUTINES = 10000;

// Hosts waiting routines; needs no per-frame call of its own.
struct Sleeper : Component {
    bool WantsUpdate() const override { return false; }
};

Routine SleepLong() { co_await WaitForSeconds(1e9); }

void BuildScene(float& sink, int tweens, int routines) {
    for (int i = 0; i < tweens; ++i) {
        GameObject* go = GameObject::Create("tweened");
        Transform* t = go->transform();
        switch (i % 4) {
            case 0: Tweens::LocalMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(t, 1.2f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
            case 2:
                Tweens::LocalRotate(t, {0, 360, 0}, 5.0f, RotateMode::FastBeyond360)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
                break;
            default:
                Tweens::Value(1.0f, 0.0f, 7.0f, [&sink](float v) { sink = v; }).SetTarget(t).SetLoops(-1);
                break;
        }
    }
    for (int i = 0; i < routines; ++i) {
        GameObject::Create("sleeper")->AddComponent<Sleeper>()->StartRoutine(SleepLong());
    }
}

void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    Engine engine;
    float sink = 0;
    BuildScene(sink, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 10; ++i) engine.Frame();   // every tween started, lists at full size
    size_t frames = 0;
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    g_counting = false;
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = Tweens::Count();
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(g_allocations) / frames : 0;
}
BENCHMARK(BM_FrameWithTweensAndRoutines)->Args({TWEENS, ROUTINES})->Args({TWEENS, 0})->Args({0, ROUTINES})->Unit(benchmark::kMicrosecond);

}  // namespace
