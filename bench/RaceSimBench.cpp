// Simulated race seconds per wall second for whole races (the sim's speed; target >= 2000x on
// one core): the real main scene, three racers, headless, no rendering. Run a release build:
// ./build/release/bench/RaceSimBench
#include <benchmark/benchmark.h>

#include <string>

#include "boot/GameBoot.h"
#include "engine/core/Log.h"
#include "boot/SimReport.h"

namespace {

void BM_WholeRace(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);   // as `wildlane sim` runs: no chatter on the console
    SimOptions options;
    options.seed = 1;
    const std::vector<int> levels{static_cast<int>(state.range(0))};
    double simulated = 0, racing = 0;
    for (auto _ : state) {
        std::string error;
        const SimReport report = RunSimRaces(options, levels, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += report.simulatedSeconds;
        racing += report.raceWallSeconds;
    }
    state.counters["sim_s_per_wall_s"] = racing > 0 ? simulated / racing : 0;
    state.counters["race_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRace)->Arg(1)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
