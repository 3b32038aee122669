// Boots the real game headless for a test: an engine on the fixed clock, the game's scenes and
// templates registered, fresh services, and the load scene opened.
#pragma once
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "scenes/GameScenes.h"
#include "services/platform/Services.h"
#include "ui/FocusPause.h"

struct GameTestScene {
    // `clock`: the engine's clock (default: the fixed 1/60 s step). `dataDir`: keep the store on
    // disk there (default: a fresh in-memory store).
    explicit GameTestScene(bool openLoadScene = true, std::unique_ptr<engine::Clock> clock = nullptr, const std::string& dataDir = "")
        : engine(MakeConfig(std::move(clock), dataDir)) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        QuillmoorSDK::Services::Reset();
        GameScenes::RegisterAll();
        if (openLoadScene) engine.Scenes().LoadScene(0);
    }
    ~GameTestScene() { QuillmoorSDK::Services::Reset(); }

    engine::HeadlessPlatform& Platform() { return static_cast<engine::HeadlessPlatform&>(engine.GetPlatform()); }
    // Runs until the launch wait is over and the main scene is up.
    bool BootToMain(double maxSeconds = 20) {
        return engine.RunUntil([] {
            GameManager* gm = GameManager::Instance();
            return gm && !gm->IsWaitOpenAd && !gm->IsLoadingScene() &&
                   engine::Engine::Get().Scenes().ActiveScene()->BuildIndex() == 1;
        }, maxSeconds);
    }

    // Focus back and the "paused" cover tapped away: the game runs on as before the focus loss.
    void ReturnToApp() {
        engine.SetFocus(true);
        if (FocusPause* pause = FocusPause::Instance()) pause->OnClickResume();
    }

    static engine::EngineConfig MakeConfig(std::unique_ptr<engine::Clock> clock = nullptr, const std::string& dataDir = "") {
        engine::EngineConfig c;
        c.headless = true;
        c.clock = std::move(clock);
        c.dataDir = dataDir;
        return c;
    }

    engine::Engine engine;
};
