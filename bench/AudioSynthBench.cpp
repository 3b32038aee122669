// How long the start-up synthesis of every game sound takes (target: under 50 ms in all), and the
// two largest clips alone. Run a release build: ./build/release/bench/AudioSynthBench
#include <benchmark/benchmark.h>

#include "engine/audio/SoundSynth.h"

namespace {

// Every clip, one after another on this thread.
void BM_GenerateEverySound(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& name : engine::SoundSynth::Names()) benchmark::DoNotOptimize(engine::SoundSynth::Generate(name));
}
BENCHMARK(BM_GenerateEverySound)->Unit(benchmark::kMillisecond);

// What the game pays at start-up: GenerateAll on its worker threads, from an empty cache each time.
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
    const auto& name = engine::SoundSynth::MusicNames()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::Generate(name));
    state.SetLabel(name);
}
BENCHMARK(BM_GenerateMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
