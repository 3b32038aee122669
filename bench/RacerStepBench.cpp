// One fixed step of three racers on a 60-segment level: the racers' own physics-step logic
// (velocity, the eagle's and squirrel's scans) and the physics world's step with its contact
// callbacks. Goal: under 15 us on one core.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "racer/PlayerController.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ModelTemplates.h"
#include "track/LevelData.h"

namespace {

void RacerFixedStep(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    ModelTemplates::Register();
    LevelBuilder::Register();
    // 60 flush segments of 5, cycling through the flat kinds (the longest maps have about 45).
    nlohmann::json json = {{"format", 1}, {"map", "B"}, {"_listAnimal", {"HORSE", "FISH", "SQUIRREL"}}};
    json["segments"] = nlohmann::json::array();
    const char* kinds[] = {"LAND", "WATER", "SNOW", "SAND", "WOOD"};
    for (int i = 0; i < 60; ++i)
        json["segments"].push_back({{"_speedModifyer", kinds[i % 5]}, {"_length", 5}, {"position", {0, -6, -2 + 2.5 + 5 * i}},
                                    {"size", {6, 12, 5}}, {"rotation", {0, 0, 0}}});
    engine::GameObject* level = LevelBuilder::Build(engine::JsonReader(json), "bench level", nullptr);
    const auto& animals = level->GetComponent<LevelData>()->ListAnimal();
    std::vector<PlayerController*> racers;
    const float lanes[] = {0, -1.5f, 1.5f};
    for (int i = 0; i < 3; ++i) {
        PlayerController* racer = ModelTemplates::BuildRacer("Racer", i == 0, {lanes[i], 0.02f, 0});
        std::vector<engine::Transform*> models;
        for (auto a : animals) models.push_back(engine::Resources::Instantiate("Prefabs/Models/" + Utils::GetModelName(a))->transform());
        racer->SetUpModelData(models);
        racers.push_back(racer);
    }
    engine.RunFor(0.2);
    for (auto* r : racers) r->StartRace();
    engine.RunFor(1.0);
    auto& world = engine.GetSubsystem<engine::PhysicsWorld>();
    const auto components = engine.FindObjectsOfType<engine::Component>();
    std::vector<engine::Component*> stepping;
    for (auto* c : components)
        if (c->WantsUpdate()) stepping.push_back(c);
    for (auto _ : state) {
        for (auto* c : stepping) c->FixedUpdate();
        world.OnFixedStep(0.02);
    }
}
// 2000 steps (40 s of racing) keep the racers on the 300-long course for the whole run.
BENCHMARK(RacerFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
