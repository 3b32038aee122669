// How long making every game sound takes (the background maker's whole queue with a sound device;
// target: under 50 ms in all on worker threads), and the two largest clips alone (the longest a
// waiting voice can wait). Run a release build: ./build/release/bench/AudioSynthBench
#include <benchmark/benchmark.h>

#include "engine/audio/SoundSynth.h"
#include "audio/GameSounds.h"

namespace {

// The game's sounds are registered before the benchmarks run.
[[maybe_unused]] const bool g_registered = (GameSounds::Register(), true);

// Every clip, one after another on this thread.
void BM_GenerateEverySound(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& name : engine::SoundSynth::Names()) benchmark::DoNotOptimize(engine::SoundSynth::Generate(name));
}
BENCHMARK(BM_GenerateEverySound)->Unit(benchmark::kMillisecond);

// GenerateAll on its worker threads, from an empty cache each time (the name is kept so the
// figures stay comparable with earlier runs, when the game paid this at start-up).
void BM_GenerateAllAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::SoundSynth::ClearCache();
        state.ResumeTiming();
        engine::SoundSynth::GenerateAll();
    }
}
BENCHMARK(BM_GenerateAllAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateMusic(benchmark::State& state) {
    const auto& name = GameSounds::MusicNames()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::Generate(name));
    state.SetLabel(name);
}
BENCHMARK(BM_GenerateMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
