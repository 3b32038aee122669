// A headless engine with the model and racer templates, a fixture level and racers set up with
// the level's animals, for tests that run racers on real physics through the real frame loop.
#pragma once
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "racer/PlayerController.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ModelTemplates.h"
#include "track/LevelData.h"

struct RacerTestScene {
    // `dataDir`: run on that data directory's saved store (default: a fresh store in memory).
    explicit RacerTestScene(const std::string& fixture, const std::string& dataDir = "") : engine(Config(dataDir)) {
        RegisterTemplates();
        level = LevelBuilder::BuildFromFile(std::string(WILDLANE_FIXTURES) + "/" + fixture);
    }
    // The fixture level as read, with `change` made to it before it is built.
    RacerTestScene(const std::string& fixture, const std::function<void(LevelSpec&)>& change) : engine(Config("")) {
        RegisterTemplates();
        std::ifstream in(std::string(WILDLANE_FIXTURES) + "/" + fixture, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LevelSpec record = LevelSpec::Read(engine::JsonReader::Parse(text.str()));
        change(record);
        level = LevelBuilder::Build(record, nullptr);
    }

    // A racer at `start` with one model per level animal, settled on the ground (not started).
    // `addParts` adds components (a driver, an assist) before the racer's Awake looks for them.
    PlayerController* AddRacer(bool isPlayer = true, glm::vec3 start = {0, 0.02f, 0},
                               const std::function<void(engine::GameObject*)>& addParts = {}) {
        engine.BeginBuild();
        PlayerController* racer = ModelTemplates::BuildRacer(isPlayer ? "Player" : "Bot", isPlayer, start);
        if (addParts) addParts(racer->gameObject());
        engine.EndBuild();
        std::vector<engine::Transform*> models;
        for (auto animal : level->GetComponent<LevelData>()->ListAnimal())
            models.push_back(engine::Resources::Instantiate("Prefabs/Models/" + Utils::GetModelName(animal))->transform());
        racer->SetUpModelData(models);
        engine.RunFor(0.2);
        return racer;
    }

    // Runs frames until `until` holds; false after `maxSeconds`.
    bool RunUntil(const std::function<bool()>& until, double maxSeconds = 10) { return engine.RunUntil(until, maxSeconds); }

    static void RegisterTemplates() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        ModelTemplates::Register();
    }
    static engine::EngineConfig Config(const std::string& dataDir) {
        engine::EngineConfig c;
        c.dataDir = dataDir;
        return c;
    }

    engine::Engine engine;
    engine::GameObject* level = nullptr;
};
