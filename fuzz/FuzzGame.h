// What every game target needs once per process: a headless engine (in-memory store) with the
// game's loaders and templates registered, and a quiet console (a fuzzer runs millions of inputs).
#pragma once
#include <memory>

#include "audio/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "scenes/GameScenes.h"

inline engine::Engine& FuzzGame() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
        engine::EngineConfig config;
        config.headless = true;
        auto e = std::make_unique<engine::Engine>(std::move(config));
        GameScenes::RegisterAll();
        GameSounds::Register();
        return e;
    }();
    return *engine;
}
