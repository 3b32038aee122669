// Resident memory over many races in one process, the way `wildlane sim --jobs 1` runs them: the
// growth from the end of the first seed's races to the end of the last is what a long run keeps
// (target: none beyond the allocator's noise, a few tens of KB). Run a release build:
// ./build/release/bench/SimMemoryBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "boot/GameBoot.h"
#include "boot/SimReport.h"
#include "engine/core/Log.h"

namespace {

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;   // 4 KB pages
}

void BM_ManyRacesInOneProcess(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    SimOptions options;
    options.seed = 1;
    options.seeds = static_cast<int>(state.range(0));
    options.jobs = 1;
    std::vector<int> levels;
    for (int level = 1; level <= 60; ++level) levels.push_back(level);
    for (auto _ : state) {
        long afterFirstSeed = 0, races = 0;
        std::string error;
        // Results are handed on and dropped, as the command prints them.
        RunSimRaces(options, levels, error, nullptr, [&](const SimLevelResult&) {
            if (++races == static_cast<long>(levels.size())) afterFirstSeed = ResidentKb();
        });
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["races"] = static_cast<double>(races);
        state.counters["rss_after_first_seed_kb"] = static_cast<double>(afterFirstSeed);
        state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - afterFirstSeed);
    }
}
BENCHMARK(BM_ManyRacesInOneProcess)->Arg(15)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
