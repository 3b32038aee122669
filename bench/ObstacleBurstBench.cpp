// Frames while obstacles break: three crates side by side on one segment (the way the late levels
// place them) break at once, and their eight pieces each fall, tumble and shrink away for 2 s.
// Reports the mean frame (all subsystems, mostly the physics step) over those 100 frames; a quiet
// frame of the same scene is measured too. Run a release build:
// ./build/release/bench/ObstacleBurstBench
#include <benchmark/benchmark.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "scenes/LevelBuilder.h"
#include "track/ObstacleDebris.h"

namespace {

engine::GameObject* BuildCrates() {
    nlohmann::json json = {{"format", 1}, {"map", "B"}, {"_listAnimal", {"HORSE", "FISH", "SQUIRREL"}}};
    json["segments"] = {{{"_speedModifyer", "LAND"}, {"_length", 20}, {"position", {0, -6, 10}}, {"size", {6, 12, 20}},
                         {"rotation", {0, 0, 0}}}};
    json["obstacles"] = nlohmann::json::array();
    for (float x : {-1.5f, 0.0f, 1.5f})
        json["obstacles"].push_back({{"position", {x, 0.4f, 10}}, {"size", {1.2f, 0.8f, 0.8f}},
                                     {"_listSuitableAnimal", {"ELEPHANT"}}, {"style", "crate"}});
    return LevelBuilder::Build(engine::JsonReader(json), "bench level", nullptr);
}

void Frames(benchmark::State& state, bool burst) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    LevelBuilder::Register();
    constexpr int FRAMES = 100;   // 2 s: the pieces' whole life
    int frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* level = BuildCrates();
        engine.Frame();
        if (burst)
            for (auto* debris : engine.FindObjectsOfType<ObstacleDebris>()) debris->TriggerObstacle();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i) engine.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += FRAMES;
        state.PauseTiming();
        engine::Destroy(level);
        engine.Frame();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / frames : 0;
}

void BM_QuietFrames(benchmark::State& state) { Frames(state, false); }
void BM_BurstFrames(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_QuietFrames)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BurstFrames)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
